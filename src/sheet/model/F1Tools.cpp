#include "sheet/model/F1Tools.h"

#include "columnedit/model/FormulaRefs.h"
#include "platform/com/Activation.h"
#include "platform/core/Errors.h"

namespace tessara::sheet {
namespace {

constexpr int WhiteBack = 16777215;
constexpr int MaxSheetName = 30;

/// Style sides 1..4 as the cell format numbers them.
constexpr int CellSideOfStyleSide[] = {0, F1Side::Left, F1Side::Top, F1Side::Right, F1Side::Bottom};

int LineStyleOfStyleCode(int code) {
    switch (code) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 5;
    default:
        return F1LineKeep;
    }
}

int StyleCodeOfLineStyle(int style) {
    switch (style) {
    case 0:
        return 1;
    case 2:
        return 3;
    case 5:
        return 4;
    default:
        return 2;
    }
}

enum class TKind { Bool, Int, Float, Text };

struct TPageKey {
    int attribute;
    const char16_t* key;
    TKind kind;
};

constexpr TPageKey PageKeys[] = {
    {F1Page::Landscape, u"F1PgSetupLandscape", TKind::Bool},
    {F1Page::Scale, u"F1PgSetupScale", TKind::Int},
    {F1Page::PaperSize, u"F1PgSetupPaperSize", TKind::Int},
    {F1Page::FirstPageNumber, u"F1PgSetupFirstPageNumber", TKind::Int},
    {F1Page::AutoPageNumber, u"F1PgSetupAutoPageNumber", TKind::Bool},
    {F1Page::LeftMargin, u"F1PgSetupLeftMargin", TKind::Float},
    {F1Page::TopMargin, u"F1PgSetupTopMargin", TKind::Float},
    {F1Page::RightMargin, u"F1PgSetupRightMargin", TKind::Float},
    {F1Page::BottomMargin, u"F1PgSetupBottomMargin", TKind::Float},
    {F1Page::HeaderMargin, u"F1PgSetupHeaderMargin", TKind::Float},
    {F1Page::FooterMargin, u"F1PgSetupFooterMargin", TKind::Float},
    {F1Page::CenterHoriz, u"F1PgSetupCenterHoriz", TKind::Bool},
    {F1Page::CenterVert, u"F1PgSetupCenterVert", TKind::Bool},
    {F1Page::Header, u"F1PgSetupHeader", TKind::Text},
    {F1Page::Footer, u"F1PgSetupFooter", TKind::Text},
    {F1Page::GridLines, u"F1PgSetupGridLines", TKind::Bool},
    {F1Page::BlackAndWhite, u"F1PgSetupBlackAndWhite", TKind::Bool},
    {F1Page::RowHeadings, u"F1PgSetupRowHeadings", TKind::Bool},
    {F1Page::ColHeadings, u"F1PgSetupColHeadings", TKind::Bool},
    {F1Page::LeftToRight, u"F1PgSetupLeftToRight", TKind::Bool},
    {F1Page::PrintArea, u"F1PgSetupPrintArea", TKind::Text},
    {F1Page::PrintTitles, u"F1PgSetupPrintTitles", TKind::Text},
};

const QString FontSizeKey = u"F1DefaultFontSize"_s;
const QString FontNameKey = u"F1DefaultFontName"_s;

bool BoolOf(const Variant& value) {
    return value.HasValue() && VarToBoolDef(value, false);
}

void SetAttribute(IF1PageSetup& setup, int attribute, const Variant& value) {
    switch (attribute) {
    case F1Page::Landscape:
        setup.SetLandscape(BoolOf(value));
        break;
    case F1Page::Scale:
        setup.SetScale(VarToIntDef(value, 0));
        break;
    case F1Page::PaperSize:
        setup.SetPaperSize(VarToIntDef(value, 0));
        break;
    case F1Page::FirstPageNumber:
        setup.SetFirstPageNumber(VarToIntDef(value, 0));
        break;
    case F1Page::AutoPageNumber:
        setup.SetAutoPageNumber(BoolOf(value));
        break;
    case F1Page::LeftMargin:
        setup.SetLeftMargin(VarToFloatDef(value, 0));
        break;
    case F1Page::TopMargin:
        setup.SetTopMargin(VarToFloatDef(value, 0));
        break;
    case F1Page::RightMargin:
        setup.SetRightMargin(VarToFloatDef(value, 0));
        break;
    case F1Page::BottomMargin:
        setup.SetBottomMargin(VarToFloatDef(value, 0));
        break;
    case F1Page::HeaderMargin:
        setup.SetHeaderMargin(VarToFloatDef(value, 0));
        break;
    case F1Page::FooterMargin:
        setup.SetFooterMargin(VarToFloatDef(value, 0));
        break;
    case F1Page::CenterHoriz:
        setup.SetCenterHoriz(BoolOf(value));
        break;
    case F1Page::CenterVert:
        setup.SetCenterVert(BoolOf(value));
        break;
    case F1Page::Header:
        setup.SetHeader(value.ToString());
        break;
    case F1Page::Footer:
        setup.SetFooter(value.ToString());
        break;
    case F1Page::GridLines:
        setup.SetGridLines(BoolOf(value));
        break;
    case F1Page::BlackAndWhite:
        setup.SetBlackAndWhite(BoolOf(value));
        break;
    case F1Page::RowHeadings:
        setup.SetRowHeadings(BoolOf(value));
        break;
    case F1Page::ColHeadings:
        setup.SetColHeadings(BoolOf(value));
        break;
    case F1Page::LeftToRight:
        setup.SetLeftToRight(BoolOf(value));
        break;
    case F1Page::PrintArea:
        setup.SetPrintArea(value.ToString());
        break;
    case F1Page::PrintTitles:
        setup.SetPrintTitles(value.ToString());
        break;
    }
}

Variant Attribute(const IF1PageSetup& setup, int attribute) {
    switch (attribute) {
    case F1Page::Landscape:
        return setup.Landscape();
    case F1Page::Scale:
        return setup.Scale();
    case F1Page::PaperSize:
        return setup.PaperSize();
    case F1Page::FirstPageNumber:
        return setup.FirstPageNumber();
    case F1Page::AutoPageNumber:
        return setup.AutoPageNumber();
    case F1Page::LeftMargin:
        return setup.LeftMargin();
    case F1Page::TopMargin:
        return setup.TopMargin();
    case F1Page::RightMargin:
        return setup.RightMargin();
    case F1Page::BottomMargin:
        return setup.BottomMargin();
    case F1Page::HeaderMargin:
        return setup.HeaderMargin();
    case F1Page::FooterMargin:
        return setup.FooterMargin();
    case F1Page::CenterHoriz:
        return setup.CenterHoriz();
    case F1Page::CenterVert:
        return setup.CenterVert();
    case F1Page::Header:
        return setup.Header();
    case F1Page::Footer:
        return setup.Footer();
    case F1Page::GridLines:
        return setup.GridLines();
    case F1Page::BlackAndWhite:
        return setup.BlackAndWhite();
    case F1Page::RowHeadings:
        return setup.RowHeadings();
    case F1Page::ColHeadings:
        return setup.ColHeadings();
    case F1Page::LeftToRight:
        return setup.LeftToRight();
    case F1Page::PrintArea:
        return setup.PrintArea();
    case F1Page::PrintTitles:
        return setup.PrintTitles();
    }
    return {};
}

/// The last page break at or after `from`, following them one by one; 0 when there is none.
template <typename Next>
int LastBreakFrom(int from, Next next) {
    int last = 0;
    for (int at = next(from); at > 0; at = next(at + 1)) {
        if (at <= last)
            break; // a book that answers the same break again must not hold us here
        last = at;
    }
    return last;
}

} // namespace

Ref<IF1Book> CreateF1Book() {
    Ref<IF1Book> book;
    try {
        book = CreateObject<IF1Book>(CLSID_F1Book);
        if (!book)
            throw Exception(QString());
        book->SetBackColor(WhiteBack);
        book->SetDefaultFont(u"Arial Cyr"_s, 8);
        book->SetScaleMode(1);
    } catch (const Exception&) {
        throw Exception(u"Не могу создать F1Book.\r\nЗарегистрируйте TTF16.ocx"_s);
    }
    return book;
}

Ref<IZorStyle> CreateTemplateStyle() {
    try {
        return CreateObject<IZorStyle>(CLSID_ZorStyle);
    } catch (const Exception&) {
        return {};
    }
}

bool ApplyStyleToCellFormat(const Ref<IZorStyle>& style, IF1CellFormat& format,
                            const IF1Book& book) {
    bool changed = false;
    const auto put = [&changed](auto current, auto wanted, auto setter) {
        if (!changed && current != wanted)
            changed = true;
        setter(wanted);
    };
    if (book.SelStartCol() != book.SelEndCol() || book.SelStartRow() != book.SelEndRow())
        put(format.MergeCells(), true, [&](bool on) { format.SetMergeCells(on); });
    if (!style)
        return changed;
    if (const QString name = style->FontName(); !name.isEmpty()) {
        if (!changed && format.FontName().compare(name, Qt::CaseInsensitive) != 0)
            changed = true;
        format.SetFontName(name);
    }
    if (style->FontSize() > 0)
        put(format.FontSize(), style->FontSize(), [&](int v) { format.SetFontSize(v); });
    if (style->FontColor() >= 0)
        put(format.FontColor(), style->FontColor(), [&](int v) { format.SetFontColor(v); });
    if (const int bits = style->FontStyle(); !(bits & StyleFont::NotGiven)) {
        put(format.FontBold(), bool(bits & StyleFont::Bold),
            [&](bool v) { format.SetFontBold(v); });
        put(format.FontItalic(), bool(bits & StyleFont::Italic),
            [&](bool v) { format.SetFontItalic(v); });
        put(format.FontUnderline(), bool(bits & StyleFont::Underline),
            [&](bool v) { format.SetFontUnderline(v); });
        put(format.FontStrikeout(), bool(bits & StyleFont::StrikeOut),
            [&](bool v) { format.SetFontStrikeout(v); });
    }
    if (const int back = style->BackColor(); back >= 0) {
        put(format.PatternStyle(), 1, [&](int v) { format.SetPatternStyle(v); });
        put(format.PatternFgColor(), back, [&](int v) { format.SetPatternFgColor(v); });
    }
    if (const int h = style->HorzAlign(); h != 0)
        put(format.HorizontalAlignment(), h, [&](int v) { format.SetHorizontalAlignment(v); });
    if (const int v = style->VertAlign(); v != 0)
        put(format.VerticalAlignment(), v, [&](int a) { format.SetVerticalAlignment(a); });
    constexpr int SideOrder[] = {1, 3, 2, 4};
    for (const int side : SideOrder) {
        if (const int code = style->BorderStyle(side);
            code != 0 && LineStyleOfStyleCode(code) != F1LineKeep) {
            const int cellSide = CellSideOfStyleSide[side];
            put(format.BorderStyle(cellSide), LineStyleOfStyleCode(code),
                [&](int s) { format.SetBorderStyle(cellSide, s); });
        }
    }
    for (const int side : SideOrder) {
        if (const int color = style->BorderColor(side); color >= 0) {
            const int cellSide = CellSideOfStyleSide[side];
            put(format.BorderColor(cellSide), color,
                [&](int c) { format.SetBorderColor(cellSide, c); });
        }
    }
    return changed;
}

void CopyBordersToStyle(const Ref<IZorStyle>& style, const Ref<IF1CellFormat>& format) {
    if (!style || !format)
        return;
    style->Reset();
    for (int side = IZorStyle::FirstSide; side <= IZorStyle::LastSide; ++side)
        style->SetBorderColor(side, format->BorderColor(CellSideOfStyleSide[side]));
    for (int side = IZorStyle::FirstSide; side <= IZorStyle::LastSide; ++side)
        style->SetBorderStyle(side,
                              StyleCodeOfLineStyle(format->BorderStyle(CellSideOfStyleSide[side])));
}

void ClearBook(IF1Book& book) {
    book.ClearBook();
}

void CopyBookArea(TCellPos sourceTopLeft, TCellPos destTopLeft, int rowCount, bool withColumns,
                  IF1Book& dest, const Ref<IF1Book>& source, int colCount) {
    if (rowCount < 1 || colCount < 1)
        return;
    dest.SetScaleMode(source->ScaleMode());
    if (withColumns) {
        dest.SetColumnMode(source->ColumnMode());
        for (int i = 0; i < colCount; ++i) {
            dest.SetColWidth(destTopLeft.col + i, source->ColWidth(sourceTopLeft.col + i));
            dest.SetColHidden(destTopLeft.col + i, source->ColHidden(sourceTopLeft.col + i));
        }
    }
    for (int i = 0; i < rowCount; ++i) {
        dest.SetRowHeight(destTopLeft.row + i, source->RowHeight(sourceTopLeft.row + i));
        dest.SetRowHidden(destTopLeft.row + i, source->RowHidden(sourceTopLeft.row + i));
    }
    dest.CopyRange(destTopLeft.row, destTopLeft.col, destTopLeft.row + rowCount - 1,
                   destTopLeft.col + colCount - 1, source, sourceTopLeft.row, sourceTopLeft.col,
                   sourceTopLeft.row + rowCount - 1, sourceTopLeft.col + colCount - 1);
    for (int at = source->NextRowPageBreak(sourceTopLeft.row);
         at > 0 && at - sourceTopLeft.row < rowCount; at = source->NextRowPageBreak(at + 1))
        dest.AddRowPageBreak(destTopLeft.row + at - sourceTopLeft.row);
    for (int at = source->NextColPageBreak(sourceTopLeft.col);
         at > 0 && at - sourceTopLeft.col < colCount; at = source->NextColPageBreak(at + 1))
        dest.AddColPageBreak(destTopLeft.col + at - sourceTopLeft.col);
}

void CopySheet(const Ref<IF1Book>& source, IF1Book& dest, int sourceSheet,
               const TCopySheetOptions& options, int destSheet) {
    if (dest.SheetCount() < destSheet) {
        dest.SetSheetCount(dest.SheetCount() + 1);
        dest.SetActiveSheet(dest.SheetCount());
    }
    source->SetActiveSheet(sourceSheet);
    int rows = source->LastUsedRow();
    int cols = source->LastUsedCol();
    // A break after the last used line is part of the layout: the copied area reaches it, and a
    // blank in an empty cell there carries it. A cell that holds something is left as it is.
    if (rows > 0) {
        if (const int last =
                LastBreakFrom(rows, [&](int at) { return source->NextRowPageBreak(at); });
            last > 0) {
            rows = last;
            if (source->CellType(rows, 1) == F1CellType::Empty)
                source->SetText(rows, 1, u" "_s);
        }
    }
    if (cols > 0) {
        if (const int last =
                LastBreakFrom(cols, [&](int at) { return source->NextColPageBreak(at); });
            last > 0) {
            cols = last;
            if (source->CellType(1, cols) == F1CellType::Empty)
                source->SetText(1, cols, u" "_s);
        }
    }
    if (options.clearDest)
        dest.ClearBook();
    dest.SetActiveSheet(destSheet);
    dest.SetDefaultFontSize(-source->DefaultFontSize());
    dest.SetDefaultFontName(source->DefaultFontName());
    CopyBookArea({1, 1}, {1, 1}, rows, true, dest, source, cols);
    if (options.withPageSetup)
        CopyPageSetup(*source, dest);
    dest.SetTemplateMode(source->TemplateMode());
    dest.SetCopiedOption(source->CopiedOption());
    const QString name = source->SheetName(sourceSheet);
    dest.SetSheetName(destSheet, options.keepName ? name : MakeUniqueSheetName(dest, name));
    dest.SetCopiedSwitch(source->CopiedSwitch());
    dest.SetCopiedMode(source->CopiedMode());
    // The titles come with the page setup; without it, only titles that are there are copied, so
    // that a sheet without any is not marked as having chosen none.
    if (const QString titles = source->PrintTitles();
        !options.withPageSetup &&
        (!titles.isEmpty() || dest.PageSetup()->IsSet(F1Page::PrintTitles))) {
        try {
            dest.SetPrintTitles(titles);
        } catch (const Exception&) {
            // titles that do not fit the copied sheet are dropped
        }
    }
}

bool SheetNameExists(const IF1Book& book, const QString& name) {
    for (int sheet = 1; sheet <= book.SheetCount(); ++sheet)
        if (book.SheetName(sheet) == name)
            return true;
    return false;
}

QString MakeUniqueSheetName(const IF1Book& book, const QString& name) {
    QString result = name;
    for (int i = 1; SheetNameExists(book, result); ++i) {
        const QString counter = QString::number(i);
        result = name.left(MaxSheetName - counter.size()) + u'_' + counter;
    }
    return result;
}

QString PageSetupKey(int attribute) {
    for (const TPageKey& key : PageKeys)
        if (key.attribute == attribute)
            return QString::fromUtf16(key.key);
    return {};
}

void ApplyPageSetup(IF1Book& book, const Ref<IVariables>& values) {
    if (!values)
        return;
    try {
        const Ref<IF1PageSetup> setup = book.PageSetup();
        for (const TPageKey& key : PageKeys) {
            const QString name = QString::fromUtf16(key.key);
            if (values->Exists(name))
                SetAttribute(*setup, key.attribute, values->Value(name));
        }
        book.SetPageSetup(setup);
        if (values->Exists(FontSizeKey))
            book.SetDefaultFontSize(-VarToIntDef(values->Value(FontSizeKey), 0));
        if (values->Exists(FontNameKey))
            book.SetDefaultFontName(values->Value(FontNameKey).ToString());
    } catch (const Exception&) {
        // a setup the book refuses keeps what was taken so far
    }
}

void StorePageSetup(const IF1Book& book, const Ref<IVariables>& values) {
    if (!values)
        return;
    try {
        const Ref<IF1PageSetup> setup = book.PageSetup();
        for (const TPageKey& key : PageKeys)
            if (setup->IsSet(key.attribute))
                values->SetValue(QString::fromUtf16(key.key), Attribute(*setup, key.attribute));
        values->SetValue(FontSizeKey, book.DefaultFontSize());
        values->SetValue(FontNameKey, book.DefaultFontName());
    } catch (const Exception&) {
        // as above
    }
}

void CopyPageSetup(const IF1Book& source, IF1Book& dest) {
    const Ref<IF1PageSetup> from = source.PageSetup();
    const Ref<IF1PageSetup> to = dest.PageSetup();
    for (const TPageKey& key : PageKeys) {
        if (!from->IsSet(key.attribute) && !to->IsSet(key.attribute))
            continue;
        try {
            SetAttribute(*to, key.attribute, Attribute(*from, key.attribute));
        } catch (const Exception&) {
            // a value the destination cannot take leaves its own
        }
    }
    dest.SetPageSetup(to);
}

bool IsAreaEmpty(const IF1Book& book, const TArea& area) {
    if (area.right < area.left || area.bottom < area.top)
        return true;
    // Only the used part of the sheet can hold anything.
    const int bottom = std::min(area.bottom, book.LastUsedRow());
    const int right = std::min(area.right, book.LastUsedCol());
    for (int row = std::max(area.top, 1); row <= bottom; ++row)
        for (int col = std::max(area.left, 1); col <= right; ++col)
            if (book.CellType(row, col) != F1CellType::Empty)
                return false;
    return true;
}

QString CellRefToText(int row, int columnWord) {
    QString text;
    if (columnWord & CellRefBit::AbsoluteColumn)
        text += u'$';
    text += columnedit::ColumnToLetters(columnWord & CellRefBit::ColumnMask);
    if (columnWord & CellRefBit::AbsoluteRow)
        text += u'$';
    return text + QString::number(row);
}

int EnsureRange(int low, int high, int value) {
    if (high < low)
        std::swap(low, high);
    if (value <= low)
        return low;
    return value < high ? value : high;
}

} // namespace tessara::sheet
