#include "TabellsTest.h"

#include "cells/model/FileFilters.h"
#include "cells/tabells/CellFormatBar.h"
#include "cells/tabells/CellParamsBar.h"
#include "cells/tabells/Program.h"
#include "platform/core/Files.h"
#include "platform/core/Settings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

namespace tessara::cells::test {
namespace {

/// Types into a tool-bar field and presses Enter, as a user commits it.
void Commit(QLineEdit& field, const QString& text) {
    field.setFocus();
    Retype(field, text);
    Press(field, u"Return");
}

TEST_F(TabellsTest, AFormulaThatCannotBeComputedIsRefusedWithWhatIsWrong) {
    NewDocument();
    MakeGrid(Document(), 2, 2);
    TCell& cell = At(Document(), 1, 1);
    Control().SetSelectedCell(&cell);
    auto& formula = Find<QLineEdit>(*window, u"ed_CellFormula");
    dialogs.ExpectMessage(u"Ошибка в"_s);
    Commit(formula, u"[Root\\1\\0]*20/120"_s);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(cell.Formula().isEmpty());
    Commit(formula, u"Self*20/120"_s);
    EXPECT_EQ(cell.Formula(), u"Self*20/120");
    EXPECT_TRUE(dialogs.Messages().size() == 1);
}

TEST_F(TabellsTest, TheDesktopNamesTheFileTypesAsTheFileDialogsDo) {
    RegisterFileTypes(TabellsProgram());
    const QString types =
        QString::fromUtf8(ReadFile(TempPath(u".local/share/mime/packages/tessara-tabells.xml"_s)));
    EXPECT_THAT(types, HasText(u"<comment>Файл документа</comment>"));
    EXPECT_THAT(types, HasText(u"<comment>Пакетный файл</comment>"));
    EXPECT_THAT(types, testing::Not(HasText(u"File")));
}

TEST_F(TabellsTest, AWindowClosedJustBeforeTheProgramEndsGoesQuietly) {
    NewDocument();
    NewDocument();
    // Closed frames wait for the event loop to delete them, which never comes again.
    for (QMdiSubWindow* frame : window->findChildren<QMdiSubWindow*>())
        frame->close();
    window.reset();
}

TEST_F(TabellsTest, NewDocumentIsUntitledAndListedInTheWindowMenu) {
    EXPECT_FALSE(Find<QAction>(*window, u"mi_SaveFile").isEnabled());
    TDocumentWindow& document = NewDocument();
    EXPECT_EQ(document.windowTitle(), u"Без имени");
    EXPECT_EQ(document.WindowMenuItem()->text(), u"(Root)");
    EXPECT_TRUE(Find<QAction>(*window, u"mi_SaveFile").isEnabled());
    EXPECT_FALSE(Document().Modified());
    const quint32 first = document.RootHandle();
    EXPECT_EQ(NewDocument().RootHandle(), first + 1);
}

/// Splits, names, types and computes as a new user does, then saves twice and reopens.
TEST_F(TabellsTest, PriceTimesQuantityInWordsSurvivesSavingTwice) {
    NewDocument();
    auto& count = Find<QLineEdit>(*window, u"ed_CellCount");
    Commit(count, u"3"_s);
    ASSERT_EQ(Document().Root().CellCount(), 3);
    auto& name = *Find<QComboBox>(*window, u"ed_CellName").lineEdit();
    const QStringList names{u"Price"_s, u"Qty"_s};
    const QStringList values{u"12,5"_s, u"4"_s};
    for (int i = 0; i < 2; ++i) {
        Control().SetSelectedCell(Document().Root().ChildAt(i));
        Commit(name, names[i]);
        Control().setFocus();
        Type(Control(), values[i]);
    }
    Control().SetSelectedCell(Document().Root().ChildAt(2));
    Commit(Find<QLineEdit>(*window, u"ed_CellFormula"), u"Price*Qty"_s);
    Choose(Find<QComboBox>(*window, u"cb_OutText"), u"Денежный (прописью)"_s);
    TCell& total = *Document().Root().ChildAt(2);
    EXPECT_EQ(GetText(total), u"Пятьдесят рублей");

    const QString path = TempPath(u"счёт.cll"_s);
    dialogs.ChooseFile(path);
    Trigger(*window, u"mi_SaveFile");
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(BackupFileName(path)));
    EXPECT_EQ(window->ActiveDocument()->windowTitle(), path);

    Control().SetSelectedCell(Document().Root().ChildAt(1));
    Control().setFocus();
    Type(Control(), u"5");
    Trigger(*window, u"mi_SaveFile");
    EXPECT_TRUE(FileExists(BackupFileName(path)));
    Trigger(*window, u"mi_Close");
    Settle();
    EXPECT_TRUE(window->Documents().isEmpty());

    window->OpenFileByExtension(path);
    EXPECT_EQ(GetText(*Document().Root().ChildAt(2)), u"Шестьдесят два рубля 50 копеек");
    EXPECT_FALSE(Document().Modified());
}

TEST_F(TabellsTest, CountOfOneTogglesAndMoreChildrenAreAppended) {
    NewDocument();
    auto& count = Find<QLineEdit>(*window, u"ed_CellCount");
    Commit(count, u"1"_s);
    EXPECT_EQ(Document().Root().CellCount(), 2);
    EXPECT_EQ(count.text(), u"2");
    TCell* first = Document().Root().ChildAt(0);
    Commit(count, u"4"_s);
    EXPECT_EQ(Document().Root().CellCount(), 4);
    EXPECT_EQ(Document().Root().ChildAt(0), first);
    Commit(count, u"1"_s);
    EXPECT_EQ(Document().Root().CellCount(), 0);
}

TEST_F(TabellsTest, MarkedCellsBecomeBoldTogether) {
    NewDocument();
    MakeGrid(Document(), 2, 4);
    for (int column = 0; column < 3; ++column)
        Control().SelectCellAt(&At(Document(), 0, column),
                               column ? TSelectMode::Toggle : TSelectMode::Single);
    Trigger(*window, u"sb_BoldFont");
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(At(Document(), 0, column).Font().Style.testFlag(fsBold), column < 3) << column;
}

/// The press that moves the focus out of a field whose text is refused belongs to the message.
TEST_F(TabellsTest, ClickThatCommitsARefusedNameSelectsNothing) {
    NewDocument();
    MakeGrid(Document(), 2, 2);
    TCell& taken = At(Document(), 0, 0);
    Fill(taken, u"Занято"_s);
    Control().SetSelectedCell(&At(Document(), 0, 1));
    auto& name = *Find<QComboBox>(*window, u"ed_CellName").lineEdit();
    name.setFocus();
    Retype(name, u"Занято");
    // The press goes the whole way a real one does: to the window, which moves the focus first.
    const QPoint onTaken = Control().viewport()->mapTo(window.get(), taken.Edges().center() -
                                                                         Control().ScrollOrigin());
    const auto clickTaken = [&] {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onTaken);
        Settle();
    };
    dialogs.ExpectMessage(u"уже сущействует"_s);
    clickTaken();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(&Control().SelectedCell(), &At(Document(), 0, 1));
    EXPECT_FALSE(ErrorMessageShowing());
    clickTaken();
    EXPECT_EQ(&Control().SelectedCell(), &taken);
}

/// The area places each new window; one that would stick out beyond it is moved back.
TEST_F(TabellsTest, NewDocumentWindowsStayInSight) {
    NewDocument(); // the inspector and the bars take their room
    const QRect area = window->MdiArea().viewport()->rect();
    for (int i = 0; i < 4; ++i) {
        const QWidget& frame = *NewDocument().parentWidget();
        EXPECT_TRUE(area.contains(frame.geometry()))
            << i << ": " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
            << frame.height() << " in " << area.width() << "x" << area.height();
    }
}

TEST_F(TabellsTest, OutputTypesHaveTheirPictures) {
    const auto& types = Find<QComboBox>(*window, u"cb_OutText");
    ASSERT_EQ(types.count(), 15);
    for (int type = 0; type < types.count(); ++type)
        EXPECT_FALSE(types.itemIcon(type).isNull()) << types.itemText(type).toStdString();
}

TEST_F(TabellsTest, FormulaFieldRoundTripsEscapes) {
    NewDocument();
    TCell& cell = Control().CurrentCell();
    cell.SetFormula(u"\"a\\\\b\"\r\n+1"_s);
    window->RefreshBars();
    auto& formula = Find<QLineEdit>(*window, u"ed_CellFormula");
    EXPECT_EQ(formula.text(), u"\"a\\\\\\\\b\"\\n+1");
    formula.setFocus();
    Type(formula, u"x");
    Press(formula, u"Escape");
    EXPECT_EQ(formula.text(), u"\"a\\\\\\\\b\"\\n+1");
    Press(formula, u"Return");
    EXPECT_EQ(cell.Formula(), u"\"a\\\\b\"\r\n+1");
}

TEST_F(TabellsTest, CopyAndPasteActOnTheRealCellAndKeepTheModifiedMark) {
    NewDocument();
    MakeGrid(Document(), 2, 2);
    Fill(At(Document(), 0, 0), u"A"_s, u"первая"_s);
    Document().SetModified(true);
    Control().SetSelectedCell(&Document().Root());
    Trigger(*window, u"mi_CopyCell");
    EXPECT_TRUE(Document().Modified());

    // A copied root over a child would take one form for the other: nothing happens.
    Control().SetSelectedCell(&At(Document(), 1, 1));
    Trigger(*window, u"mi_InsertCell");
    EXPECT_EQ(Document().Root().CellCount(), 2);

    Control().SelectCellAt(&At(Document(), 1, 0));
    Control().SelectCellAt(&At(Document(), 0, 0), TSelectMode::Toggle);
    ASSERT_TRUE(Document().Selection().HasMarkedCells());
    Trigger(*window, u"mi_CopyCell");
    Control().SelectCellAt(&At(Document(), 1, 1));
    Trigger(*window, u"mi_InsertCell");
    EXPECT_EQ(GetText(At(Document(), 1, 1)), u"первая");
}

TEST_F(TabellsTest, DamagedFileOpensNoWindowAndLeavesTheOthersAlone) {
    NewDocument();
    Fill(Control().CurrentCell(), {}, u"открытый"_s);
    TCellDocument source;
    MakeGrid(source, 3, 3);
    const QByteArray bytes = source.SaveToStream();
    // Cut short or no document at all: the message names the file, and where its data broke.
    for (const QByteArray& damage : {bytes.left(bytes.size() / 2), QByteArray("\x01\x02\x03")}) {
        const QString path = WriteTempFile(u"битый.cll"_s, damage);
        dialogs.ExpectMessage(u"Не удалось прочитать \"%1\""_s.arg(path));
        window->OpenStartFile(path);
        ASSERT_TRUE(dialogs.IsDone());
        EXPECT_THAT(dialogs.Messages().last(), HasText(u"(позиция "));
        ASSERT_EQ(window->Documents().size(), 1);
        EXPECT_EQ(GetText(Control().CurrentCell()), u"открытый");
    }
}

TEST_F(TabellsTest, OnlyDocumentsOpenAndTheNameLeavesTheRecentList) {
    TCellDocument source;
    const QString document = TempPath(u"a.cll"_s);
    source.SaveToFile(document);
    const QString other = WriteTempFile(u"b.txt"_s, "text");
    window->Files().SetRecentFiles({other, document});
    window->OpenFileByExtension(other);
    EXPECT_TRUE(window->Documents().isEmpty());
    window->OpenFileByExtension(document);
    EXPECT_EQ(window->Documents().size(), 1);
    EXPECT_TRUE(window->Files().RecentFiles().isEmpty());
    Trigger(*window, u"mi_Close");
    Settle();
    EXPECT_EQ(window->Files().RecentFiles(), QStringList{document});
}

TEST(TabellsRecentFiles, ListIsShortLatestFirstAndLongPathsAreCut) {
    TSandbox sandbox;
    TTabellsWindow window;
    QStringList files;
    for (int i = 0; i < 10; ++i)
        files.append(WriteTempFile(u"f%1.cll"_s.arg(i), "x"));
    for (const QString& file : files)
        window.Files().AddRecentFile(file);
    window.Files().AddRecentFile(files[5]);
    const QStringList& recent = window.Files().RecentFiles();
    ASSERT_EQ(recent.size(), 9);
    EXPECT_EQ(recent[0], files[5]);
    EXPECT_FALSE(recent.contains(files[0]));
    EXPECT_EQ(recent.count(files[5]), 1);

    const QString longPath =
        WriteTempFile(QString(65 - TempPath(u"x"_s).size() - 4, u'x') + u".cll"_s, "x");
    ASSERT_EQ(longPath.size(), 64);
    window.Files().AddRecentFile(longPath);
    const QList<QAction*> items = window.FileMenu()->actions();
    const QAction* first = items[items.size() - 9];
    EXPECT_EQ(first->text(), u"&1. \\... \\"_s + ExtractFileName(longPath));
    EXPECT_EQ(first->toolTip(), longPath);
}

} // namespace
} // namespace tessara::cells::test

namespace tessara::cells::test {
namespace {

TEST(TabellsFileFilters, EachSaveEntryLeadsToItsOwnExport) {
    const std::vector<TConverter> converters{
        {u"Текст"_s, u"txt"_s, u"libtext.so"_s, u"ImportText"_s, {}},
        {u"Страница"_s, u"htm"_s, u"libhtml.so"_s, {}, u"ExportHtml"_s},
        {u"Без библиотеки"_s, u"doc"_s, {}, u"Import"_s, u"Export"_s}};
    const TFileFilters all =
        BuildFileFilters(converters, {TSaveKind::Document, TSaveKind::Package, TSaveKind::Converter,
                                      TSaveKind::SheetCarrier});
    EXPECT_EQ(all.OpenFilter(), u"Файл документа (*.cll)|*.cll|Пакетный файл (*.pcl)|*.pcl|"
                                u"Текст (*.txt)|*.txt");
    ASSERT_EQ(all.Save.size(), 4);
    EXPECT_EQ(all.SaveEntry(3)->Kind, TSaveKind::Converter);
    EXPECT_EQ(all.SaveEntry(3)->Converter, 1);
    EXPECT_EQ(all.SaveEntry(4)->Kind, TSaveKind::SheetCarrier);
    EXPECT_EQ(FixSaveExtension(u"/tmp/отчёт.cll"_s, all, 3), u"/tmp/отчёт.htm");
    EXPECT_EQ(FixSaveExtension(u"/tmp/отчёт.cll"_s, all, 9), u"/tmp/отчёт");
    EXPECT_EQ(FixSaveExtension({}, all, 1), u"");

    const TFileFilters documents = BuildFileFilters(converters, {TSaveKind::Document});
    EXPECT_EQ(documents.SaveFilter(), u"Файл документа (*.cll)|*.cll");
    EXPECT_EQ(BackupFileName(u"a/report.cll"_s), u"a/report.~cl");
    EXPECT_EQ(BackupFileName(u"a/pack.pcl"_s), u"a/pack.~pc");
    EXPECT_EQ(BackupFileName(u"a/report"_s), u"a/report.~");
}

} // namespace
} // namespace tessara::cells::test
