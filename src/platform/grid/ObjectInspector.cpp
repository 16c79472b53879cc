#include "platform/grid/ObjectInspector.h"

#include "platform/core/Errors.h"
#include "platform/grid/CellLayout.h"
#include "platform/grid/CellPainter.h"
#include "platform/grid/InspectorInput.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace tessara {
namespace {

constexpr int NarrowestColumn = 40;

} // namespace

TObjectInspector::TObjectInspector(QWidget* parent)
    : QAbstractScrollArea(parent), m_editor(*this, *this, *viewport()) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new TInspectorInput(*this);
}

TObjectInspector::~TObjectInspector() = default;

TProperty& TObjectInspector::Add(const TPropertyInfo& info) {
    m_properties.append(new TProperty(*this, info));
    RowsChanged();
    return *m_properties.last();
}

void TObjectInspector::Clear() {
    m_editor.Cancel();
    m_chosen = nullptr;
    // A row's own handler may be the one that clears the list.
    for (TProperty* property : std::exchange(m_properties, {}))
        property->deleteLater();
    RowsChanged();
}

TProperty* TObjectInspector::FindProp(const QString& tab) const {
    const auto found = std::ranges::find_if(
        m_properties, [&](const TProperty* row) { return SameText(row->Tab(), tab); });
    return found == m_properties.end() ? nullptr : *found;
}

TProperty& TObjectInspector::PropByTab(const QString& tab) const {
    if (TProperty* property = FindProp(tab))
        return *property;
    throw Exception(u"Свойство \"%1\" не найдено"_s.arg(tab));
}

QList<TProperty*> TObjectInspector::Descendants(const TProperty& property) const {
    const qsizetype index = m_properties.indexOf(&property);
    return index < 0 ? QList<TProperty*>()
                     : m_properties.mid(index + 1, SubtreeEnd(m_properties, index) - index - 1);
}

TProperty* TObjectInspector::ParentOf(const TProperty& property) const {
    return m_properties.value(ParentRow(m_properties, m_properties.indexOf(&property)));
}

TProperty* TObjectInspector::Current() const {
    for (TProperty* row = m_chosen; row; row = ParentOf(*row))
        if (RowOf(row) >= 0)
            return row;
    return Rows().isEmpty() ? nullptr : Rows().first().property;
}

void TObjectInspector::SetCurrent(TProperty& property) {
    const bool moves = &property != Current();
    if (moves)
        m_editor.Commit();
    m_chosen = &property;
    for (TProperty* parent = ParentOf(property); parent; parent = ParentOf(*parent))
        parent->SetCollapsed(false);
    RevealCurrent();
    viewport()->update();
    if (moves)
        Fire(OnSelectProperty, property);
}

void TObjectInspector::EndUpdate() {
    if (--m_updateCount == 0)
        RowsChanged();
}

void TObjectInspector::RefreshProps() {
    m_editor.Cancel();
    viewport()->update();
}

void TObjectInspector::SetSplitPosition(int position) {
    m_split = std::max(position, NarrowestColumn);
    m_editor.Reposition();
    viewport()->update();
    updateGeometry();
}

void TObjectInspector::showEvent(QShowEvent*) {
    // Rows that changed while it was hidden changed its least width unseen by the layouts.
    updateGeometry();
    RevealCurrent();
}

QSize TObjectInspector::minimumSizeHint() const {
    // However narrow its place, the names column keeps room for every name in full (unless the
    // split has been moved left of them), beside a value column at its narrowest. Disabled rows
    // count too, so that the room stays put while rows are switched on and off.
    const QSize least = QAbstractScrollArea::minimumSizeHint();
    if (!m_allNamesWidth)
        m_allNamesWidth = NamesWidth(ShownRows(m_properties, true));
    const int names = std::min(m_split, *m_allNamesWidth);
    const int outside = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    return {std::max(least.width(), names + 2 * NarrowestColumn + outside), least.height()};
}

void TObjectInspector::SetRowHeight(int height) {
    m_rowHeight = height;
    RowsChanged();
}

void TObjectInspector::SetShowDisabled(bool show) {
    m_showDisabled = show;
    RowsChanged();
}

QString TObjectInspector::SaveState() const {
    QString folds;
    for (const TProperty* property : m_properties)
        folds += property->Collapsed() ? u'+' : u'-';
    return u"%1;%2"_s.arg(m_split).arg(folds);
}

void TObjectInspector::LoadState(const QString& state) {
    if (const int split = state.section(u';', 0, 0).toInt(); split > 0)
        SetSplitPosition(split);
    const QString folds = state.section(u';', 1, 1);
    if (folds.size() != m_properties.size())
        return;
    for (qsizetype i = 0; i < folds.size(); ++i)
        m_properties[i]->SetCollapsed(folds[i] == u'+');
}

const QList<TShownRow>& TObjectInspector::Rows() const {
    if (!m_rows)
        m_rows = ShownRows(m_properties, m_showDisabled);
    return *m_rows;
}

QRect TObjectInspector::ValueRect(const TProperty& property) const {
    const int row = RowOf(&property);
    return row < 0 ? QRect() : ValueRect(row);
}

TCellLook TObjectInspector::ValueLook(const TProperty& property) const {
    TCellLook look;
    look.font = font();
    look.style = property.EditStyle();
    look.showButtons = &property == Current() && property.Enabled() && isEnabled();
    DescribeSafely(look, [&] {
        look.text = property.ViewText();
        (look.style.testFlag(ebsColor) ? look.sample : look.textColor) = property.ValueColor();
        if (look.style & ebsCheck)
            look.check = property.CheckState();
    });
    return look;
}

TCellLook TObjectInspector::NameLook(const TShownRow& row) const {
    TCellLook look;
    look.font = font();
    look.font.setBold(row.property->Bold());
    look.text = row.property->Name();
    look.textColor = row.property->NameColor();
    look.icon = row.property->NameIcon();
    look.level = row.property->Level();
    look.node = row.node;
    const QColor face =
        Blend(palette().color(QPalette::Base), palette().color(QPalette::Button), 0.7F);
    const bool current = row.property == Current() && isEnabled();
    look.color = RowColor(face, palette(), current, current && hasFocus());
    return look;
}

void TObjectInspector::RevealCurrent() {
    const int row = RowOf(Current());
    if (row < 0 || !isVisible())
        return;
    UpdateScrollBar();
    verticalScrollBar()->setValue(
        std::clamp(verticalScrollBar()->value(), row - PageRows() + 1, row));
}

void TObjectInspector::EndChange(TEditItem& item, TCellPart part) {
    auto& property = static_cast<TProperty&>(item);
    viewport()->update();
    if (part == TCellPart::Check)
        Fire(OnCheckChange, property);
    Fire(OnSetProperty, property);
}

void TObjectInspector::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int first = verticalScrollBar()->value() + event->rect().top() / RowHeight();
    for (int row = first; row < Rows().size() && NameRect(row).top() <= event->rect().bottom();
         ++row) {
        QPalette colors = palette();
        if (!Rows()[row].property->Enabled())
            colors.setCurrentColorGroup(QPalette::Disabled);
        PaintRow(painter, colors, row);
    }
}

void TObjectInspector::PaintRow(QPainter& painter, const QPalette& colors, int row) {
    const TShownRow shown = Rows()[row];
    const QRect name = NameRect(row);
    const QRect value = ValueRect(row);
    painter.fillRect(name.right() + 1, name.top(), 1, RowHeight(), LineColor(colors));
    painter.fillRect(0, name.bottom() + 1, viewport()->width(), 1, LineColor(colors));
    TCellPainter cells(painter, colors);
    cells.Cell(name, NameLook(shown));
    cells.Cell(value, ValueLook(*shown.property));
    if (shown.property == Current() && isEnabled())
        cells.CurrentFrame(value, hasFocus());
}

void TObjectInspector::resizeEvent(QResizeEvent*) {
    UpdateScrollBar();
    m_editor.Reposition();
}

void TObjectInspector::scrollContentsBy(int, int) {
    m_editor.Reposition();
    viewport()->update();
}

void TObjectInspector::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_allNamesWidth.reset();
    QAbstractScrollArea::changeEvent(event);
}

void TObjectInspector::RowsChanged() {
    m_rows.reset();
    m_allNamesWidth.reset();
    viewport()->update();
    updateGeometry();
    if (m_updateCount > 0 || std::exchange(m_layoutPending, true))
        return;
    // Rows often change by the dozen; lay them out once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_layoutPending = false;
            UpdateScrollBar();
            m_editor.Reposition();
        },
        Qt::QueuedConnection);
}

void TObjectInspector::UpdateScrollBar() {
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(Rows().size()) - PageRows()));
    verticalScrollBar()->setPageStep(PageRows());
}

int TObjectInspector::RowHeight() const {
    return std::max(m_rowHeight, SmallestRowHeight(fontMetrics()));
}

int TObjectInspector::PageRows() const {
    return std::max(1, viewport()->height() / RowHeight());
}

int TObjectInspector::NamesWidth() const {
    return NamesWidth(Rows());
}

int TObjectInspector::NamesWidth(const QList<TShownRow>& rows) const {
    int widest = 0;
    for (const TShownRow& row : rows) {
        const TCellLook look = NameLook(row);
        const TCellLayout layout(QRect(0, 0, QWIDGETSIZE_MAX, RowHeight()), look);
        const int text = QFontMetrics(look.font).horizontalAdvance(look.text);
        widest = std::max(widest, layout.Rect(TCellPart::Text).left() + text +
                                      2 * TCellLayout::TextMargin + 1);
    }
    return widest;
}

int TObjectInspector::Split() const {
    return std::max(NarrowestColumn, std::min(m_split, viewport()->width() - 2 * NarrowestColumn));
}

int TObjectInspector::RowOf(const TProperty* property) const {
    const auto found = std::ranges::find(Rows(), property, &TShownRow::property);
    return found == Rows().end() ? -1 : static_cast<int>(found - Rows().begin());
}

int TObjectInspector::RowAt(int y) const {
    const int row = verticalScrollBar()->value() + y / RowHeight();
    return y >= 0 && row < Rows().size() ? row : -1;
}

QRect TObjectInspector::NameRect(int row) const {
    return {0, (row - verticalScrollBar()->value()) * RowHeight(), Split(), RowHeight() - 1};
}

QRect TObjectInspector::ValueRect(int row) const {
    return {Split() + 1, NameRect(row).top(), viewport()->width() - Split() - 1, RowHeight() - 1};
}

} // namespace tessara
