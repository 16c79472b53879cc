#include "platform/grid/GridColumn.h"

#include "platform/data/DataSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/TitlePainter.h"

namespace tessara {
namespace {

constexpr int NarrowestWidth = 8;
constexpr int WidestWidth = 10'000;
constexpr int UnboundCharacters = 12;
constexpr int MostDefaultCharacters = 32;
constexpr int CaptionMargins = 26;

} // namespace

TGridColumn::TGridColumn(TCoolGrid& grid, const TColumnInfo& info)
    : TEditItem(&grid), m_grid(grid), m_width(info.width), m_visible(info.visible),
      m_fixed(info.fixed) {
    setObjectName(info.name);
    SetFieldName(info.fieldName);
    SetEditStyle(info.style);
    SetPickList(info.pickList);
    SetReadOnly(info.readOnly);
    SetTag(info.tag);
    m_title.caption = info.caption;
    m_title.level = info.level;
    m_title.hint = info.hint;
    m_title.options.setFlag(toSortable, info.sortable);
}

TGridColumn::~TGridColumn() {
    m_grid.Columns().Forget(*this);
}

int TGridColumn::Index() const {
    return static_cast<int>(m_grid.Columns().Items().indexOf(this));
}

void TGridColumn::Assign(const TGridColumn& other) {
    SetFieldName(other.FieldName());
    SetEditStyle(other.EditStyle());
    SetPickList(other.PickList());
    SetReadOnly(other.ReadOnly());
    m_title = other.m_title;
    m_width = other.m_width;
    m_visible = other.m_visible;
    m_fixed = other.m_fixed;
    m_options = other.m_options;
    m_alignment = other.m_alignment;
    m_color = other.m_color;
    m_textColor = other.m_textColor;
    m_wordWrap = other.m_wordWrap;
    m_sortedFields = other.m_sortedFields;
    m_copyFields = other.m_copyFields;
    m_clearFields = other.m_clearFields;
    SetTotal(other.m_totalKind, other.m_totalFormat);
}

TColumnTitle& TGridColumn::ChangeTitle() {
    m_grid.Columns().Changed();
    return m_title;
}

QString TGridColumn::Caption() const {
    if (m_title.caption)
        return *m_title.caption;
    return Field() ? Field()->DisplayLabel() : FieldName();
}

int TGridColumn::Width() const {
    return std::clamp(m_width > 0 ? m_width : DefaultWidth(), NarrowestWidth, WidestWidth);
}

int TGridColumn::DefaultWidth() const {
    const int characters =
        Field() ? std::min(Field()->DisplayWidth(), MostDefaultCharacters) : UnboundCharacters;
    const int valueWidth =
        characters * m_grid.fontMetrics().horizontalAdvance(u'0') + 2 * TCellLayout::TextMargin + 2;
    return std::max(valueWidth,
                    QFontMetrics(TitleFont(m_grid)).horizontalAdvance(Caption()) + CaptionMargins);
}

template <class T>
void TGridColumn::Set(T& setting, const T& value) {
    setting = value;
    m_grid.Columns().Changed();
}

void TGridColumn::SetWidth(int width) {
    Set(m_width, width);
}

void TGridColumn::SetVisible(bool visible) {
    Set(m_visible, visible);
}

void TGridColumn::ShowByUser(bool visible) {
    m_shownByUser = true;
    SetVisible(visible);
}

void TGridColumn::SetFixed(bool fixed) {
    Set(m_fixed, fixed);
}

void TGridColumn::SetOptions(TGridColumnOptions options) {
    Set(m_options, options);
}

void TGridColumn::SetAlignment(Qt::Alignment alignment) {
    Set(m_alignment, alignment);
}

void TGridColumn::SetColor(const QColor& color) {
    Set(m_color, color);
}

void TGridColumn::SetTextColor(const QColor& color) {
    Set(m_textColor, color);
}

void TGridColumn::SetWordWrap(bool wrap) {
    Set(m_wordWrap, wrap);
}

void TGridColumn::SetTotal(TGroupKind kind, const QString& format) {
    m_totalFormat = format;
    Set(m_totalKind, kind);
}

Qt::Alignment TGridColumn::Alignment() const {
    const TField* field = m_alignment || OnGetText ? nullptr : Field();
    if (!field || field->Alignment() == TFieldAlignment::Left)
        return m_alignment ? m_alignment : Qt::AlignLeft;
    return field->Alignment() == TFieldAlignment::Right ? Qt::AlignRight : Qt::AlignHCenter;
}

void TGridColumn::Describe(TCellLook& look) const {
    if (m_color.isValid())
        look.color = m_color;
    else if (m_options & coRowTitle)
        look.color = m_grid.palette().color(QPalette::Button);
    if (m_textColor.isValid())
        look.textColor = m_textColor;
    look.alignment = m_grid.PlaneView() ? Qt::AlignLeft : Alignment();
    look.wordWrap = m_wordWrap;
    look.style = EditStyle();
    look.text = ViewText();
    if (look.style & ebsCheck) {
        look.check = CheckState();
        look.checkColor = OnGetCheckColor ? OnGetCheckColor() : QColor();
    }
    if (OnGetImage)
        look.icon = OnGetImage();
    Fire(OnDrawCell, look);
}

QString TGridColumn::CellHint() const {
    if (OnGetHint)
        return OnGetHint();
    return m_options & coTextHint ? EditText() : QString();
}

TField* TGridColumn::Field() const {
    const TDataSet* dataSet = m_grid.DataSet();
    return dataSet && !FieldName().isEmpty() ? dataSet->FindField(FieldName()) : nullptr;
}

bool TGridColumn::AcceptsTyping() const {
    return (OnSetText || Field()) && TEditItem::AcceptsTyping();
}

QString TGridColumn::ViewText() const {
    return OnGetText ? OnGetText() : DefaultText();
}

QString TGridColumn::EditText() const {
    if (OnGetEditText)
        return OnGetEditText();
    // A column that makes its own text and takes it back is edited in that form.
    return Field() && !(OnGetText && OnSetText) ? TEditItem::EditText() : ViewText();
}

void TGridColumn::SetEditText(const QString& text) {
    if (OnSetText)
        Fire(OnSetText, text);
    else
        TEditItem::SetEditText(text);
}

void TGridColumn::Invalidate() {
    m_grid.Invalidate();
}

} // namespace tessara
