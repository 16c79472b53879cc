#include "platform/workbook/xls/LinkWriter.h"

#include "platform/core/Text.h"
#include "platform/workbook/xls/FormulaEncoder.h"

namespace tessara::workbook::xls {

namespace {

TFormulaToken RangeToken(const TSheet& sheet, const TCellRange& range) {
    return {TReference::Absolute(range, sheet.Name()), OperandClass::Reference};
}

/// A union of ranges is announced by a token that holds its size.
QByteArray UnionOfTwo(const QByteArray& ranges) {
    TRecordWriter out;
    out.Begin(RecordId::Name)
        .Byte(Ptg::MemFunction)
        .Word(ranges.size() + 1)
        .Raw(ranges)
        .Byte(Operator::Union);
    return out.Content();
}

/// `sheetNumber` is 0 for a name known throughout the book.
void WriteNameRecord(TRecordWriter& out, quint32 flags, const QString& name, int sheetNumber,
                     const QByteArray& definition) {
    out.Begin(RecordId::Name).Word(flags).Byte(0).Byte(name.size()).Word(definition.size());
    out.Word(0).Word(sheetNumber).Zeros(4).Characters(name).Raw(definition);
}

} // namespace

TLinkWriter::TLinkWriter(const TWorkbook& book) : m_book(book) {
    for (const TDefinedName& defined : book.Names())
        m_names.push_back({defined.name});
}

std::optional<int> TLinkWriter::SheetLink(const QString& sheet) const {
    for (int number = 1; number <= m_book.SheetCount(); ++number) {
        if (SameText(m_book.Sheet(number).Name(), sheet))
            return number - 1;
    }
    return std::nullopt;
}

int TLinkWriter::NameNumber(const TName& name) {
    std::vector<TName>& names = name.kind == TName::Kind::AddInFunction ? m_addIns : m_names;
    const auto index =
        std::ranges::find_if(names,
                             [&](const TName& known) { return SameText(known.text, name.text); }) -
        names.begin();
    if (index == std::ssize(names))
        names.push_back(name);
    return static_cast<int>(index) + 1;
}

void TLinkWriter::Write(TRecordWriter& out) {
    WriteBooks(out);
    WriteLinks(out);
    for (const TName& name : m_names)
        WriteName(out, name);
    for (int number = 1; number <= m_book.SheetCount(); ++number) {
        const TPageSetup& setup = m_book.Sheet(number).PageSetup();
        WritePrintRanges(out, number, name_bits::PrintArea, {setup.printArea});
        WritePrintRanges(out, number, name_bits::PrintTitles, {setup.titleCols, setup.titleRows});
    }
}

void TLinkWriter::WriteBooks(TRecordWriter& out) const {
    out.Begin(RecordId::SupBook).Word(m_book.SheetCount()).Word(BookMark::Own);
    if (!m_addIns.empty())
        out.Begin(RecordId::SupBook).Word(1).Word(BookMark::AddIns);
    for (const TName& name : m_addIns)
        out.Begin(RecordId::ExternName)
            .Zeros(6)
            .ShortText(name.text)
            .Word(2)
            .Byte(Ptg::Error)
            .Byte(CellError::Ref);
}

void TLinkWriter::WriteLinks(TRecordWriter& out) const {
    constexpr int WholeBook = 0xFFFE;
    out.Begin(RecordId::ExternSheet).Word(m_book.SheetCount() + !m_addIns.empty());
    for (int sheet = 0; sheet < m_book.SheetCount(); ++sheet)
        out.Word(0).Word(sheet).Word(sheet);
    if (!m_addIns.empty())
        out.Word(1).Word(WholeBook).Word(WholeBook);
}

/// A name that formulas use and the book lacks is written without a definition.
void TLinkWriter::WriteName(TRecordWriter& out, const TName& name) {
    const bool isFunction = name.kind == TName::Kind::Function;
    const quint32 flags = name_bits::Hidden.Put(isFunction) | name_bits::Function.Put(isFunction) |
                          name_bits::Macro.Put(isFunction);
    TFormulaTokens definition;
    if (const TDefinedName* defined = m_book.FindName(name.text))
        definition.push_back(RangeToken(*defined->sheet, defined->range));
    WriteNameRecord(out, flags, name.text, 0, EncodeFormula(definition, false, *this));
}

void TLinkWriter::WritePrintRanges(TRecordWriter& out, int sheetNumber, QChar kind,
                                   std::initializer_list<std::optional<TCellRange>> ranges) {
    TFormulaTokens definition;
    for (const std::optional<TCellRange>& range : ranges) {
        if (range)
            definition.push_back(RangeToken(m_book.Sheet(sheetNumber), *range));
    }
    if (definition.empty())
        return;
    const QByteArray tokens = EncodeFormula(definition, false, *this);
    WriteNameRecord(out, name_bits::BuiltIn.Put(true), kind, sheetNumber,
                    definition.size() > 1 ? UnionOfTwo(tokens) : tokens);
}

} // namespace tessara::workbook::xls
