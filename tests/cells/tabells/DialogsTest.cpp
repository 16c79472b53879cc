#include "TabellsTest.h"

#include "cells/model/CellRecords.h"
#include "cells/model/CellStructure.h"
#include "cells/model/ClusterBinding.h"
#include "cells/tabells/Calculator.h"
#include "cells/tabells/CellFormatDialog.h"
#include "cells/tabells/InspectorPlacement.h"
#include "cells/tabells/RootFormatDialog.h"
#include "cells/tabells/TabellsSettings.h"
#include "cells/tabells/TestCellWindow.h"
#include "platform/core/Installation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

namespace tessara::cells::test {
namespace {

class DialogsTest : public TabellsTest {
protected:
    DialogsTest() {
        NewDocument();
        MakeGrid(Document(), 3, 2);
        Control().SetSelectedCell(&At(Document(), 0, 0));
    }
};

TEST_F(DialogsTest, CellFormatKeepsWhatItCannotShow) {
    TCell& cell = At(Document(), 0, 0);
    cell.SetOutType(otCalcMoneyDot);
    cell.SetAggregate(agCntChild);
    {
        TCellFormatDialog dialog(Control());
        dialog.accept();
    }
    EXPECT_EQ(cell.OutType(), otCalcMoneyDot);
    EXPECT_EQ(cell.Aggregate(), agCntChild);

    // A cluster cell refuses any count; the dialog leaves it alone when it was not changed.
    TCell& row = *Document().Root().ChildAt(1);
    MakeRecords(row, {u"1"_s, u"2"_s});
    Control().SetSelectedCell(&row);
    TCellFormatDialog dialog(Control());
    Find<QLineEdit>(dialog, u"ed_Name").setText(u"Строки"_s);
    dialog.accept();
    EXPECT_EQ(row.Name(), u"Строки");
    EXPECT_EQ(row.CellCount(), 2);
    EXPECT_EQ(GetRecordCount(row), 2);
}

// Tab reaches every control of the first page, as it stands, and the buttons below it.
TEST_F(DialogsTest, TabGoesThroughTheCellFormatToItsButtons) {
    TCellFormatDialog dialog(Control());
    EXPECT_EQ(TabOrder(dialog).join(u' '), u"qt_tabwidget_tabbar edtChilds rgOrientation0 ed_Name "
                                           u"rg_BrowseType0 mm_Text btOk btCancel");
}

TEST_F(DialogsTest, APictureIsChosenWhereTheLastOneWas) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString folder = TempPath(u"рисунки"_s);
    ForceDirectories(folder);
    ASSERT_TRUE(image.save(folder + u"/точка.bmp"_s));
    QString shown;
    TCellFormatDialog dialog(Control());
    dialog.show();
    dialogs.NoteFolder(shown);
    Trigger(dialog, u"butImage");
    EXPECT_EQ(shown, QDir::homePath()) << "not the process's folder";
    dialogs.ChooseFile(folder + u"/точка.bmp"_s);
    Trigger(dialog, u"butImage");
    dialog.accept();
    EXPECT_EQ(At(Document(), 0, 0).Picture().size(), QSize(4, 3));
    // the next run starts there
    TCellFormatDialog again(Control());
    again.show();
    dialogs.NoteFolder(shown);
    Trigger(again, u"butImage");
    EXPECT_EQ(shown, QFileInfo(folder).absoluteFilePath());
}

// Windows metafiles are drawn into a bitmap of their own size when chosen: the green rectangle
// with a black frame of the fixtures is 113 by 73 pixels at 96 dpi.
TEST_F(DialogsTest, MetafilesAreTakenAsPictures) {
    for (const char* name : {"green.wmf", "green.emf"}) {
        TCellFormatDialog dialog(Control());
        dialog.show();
        dialogs.ChooseFile(SourcePath(u"tests/cells/tabells/pictures/"_s + QLatin1String(name)));
        Trigger(dialog, u"butImage");
        dialog.accept();
        const QImage picture = At(Document(), 0, 0).Picture();
        EXPECT_NEAR(picture.width(), 113, 3) << name;
        EXPECT_NEAR(picture.height(), 73, 3) << name;
        const QColor middle = picture.pixelColor(picture.rect().center());
        EXPECT_GT(middle.green(), middle.red() + 60) << name;
        EXPECT_GT(middle.green(), middle.blue() + 30) << name;
    }
}

TEST_F(DialogsTest, AMetafileThatCannotBeReadIsNamedAndChangesNothing) {
    TCellFormatDialog dialog(Control());
    dialog.show();
    const QString cut = SourcePath(u"tests/cells/tabells/pictures/cut.wmf"_s);
    dialogs.ChooseFile(cut).ExpectMessage(u"Не удалось прочитать рисунок из файла \""_s + cut);
    Trigger(dialog, u"butImage");
    dialog.accept();
    EXPECT_TRUE(At(Document(), 0, 0).Picture().isNull());
}

TEST_F(DialogsTest, TakenNameKeepsTheCellFormatOpenWithTheRestApplied) {
    Fill(At(Document(), 1, 0), u"Занято"_s);
    TCellFormatDialog dialog(Control());
    dialog.show();
    Find<QLineEdit>(dialog, u"ed_Name").setText(u"Занято"_s);
    Find<QCheckBox>(dialog, u"cg_OutLines0").setChecked(true);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(At(Document(), 0, 0).HasOutLine(olAutoSize));
    EXPECT_EQ(At(Document(), 0, 0).Name(), u"");
}

TEST_F(DialogsTest, TypedMasksJoinTheirListEvenOnCancel) {
    {
        TCellFormatDialog dialog(Control());
        Find<QListWidget>(dialog, u"cb_OutText").setCurrentRow(otMoney);
        Find<QComboBox>(dialog, u"cb_Mask").setEditText(u"# ##0,00"_s);
        Find<QListWidget>(dialog, u"cb_OutText").setCurrentRow(otInteger);
        Find<QListWidget>(dialog, u"cb_OutText").setCurrentRow(otMoney);
        Find<QComboBox>(dialog, u"cb_Mask").setEditText(u"0,00"_s);
        dialog.reject();
    }
    const TIniFile ini = LoadModuleIni(u"Tabells.ini"_s);
    EXPECT_EQ(ini.ReadString(u"MoneyMasks"_s, u"0"_s), u"# ##0,00");
    EXPECT_EQ(ini.ReadString(u"MoneyMasks"_s, u"1"_s), u"0,00");
    TCellFormatDialog again(Control());
    Find<QListWidget>(again, u"cb_OutText").setCurrentRow(otMoney);
    auto& masks = Find<QComboBox>(again, u"cb_Mask");
    ASSERT_EQ(masks.count(), 2);
    EXPECT_EQ(masks.itemText(0), u"# ##0,00");
}

TEST_F(DialogsTest, DocumentFormatDropsNamesTheDocumentLacks) {
    Fill(At(Document(), 0, 1), u"Шапка"_s);
    At(Document(), 2, 0).IncludeOutLines(olPageBreaker);
    Document().SetHeaderCell(u"Шапка"_s);
    {
        TRootFormatDialog dialog(Control());
        EXPECT_EQ(Find<QListWidget>(dialog, u"lb_PageBreakers").count(), 1);
        Find<QLineEdit>(dialog, u"edtFooter").setText(u"Нет такой"_s);
        Find<QLineEdit>(dialog, u"edtHeader").clear();
        Find<QSpinBox>(dialog, u"edtLeft").setValue(20);
        dialog.accept();
    }
    EXPECT_EQ(Document().HeaderCell(), u"");
    EXPECT_EQ(Document().FooterCell(), u"");
    EXPECT_EQ(Document().PageParameters().LeftBorder, 20);
    EXPECT_TRUE(Document().Modified());
}

TEST_F(DialogsTest, FindGoesForwardFromTheSelectionOverLeavesOnly) {
    Fill(At(Document(), 0, 0), {}, u"Итого"_s);
    Fill(At(Document(), 2, 1), {}, u"Итого за год"_s);
    Document().Root().ChildAt(1)->Data().Text = u"итого"_s;
    TCell& root = Document().Root();
    const TFindOptions anyCase{u"итого"_s, false, false, true};
    EXPECT_EQ(FindCell(root, &At(Document(), 0, 0), anyCase), &At(Document(), 2, 1));
    EXPECT_EQ(FindCell(root, &At(Document(), 2, 1), anyCase), nullptr);
    const TFindOptions fromTop{u"итого"_s, false, false, false};
    EXPECT_EQ(FindCell(root, &At(Document(), 2, 1), fromTop), &At(Document(), 0, 0));
    const TFindOptions wholeWord{u"итого"_s, true, false, false};
    EXPECT_EQ(FindCell(root, &At(Document(), 0, 1), wholeWord), &At(Document(), 0, 0));
    const TFindOptions nextWholeWord{u"итого"_s, true, false, true};
    EXPECT_EQ(FindCell(root, &At(Document(), 0, 0), nextWholeWord), nullptr);
    const TFindOptions matchCase{u"итого"_s, false, true, false};
    EXPECT_EQ(FindCell(root, nullptr, matchCase), nullptr);
}

TEST_F(DialogsTest, TestCellShowsTheNamedOrTheSelectedCell) {
    Fill(At(Document(), 0, 0), u"Цена"_s, u"12,5"_s);
    Fill(At(Document(), 0, 1), {}, u"выбрана"_s);
    Control().SetSelectedCell(&At(Document(), 0, 1));
    Trigger(*window, u"mi_CellTest");
    TTestCellWindow& test = window->TestCell();
    EXPECT_EQ(test.ShownValue(), u"выбрана");
    auto& name = *Find<QComboBox>(test, u"ed_CellName").lineEdit();
    Retype(name, u"цена");
    EXPECT_EQ(test.ShownValue(), u"12,5");
    Retype(name, u"");
    Retype(name, u"цена");
    EXPECT_EQ(test.History(), QStringList{u"цена"_s});
    Retype(name, u"нет такой");
    EXPECT_EQ(test.ShownValue(), u"");
}

TEST_F(DialogsTest, CalculatorReadsCellsByTheirPaths) {
    Fill(At(Document(), 0, 0), u"Цена"_s, u"12,5"_s);
    Fill(At(Document(), 0, 1), u"Кол"_s, u"4"_s);
    EXPECT_EQ(TCalculatorWindow::Evaluate(u"Цена*Кол+1"_s, {&Document(), nullptr}), u"51");
    EXPECT_THROW(TCalculatorWindow::Evaluate(u"Цена*"_s, {&Document(), nullptr}), std::exception);
}

TEST_F(DialogsTest, OptionsSwitchBackupsDockingAndFormulaCorrection) {
    dialogs.Handle([](QWidget& dialog) {
        for (int i = 0; i < 4; ++i)
            Find<QCheckBox>(dialog, u"cg_Options%1"_s.arg(i)).setChecked(false);
        Find<QCheckBox>(dialog, u"cg_Options4").setChecked(true);
        Trigger(dialog, u"btOk");
    });
    Trigger(*window, u"mi_Options");
    EXPECT_EQ(window->Options(), 16U);
    EXPECT_FALSE(window->InspectorPlacement().Docked());
    EXPECT_TRUE(AutoNaming());
    window->SetOptions(DefaultTabellsOptions);
    EXPECT_TRUE(window->InspectorPlacement().Docked());
    EXPECT_FALSE(AutoNaming());
}

} // namespace
} // namespace tessara::cells::test
