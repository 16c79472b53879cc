#include "platform/workbook/xls/PageRecords.h"

namespace tessara::workbook::xls {

namespace {

template <class T>
using Setting = std::pair<RecordId, T TPageSetup::*>;

constexpr Setting<bool> Flags[] = {
    {RecordId::PrintHeadings, &TPageSetup::headings},
    {RecordId::PrintGrid, &TPageSetup::gridLines},
    {RecordId::HCenter, &TPageSetup::centerHorizontally},
    {RecordId::VCenter, &TPageSetup::centerVertically},
};

constexpr Setting<QString> Texts[] = {
    {RecordId::Header, &TPageSetup::header},
    {RecordId::Footer, &TPageSetup::footer},
};

constexpr Setting<double> Margins[] = {
    {RecordId::LeftMargin, &TPageSetup::leftMargin},
    {RecordId::RightMargin, &TPageSetup::rightMargin},
    {RecordId::TopMargin, &TPageSetup::topMargin},
    {RecordId::BottomMargin, &TPageSetup::bottomMargin},
};

double ReadMargin(TRecord& record) {
    constexpr double MaxInches = 49;
    const double inches = record.Double();
    return inches >= 0 && inches <= MaxInches ? inches : 0;
}

void ReadSetting(TRecord& record, TPageSetup& setup) {
    for (const auto& [id, flag] : Flags) {
        if (id == record.Id())
            setup.*flag = record.Word() != 0;
    }
    for (const auto& [id, text] : Texts) {
        if (id == record.Id() && record.Remaining() > 0)
            setup.*text = record.Text();
    }
    for (const auto& [id, margin] : Margins) {
        if (id == record.Id())
            setup.*margin = ReadMargin(record);
    }
}

void ReadSetup(TRecord& record, TPageSetup& setup) {
    constexpr int MinScale = 10, MaxScale = 400;
    const int paperSize = record.Word();
    const int scale = record.Word();
    setup.firstPageNumber = static_cast<qint16>(record.Word());
    setup.pagesWide = record.Word();
    setup.pagesTall = record.Word();
    const quint16 flags = record.Word();
    setup.leftToRight = setup_bits::LeftToRight.Get(flags);
    setup.blackAndWhite = setup_bits::BlackAndWhite.Get(flags);
    setup.autoPageNumber = !setup_bits::OwnFirstPage.Get(flags);
    record.Skip(4); // The printer's resolution.
    setup.headerMargin = ReadMargin(record);
    setup.footerMargin = ReadMargin(record);
    if (setup_bits::NoPrinterData.Get(flags))
        return;
    setup.paperSize = paperSize;
    setup.scale = std::clamp(scale, MinScale, MaxScale);
    setup.landscape = !setup_bits::Portrait.Get(flags);
}

void ReadBreaks(TRecord& record, TLines& lines) {
    for (int count = record.Word(); count > 0; --count) {
        lines.SetPageBreak(record.Word() + 1, true);
        record.Skip(4); // How far across the sheet it runs.
    }
}

void WriteSettings(TRecordWriter& out, const TPageSetup& setup) {
    for (const auto& [id, text] : Texts) {
        out.Begin(id);
        if (!(setup.*text).isEmpty())
            out.Text(setup.*text);
    }
    for (const auto& [id, flag] : Flags)
        out.Begin(id).Word(setup.*flag);
    for (const auto& [id, margin] : Margins)
        out.Begin(id).Double(setup.*margin);
}

void WriteSetup(TRecordWriter& out, const TPageSetup& setup) {
    constexpr int Resolution = 600;
    constexpr int Copies = 1;
    out.Begin(RecordId::Setup)
        .Word(setup.paperSize)
        .Word(setup.scale)
        .Word(setup.firstPageNumber)
        .Word(setup.pagesWide)
        .Word(setup.pagesTall);
    out.Word(setup_bits::LeftToRight.Put(setup.leftToRight) |
             setup_bits::Portrait.Put(!setup.landscape) |
             setup_bits::BlackAndWhite.Put(setup.blackAndWhite) |
             setup_bits::OwnFirstPage.Put(!setup.autoPageNumber));
    out.Word(Resolution)
        .Word(Resolution)
        .Double(setup.headerMargin)
        .Double(setup.footerMargin)
        .Word(Copies);
}

void WriteBreaks(TRecordWriter& out, RecordId id, const TLines& lines, int span) {
    if (lines.PageBreaks().empty())
        return;
    out.Begin(id).Word(lines.PageBreaks().size());
    for (const int index : lines.PageBreaks())
        out.Word(index - 1).Word(0).Word(span - 1);
}

} // namespace

void ReadPageRecord(TRecord& record, TSheet& sheet) {
    switch (record.Id()) {
    case RecordId::SheetFlags:
        sheet.PageSetup().fitToPages = sheet_bits::FitToPages.Get(record.Word());
        return;
    case RecordId::Setup:
        return ReadSetup(record, sheet.PageSetup());
    case RecordId::RowBreaks:
        return ReadBreaks(record, sheet.Rows());
    case RecordId::ColBreaks:
        return ReadBreaks(record, sheet.Cols());
    default:
        return ReadSetting(record, sheet.PageSetup());
    }
}

void WritePageRecords(TRecordWriter& out, const TSheet& sheet) {
    constexpr int UsualSheetFlags = 0x04C1;
    const TPageSetup& setup = sheet.PageSetup();
    out.Begin(RecordId::SheetFlags)
        .Word(UsualSheetFlags | sheet_bits::FitToPages.Put(setup.fitToPages));
    WriteBreaks(out, RecordId::RowBreaks, sheet.Rows(), MaxCols);
    WriteBreaks(out, RecordId::ColBreaks, sheet.Cols(), MaxRows);
    WriteSettings(out, setup);
    WriteSetup(out, setup);
}

} // namespace tessara::workbook::xls
