#include "templates/Macros.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "support/DialogScript.h"
#include "support/Sandbox.h"
#include "templates/model/StaticTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace tessara::templates {
namespace {

using namespace tessara::test;

/// A template that lives in one text: the copy holds it, reading back takes what the copy holds.
class TFakeTemplate : public IMacroTemplate {
public:
    QString TemplateFileName() const override { return fileName; }
    bool TemplateModified() const override { return modified; }
    void SaveTemplate() override {
        ++saves;
        modified = false;
    }
    void WriteCopy(const QString& copy) override {
        copyName = copy;
        SaveFile(copy, text.toUtf8());
    }
    void ReadCopy(const QString& copy) override {
        text = QString::fromUtf8(ReadFile(copy));
        modified = true;
    }

    QString fileName = u"/шаблоны/бюджет.sts"_s;
    QString text = u"до"_s;
    QString copyName;
    bool modified = false;
    int saves = 0;
};

/// An executor that notes its arguments, one on each line, and rewrites the copy.
QString FakeExecutor(const QString& folder) {
    const QString path = WriteTempFile(folder + u"/Exec Ulx"_s,
                                       "#!/bin/sh\n"
                                       "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n"
                                       "[ -n \"$2\" ] && [ -z \"$3\" ] && printf 'после' > \"$2\"\n"
                                       "exit 0\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    TSettings(u"Software\\tovena\\Tessara\\Macros"_s).WriteString(u"Executor"_s, path);
    return path;
}

QStringList NotedArguments(const QString& executor) {
    return SplitLines(QString::fromUtf8(ReadFile(ExtractFilePath(executor) + u"args.txt"_s)));
}

TEST(Macros, RunTakesTheCopyBackAsAModifiedTemplateAndDeletesIt) {
    const QString executor = FakeExecutor(u"исполнитель с пробелом"_s);
    for (const bool wasModified : {false, true}) {
        TFakeTemplate main;
        main.modified = wasModified;
        TDialogScript dialogs;
        if (wasModified)
            dialogs.Answer(Button::No, u"Сохранить изменения перед исполнением макроса?"_s);
        RunMacro(&main, u"папка/кавычка \" в имени.ulx"_s, TMacroMode::Run);
        EXPECT_EQ(main.text, u"после"_s);
        EXPECT_TRUE(main.modified) << "the macro's result has not been saved";
        EXPECT_EQ(main.saves, 0);
        EXPECT_FALSE(QFileInfo::exists(main.copyName));
        EXPECT_EQ(
            NotedArguments(executor),
            (QStringList{MacroFolderPath() + u"папка/кавычка \" в имени.ulx"_s, main.copyName}));
    }
}

TEST(Macros, WritingTheCopyLeavesTheMarkAndEditModeStartsWithTheSkeleton) {
    const QString executor = FakeExecutor(u"исп"_s);
    const QString name = u"новый макрос %1.ulx"_s.arg(QCoreApplication::applicationPid());
    const QString macro = MacroFolderPath() + name;
    QFile::remove(macro);
    TFakeTemplate main;
    main.modified = true;
    RunMacro(&main, name, TMacroMode::Edit);
    EXPECT_TRUE(main.modified);
    EXPECT_EQ(main.text, u"до"_s) << "nothing is read back from an edit";
    EXPECT_FALSE(QFileInfo::exists(main.copyName));
    ASSERT_TRUE(FileExists(macro));
    EXPECT_THAT(DecodeTextFile(ReadFile(macro)), HasText(u"  // дейстивия над шаблоном\r\n"_s));
    QFile::remove(macro);
    // The detached executor notes its arguments a moment later.
    for (int wait = 0; wait < 100 && !FileExists(ExtractFilePath(executor) + u"args.txt"_s); ++wait)
        QThread::msleep(20);
    EXPECT_EQ(NotedArguments(executor), (QStringList{macro, main.copyName, u"-EDIT"_s}));
}

TEST(Macros, AMacroThatFailsIsToldAndTheTemplateKeepsItsState) {
    const QString path = WriteTempFile(u"падает/ExecUlx"_s, "#!/bin/sh\n"
                                                            "echo 'Строка 3: Ожидается \";\"' >&2\n"
                                                            "exit 1\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    TSettings(u"Software\\tovena\\Tessara\\Macros"_s).WriteString(u"Executor"_s, path);
    TFakeTemplate main;
    const QString error = ErrorOf([&] { RunMacro(&main, u"сломан.ulx"_s, TMacroMode::Run); });
    EXPECT_THAT(error, HasText(u"не выполнен"_s));
    EXPECT_THAT(error, HasText(u"Строка 3: Ожидается \";\""_s));
    EXPECT_EQ(main.text, u"до"_s);
    EXPECT_FALSE(main.modified) << "nothing was read back";
    EXPECT_FALSE(QFileInfo::exists(main.copyName));
}

TEST(Macros, MissingExecutorOrTemplateFileStopsTheRunAndLeavesNoCopy) {
    TSettings(u"Software\\tovena\\Tessara\\Macros"_s)
        .WriteString(u"Executor"_s, TempPath(u"нет/ExecUlx"_s));
    TFakeTemplate main;
    TDialogScript dialogs;
    dialogs.Answer(Button::No, u"не найден по пути"_s);
    EXPECT_THAT(ErrorOf([&] { RunMacro(&main, u"m.ulx"_s, TMacroMode::Run); }),
                HasText(u"не найден."_s));
    EXPECT_FALSE(QFileInfo::exists(main.copyName));
    EXPECT_EQ(main.text, u"до"_s);
    main.fileName = u"  "_s;
    EXPECT_THAT(ErrorOf([&] { RunMacro(&main, u"m.ulx"_s, TMacroMode::Run); }),
                HasText(u"следует открыть файл шаблона"_s));
}

TEST(Macros, NamesCopiesSwitchesAndSubfolders) {
    const QString folder = TempPath(u"копии"_s);
    QDir().mkpath(folder);
    WriteTempFile(u"копии/kittmp00.kit"_s, "");
    WriteTempFile(u"копии/kittmp01.kit"_s, "");
    EXPECT_EQ(MacroCopyName(folder), folder + u"/kittmp02.kit"_s);
    EXPECT_EQ(MacroArguments(u"m"_s, u"c"_s, TMacroMode::Debug),
              (QStringList{u"m"_s, u"c"_s, u"-DEBUG"_s}));
    EXPECT_EQ(MacroArguments(u"m"_s, {}, TMacroMode::Run), (QStringList{u"m"_s, QString()}));
    EXPECT_EQ(MacroNameInFolder(folder + u"/Отчеты/итоги.ulx"_s, folder.toUpper()),
              u"Отчеты/итоги.ulx"_s);
    EXPECT_THAT(ErrorOf([&] { MacroNameInFolder(u"/tmp/x.ulx"_s, folder); }),
                HasText(u"Следует выбрать файл в папке"_s));
    EXPECT_EQ(MacroFileWithExtension(u"итоги.txt"_s), u"итоги.ulx"_s);
    EXPECT_EQ(MacroFileWithExtension(u"итоги"_s), u"итоги.ulx"_s);
    EXPECT_TRUE(MacroFolder().startsWith(u"Ulx/Расширения "_s));
}

TEST(Macros, AnUnreadableListIsKeptUntilTheUserConfirmsTheButtons) {
    const QString file = WriteTempFile(u"FixedEdit.xml"_s, "<macroses><broken");
    TMacroList list;
    list.Load(file);
    EXPECT_TRUE(list.LoadFailed());
    EXPECT_EQ(list.Variables()->Count(), 0);
    list.Save(file, false);
    EXPECT_EQ(ReadFile(file), "<macroses><broken");

    const Ref<IVariables> button = CreateVariables();
    button->SetValue(u"Script"_s, u"Отчеты/итоги.ulx"_s);
    button->SetValue(u"order"_s, 1);
    list.Variables()->SetValue(u"_001"_s, button);
    list.Save(file, true);
    TMacroList again;
    again.Load(file);
    EXPECT_FALSE(again.LoadFailed());
    ASSERT_EQ(again.Variables()->Count(), 1);
    const auto saved = As<IVariables>(again.Variables()->ValueAt(0).ToObject());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Value(u"Script"_s).ToString(), u"Отчеты/итоги.ulx"_s);
    EXPECT_THAT(QString::fromLatin1(ReadFile(file)), HasText(u"windows-1251"_s));

    QFile::setPermissions(file, QFile::ReadOwner);
    again.Variables()->Clear();
    again.Save(file, true);
    TMacroList readOnly;
    readOnly.Load(file);
    EXPECT_EQ(readOnly.Variables()->Count(), 1) << "a read-only list keeps its content";
}

} // namespace
} // namespace tessara::templates

namespace tessara::templates {
namespace {

/// The template of a main window, written to the copy and read back as the editor does.
class TListTemplate : public IMacroTemplate {
public:
    TListTemplate()
        : list([](const Ref<IZorTemplate>& page) {
              return std::make_unique<TStaticTemplate>(page, TModelLevel::Basic);
          }) {}
    QString TemplateFileName() const override { return u"бюджет.sts"_s; }
    bool TemplateModified() const override { return modified; }
    void SaveTemplate() override {}
    void WriteCopy(const QString& copy) override { list.SaveToFile(copy); }
    void ReadCopy(const QString& copy) override {
        list.LoadFromFile(copy);
        modified = true;
    }

    TStaticList list;
    bool modified = false;
};

TEST(Macros, TheSampleMacroRenamesEveryPageInTheExecutor) {
    const QString macro = u"Переименовать страницы.ulx"_s;
    ForceDirectories(MacroFolderPath());
    QFile::remove(MacroFolderPath() + macro);
    ASSERT_TRUE(QFile::copy(SourcePath(u"samples/macros/"_s + macro), MacroFolderPath() + macro));
    TListTemplate main;
    for (const QString& name : {u"Доходы"_s, u"Расходы"_s})
        main.list.Add()->PageName = name;
    RunMacro(&main, macro, TMacroMode::Run);
    ASSERT_EQ(main.list.Count(), 2);
    EXPECT_EQ(main.list[0]->PageName, u"Страница 1"_s);
    EXPECT_EQ(main.list[1]->PageName, u"Страница 2"_s);
    EXPECT_TRUE(main.modified);
}

} // namespace
} // namespace tessara::templates
