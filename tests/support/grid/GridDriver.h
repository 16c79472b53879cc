#pragma once

#include "platform/grid/CoolGrid.h"
#include "platform/grid/DBObjectInspector.h"
#include "support/WindowTest.h"

class QListWidget;

/// Reads and edits grid cells and inspector rows with the mouse and the keys, as a user would.
/// Link `grid_support`. The window must be shown. A step that a user could not take raises.
///
///     Cell(grid, 0, u"Name").Enter(u"Итого");
///     Row(inspector, u"ValueType").Pick(u"Строка");
///     EXPECT_EQ(Row(inspector, u"Size").Text(), u"255");
namespace tessara::test {

/// One cell of a grid, or the value of an inspector row.
class TCellDriver {
public:
    struct TTarget {
        QAbstractScrollArea& view;
        TCellEditor& editor;
        std::function<TCellLook()> look;
        /// Scrolls to the cell and gives its place in the view port.
        std::function<QRect()> reveal;
        /// Makes the cell current; false when the move was refused.
        std::function<bool()> select;
    };

    explicit TCellDriver(TTarget target) : m_target(std::move(target)) {}

    QString Text() const { return Look().text; }
    TMultiCheckState Check() const { return Look().check; }
    bool Checked() const { return Check() == mcsChecked; }
    /// The font, the colours and the buttons.
    TCellLook Look() const { return m_target.look(); }
    QString Hint() const;

    void Select() const;
    /// Whether the text box opens; it is closed again.
    bool AcceptsTyping() const;
    /// Types over the text and presses Enter. A grid's record stays in editing until it is left.
    void Enter(QStringView text) const;
    void ClickCheck() const { ClickPart(TCellPart::Check); }
    /// With Qt::ShiftModifier, say, as a click with Shift held down.
    void ClickEllipsis(Qt::KeyboardModifiers modifiers = {}) const {
        ClickPart(TCellPart::EllipsisButton, modifiers);
    }
    void ClickPart(TCellPart part, Qt::KeyboardModifiers modifiers = {}) const;
    void DoubleClick() const;

    /// These drop the list down and leave it closed.
    QStringList Items() const;
    QStringList TickedItems() const;
    void Pick(const QString& item) const;
    void Tick(const QString& item) const;

private:
    QPoint PointOf(TCellPart part) const;
    QListWidget& OpenList() const;

    TTarget m_target;
};

/// A column is named by its component name, its field or its caption. Rows count from 0.
TGridColumn& GridColumn(TCoolGrid& grid, QStringView column);
TCellDriver Cell(TCoolGrid& grid, int row, QStringView column);
QStringList ColumnTexts(TCoolGrid& grid, QStringView column);
/// The captions of the shown columns.
QStringList Titles(TCoolGrid& grid);
void ClickTitle(TCoolGrid& grid, QStringView column, Qt::KeyboardModifiers modifiers = {});
/// Picks a value, or "(Все)", from the title's filter list.
void FilterColumn(TCoolGrid& grid, QStringView column, const QString& value);
/// A click on a cell's text as the mouse gives it, with nothing chosen before.
void ClickText(TCoolGrid& grid, int row, QStringView column, Qt::KeyboardModifiers modifiers = {});
/// Clicks the first row and then each row with Ctrl, so that these are selected in this order.
void SelectRows(TCoolGrid& grid, const QList<int>& rows);
/// Presses Shift+Enter.
void PostRecord(TCoolGrid& grid);

/// A row is named by its tab name or its caption. Editing it first opens its collapsed parents.
TCellDriver Row(TObjectInspector& inspector, QStringView row);
/// Whether the row is there for the user, be it inside a collapsed one.
bool HasRow(TObjectInspector& inspector, QStringView row);
/// The captions of the rows on the screen.
QStringList RowNames(TObjectInspector& inspector);

} // namespace tessara::test
