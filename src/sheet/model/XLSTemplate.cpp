#include "sheet/model/XLSTemplate.h"

#include "sheet/model/F1Tools.h"

#include <cmath>

namespace tessara::sheet {
namespace {

constexpr int SheetNameLength = 31;
/// Book widths are in twips, the column set's in fifteenths of them.
constexpr double WidthFactor = 15.0;
/// A column whose values are texts keeps its own number format.
constexpr int TextValueType = 1;

const QString StyleKey = u"Style"_s;
const QString PageSetupKeyName = u"PageSetup"_s;

int ColumnSetWidth(int bookWidth) {
    return int(std::nearbyint(bookWidth / WidthFactor));
}

} // namespace

TXLSTemplate::TXLSTemplate(Ref<IZorTemplate> page)
    : TCustomTemplate(std::move(page), templates::TModelLevel::Spreadsheet),
      Style(CreateTemplateStyle()), m_book(CreateF1Book()) {}

templates::TPageClass TXLSTemplate::PageClass() {
    return [](const Ref<IZorTemplate>& page) { return std::make_unique<TXLSTemplate>(page); };
}

int TXLSTemplate::RightCol() const {
    const int count = Table() ? Table()->Count() : 0;
    return count > 0 ? count + LeftCol - 1 : LeftCol;
}

int TXLSTemplate::FirstCopyRow() {
    CopyTopRow = std::max(CopyTopRow, 0);
    const int first = Row - CopyTopRow;
    return first > 0 ? first : 1;
}

int TXLSTemplate::LastCopyRow() {
    CopyBottomRow = std::max(CopyBottomRow, 0);
    return Row + CopyBottomRow + TableRowCount - 1;
}

int TXLSTemplate::RowAreaFlags(int sheetRow) const {
    const int copy =
        sheetRow < TopRow || sheetRow > BottomRow ? RowArea::OutsideCopy : RowArea::InsideCopy;
    return copy | (sheetRow > Row ? RowArea::BelowTable : RowArea::AboveTable);
}

int TXLSTemplate::ReadIntVar(const QString& name, int minimum, int fallback) const {
    const Variant value = Setting(name);
    if (!value.HasValue())
        return fallback;
    const int number = VarToIntDef(value, fallback);
    return number < minimum ? fallback : number;
}

bool TXLSTemplate::ReadBoolVar(const QString& name, bool fallback) const {
    const Variant value = Setting(name);
    return value.HasValue() ? VarToBoolDef(value, fallback) : fallback;
}

void TXLSTemplate::WriteIntVar(const QString& name, int value) {
    SetSetting(name, QString::number(value));
}

void TXLSTemplate::WriteBoolVar(const QString& name, bool value) {
    SetSetting(name, value);
}

void TXLSTemplate::Load() {
    TCustomTemplate::Load();
    if (Page()->ContentKind() == PageContent::Spreadsheet && Page()->HasContent())
        m_book->LoadFromBytes(Page()->Content());
    m_book->SetSheetName(1, MakeSheetName(m_book->SheetName(1)));
    const Ref<IZorStyle> style = As<IZorStyle>(Setting(StyleKey).ToObject());
    Style = style ? style : CreateTemplateStyle();
    if (const Ref<IVariables> setup = As<IVariables>(Setting(PageSetupKeyName).ToObject()))
        ApplyPageSetup(*m_book, setup);
    ReadSettings();
    SetHideResults(m_book->RowHidden(Row + TableRowCount) ||
                   m_book->RowHeight(Row + TableRowCount) == 0);
    m_book->SetActiveSheet(1);
    try {
        m_book->SetScaleMode(1);
        TakeColumnsFromSheet();
        const auto columns = Table()->Items();
        for (int j = 0; j < int(columns.size()); ++j) {
            m_book->SetColHidden(LeftCol + j, columns[j]->Hidden());
            if (TableRowCount <= 1 && !columns[j]->TextFormat().isEmpty()) {
                m_book->SetSelection(Row, LeftCol + j, Row, LeftCol + j);
                m_book->SetNumberFormat(columns[j]->TextFormat());
            }
        }
    } catch (const Exception&) {
        // the column set keeps what it had of a sheet it does not fit
    }
    m_book->SetModified(false);
}

void TXLSTemplate::TakeColumnsFromSheet() {
    const auto columns = Table()->Items();
    for (int i = 0; i < int(columns.size()); ++i)
        columns[i]->SetWidth(ColumnSetWidth(m_book->ColWidth(LeftCol + i)));
}

void TXLSTemplate::ReadSettings() {
    StdBorder = ReadBoolVar(u"StdBorder"_s, true);
    StdBorderThinLine = ReadBoolVar(u"StdBorderThinLine"_s, false);
    NeedStyle = ReadBoolVar(u"NeedStyle"_s, false);
    if (!StdBorder && NeedStyle && Style)
        Table()->SetStyle(Style);
    CopyTopRow = ReadIntVar(u"CopyTopRow"_s, 0, 1);
    CopyBottomRow = ReadIntVar(u"CopyBottomRow"_s, 0, 1);
    SubZeroTopRow = ReadIntVar(u"SubZeroTopRow"_s, 0, 0);
    SubZeroBottomRow = std::max(ReadIntVar(u"SubZeroBottomRow"_s, 0, 0), SubZeroTopRow);
    SubZeroLeftCol = ReadIntVar(u"SubZeroLeftCol"_s, 0, 0);
    SubZeroRightCol = std::max(ReadIntVar(u"SubZeroRightCol"_s, 0, 0), SubZeroLeftCol);
    UseBorder = ReadBoolVar(u"UseBorder"_s, false);
    UseBox = ReadBoolVar(u"UseBox"_s, false);
    TopRow = ReadIntVar(u"TopRow"_s, 1, 1);
    Row = ReadIntVar(u"Row"_s, TopRow + 1, TopRow + 1);
    Optimization = ReadBoolVar(u"Optimization"_s, false);
    DeleteLastPageBreak = ReadBoolVar(u"DeleteLastPageBreak"_s, true);
    AddResultBreak = ReadBoolVar(u"AddResultBreak"_s, false);
    MoveUpBorder = ReadBoolVar(u"MoveUpBorder"_s, false);
    SetColNumbers = ReadBoolVar(u"SetColNumbers"_s, false);
    PrnFirstHeader = ReadBoolVar(u"PrnFirstHeader"_s, true);
    AutoScale = ReadBoolVar(u"AutoScale"_s, false);
    AutoOrient = ReadBoolVar(u"AutoOrient"_s, AutoScale);
    ScalePages = ReadIntVar(u"ScalePages"_s, 1, 1);
    LoadCaptionStyles = ReadBoolVar(u"LoadCaptionStyles"_s, true);
    DontReapplyStyle = ReadBoolVar(u"DontReapplyStyle"_s, false);
    EnableProtection = ReadBoolVar(u"EnableProtection"_s, false);
    EnableBeltResultBreak = ReadBoolVar(u"EnableBeltResultBreak"_s, false);
    EnablePrintTitles = ReadBoolVar(u"EnablePrintTitles"_s, false);
    const int used = m_book->LastUsedRow();
    const int last = used > Row ? used : Row + 1;
    BottomRow = std::min(ReadIntVar(u"BottomRow"_s, Row + 1, last), last);
    BoldTotal = ReadBoolVar(u"BoldTotal"_s, false);
    LeftCol = ReadIntVar(u"LeftCol"_s, 1, 2);
}

void TXLSTemplate::Store() {
    TopRow = std::max(TopRow, 1);
    if (TopRow >= BottomRow) {
        const int used = m_book->LastUsedRow();
        BottomRow = TopRow < used ? used : TopRow + 1;
    }
    // The copied area starts above the table. A table that reached the area's first row lowers
    // the area's start instead of moving down itself, so that saving never shifts the table.
    if (TopRow >= Row) {
        if (Row > 1)
            TopRow = Row - 1;
        else
            Row = TopRow + 1;
    }
    m_book->SetScaleMode(1);
    const auto columns = Table()->Items();
    for (int i = 0; i < int(columns.size()); ++i) {
        columns[i]->SetWidth(ColumnSetWidth(m_book->ColWidth(LeftCol + i)));
        m_book->SetSelection(Row, LeftCol + i, Row, LeftCol + i);
        if (columns[i]->ValueType() != TextValueType)
            columns[i]->SetTextFormat(m_book->NumberFormat());
    }
    SetSetting(StyleKey, Variant(Style));
    WriteSettings();
    m_book->SetSheetName(1, MakeSheetName(m_book->SheetName(1)));
    SetSetting(PageSetupKeyName, Variant(ReadPageSetup()));
    UpdateTitleFields();
    const Ref<IF1Book> copy = CreateF1Book();
    CopySheet(m_book, *copy, 1, {.clearDest = true, .withPageSetup = false}, 1);
    Page()->SetContent(PageContent::Spreadsheet, copy->SaveToBytes());
    TCustomTemplate::Store();
}

Ref<IVariables> TXLSTemplate::ReadPageSetup() const {
    const Ref<IVariables> setup = templates::CreateVariables();
    StorePageSetup(*m_book, setup);
    return setup;
}

void TXLSTemplate::WriteSettings() {
    CopyTopRow = std::max(CopyTopRow, 0);
    CopyBottomRow = std::max(CopyBottomRow, 0);
    SubZeroTopRow = std::max(SubZeroTopRow, 0);
    SubZeroBottomRow = std::max({SubZeroBottomRow, 0, SubZeroTopRow});
    SubZeroLeftCol = std::max(SubZeroLeftCol, 0);
    SubZeroRightCol = std::max({SubZeroRightCol, 0, SubZeroLeftCol});
    WriteIntVar(u"CopyTopRow"_s, CopyTopRow);
    WriteIntVar(u"CopyBottomRow"_s, CopyBottomRow);
    WriteIntVar(u"SubZeroTopRow"_s, SubZeroTopRow);
    WriteIntVar(u"SubZeroBottomRow"_s, SubZeroBottomRow);
    WriteIntVar(u"SubZeroLeftCol"_s, SubZeroLeftCol);
    WriteIntVar(u"SubZeroRightCol"_s, SubZeroRightCol);
    WriteBoolVar(u"UseBorder"_s, UseBorder);
    WriteBoolVar(u"UseBox"_s, UseBox);
    WriteIntVar(u"TopRow"_s, TopRow);
    WriteIntVar(u"BottomRow"_s, BottomRow);
    WriteIntVar(u"Row"_s, Row);
    WriteBoolVar(u"Optimization"_s, Optimization);
    WriteBoolVar(u"DeleteLastPageBreak"_s, DeleteLastPageBreak);
    WriteBoolVar(u"AddResultBreak"_s, AddResultBreak);
    WriteBoolVar(u"MoveUpBorder"_s, MoveUpBorder);
    WriteBoolVar(u"StdBorder"_s, StdBorder);
    WriteBoolVar(u"StdBorderThinLine"_s, StdBorderThinLine);
    WriteBoolVar(u"SetColNumbers"_s, SetColNumbers);
    WriteBoolVar(u"PrnFirstHeader"_s, PrnFirstHeader);
    WriteBoolVar(u"AutoScale"_s, AutoScale);
    WriteBoolVar(u"AutoOrient"_s, AutoOrient);
    WriteIntVar(u"ScalePages"_s, ScalePages);
    WriteBoolVar(u"LoadCaptionStyles"_s, LoadCaptionStyles);
    WriteBoolVar(u"DontReapplyStyle"_s, DontReapplyStyle);
    WriteBoolVar(u"EnableProtection"_s, EnableProtection);
    WriteBoolVar(u"EnableBeltResultBreak"_s, EnableBeltResultBreak);
    WriteBoolVar(u"EnablePrintTitles"_s, EnablePrintTitles);
    WriteBoolVar(u"BoldTotal"_s, BoldTotal);
    WriteBoolVar(u"NeedStyle"_s, NeedStyle);
    LeftCol = std::max(LeftCol, 1);
    WriteIntVar(u"LeftCol"_s, LeftCol);
}

void TXLSTemplate::UpdateTitleFields() {
    const Ref<ITempParamsX> fields = Page()->TempParams();
    fields->Clear();
    const auto collect = [&](int row) {
        const int last = m_book->LastColOfRow(row);
        for (int col = std::max(m_book->FirstUsedCol(), 1); col <= last; ++col)
            for (const QString& name : TextPlaceholders(m_book->Text(row, col)))
                fields->Add(name, RowAreaFlags(row));
    };
    for (int row = std::max(m_book->FirstUsedRow(), 1); row < Row; ++row)
        collect(row);
    for (int row = Row + TableRowCount; row <= m_book->LastUsedRow(); ++row)
        collect(row);
}

QString MakeSheetName(const QString& name) {
    QString result = name;
    result.remove(u'\\').remove(u'/');
    return result.left(SheetNameLength);
}

QStringList TextPlaceholders(const QString& text) {
    QStringList names;
    QStringView rest = text;
    for (;;) {
        const qsizetype open = rest.indexOf(u'<');
        const qsizetype close = rest.indexOf(u'>');
        if (open < 0 || close < 0)
            break;
        if (close > open + 1) {
            const QString name = rest.mid(open + 1, close - open - 1).toString();
            if (!names.contains(name))
                names.append(name);
        }
        rest = rest.mid(close + 1);
    }
    return names;
}

TQueryPlaceholder ParseQueryPlaceholder(const QString& text) {
    TQueryPlaceholder parts;
    const qsizetype open = text.indexOf(u'<');
    QString inner;
    if (open < 0) {
        parts.length = text.size();
        inner = text;
    } else {
        const qsizetype close = text.indexOf(u'>', open + 1);
        parts.start = open;
        parts.length = (close < 0 ? text.size() : close + 1) - open;
        inner = text.mid(open + 1, close < 0 ? -1 : close - open - 1);
    }
    inner = inner.trimmed();
    if (const qsizetype colon = inner.indexOf(u':'); colon >= 0) {
        parts.query = inner.left(colon).trimmed();
        inner = inner.mid(colon + 1);
    }
    const qsizetype equals = inner.indexOf(u'=');
    parts.field = (equals < 0 ? inner : inner.left(equals)).trimmed();
    parts.value = equals < 0 ? QString() : inner.mid(equals + 1).trimmed();
    return parts;
}

QString QueryPlaceholder(const QString& query, const QString& field, const QString& naming) {
    if (query.isEmpty() || field.isEmpty())
        return {};
    const QString value = naming.trimmed();
    return u"<"_s + query + u":"_s + field + (value.isEmpty() ? QString() : u"="_s + value) +
           u">"_s;
}

QString ReplaceQueryPlaceholder(const QString& text, const TQueryPlaceholder& parts,
                                const QString& chosen) {
    QString result = text;
    return result.replace(parts.start, parts.length, chosen);
}

} // namespace tessara::sheet
