#include "support/grid/GridDriver.h"

#include "platform/grid/GridHeader.h"
#include "platform/grid/GridView.h"
#include "platform/grid/RecordPainter.h"
#include "platform/grid/TitlePainter.h"
#include "platform/ui/Guard.h"

namespace tessara::test {
namespace {

[[noreturn]] void Refuse(const QString& reason) {
    throw Exception(reason);
}

QListWidget& PoppedUpList() {
    Settle();
    auto* list = dynamic_cast<QListWidget*>(QApplication::activePopupWidget());
    if (!list)
        Refuse(u"No list dropped down"_s);
    return *list;
}

QStringList ItemTexts(const QListWidget& list, bool tickedOnly) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        if (!tickedOnly || list.item(i)->checkState() == Qt::Checked)
            texts.append(list.item(i)->text());
    return texts;
}

void PressOnItem(QListWidget& list, const QString& item, Qt::Key key) {
    const QStringList texts = ItemTexts(list, false);
    if (!texts.contains(item)) {
        list.hide();
        Refuse(u"No item \"%1\" among: %2"_s.arg(item, texts.join(u"; ")));
    }
    list.setCurrentRow(static_cast<int>(texts.indexOf(item)));
    const QPointer alive = &list;
    QTest::keyClick(&list, key);
    if (alive)
        list.hide();
    Settle();
}

void RequireUsable(const QWidget& widget) {
    Settle();
    if (!widget.isVisible() || !widget.isEnabled())
        Refuse(u"\"%1\" is hidden or disabled"_s.arg(widget.objectName()));
}

/// Scrolls to a cell without moving the cursor.
QRect Reveal(TCoolGrid& grid, int row, const TGridColumn& column) {
    RequireUsable(grid);
    if (!grid.Columns().Shown().contains(&column) || row >= std::max(grid.Records().Count(), 1))
        Refuse(u"The cell %1 of \"%2\" is not shown"_s.arg(row).arg(column.Caption()));
    grid.View().RevealColumn(column);
    if (row <= grid.TopRow() || row >= grid.TopRow() + grid.View().PageRows())
        grid.SetTopRow(row);
    Settle();
    return grid.View().CellRect(row, column);
}

/// Clicks beside the cell's marks and buttons; a cell that they fill is entered as by the keys.
void ClickCell(TCoolGrid& grid, int row, TGridColumn& column, Qt::KeyboardModifiers modifiers) {
    const QRect rect = Reveal(grid, row, column);
    const QRect text = TCellLayout(rect, CellLook(grid, row, column)).Rect(TCellPart::Text);
    if (!text.isEmpty() || modifiers)
        return Click(grid.View(), text.isEmpty() ? rect.center() : text.topLeft() + QPoint(0, 1),
                     modifiers);
    grid.setFocus();
    Guard([&] {
        grid.View().Cursor().GoToRow(row, {});
        grid.SetSelectedColumn(column);
    });
}

bool IsOffered(const TObjectInspector& inspector, const TProperty& row) {
    for (const TProperty* parent = &row; parent; parent = inspector.ParentOf(*parent))
        if (!parent->Visible())
            return false;
    return row.Enabled();
}

TProperty* FindRow(const TObjectInspector& inspector, QStringView name) {
    for (const auto key : {&TProperty::Tab, &TProperty::Name})
        for (TProperty* row : inspector.Properties())
            if ((row->*key)() == name && IsOffered(inspector, *row))
                return row;
    return nullptr;
}

} // namespace

QPoint TCellDriver::PointOf(TCellPart part) const {
    const QRect cell = m_target.reveal();
    const QRect rect = TCellLayout(cell, Look()).Rect(part) & m_target.view.viewport()->rect();
    if (rect.isEmpty())
        Refuse(u"The cell \"%1\" has no such check box or button"_s.arg(Text()));
    return rect.center();
}

QString TCellDriver::Hint() const {
    QWidget* viewport = m_target.view.viewport();
    const QPoint point = PointOf(TCellPart::Text);
    QHelpEvent event(QEvent::ToolTip, point, viewport->mapToGlobal(point));
    QCoreApplication::sendEvent(viewport, &event);
    return QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText()
                                 : QString();
}

void TCellDriver::Select() const {
    m_target.reveal();
    if (!m_target.select())
        Refuse(u"The cell \"%1\" could not be made current"_s.arg(Text()));
    Settle();
}

bool TCellDriver::AcceptsTyping() const {
    Select();
    const bool opened = m_target.editor.Open();
    m_target.editor.Cancel();
    return opened;
}

void TCellDriver::Enter(QStringView text) const {
    Select();
    if (!m_target.editor.Open())
        Refuse(u"The cell \"%1\" takes no typing"_s.arg(Text()));
    Retype(m_target.view, text);
    Press(m_target.view, u"Return");
}

void TCellDriver::ClickPart(TCellPart part, Qt::KeyboardModifiers modifiers) const {
    Select();
    Click(m_target.view, PointOf(part), modifiers);
}

void TCellDriver::DoubleClick() const {
    Select();
    test::DoubleClick(m_target.view, PointOf(TCellPart::Text));
}

QListWidget& TCellDriver::OpenList() const {
    ClickPart(TCellPart::ListButton);
    return PoppedUpList();
}

QStringList TCellDriver::Items() const {
    QListWidget& list = OpenList();
    list.hide();
    return ItemTexts(list, false);
}

QStringList TCellDriver::TickedItems() const {
    QListWidget& list = OpenList();
    list.hide();
    return ItemTexts(list, true);
}

void TCellDriver::Pick(const QString& item) const {
    PressOnItem(OpenList(), item, Qt::Key_Return);
}

void TCellDriver::Tick(const QString& item) const {
    PressOnItem(OpenList(), item, Qt::Key_Space);
}

TGridColumn& GridColumn(TCoolGrid& grid, QStringView column) {
    const QString name = column.toString();
    if (TGridColumn* found = grid.Columns().FindColumn(name))
        return *found;
    if (TGridColumn* found = grid.Columns().ColumnByFieldName(name))
        return *found;
    const auto found = std::ranges::find(grid.Columns(), name, &TGridColumn::Caption);
    if (found == grid.Columns().end())
        RaiseNotFound(column);
    return **found;
}

TCellDriver Cell(TCoolGrid& grid, int row, QStringView name) {
    TGridColumn& column = GridColumn(grid, name);
    const auto select = [&grid, row, &column] {
        const TBookmark record = grid.Records().BookmarkAt(row);
        const auto isCurrent = [&] {
            return grid.Records().BookmarkAt(CursorRow(grid)) == record &&
                   grid.SelectedColumn() == &column;
        };
        if (!isCurrent() || !grid.Focused())
            ClickCell(grid, row, column, {});
        return isCurrent();
    };
    return TCellDriver({grid.View(), grid.Editor(),
                        [&grid, row, &column] { return CellLook(grid, row, column); },
                        [&grid, row, &column] { return Reveal(grid, row, column); }, select});
}

QStringList ColumnTexts(TCoolGrid& grid, QStringView column) {
    QStringList texts;
    for (int row = 0; row < grid.Records().Count(); ++row)
        texts.append(Cell(grid, row, column).Text());
    return texts;
}

QStringList Titles(TCoolGrid& grid) {
    QStringList captions;
    for (const TGridColumn* column : grid.Columns().Shown())
        captions.append(column->Caption());
    return captions;
}

void ClickTitle(TCoolGrid& grid, QStringView name, Qt::KeyboardModifiers modifiers) {
    const TGridColumn& column = GridColumn(grid, name);
    Reveal(grid, grid.TopRow(), column);
    TGridHeader& titles = grid.View().Titles();
    Click(titles,
          titles.SectionRect(static_cast<int>(grid.Columns().Shown().indexOf(&column))).center(),
          modifiers);
}

void FilterColumn(TCoolGrid& grid, QStringView name, const QString& value) {
    TGridColumn& column = GridColumn(grid, name);
    Reveal(grid, grid.TopRow(), column);
    TGridHeader& titles = grid.View().Titles();
    const QRect button = FilterButtonRect(
        titles.SectionRect(static_cast<int>(grid.Columns().Shown().indexOf(&column))), column);
    if (button.isEmpty())
        Refuse(u"\"%1\" has no filter button"_s.arg(name));
    Click(titles, button.center() - QPoint(2, 0));
    PressOnItem(PoppedUpList(), value, Qt::Key_Return);
}

void ClickText(TCoolGrid& grid, int row, QStringView column, Qt::KeyboardModifiers modifiers) {
    ClickCell(grid, row, GridColumn(grid, column), modifiers);
}

void SelectRows(TCoolGrid& grid, const QList<int>& rows) {
    ClickCell(grid, rows.value(0), *grid.SelectedColumn(), {});
    for (const int row : rows)
        ClickCell(grid, row, *grid.SelectedColumn(), Qt::ControlModifier);
}

void PostRecord(TCoolGrid& grid) {
    if (grid.Records().IsEditing())
        Press(grid, u"Shift+Return");
}

TCellDriver Row(TObjectInspector& inspector, QStringView name) {
    TProperty* row = FindRow(inspector, name);
    if (!row)
        RaiseNotFound(name);
    const auto reveal = [&inspector, row] {
        RequireUsable(inspector);
        inspector.setFocus();
        Guard([&] { inspector.SetCurrent(*row); });
        Settle();
        return inspector.ValueRect(*row);
    };
    return TCellDriver({inspector, inspector.Editor(),
                        [&inspector, row] { return inspector.ValueLook(*row); }, reveal,
                        [&inspector, row] { return inspector.Current() == row; }});
}

bool HasRow(TObjectInspector& inspector, QStringView row) {
    return FindRow(inspector, row) != nullptr;
}

QStringList RowNames(TObjectInspector& inspector) {
    QStringList names;
    for (const TShownRow& row : inspector.Rows())
        names.append(row.property->Name());
    return names;
}

} // namespace tessara::test
