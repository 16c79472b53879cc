#include "platform/workbook/xls/BookReader.h"

#include "platform/core/Errors.h"
#include "platform/workbook/xls/CellReader.h"
#include "platform/workbook/xls/CompoundFile.h"
#include "platform/workbook/xls/SheetLayout.h"

namespace tessara::workbook::xls {

namespace {

/// What the model refuses, such as a cell off the sheet, is reported with the record's position.
template <class Action>
void InRecord(const TRecord& record, Action action) {
    try {
        action();
    } catch (const EStreamError&) {
        throw;
    } catch (const Exception& error) {
        record.Fail(error.Message());
    }
}

class TBookReader {
public:
    explicit TBookReader(const QByteArray& records) : m_stream(records) {}

    std::unique_ptr<TWorkbook> Read() {
        ReadSubstream(Substream::Globals, [&](TRecord& record) { ReadGlobal(record); });
        if (m_sheetsByOffset.empty())
            throw EStreamError(u"В файле Excel нет ни одного листа с ячейками"_s);
        m_tables.styles.Finish(m_book->Formats());
        m_tables.links.Finish(*m_book);
        for (const auto& [offset, sheet] : m_sheetsByOffset)
            ReadSheet(offset, *sheet);
        return std::move(m_book);
    }

private:
    /// Substreams inside it, such as charts, are passed over.
    template <class Handler>
    void ReadSubstream(Substream kind, Handler handle) {
        if (TRecord bof(m_stream);
            bof.Id() != RecordId::Bof || bof.Word() != Biff8 || Substream{bof.Word()} != kind)
            FailOtherFormat();
        for (int depth = 1; depth > 0;) {
            TRecord record(m_stream);
            depth += (record.Id() == RecordId::Bof) - (record.Id() == RecordId::Eof);
            if (depth == 1)
                InRecord(record, [&] { handle(record); });
        }
    }

    void ReadGlobal(TRecord& record) {
        switch (record.Id()) {
        case RecordId::FilePass:
            FailEncrypted();
        case RecordId::BoundSheet:
            return ReadSheetEntry(record);
        case RecordId::SharedStrings:
            return ReadSharedStrings(record);
        case RecordId::Date1904:
            m_tables.datesFrom1904 = record.Word() != 0;
            return;
        default:
            m_tables.styles.Read(record);
            m_tables.links.Read(record);
        }
    }

    void ReadSheetEntry(TRecord& record) {
        const quint32 offset = record.Long();
        const bool hidden = record.Byte() != 0;
        const bool isWorksheet = record.Byte() == 0;
        if (!isWorksheet)
            return m_tables.links.AddSheet(nullptr);
        TSheet& sheet = NewSheet(record.ShortText());
        sheet.View().hidden = hidden;
        m_tables.links.AddSheet(&sheet);
        if (!m_sheetsByOffset.emplace(offset, &sheet).second)
            record.Fail(u"два листа начинаются в одном месте"_s);
    }

    TSheet& NewSheet(const QString& name) {
        if (!m_sheetsByOffset.empty())
            return m_book->AddSheet(name);
        m_book->RenameSheet(1, name);
        return m_book->Sheet(1);
    }

    /// Some programs count more strings than they write.
    void ReadSharedStrings(TRecord& record) {
        record.Skip(4); // How often the strings are used.
        for (quint32 count = record.Long(); count > 0 && record.Remaining() > 0; --count)
            m_tables.strings.append(ToCrLf(record.Text()));
    }

    void ReadSheet(qint64 offset, TSheet& sheet) {
        if (offset < m_stream.Position())
            m_stream.Fail(u"листы книги накладываются друг на друга"_s);
        m_stream.Seek(offset);
        TCellReader cells(sheet, m_tables);
        ReadSubstream(Substream::Worksheet, [&](TRecord& record) {
            if (!cells.Read(record))
                ReadLayoutRecord(record, sheet, m_tables.styles);
        });
    }

    TStream m_stream;
    std::unique_ptr<TWorkbook> m_book = std::make_unique<TWorkbook>();
    TBookTables m_tables;
    std::map<qint64, TSheet*> m_sheetsByOffset;
};

} // namespace

std::unique_ptr<TWorkbook> ReadBook(const QByteArray& records) {
    return TBookReader(records).Read();
}

} // namespace tessara::workbook::xls
