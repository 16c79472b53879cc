#include "TabellsTest.h"

#include "cells/model/CellRecords.h"
#include "cells/tabells/CellInspector.h"
#include "cells/tabells/CellOutlineDialog.h"
#include "platform/grid/ObjectInspector.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace tessara::cells::test {
namespace {

class InspectorTest : public TabellsTest {
protected:
    InspectorTest() {
        NewDocument();
        MakeGrid(Document(), 2, 2);
        Control().SetSelectedCell(&At(Document(), 0, 0));
    }

    TCellInspectorForm& Form() { return window->Inspector().InspectorForm(); }
    TProperty& CellRow(const QString& tab) { return Form().CellGrid().PropByTab(tab); }
    TProperty& DocRow(const QString& tab) { return Form().DocGrid().PropByTab(tab); }
};

TEST_F(InspectorTest, RowsShowAndChangeTheSelectedCell) {
    TCell& cell = At(Document(), 0, 0);
    CellRow(u"Name"_s).EnterValue(u"Итог"_s);
    EXPECT_EQ(cell.Name(), u"Итог");
    CellRow(u"Formula"_s).EnterValue(u"2*3"_s);
    EXPECT_EQ(GetText(cell), u"6");
    CellRow(u"OutType"_s).ChooseListItem(CellRow(u"OutType"_s).PickList(), otInteger);
    EXPECT_EQ(cell.OutType(), otInteger);
    CellRow(u"Bold"_s).ApplyCheckState(mcsChecked);
    EXPECT_TRUE(cell.Font().Style.testFlag(fsBold));
    EXPECT_EQ(CellRow(u"FontStyle"_s).Value(), u"[Жирный]");

    // A width that is no number is refused and changes nothing; a font size falls back to 8.
    const int width = cell.Width();
    EXPECT_THROW(CellRow(u"Width"_s).EnterValue(u"широко"_s), Exception);
    EXPECT_EQ(cell.Width(), width);
    CellRow(u"FontSize"_s).EnterValue(u"крупно"_s);
    EXPECT_EQ(cell.Font().Size, 8);

    // Selection is shown checked while olNoSelect is off.
    EXPECT_TRUE(CellRow(u"Selection"_s).Checked());
    CellRow(u"Selection"_s).ApplyCheckState(mcsUnchecked);
    EXPECT_TRUE(cell.HasOutLine(olNoSelect));
}

TEST_F(InspectorTest, CountStepsFromALeafToTwoAndDown) {
    TProperty& count = CellRow(u"CellCount"_s);
    count.StepValue(1);
    EXPECT_EQ(At(Document(), 0, 0).CellCount(), 2);
    EXPECT_EQ(count.Value(), u"2");
    EXPECT_TRUE(CellRow(u"Division"_s).Value().endsWith(u"ое (2)"));
    count.StepValue(-1);
    EXPECT_EQ(At(Document(), 0, 0).CellCount(), 0);
    EXPECT_EQ(CellRow(u"Division"_s).Value(), u"Отсутствует");
}

TEST_F(InspectorTest, MarkedCellsHideTheRowsOfOneCell) {
    Control().SelectCellAt(&At(Document(), 0, 1), TSelectMode::Toggle);
    for (const QString& tab :
         {u"Picture"_s, u"Cluster"_s, u"Sizes"_s, u"CellPath"_s, u"ControlClass"_s})
        EXPECT_FALSE(CellRow(tab).Visible()) << tab.toStdString();
    Control().SelectCellAt(&At(Document(), 1, 1));
    EXPECT_TRUE(CellRow(u"Picture"_s).Visible());
}

TEST_F(InspectorTest, NameAndDivisionTellWhetherTheCellIsDivided) {
    EXPECT_EQ(CellRow(u"Name"_s).Hint(), u"Вложенных ячеек нет");
    Control().SetSelectedCell(&Document().Root());
    EXPECT_EQ(CellRow(u"Name"_s).Hint(), u"Вложенных ячеек: 2");
    EXPECT_EQ(CellRow(u"Division"_s).Hint(), u"Вложенных ячеек: 2");
}

TEST_F(InspectorTest, WithoutADocumentEveryRowIsEmpty) {
    dialogs.Answer(Button::No);
    Trigger(*window, u"mi_Close");
    Settle();
    EXPECT_EQ(CellRow(u"Name"_s).Value(), u"");
    EXPECT_EQ(DocRow(u"BodyCell"_s).Value(), u"");
    EXPECT_NO_THROW(CellRow(u"Name"_s).EnterValue(u"X"_s));
}

TEST_F(InspectorTest, DocumentRowsSetMarginsAndPrintedCells) {
    Fill(At(Document(), 1, 0), u"Шапка"_s);
    DocRow(u"LeftMargin"_s).EnterValue(u"15"_s);
    EXPECT_EQ(Document().PageParameters().LeftBorder, 15);
    DocRow(u"HeaderCell"_s).EnterValue(u"Шапка"_s);
    DocRow(u"HeaderCell"_s).ApplyCheckState(mcsChecked);
    EXPECT_EQ(Document().HeaderCell(), u"Шапка");
    EXPECT_TRUE(Document().PageParameters().PrintOptions.testFlag(poHeader));
    EXPECT_EQ(DocRow(u"HeadersFooters"_s).Value(), u"[Шапка]");
    EXPECT_EQ(DocRow(u"Margins"_s).Value(), u"[15,0,0,0]");
    EXPECT_TRUE(Document().Modified());
}

TEST_F(InspectorTest, StructureTreeSelectsAndRenamesCells) {
    Form().Pages().setCurrentIndex(2);
    QTreeWidget& tree = Form().Tree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* row = tree.topLevelItem(0)->child(1);
    QTreeWidgetItem* leaf = row->child(0);
    EXPECT_EQ(leaf->text(0), u"(Без имени)");
    tree.setCurrentItem(leaf);
    EXPECT_EQ(&Control().CurrentCell(), &At(Document(), 1, 0));
    leaf->setText(0, u"Сумма,итог"_s);
    EXPECT_EQ(At(Document(), 1, 0).Name(), u"Сумма");
    EXPECT_EQ(At(Document(), 1, 0).Tab(), u"итог");
    tree.expandItem(row);
    EXPECT_TRUE(At(Document(), 1, 0).Parent()->TreeExpanded);
}

TEST_F(InspectorTest, AttributeDialogTakesTheAttributeFromUncheckedCells) {
    for (int column = 0; column < 2; ++column)
        At(Document(), 0, column).IncludeOutLines(olHideText);
    const int attribute = static_cast<int>(OutLineNames().indexOf(OutLineNames()[7]));
    ASSERT_EQ(1U << attribute, static_cast<quint32>(olHideText));
    {
        TCellOutlineDialog dialog(&Control(), attribute);
        EXPECT_EQ(dialog.windowTitle(), OutLineNames()[7]);
        ASSERT_EQ(dialog.List().count(), 2);
        dialog.List().item(0)->setCheckState(Qt::Unchecked);
        dialog.reject();
        EXPECT_TRUE(At(Document(), 0, 0).HasOutLine(olHideText));
    }
    TCellOutlineDialog dialog(&Control(), attribute);
    for (int i = 0; i < dialog.List().count(); ++i)
        dialog.List().item(i)->setCheckState(Qt::Unchecked);
    dialog.accept();
    EXPECT_FALSE(At(Document(), 0, 0).HasOutLine(olHideText));
    EXPECT_FALSE(At(Document(), 0, 1).HasOutLine(olHideText));
    EXPECT_TRUE(TCellOutlineDialog(&Control(), attribute).IsEmpty());
}

TEST_F(InspectorTest, NavigatorMovesTheRecordsOfTheClusterAround) {
    TCell& row = *Document().Root().ChildAt(0);
    MakeRecords(row, {u"1"_s, u"2"_s, u"3"_s});
    Control().SetSelectedCell(row.FirstChild());
    window->RefreshBars();
    Trigger(*window, u"sb_First");
    EXPECT_FALSE(Find<QAction>(*window, u"sb_Prior").isEnabled());
    Trigger(*window, u"sb_Last");
    EXPECT_EQ(GetRecNo(row), 2);
    EXPECT_FALSE(Find<QAction>(*window, u"sb_Next").isEnabled());
    Trigger(*window, u"sb_First");
    EXPECT_EQ(GetRecNo(row), 0);
    Trigger(*window, u"sb_Delete");
    Trigger(*window, u"sb_Delete");
    Trigger(*window, u"sb_Delete");
    EXPECT_EQ(GetRecordCount(row), 0);
    EXPECT_FALSE(Find<QAction>(*window, u"sb_Delete").isEnabled());
}

/// A new user's way to a table: the inspector makes the cluster, the navigator adds records, the
/// formula field totals them, and a linked scroll bar browses them, also after reopening.
TEST_F(InspectorTest, RecordsEnteredInTheWindowAreTotalledAndSurviveReopening) {
    TCell& row = *Document().Root().ChildAt(0);
    Control().SetSelectedCell(&row);
    CellRow(u"Name"_s).EnterValue(u"Table"_s);
    TProperty& cluster = CellRow(u"Cluster"_s);
    ASSERT_TRUE(cluster.ChooseListItem(cluster.PickList(), ckDown));
    ASSERT_EQ(row.ClusterKind(), ckDown);
    for (const QString& value : {u"10"_s, u"20"_s, u"30"_s}) {
        Control().SetSelectedCell(row.FirstChild());
        window->RefreshBars();
        Trigger(*window, u"sb_Insert");
        Control().SetSelectedCell(row.FirstChild());
        Control().setFocus();
        Type(Control(), value);
        Control().SetSelectedCell(&At(Document(), 1, 1));
    }
    ASSERT_EQ(GetRecordCount(row), 3);
    TCell& total = At(Document(), 1, 1);
    Control().SetSelectedCell(&total);
    auto& formula = Find<QLineEdit>(*window, u"ed_CellFormula");
    formula.setFocus();
    Retype(formula, u"SUM!Table!0");
    Press(formula, u"Return");
    EXPECT_EQ(GetText(total), u"60");

    TCell& bar = At(Document(), 1, 0);
    Control().SetSelectedCell(&bar);
    CellRow(u"Link"_s).EnterValue(u"Table"_s);
    TProperty& kind = CellRow(u"LinkKind"_s);
    ASSERT_TRUE(kind.ChooseListItem(kind.PickList(), lkScrollBar));
    SetVisibleRecords(row, 2);

    const QString path = TempPath(u"таблица.cll"_s);
    window->ActiveDocument()->SaveDocumentTo(path);
    Trigger(*window, u"mi_Close");
    Settle();
    window->OpenFileByExtension(path);
    Settle();
    TCell& table = *Document().Root().ChildAt(0);
    EXPECT_EQ(GetRecordCount(table), 3);
    EXPECT_EQ(GetText(At(Document(), 1, 1)), u"60");
    auto* scrollBar = Control().viewport()->findChild<QScrollBar*>();
    ASSERT_TRUE(scrollBar && scrollBar->isVisible());
    First(table);
    scrollBar->setValue(1);
    Settle();
    EXPECT_EQ(GetRecNo(table), 1);
    // The arrow of the bar steps to the next record, and the bar follows the record back.
    const QPoint arrow = scrollBar->orientation() == Qt::Horizontal
                             ? QPoint(scrollBar->width() - 3, scrollBar->height() / 2)
                             : QPoint(scrollBar->width() / 2, scrollBar->height() - 3);
    Click(*scrollBar, arrow);
    EXPECT_EQ(GetRecNo(table), 2);
    First(table);
    Settle();
    EXPECT_EQ(scrollBar->value(), 0);
}

} // namespace
} // namespace tessara::cells::test
