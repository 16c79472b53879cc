#include "platform/workbook/xls/BookWriter.h"

#include "platform/workbook/xls/CellWriter.h"
#include "platform/workbook/xls/SheetLayout.h"

namespace tessara::workbook::xls {

namespace {

/// The sheets are written first, since they decide what the tables before them hold.
class TBookWriter {
public:
    explicit TBookWriter(const TWorkbook& book)
        : m_book(book), m_styles(book.Formats()), m_links(book), m_cells(m_styles, m_links) {}

    QByteArray Write() {
        for (int number = 1; number <= m_book.SheetCount(); ++number)
            WriteSheet(number);
        const QByteArray head = GlobalsHead();
        const QByteArray tail = GlobalsTail();
        const qsizetype globalsSize = head.size() + SheetEntries(0).size() + tail.size();
        return head + SheetEntries(globalsSize) + tail + m_sheets.Bytes();
    }

private:
    int ActiveSheet() const {
        for (int number = 1; number <= m_book.SheetCount(); ++number) {
            if (!m_book.Sheet(number).View().hidden)
                return number;
        }
        return 1;
    }

    void WriteSheet(int number) {
        const TSheet& sheet = m_book.Sheet(number);
        m_sheetOffsets.push_back(m_sheets.Bytes().size());
        m_sheets.WriteBof(Substream::Worksheet);
        WriteLayoutHead(m_sheets, sheet, m_styles);
        m_cells.WriteCells(m_sheets, sheet);
        WriteLayoutTail(m_sheets, sheet, number == ActiveSheet());
        m_sheets.Begin(RecordId::Eof);
    }

    QByteArray GlobalsHead() const {
        constexpr int Utf16CodePage = 1200;
        TRecordWriter out;
        out.WriteBof(Substream::Globals);
        out.Begin(RecordId::CodePage).Word(Utf16CodePage);
        WriteWindow(out);
        m_styles.Write(out);
        return out.Bytes();
    }

    void WriteWindow(TRecordWriter& out) const {
        constexpr int Width = 16384, Height = 8192; // Twips.
        constexpr int ScrollBarsAndTabs = 0x38;
        constexpr int SelectedSheets = 1;
        constexpr int TabsPerMille = 600;
        out.Begin(RecordId::Window1)
            .Word(0)
            .Word(0)
            .Word(Width)
            .Word(Height)
            .Word(ScrollBarsAndTabs);
        out.Word(ActiveSheet() - 1).Word(0).Word(SelectedSheets).Word(TabsPerMille);
    }

    QByteArray SheetEntries(qsizetype globalsSize) const {
        TRecordWriter out;
        for (int number = 1; number <= m_book.SheetCount(); ++number) {
            const TSheet& sheet = m_book.Sheet(number);
            out.Begin(RecordId::BoundSheet).Long(globalsSize + m_sheetOffsets[number - 1]);
            out.Byte(sheet.View().hidden && number != ActiveSheet())
                .Byte(0)
                .ShortText(sheet.Name());
        }
        return out.Bytes();
    }

    QByteArray GlobalsTail() {
        TRecordWriter out;
        m_links.Write(out);
        m_cells.WriteSharedStrings(out);
        out.Begin(RecordId::Eof);
        return out.Bytes();
    }

    const TWorkbook& m_book;
    TStyleWriter m_styles;
    TLinkWriter m_links;
    TCellWriter m_cells;
    TRecordWriter m_sheets;
    std::vector<qsizetype> m_sheetOffsets;
};

} // namespace

QByteArray WriteBook(const TWorkbook& book) {
    return TBookWriter(book).Write();
}

} // namespace tessara::workbook::xls
