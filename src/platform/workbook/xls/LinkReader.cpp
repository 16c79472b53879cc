#include "platform/workbook/xls/LinkReader.h"

#include "platform/core/Text.h"
#include "platform/workbook/FormulaParser.h"
#include "platform/workbook/xls/FormulaDecoder.h"

namespace tessara::workbook::xls {

namespace {

/// The ranges of a definition that is a list of ranges and nothing else.
std::vector<TReference> RangesOf(const std::optional<TFormula>& definition) {
    if (!definition)
        return {};
    std::vector<TReference> ranges;
    for (const TFormulaToken& token : definition->Tokens()) {
        if (const TReference* reference = token.As<TReference>())
            ranges.push_back(*reference);
        else if (const Operator* op = token.As<Operator>();
                 !op || (*op != Operator::Union && *op != Operator::Brackets))
            return {};
    }
    return ranges;
}

/// A name with relative edges means another range in every cell that uses it.
bool IsFixed(const TReference& reference) {
    const auto [top, left, bottom, right] = reference.anchors;
    return top && left && bottom && right;
}

} // namespace

void TLinkReader::Read(TRecord& record) {
    if (record.Id() == RecordId::SupBook) {
        record.Skip(2); // The number of sheets.
        m_books.push_back({BookMark{record.Word()}, {}});
    } else if (record.Id() == RecordId::ExternName && !m_books.empty()) {
        record.Skip(6); // Flags and scope.
        m_books.back().names.append(record.ShortText());
    } else if (record.Id() == RecordId::ExternSheet) {
        ReadLinks(record);
    } else if (record.Id() == RecordId::Name) {
        m_nameRecords.push_back(record);
    }
}

void TLinkReader::Finish(TWorkbook& book) {
    for (TRecord& record : m_nameRecords)
        m_names.push_back(ReadName(record, book));
}

std::optional<QString> TLinkReader::SheetName(int link) const {
    const SourceBook* book = BookOf(link);
    if (!book || book->mark != BookMark::Own)
        return std::nullopt;
    const size_t sheet = m_links[link].firstSheet;
    if (sheet != m_links[link].lastSheet || sheet >= m_sheets.size() || !m_sheets[sheet])
        return std::nullopt;
    return m_sheets[sheet]->Name();
}

std::optional<TName> TLinkReader::Name(quint32 number) const {
    return number >= 1 && number <= m_names.size() ? m_names[number - 1] : std::nullopt;
}

std::optional<TName> TLinkReader::ExternName(int link, quint32 number) const {
    const SourceBook* book = BookOf(link);
    if (book && book->mark == BookMark::Own)
        return Name(number);
    if (!book || book->mark != BookMark::AddIns || number < 1 || number > book->names.size())
        return std::nullopt;
    return TName{book->names[number - 1], TName::Kind::AddInFunction};
}

const TLinkReader::SourceBook* TLinkReader::BookOf(int link) const {
    return link < std::ssize(m_links) && m_links[link].book < m_books.size()
               ? &m_books[m_links[link].book]
               : nullptr;
}

void TLinkReader::ReadLinks(TRecord& record) {
    for (int count = record.Word(); count > 0; --count)
        m_links.push_back({record.Word(), record.Word(), record.Word()});
}

std::optional<TName> TLinkReader::ReadName(TRecord& record, TWorkbook& book) const {
    const quint16 flags = record.Word();
    record.Skip(1); // The shortcut key.
    const int length = record.Byte();
    const int definitionSize = record.Word();
    record.Skip(2);
    const size_t sheetNumber = record.Word();
    record.Skip(4); // The lengths of help texts.
    const QString name = record.Text(length);
    if (name_bits::Function.Get(flags) || name.startsWith(u"_xlfn."))
        return TName{name, TName::Kind::Function};
    if (definitionSize == 0)
        return TName{name};

    const std::vector<TReference> ranges =
        RangesOf(DecodeFormula(record, definitionSize, *this, {}, FormulaKind::Shared));
    if (name_bits::BuiltIn.Get(flags) && length == 1)
        SetPrintRanges(sheetNumber, name[0], ranges);
    const TSheet* sheet =
        ranges.size() == 1 && IsFixed(ranges[0]) ? book.FindSheet(ranges[0].sheet) : nullptr;
    // LibreOffice Calc repeats the built-in names under this prefix.
    const bool builtIn = name_bits::BuiltIn.Get(flags) || name.startsWith(u"Excel_BuiltIn_");
    if (!sheet || builtIn || !TFormulaParser::IsName(name) || book.FindName(name))
        return std::nullopt;
    book.DefineName(name, *sheet, ranges[0].range);
    return TName{name};
}

void TLinkReader::SetPrintRanges(size_t sheetNumber, QChar kind,
                                 const std::vector<TReference>& ranges) const {
    if (sheetNumber < 1 || sheetNumber > m_sheets.size() || !m_sheets[sheetNumber - 1])
        return;
    TPageSetup& setup = m_sheets[sheetNumber - 1]->PageSetup();
    for (const TReference& reference : ranges) {
        if (kind == name_bits::PrintTitles)
            (reference.range.IsWholeRows() ? setup.titleRows : setup.titleCols) = reference.range;
        else if (kind == name_bits::PrintArea && !setup.printArea)
            setup.printArea = reference.range;
    }
}

} // namespace tessara::workbook::xls
