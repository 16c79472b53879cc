#include "editors/creator/ClmTmpEditor.h"
#include "columnedit/ScriptEditForm.h"
#include "editors/creator/LinkedFilesDialog.h"
#include "editors/creator/MultiDlg.h"
#include "platform/api/ZorEditor.h"
#include "platform/com/Activation.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/grid/GridRecords.h"
#include "platform/ui/Guard.h"
#include "scriptedit/CustomEditor.h"
#include "support/grid/GridDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace tessara::test {
namespace {

using creator::TClmTmpEditor;

class ClmTmpEditorTest : public WindowTest {
protected:
    ClmTmpEditorTest() {
        ForceDirectories(TempPath(u"clm/"_s));
        window = std::make_unique<TClmTmpEditor>();
        Activate(*window);
    }
    TCoolGrid& Cols() { return *window->ColumnGrid(); }
    int RowOf(const QString& name) { return int(ColumnTexts(Cols(), u"FieldName").indexOf(name)); }
    /// Adds a row with one of the "add" buttons and names it.
    void AddRow(QStringView button, const QString& name) {
        Trigger(*window, button);
        Cell(Cols(), Cols().DataSet()->RecNo() - 1, u"FieldName").Enter(name);
        PostRecord(Cols());
    }
    void SaveAs(const QString& path) {
        dialogs.ChooseFile(path).ExpectMessage(u"Шаблон сохранен"_s);
        Trigger(*window, u"tbSaveAs");
        EXPECT_TRUE(dialogs.IsDone());
    }
    /// base.clm: a standard column "Код" and a result column "Сумма".
    QString MakeBase() {
        AddRow(u"tbAddStandard", u"Код"_s);
        dialogs.Answer(Button::Yes, u"с пустым алгоритмом"_s);
        AddRow(u"tbAddResult", u"Сумма"_s);
        const QString path = TempPath(u"clm/base.clm"_s);
        SaveAs(path);
        Trigger(*window, u"tbNew");
        return path;
    }
    void LinkBase(const QString& base, const QString& field = {}) {
        dialogs.Handle([&](QWidget& dialog) {
            auto& linked = dynamic_cast<creator::TfrmLinkedCLM&>(dialog);
            dialogs.ChooseFile(base);
            Trigger(linked, u"tbAddFile");
            if (!field.isEmpty()) {
                Cell(*linked.Grid(), 0, u"cgFilesFields").ClickCheck();
                Cell(*linked.Grid(), 0, u"cgFilesFields").Tick(field);
            }
            dialog.close();
        });
        Trigger(*window, u"tbLinked");
    }
    std::unique_ptr<TClmTmpEditor> window;
};

TEST_F(ClmTmpEditorTest, LinkedColumnKeepsItsTableNameThroughSavingAndReopening) {
    const QString base = MakeBase();
    const QString main = TempPath(u"clm/main.clm"_s);
    AddRow(u"tbAddStandard", u"Отдел"_s);
    SaveAs(main);
    LinkBase(base, u"Код"_s);
    EXPECT_EQ(ColumnTexts(Cols(), u"FieldName"), (QStringList{u"Отдел"_s, u"Код"_s}));
    // the same file again, and the template itself, are refused
    dialogs.ExpectMessage(u"уже используется"_s);
    EXPECT_FALSE(Guard([&] { window->LinkedFiles().AddFile(base); }));
    dialogs.ExpectMessage(u"Файл не может ссылаться сам на себя."_s);
    EXPECT_FALSE(Guard([&] { window->LinkedFiles().AddFile(u"/elsewhere/main.clm"_s); }));
    const int linked = RowOf(u"Код"_s);
    EXPECT_EQ(Cell(Cols(), linked, u"FieldName").Look().color,
              Cols().palette().color(QPalette::Button));
    // a linked row takes no setting of its own but its database names and class
    EXPECT_FALSE(Cell(Cols(), linked, u"ForeignKey").AcceptsTyping());
    EXPECT_FALSE(Cell(Cols(), linked, u"Caption").AcceptsTyping());
    Cell(Cols(), linked, u"TableName").Enter(u"Зеп=DOCS");
    PostRecord(Cols());
    dialogs.ExpectMessage(u"Шаблон сохранен"_s);
    Trigger(*window, u"tbSave");

    window = std::make_unique<TClmTmpEditor>();
    Activate(*window);
    window->OpenFile(main);
    EXPECT_EQ(window->windowTitle(), main);
    EXPECT_EQ(ColumnTexts(Cols(), u"FieldName"), (QStringList{u"Отдел"_s, u"Код"_s}));
    EXPECT_EQ(Cell(Cols(), RowOf(u"Код"_s), u"TableName").Text(), u"Зеп=DOCS");
    EXPECT_EQ(window->Document().Audit().RecordCount(), 1);
}

TEST_F(ClmTmpEditorTest, ADuplicateResultColumnRefusesTheSave) {
    const QString base = MakeBase();
    const QString main = TempPath(u"clm/main.clm"_s);
    dialogs.Answer(Button::Yes, u"с пустым алгоритмом"_s);
    AddRow(u"tbAddResult", u"Сумма"_s);
    SaveAs(main);
    const QByteArray before = ReadFile(main);
    LinkBase(base);
    dialogs.Cancel().ExpectMessage(u"не будет сохранен."_s);
    Trigger(*window, u"tbSave");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ReadFile(main), before);
}

TEST_F(ClmTmpEditorTest, RowRulesRefuseBadNamesAndTheMaskSetsTheDigits) {
    AddRow(u"tbAddStandard", u"Код"_s);
    dialogs.ExpectMessage(u"Недопустимое имя колонки"_s);
    Cell(Cols(), 0, u"FieldName").Enter(u"1Код");
    dialogs.ExpectMessage(u"Недопустимое сочетание символов \"__Ref__\" в имени колонки"_s);
    Cell(Cols(), 0, u"FieldName").Enter(u"Код__Ref__1");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Cell(Cols(), 0, u"FieldName").Text(), u"Код");
    // the caption that equals the name follows it
    Cell(Cols(), 0, u"FieldName").Enter(u"Счет");
    EXPECT_EQ(Cell(Cols(), 0, u"Caption").Text(), u"Счет");
    Cell(Cols(), 0, u"cgColsMask").Enter(u"00.00.00");
    PostRecord(Cols());
    EXPECT_EQ(window->Document().C().HighDigit.AsInteger(), 6);
    EXPECT_EQ(window->Document().C().EnumOffset.AsInteger(), 21);
    EXPECT_EQ(Cell(Cols(), 0, u"cgColsMask").Text(), u"00.00.00");
    // the algorithm of the general settings shows in the rows that carry it
    auto& tabs = Find<QTabWidget>(*window, u"pcMain");
    tabs.setCurrentIndex(2);
    Row(Find<TObjectInspector>(*window, u"ioOptions"), u"Category").Enter(u"Обороты");
    tabs.setCurrentIndex(0);
    dialogs.Answer(Button::Yes, u"только для полей с суммами"_s);
    Cell(Cols(), 0, u"Category").ClickCheck();
    PostRecord(Cols());
    EXPECT_EQ(Cell(Cols(), 0, u"Category").Text(), u"Обороты");
    EXPECT_EQ(window->Document().settings.algorithm, u"Обороты");
}

TEST_F(ClmTmpEditorTest, TheMultiColumnDialogWritesEverySelectedOwnRow) {
    AddRow(u"tbAddStandard", u"Код"_s);
    AddRow(u"tbAddStandard", u"Счет"_s);
    SelectRows(Cols(), {0, 1});
    dialogs.Handle([&](QWidget& dialog) {
        auto& multi = dynamic_cast<creator::TMultiDlg&>(dialog);
        Row(multi.Inspector(), u"Попадает в итоги").Pick(u"Нет"_s);
        dialogs.ExpectMessage(u"Ф"_s);
        Row(multi.Inspector(), u"Размер значения").Enter(u"Ф");
        Press(multi.Inspector(), u"Escape");
        dialog.close();
    });
    window->EditSelected();
    EXPECT_EQ(ColumnTexts(Cols(), u"NotTotal"), (QStringList{u"Нет"_s, u"Нет"_s}));
    // letters are no size: the rows keep theirs
    EXPECT_EQ(ColumnTexts(Cols(), u"ValueSize"), (QStringList{QString(), QString()}));
}

TEST_F(ClmTmpEditorTest, TheMultiColumnDialogLeavesLinkedRowsAsTheirFilesHaveThem) {
    const QString base = MakeBase();
    AddRow(u"tbAddStandard", u"Отдел"_s);
    SaveAs(TempPath(u"clm/main.clm"_s));
    window->Document().Template().AddLinkedFile(base);
    window->Document().ReloadLinkedFiles();
    SelectRows(Cols(), {0, 1, 2});
    dialogs.Handle([&](QWidget& dialog) {
        Row(dynamic_cast<creator::TMultiDlg&>(dialog).Inspector(), u"Попадает в итоги")
            .Pick(u"Нет"_s);
        dialog.close();
    });
    window->EditSelected();
    EXPECT_EQ(ColumnTexts(Cols(), u"NotTotal"), (QStringList{u"Нет"_s, u"Да"_s, u"Да"_s}));
}

TEST_F(ClmTmpEditorTest, RecentFilesKeepTenDistinctNamesOldestFirst) {
    dialogs.CancelAll(); // the files are not there: each is named in a warning
    QStringList names;
    for (int index = 0; index < 11; ++index)
        names << TempPath(u"clm/r%1.clm"_s.arg(index));
    for (const QString& name : names)
        window->OpenFile(name);
    window->OpenFile(names[5]);
    QStringList shown;
    for (QAction* action : Find<QMenu>(*window, u"pmRecent").actions())
        if (!action->isSeparator())
            shown << action->text();
    // the first is gone, the one opened again is the newest, at the bottom
    ASSERT_EQ(shown.size(), 10);
    EXPECT_FALSE(shown.contains(names[0]));
    EXPECT_EQ(shown.last(), names[5]);
    EXPECT_EQ(shown.count(names[5]), 1);
}

TEST_F(ClmTmpEditorTest, ALinkedRowNamesItsDatabaseFieldOnlyWhereItsFileLeavesItEmpty) {
    const QString base = MakeBase();
    AddRow(u"tbAddStandard", u"Отдел"_s);
    SaveAs(TempPath(u"clm/main.clm"_s));
    window->Document().Template().AddLinkedFile(base);
    window->Document().ReloadLinkedFiles();
    const int linked = RowOf(u"Код"_s);
    ASSERT_GE(linked, 0);
    EXPECT_TRUE(Cell(Cols(), linked, u"AliasName").AcceptsTyping());
    Cell(Cols(), linked, u"AliasName").Enter(u"Зеп=KOD");
    PostRecord(Cols());
    dialogs.ExpectMessage(u"Шаблон сохранен"_s);
    Trigger(*window, u"tbSave");
    // once its file names the field, the row may not change it
    TClmTmpEditor other;
    Activate(other);
    other.OpenFile(base);
    Cell(*other.ColumnGrid(), 0, u"AliasName").Enter(u"Зеп=CODE");
    PostRecord(*other.ColumnGrid());
    dialogs.ExpectMessage(u"Шаблон сохранен"_s);
    Trigger(other, u"tbSave");
    window->OpenFile(TempPath(u"clm/main.clm"_s));
    EXPECT_FALSE(Cell(Cols(), RowOf(u"Код"_s), u"AliasName").AcceptsTyping());
    EXPECT_EQ(Cell(Cols(), RowOf(u"Код"_s), u"AliasName").Text(), u"Зеп=CODE");
}

TEST_F(ClmTmpEditorTest, EveryHintOfBothGridsIsWrappedAtAHundredCharacters) {
    // 41 words of six letters: 245 characters, which make three lines of at most 100
    const QString words = QStringList(41, u"строка"_s).join(u' ');
    const auto expectWrapped = [](const QString& hint) {
        const QStringList lines = hint.split(u'\n');
        EXPECT_EQ(lines.size(), 3) << hint.toStdString();
        for (const QString& line : lines)
            EXPECT_LE(line.size(), 100);
    };
    AddRow(u"tbAddStandard", u"Код"_s);
    // the first column of that caption is the project's database field name
    const QString project = u"Зеп"_s;
    GridColumn(Cols(), u"AliasName").ChangeTitle().collapsed = false;
    Cell(Cols(), 0, project).Enter(words);
    Cell(Cols(), 0, u"Note").Enter(words);
    PostRecord(Cols());
    expectWrapped(Cell(Cols(), 0, project).Hint());
    expectWrapped(Cell(Cols(), 0, u"Note").Hint());
    auto& params = Find<TCoolGrid>(*window, u"cgVariables");
    Find<QTabWidget>(*window, u"pcMain").setCurrentIndex(1);
    TStaticSet& variables = window->Document().Variables();
    variables.Append();
    window->Document().P().Param.SetAsString(u"Период"_s);
    window->Document().P().Note.SetAsString(words);
    variables.Post();
    expectWrapped(Cell(params, 0, u"cgVariablesNote").Hint());
}

TEST_F(ClmTmpEditorTest, InsertAddsAParameterAndTypingNamesTheNewOne) {
    auto& params = Find<TCoolGrid>(*window, u"cgVariables");
    Find<QTabWidget>(*window, u"pcMain").setCurrentIndex(1);
    for (const QString& name : {u"Подразделение"_s, u"Год"_s}) {
        params.setFocus();
        Press(params, u"Ins");
        Type(params, name);
        Press(params, u"Return");
        PostRecord(params);
    }
    QStringList names = ColumnTexts(params, u"Param");
    names.sort();
    EXPECT_EQ(names, (QStringList{u"Год"_s, u"Подразделение"_s}));
    // a parameter of this template, which the save writes
    const QString path = TempPath(u"clm/params.clm"_s);
    SaveAs(path);
    window->OpenFile(path);
    names = ColumnTexts(params, u"Param");
    names.sort();
    EXPECT_EQ(names, (QStringList{u"Год"_s, u"Подразделение"_s}));
    EXPECT_EQ(window->Document().P().FileName.AsString(), path);
    // the column grid takes new rows from the keyboard too
    Find<QTabWidget>(*window, u"pcMain").setCurrentIndex(0);
    Cols().setFocus();
    Press(Cols(), u"Ins");
    Type(Cols(), u"Код\n");
    PostRecord(Cols());
    EXPECT_EQ(ColumnTexts(Cols(), u"FieldName"), QStringList{u"Код"_s});
}

TEST_F(ClmTmpEditorTest, ANewParameterStartsInItsNameAndOneWithoutANameIsRefused) {
    auto& params = Find<TCoolGrid>(*window, u"cgVariables");
    Find<QTabWidget>(*window, u"pcMain").setCurrentIndex(1);
    params.setFocus();
    Press(params, u"Ins");
    Type(params, u"Год\n");
    PostRecord(params);
    // From the note, the context menu's "Добавить запись" still names the new row.
    params.SetSelectedColumn(GridColumn(params, u"cgVariablesNote"));
    params.setFocus();
    params.Records().InsertRecord(); // what "Добавить запись" does
    EXPECT_EQ(params.SelectedColumn(), &GridColumn(params, u"cgVariablesParam"));
    Type(params, u"Квартал\n");
    PostRecord(params);
    QStringList names = ColumnTexts(params, u"Param");
    names.sort();
    EXPECT_EQ(names, (QStringList{u"Год"_s, u"Квартал"_s}));
    EXPECT_EQ(ColumnTexts(params, u"Note"), (QStringList{QString(), QString()}));

    TStaticSet& variables = window->Document().Variables();
    variables.Append();
    EXPECT_EQ(ErrorOf([&] { variables.Post(); }), u"Поле : Параметр должно быть определено");
    variables.Cancel();
}

TEST_F(ClmTmpEditorTest, UnsavedChangesAreOfferedForSavingBeforeTheyGo) {
    EXPECT_FALSE(window->Document().Modified());
    AddRow(u"tbAddStandard", u"Код"_s);
    EXPECT_EQ(window->windowTitle(), u"Редактор шаблонов*");
    // Cancel keeps everything; No clears
    dialogs.Cancel();
    Trigger(*window, u"tbNew");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ColumnTexts(Cols(), u"FieldName"), QStringList{u"Код"_s});
    dialogs.Answer(Button::No, u"Сохранить изменения в шаблоне?"_s);
    Trigger(*window, u"tbNew");
    EXPECT_TRUE(ColumnTexts(Cols(), u"FieldName").isEmpty());
    EXPECT_EQ(window->windowTitle(), u"Редактор шаблонов");

    // Yes writes, and only a written file clears the mark
    const QString path = TempPath(u"clm/asked.clm"_s);
    AddRow(u"tbAddStandard", u"Код"_s);
    dialogs.Answer(Button::Yes, u"Сохранить изменения"_s).CancelFileDialog();
    window->OpenFile(path);
    EXPECT_TRUE(window->Document().Modified());
    EXPECT_FALSE(FileExists(path));
    dialogs.Answer(Button::Yes, u"Сохранить изменения"_s)
        .ChooseFile(path)
        .ExpectMessage(u"Шаблон сохранен"_s);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(window->windowTitle(), path);
    Activate(*window);

    // a parameter, its script, a general setting and a text still being typed each mark it
    const auto expectAsked = [&](const char* what) {
        SCOPED_TRACE(what);
        dialogs.Answer(Button::Cancel, u"Сохранить изменения"_s);
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(dialogs.IsDone());
        dialogs.Answer(Button::Yes, u"Сохранить изменения"_s).ExpectMessage(u"Шаблон сохранен"_s);
        EXPECT_TRUE(window->close());
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_FALSE(window->Document().Modified());
        Activate(*window);
    };
    auto& tabs = Find<QTabWidget>(*window, u"pcMain");
    tabs.setCurrentIndex(1);
    auto& params = Find<TCoolGrid>(*window, u"cgVariables");
    params.setFocus();
    Press(params, u"Ins");
    Type(params, u"Год");
    expectAsked("parameter");
    dialogs.Handle([](QWidget& dialog) {
        auto& form = dynamic_cast<columnedit::TFScriptEditForm&>(dialog);
        form.Editor().SetText(u"начало\r\nконец."_s);
        Trigger(form, u"tbOk");
    });
    Cell(params, 0, u"Script").ClickEllipsis();
    ASSERT_TRUE(dialogs.IsDone());
    expectAsked("script");
    tabs.setCurrentIndex(2);
    Row(Find<TObjectInspector>(*window, u"ioOptions"), u"TableName").Enter(u"DOCS");
    expectAsked("setting");
    tabs.setCurrentIndex(0);
    Cell(Cols(), 0, u"Note").Enter(u"код документа");
    expectAsked("typing");
    Trigger(*window, u"tbNew");
    const QString base = MakeBase();
    window->OpenFile(path);
    LinkBase(base);
    expectAsked("linked file");
}

TEST_F(ClmTmpEditorTest, ARecentFileOpensAfterOneQuestionAndAnUnreadableOneIsNotListed) {
    const QString path = TempPath(u"clm/recent.clm"_s);
    AddRow(u"tbAddStandard", u"Код"_s);
    SaveAs(path);
    window->OpenFile(path);
    Trigger(*window, u"tbNew");
    AddRow(u"tbAddStandard", u"Отдел"_s);
    QMenu& recent = Find<QMenu>(*window, u"pmRecent");
    ASSERT_EQ(recent.actions().first()->text(), path);
    dialogs.Answer(Button::No, u"Сохранить изменения в шаблоне?"_s);
    recent.actions().first()->trigger();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ColumnTexts(Cols(), u"FieldName"), QStringList{u"Код"_s});
    EXPECT_FALSE(window->Document().Modified());

    const QString damaged = TempPath(u"clm/damaged.clm"_s);
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><broken");
    file.close();
    dialogs.ExpectMessage(u"Не удалось прочитать файлы:"_s);
    window->OpenFile(damaged);
    EXPECT_TRUE(dialogs.IsDone());
    QStringList shown;
    for (QAction* action : recent.actions())
        if (!action->isSeparator())
            shown << action->text();
    EXPECT_EQ(shown, QStringList{path});
}

TEST_F(ClmTmpEditorTest, FileDialogsStartInTheTemplatesFolderElseWhereTheyWereLastUsed) {
    QString shown;
    // nothing used yet: the documents folder, or the home folder without one
    dialogs.NoteFolder(shown);
    Trigger(*window, u"tbOpen");
    EXPECT_EQ(shown, QDir::homePath());

    ForceDirectories(TempPath(u"clm/другая/"_s));
    const QString path = TempPath(u"clm/другая/шаблон.clm"_s);
    AddRow(u"tbAddStandard", u"Код"_s);
    SaveAs(path);
    for (QStringView command : {u"tbOpen", u"tbSaveAs"}) {
        dialogs.NoteFolder(shown);
        Trigger(*window, command);
        EXPECT_EQ(shown, QFileInfo(path).absolutePath()) << command.toString().toStdString();
    }
    // the next run, without a template, starts where each dialog last chose one
    dialogs.ChooseFile(path);
    Trigger(*window, u"tbOpen");
    window = std::make_unique<TClmTmpEditor>();
    Activate(*window);
    for (QStringView command : {u"tbOpen", u"tbSaveAs"}) {
        dialogs.NoteFolder(shown);
        Trigger(*window, command);
        EXPECT_EQ(shown, QFileInfo(path).absolutePath()) << command.toString().toStdString();
    }
}

// "АвтоФормула" in a column's script offers the template's columns and writes the chosen one at
// the caret, converted by its value type.
TEST_F(ClmTmpEditorTest, AutoFormulaOffersTheTemplatesColumns) {
    window->OpenFile(SourcePath(u"samples/main.clm"_s));
    const int row = RowOf(u"СуммаНДС"_s);
    ASSERT_GE(row, 0);
    QStringList offered;
    QString script;
    dialogs.Handle([&](QWidget& form) {
        dialogs.Handle([&](QWidget& picker) {
            auto& grid = Find<TCoolGrid>(picker, u"CoolMain");
            offered = ColumnTexts(grid, u"name");
            grid.DataSet()->Locate(u"name"_s, u"Сумма"_s);
            Click(Find<QPushButton>(picker, u"btOk"), {5, 5});
        });
        Trigger(form, u"tbInsertCols");
        script = dynamic_cast<columnedit::TFScriptEditForm&>(form).Editor().Text();
        form.close();
    });
    Cell(Cols(), row, u"cgColsScript").ClickEllipsis();
    ASSERT_TRUE(dialogs.IsDone());
    // The result columns, that of the linked base.clm among them.
    EXPECT_TRUE(offered.contains(u"Сумма"_s)) << offered.join(u',').toStdString();
    EXPECT_FALSE(offered.contains(u"Подразделение"_s)) << "a criterion";
    EXPECT_TRUE(script.contains(u"Сумма.КакДробное"_s)) << script.toStdString();

    // A new template offers the rows it has so far.
    Trigger(*window, u"tbNew");
    dialogs.Answer(Button::Yes, u"\"Итог\" с пустым алгоритмом"_s);
    AddRow(u"tbAddResult", u"Итог"_s);
    AddRow(u"tbAddComputed", u"Доля"_s);
    dialogs.Handle([&](QWidget& form) {
        dialogs.Handle([&](QWidget& picker) {
            offered = ColumnTexts(Find<TCoolGrid>(picker, u"CoolMain"), u"name");
            picker.close();
        });
        Trigger(form, u"tbInsertCols");
        form.close();
    });
    Cell(Cols(), RowOf(u"Доля"_s), u"cgColsScript").ClickEllipsis();
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(offered, QStringList{u"Итог"_s});
}

/// A template as the column library writes it, without what each save stamps anew: the update
/// date and the history. `automaticSize` keeps the automatic sizes of the columns.
QString Fields(const QString& path, bool automaticSize = true) {
    columnedit::TClmTemplate read;
    read.LoadFromFile(path);
    const QString written = TempPath(u"clm/fields.clm"_s);
    read.SaveToFile(written);
    static const QRegularExpression stamps(
        uR"re(<Value Name="(AuditInformation|UpdateDate)"[^>]*/>)re"_s);
    static const QRegularExpression sizes(uR"re( AutoSize="\d+")re"_s);
    QString text = FromWin1251(ReadFile(written)).replace(stamps, {});
    return automaticSize ? text : text.replace(sizes, {});
}

// Saved unchanged, the sample keeps every field, but for the automatic size that a column without
// one takes as it is read; a second save writes the first again.
TEST_F(ClmTmpEditorTest, TheSampleSavedUnchangedKeepsItsFields) {
    const QString path = TempPath(u"clm/main.clm"_s);
    QFile::copy(SourcePath(u"samples/main.clm"_s), path);
    QFile::copy(SourcePath(u"samples/base.clm"_s), TempPath(u"clm/base.clm"_s));
    const QString read = Fields(path, false);
    window->OpenFile(path);
    dialogs.ExpectMessage(u"Шаблон сохранен"_s);
    Trigger(*window, u"tbSave");
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Fields(path, false), read);
    const Ref<ITableInfoX> saved = window->Document().Template().Fields();
    EXPECT_EQ(saved->Find(u"Подразделение"_s)->AutoSize(), 2) << "a string of 60";
    EXPECT_EQ(saved->Find(u"СуммаНДС"_s)->AutoSize(), 1);

    const QString first = Fields(path);
    window->OpenFile(path);
    dialogs.ExpectMessage(u"Шаблон сохранен"_s);
    Trigger(*window, u"tbSave");
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Fields(path), first);
}

/// The text in the open editor box of a grid; empty when none is open.
QString OpenBoxText(TCoolGrid& grid) {
    for (const QLineEdit* box : grid.findChildren<QLineEdit*>())
        if (box->isVisible())
            return box->text();
    return {};
}

// The class is edited as the list shows it: by its name.
TEST_F(ClmTmpEditorTest, TheClassIsEditedByItsName) {
    window->OpenFile(SourcePath(u"samples/main.clm"_s));
    const int row = RowOf(u"СуммаНДС"_s);
    TCellDriver classCell = Cell(Cols(), row, u"cgColsClass");
    EXPECT_EQ(classCell.Text(), u"Обычное поле");
    classCell.Select();
    Press(Cols(), u"F2");
    EXPECT_EQ(OpenBoxText(Cols()), u"Обычное поле");
    Press(Cols(), u"Escape");
    classCell.Enter(u"Денежное поле");
    PostRecord(Cols());
    EXPECT_EQ(classCell.Text(), u"Денежное поле");
    classCell.Enter(u"3");
    PostRecord(Cols());
    EXPECT_EQ(classCell.Text(), u"Справочное поле");
    dialogs.ExpectMessage(u"Нет класса \"Прочее\""_s);
    classCell.Enter(u"Прочее");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(ClmTmpEditorTest, TheColumnSetEditorOffersTheColumnsThatCreatorWrote) {
    const QString base = MakeBase();
    const Ref<IZorEditor> editor = CreateObject<IZorEditor>(CLASS_ZorEditor);
    editor->LoadClmTemplate(base, TempPath(u"clm/page.xlc"_s), true, false, false);
    const Ref<ITableInfoX> offered = editor->ClmTemplate();
    ASSERT_TRUE(offered);
    EXPECT_GE(offered->IndexOf(u"Код"_s), 0);
    EXPECT_GE(offered->IndexOf(u"Сумма"_s), 0);
}

} // namespace
} // namespace tessara::test
