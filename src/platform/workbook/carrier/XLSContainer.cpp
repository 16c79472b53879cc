#include "platform/workbook/carrier/XLSContainer.h"

#include "platform/com/Members.h"
#include "platform/workbook/XlsFile.h"
#include "platform/workbook/carrier/CellTree.h"
#include "platform/workbook/carrier/Spreadsheet.h"

namespace tessara {

const TInterfaceInfo& IXLSContainer::Members() {
    using I = IXLSContainer;
    static const auto table = MemberTable<I>({
        Method(1, u"Clear", &I::Clear),
        Method(2, u"OpenFile", &I::OpenFile, u"FileName"),
        Method(3, u"SaveFile", &I::SaveFile, u"FileName"),
        Method(4, u"CloseFile", &I::CloseFile),
        Method(5, u"LoadFromStream", &I::LoadFromStream, u"Stream"),
        Method(6, u"SaveToStream", &I::SaveToStream, u"Stream"),
        Property(7, u"LastRow", &I::LastRow),
        Property(8, u"LastCol", &I::LastCol),
        Property(9, u"CellValue", &I::CellValue, &I::SetCellValue, u"Row, Col"),
        Method(10, u"InsertRowCopy", &I::InsertRowCopy, u"Row"),
        Method(11, u"DeleteRow", &I::DeleteRow, u"Row"),
        Property(12, u"NameCount", &I::NameCount),
        Property(13, u"NameText", &I::NameText, u"Index"),
        Property(14, u"NameRow", &I::NameRow, u"Index"),
        Property(15, u"NameCol", &I::NameCol, u"Index"),
        Method(16, u"DeleteName", &I::DeleteName, u"Index"),
        Method(17, u"DefineName", &I::DefineName, u"Name, FirstRow, FirstCol, LastRow, LastCol"),
        Method(18, u"AssignCells", &I::AssignCells, u"Cells"),
        Method(19, u"Show", &I::Show, u"Mode, Flags"),
    });
    return table;
}

} // namespace tessara

namespace tessara::workbook {

namespace {

TStream& DataOf(const Ref<IStream>& stream) {
    if (!stream)
        throw Exception(u"Не задан поток"_s, HResult::Pointer);
    return stream->Data();
}

TCellValue ToCellValue(const Variant& value) {
    if (!value.HasValue())
        return {};
    if (value.Type() == VarType::Boolean)
        return value.ToBool();
    if (value.Type() == VarType::Date)
        return value.ToDate();
    return value.IsNumber() ? TCellValue(value.ToDouble()) : value.ToString();
}

} // namespace

void TXLSContainer::Show(int /*mode*/, int /*flags*/) {
    OpenInSpreadsheet(*this);
}

void TXLSContainer::OpenFile(const QString& fileName) {
    m_book = LoadXlsFile(fileName);
}

void TXLSContainer::SaveFile(const QString& fileName) {
    SaveXlsFile(*m_book, fileName);
}

void TXLSContainer::AssignCells(const Ref<ICell>& cells) {
    if (!cells)
        throw Exception(u"Не заданы ячейки"_s, HResult::Pointer);
    auto book = std::make_unique<TWorkbook>();
    AssignCellTree(book->Sheet(1), *cells);
    m_book = std::move(book);
}

void TXLSContainer::LoadFromStream(const Ref<IStream>& stream) {
    TStream& data = DataOf(stream);
    m_book = ReadXls(data.ReadBytes(data.Remaining()));
}

void TXLSContainer::SaveToStream(const Ref<IStream>& stream) {
    TStream& data = DataOf(stream);
    data.WriteBytes(WriteXls(*m_book));
    data.SetSize(data.Position());
}

int TXLSContainer::LastRow() const {
    const std::optional<TCellRange> used = Sheet().Cells().UsedRange();
    return used ? used->bottom : 0;
}

int TXLSContainer::LastCol() const {
    const std::optional<TCellRange> used = Sheet().Cells().UsedRange();
    return used ? used->right : 0;
}

Variant TXLSContainer::CellValue(int row, int col) const {
    const TCellValue value = Sheet().Value({row, col});
    if (const double* number = std::get_if<double>(&value))
        return HasDateFormat({row, col}) ? Variant::Date(*number) : Variant(*number);
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag;
    return IsEmpty(value) ? Variant() : Variant(ValueText(value));
}

void TXLSContainer::SetCellValue(int row, int col, const Variant& value) {
    const TCellPos pos{row, col};
    Sheet().SetValue(pos, ToCellValue(value));
    if (value.Type() != VarType::Date || HasDateFormat(pos))
        return;
    TCellFormat format = Sheet().Format(pos);
    format.numberFormat =
        value.ToDate() == std::trunc(value.ToDate()) ? u"dd.mm.yyyy"_s : u"dd.mm.yyyy h:mm:ss"_s;
    Sheet().SetFormat(TCellRange::Cell(pos), format);
}

void TXLSContainer::InsertRowCopy(int row) {
    CheckRange(TCellRange::Rows(row, row));
    Sheet().InsertRange(TCellRange::Rows(row + 1, row + 1), Axis::Rows);
    Sheet().CopyRange(Sheet(), TCellRange::Rows(row, row), {row + 1, 1});
    Sheet().Rows().Set(row + 1, Sheet().Rows().At(row));
}

void TXLSContainer::DeleteRow(int row) {
    Sheet().DeleteRange(TCellRange::Rows(row, row), Axis::Rows);
}

void TXLSContainer::DefineName(const QString& name, int firstRow, int firstCol, int lastRow,
                               int lastCol) {
    m_book->DefineName(name, Sheet(), {firstRow, firstCol, lastRow, lastCol});
}

bool TXLSContainer::HasDateFormat(TCellPos pos) const {
    return m_book->Formats().NumberFormatAt(Sheet().FormatIndex(pos)).IsDate();
}

const TDefinedName& TXLSContainer::NameAt(int index) const {
    if (index < 1 || index > NameCount())
        throw EListError(index);
    return m_book->Names()[index - 1];
}

} // namespace tessara::workbook
