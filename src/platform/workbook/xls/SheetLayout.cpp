#include "platform/workbook/xls/SheetLayout.h"

#include "platform/workbook/xls/PageRecords.h"
#include "platform/workbook/xls/StyleReader.h"
#include "platform/workbook/xls/StyleWriter.h"

namespace tessara::workbook::xls {

namespace {

/// A default width counts digits and leaves out the cell's margins.
constexpr int ColPadding = 292;

void ReadCols(TRecord& record, TLines& cols, const TStyleReader& styles) {
    const int first = record.Word() + 1;
    const int last = std::min(record.Word() + 1, MaxCols); // Programs name one column too many.
    const int width = record.Word();
    TLine line{.format = styles.FormatOf(record.Word())};
    line.hidden = col_bits::Hidden.Get(record.Word()) || width == 0;
    if (width > 0)
        line.size = width;
    for (int col = first; col <= last; ++col)
        cols.Set(col, line);
}

void ReadRow(TRecord& record, TLines& rows, const TStyleReader& styles) {
    const int row = record.Word() + 1;
    record.Skip(4); // The used columns.
    const auto height = static_cast<int>(row_bits::Height.Get(record.Word()));
    record.Skip(4);
    const quint32 flags = record.Long();
    const bool custom = row_bits::CustomHeight.Get(flags);
    TLine line{.hidden = row_bits::Hidden.Get(flags) || (custom && height == 0)};
    if (height > 0 && (custom || height != rows.DefaultSize())) {
        line.size = height;
        line.fitted = !custom;
    }
    if (row_bits::HasFormat.Get(flags))
        line.format = styles.FormatOf(static_cast<int>(row_bits::Format.Get(flags)));
    rows.Set(row, line);
}

void ReadMerges(TRecord& record, TMerges& merges) {
    for (int count = record.Word(); count > 0; --count) {
        const int top = record.Word() + 1;
        const int bottom = record.Word() + 1;
        const int left = record.Word() + 1;
        merges.Add({top, left, bottom, record.Word() + 1});
    }
}

void ReadWindow(TRecord& record, TSheetView& view) {
    const quint16 flags = record.Word();
    view.gridLines = window_bits::GridLines.Get(flags);
    view.headings = window_bits::Headings.Get(flags);
    view.zeros = window_bits::Zeros.Get(flags);
}

void WriteCols(TRecordWriter& out, const TLines& cols, TStyleWriter& styles) {
    out.Begin(RecordId::DefColWidth)
        .Word(std::max((cols.DefaultSize() - ColPadding) / ColWidthUnits, 1));
    for (const auto& [col, line] : cols.Customized()) {
        out.Begin(RecordId::ColInfo).Word(col - 1).Word(col - 1).Word(cols.Size(col));
        out.Word(styles.XfOf(line.format)).Word(col_bits::Hidden.Put(line.hidden)).Word(0);
    }
}

void WriteDimensions(TRecordWriter& out, const TCellStore& cells) {
    const TCellRange used = cells.UsedRange().value_or(TCellRange{1, 1, 0, 0});
    out.Begin(RecordId::Dimensions)
        .Long(used.top - 1)
        .Long(used.bottom)
        .Word(used.left - 1)
        .Word(used.right)
        .Word(0);
}

void WriteRows(TRecordWriter& out, const TSheet& sheet, TStyleWriter& styles) {
    for (const auto& [row, line] : sheet.Rows().Customized()) {
        out.Begin(RecordId::Row)
            .Word(row - 1)
            .Word(0)
            .Word(sheet.Cells().LastCol(row))
            .Word(sheet.Rows().Size(row))
            .Zeros(4);
        out.Long(row_bits::Hidden.Put(line.hidden) |
                 row_bits::CustomHeight.Put(line.size && !line.fitted) |
                 row_bits::HasFormat.Put(line.format != TFormatTable::Default) |
                 row_bits::AlwaysSet.Put(true) | row_bits::Format.Put(styles.XfOf(line.format)));
    }
}

void WriteWindow(TRecordWriter& out, const TSheetView& view, bool isActive) {
    using namespace window_bits;
    out.Begin(RecordId::Window2);
    out.Word(GridLines.Put(view.gridLines) | Headings.Put(view.headings) | Zeros.Put(view.zeros) |
             AutoGridColor.Put(true) | Outline.Put(true) | Selected.Put(isActive) |
             Active.Put(isActive));
    out.Zeros(4).Long(TPalette::AutoLine).Zeros(8);
}

void WriteMerges(TRecordWriter& out, const std::vector<TCellRange>& merges) {
    constexpr size_t PerRecord = 1026;
    for (size_t index = 0; index < merges.size(); ++index) {
        if (index % PerRecord == 0)
            out.Begin(RecordId::MergedCells).Word(std::min(PerRecord, merges.size() - index));
        const auto [top, left, bottom, right] = merges[index];
        out.Word(top - 1).Word(bottom - 1).Word(left - 1).Word(right - 1);
    }
}

} // namespace

void ReadLayoutRecord(TRecord& record, TSheet& sheet, const TStyleReader& styles) {
    switch (record.Id()) {
    case RecordId::DefColWidth:
        return sheet.Cols().SetDefaultSize(record.Word() * ColWidthUnits + ColPadding);
    case RecordId::StandardWidth:
        return sheet.Cols().SetDefaultSize(record.Word());
    case RecordId::DefaultRowHeight:
        record.Skip(2); // Flags.
        return sheet.Rows().SetDefaultSize(record.Word());
    case RecordId::ColInfo:
        return ReadCols(record, sheet.Cols(), styles);
    case RecordId::Row:
        return ReadRow(record, sheet.Rows(), styles);
    case RecordId::MergedCells:
        return ReadMerges(record, sheet.Merges());
    case RecordId::Window2:
        return ReadWindow(record, sheet.View());
    default:
        return ReadPageRecord(record, sheet);
    }
}

void WriteLayoutHead(TRecordWriter& out, const TSheet& sheet, TStyleWriter& styles) {
    const int height = sheet.Rows().DefaultSize();
    const bool customHeight = height != TLines(Axis::Rows).DefaultSize();
    out.Begin(RecordId::DefaultRowHeight).Word(customHeight).Word(height);
    WritePageRecords(out, sheet);
    WriteCols(out, sheet.Cols(), styles);
    WriteDimensions(out, sheet.Cells());
    WriteRows(out, sheet, styles);
}

void WriteLayoutTail(TRecordWriter& out, const TSheet& sheet, bool isActive) {
    WriteWindow(out, sheet.View(), isActive);
    out.Begin(RecordId::StandardWidth).Word(sheet.Cols().DefaultSize());
    WriteMerges(out, sheet.Merges().In());
}

} // namespace tessara::workbook::xls
