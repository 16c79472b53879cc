#include "TabellsTest.h"

#include "platform/core/Files.h"
#include "platform/core/Settings.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace tessara::cells::test {
namespace {

void CloseWindow(TDocumentWindow& document) {
    static_cast<QMdiSubWindow*>(document.parentWidget())->close();
    Settle();
}

TEST_F(TabellsTest, CloseQuestionSavesTheClosingDocumentOrKeepsIt) {
    TDocumentWindow& first = NewDocument();
    Fill(first.Control().CurrentCell(), {}, u"первый"_s);
    TDocumentWindow& second = NewDocument();
    Fill(second.Control().CurrentCell(), {}, u"второй"_s);
    ASSERT_EQ(window->ActiveDocument(), &second);

    // Cancel keeps the window; a cancelled "Save as" after Yes keeps it too.
    dialogs.Answer(Button::Cancel, u"Сохранить изменения для \"Без имени\"?"_s);
    CloseWindow(first);
    dialogs.Answer(Button::Yes).CancelFileDialog();
    CloseWindow(first);
    EXPECT_EQ(window->Documents().size(), 2);

    // Yes saves the window that closes, not the active one.
    const QString path = TempPath(u"первый.cll"_s);
    dialogs.Answer(Button::Yes).ChooseFile(path);
    CloseWindow(first);
    EXPECT_EQ(window->Documents().size(), 1);
    TCellDocument reread;
    reread.LoadFromFile(path);
    EXPECT_EQ(GetText(reread.Root()), u"первый");
    EXPECT_TRUE(second.Document().Modified());

    dialogs.Answer(Button::No);
    CloseWindow(second);
    EXPECT_TRUE(window->Documents().isEmpty());
    EXPECT_FALSE(Find<QAction>(*window, u"mi_SaveFile").isEnabled());
}

TEST_F(TabellsTest, SavingAnotherExtensionWritesTheDocumentFileAndBacksItUp) {
    window->SetOptions(DefaultTabellsOptions);
    TDocumentWindow& document = NewDocument();
    const QString named = TempPath(u"report.txt"_s);
    const QString target = TempPath(u"report.cll"_s);
    WriteTempFile(u"report.txt"_s, "чужой файл");
    WriteTempFile(u"report.cll"_s, "old");
    document.SetDocumentFileName(named);
    Trigger(*window, u"mi_SaveFile");
    EXPECT_EQ(ReadFile(named), "чужой файл");
    EXPECT_EQ(ReadFile(BackupFileName(target)), "old");
    EXPECT_EQ(document.FileName(), named);
    TCellDocument reread;
    EXPECT_NO_THROW(reread.LoadFromFile(target));

    window->SetOptions(DefaultTabellsOptions & ~toBackups);
    QFile::remove(BackupFileName(target));
    Trigger(*window, u"mi_SaveFile");
    EXPECT_FALSE(FileExists(BackupFileName(target)));
}

TEST_F(TabellsTest, CtrlSWithOrWithoutShiftSavesTheDocumentToItsName) {
    for (const QString& keys : {u"Ctrl+S"_s, u"Ctrl+Shift+S"_s}) {
        TDocumentWindow& document = NewDocument();
        const QString path = TempPath(keys + u".cll"_s);
        document.SetDocumentFileName(path);
        Fill(document.Control().CurrentCell(), {}, keys);
        document.Document().SetModified(true);
        Press(document.Control(), keys);
        EXPECT_TRUE(dialogs.IsDone()) << keys.toStdString(); // no "Save as" dialog
        EXPECT_FALSE(document.Document().Modified()) << keys.toStdString();
        TCellDocument reread;
        ASSERT_NO_THROW(reread.LoadFromFile(path)) << keys.toStdString();
        EXPECT_EQ(GetText(reread.Root()), keys);
    }
}

TEST_F(TabellsTest, FailedSaveIsReportedAndKeepsTheNameAndTheMark) {
    TDocumentWindow& document = NewDocument();
    Fill(document.Control().CurrentCell(), {}, u"не потерять"_s);
    document.Document().SetModified(true);
    dialogs.ChooseFile(TempPath(u"нет такой папки/a.cll"_s)).ExpectMessage({});
    Trigger(*window, u"mi_SaveFileAs");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(document.FileName(), u"");
    EXPECT_TRUE(document.Document().Modified());
}

TEST_F(TabellsTest, FailedLoadKeepsTheDocumentAndItsName) {
    TDocumentWindow& document = NewDocument();
    const QString path = TempPath(u"мой.cll"_s);
    Fill(document.Control().CurrentCell(), {}, u"мой текст"_s);
    document.SaveDocumentTo(path);
    const QString damaged = WriteTempFile(u"битый.cll"_s, "\x01\x02\x03");
    EXPECT_THROW(document.LoadDocumentFile(damaged), Exception);
    EXPECT_EQ(document.FileName(), path);
    EXPECT_EQ(GetText(document.Control().Root()), u"мой текст");
}

TEST_F(TabellsTest, WindowLimitRefusesTheHundredAndFirst) {
    for (int i = 0; i < TTabellsWindow::WindowLimit; ++i)
        ASSERT_TRUE(window->CreateDocument());
    dialogs.ExpectMessage(u"Слишком много открытых окон"_s);
    Trigger(*window, u"mi_Create");
    EXPECT_EQ(window->Documents().size(), TTabellsWindow::WindowLimit);
}

TEST(TabellsSettings, MissingValuesTakeTheirDefaultsAndExitWritesThemAll) {
    TSandbox sandbox;
    TSettings(u"Software\\Tabells\\Tools"_s).WriteInteger(u"RootHandle"_s, 7);
    {
        TTabellsWindow window;
        EXPECT_EQ(window.Options(), DefaultTabellsOptions);
        EXPECT_TRUE(Find<QAction>(window, u"mi_TextToolsVisible").isChecked());
        window.show();
        Trigger(window, u"mi_ParamToolsVisible");
        window.SetOptions(16);
        window.close();
    }
    const TSettings tools(u"Software\\Tabells\\Tools"_s);
    EXPECT_EQ(tools.ReadInteger(u"Options"_s, 0), 16);
    EXPECT_FALSE(tools.ReadBool(u"CellParams"_s, true));
    EXPECT_TRUE(tools.ReadBool(u"TextFormat"_s, false));
    TTabellsWindow again;
    EXPECT_EQ(again.Options(), 16U);
    EXPECT_FALSE(Find<QAction>(again, u"mi_ParamToolsVisible").isChecked());
}

TEST(TabellsSettings, SaveFolderIsKeptOneLevelUp) {
    TSandbox sandbox;
    {
        TTabellsWindow window;
        window.Files().SaveDialog().fileName = u"/home/docs/reports/a.cll"_s;
        window.Files().OpenDialog().fileName = u"/home/docs/reports/a.cll"_s;
        window.close();
    }
    const TSettings restore(u"Software\\Tabells\\Restore"_s);
    EXPECT_EQ(restore.ReadString(u"SaveDir"_s), u"/home/docs");
    EXPECT_EQ(restore.ReadString(u"OpenDir"_s), u"/home/docs/reports");
}

} // namespace
} // namespace tessara::cells::test
