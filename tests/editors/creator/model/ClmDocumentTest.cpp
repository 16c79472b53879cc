#include "editors/creator/model/ClmDocument.h"
#include "columnedit/model/ColumnCopy.h"
#include "platform/api/ScriptKinds.h"
#include "platform/com/Activation.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Xml.h"
#include "support/Sandbox.h"

#include <QFile>

namespace tessara::creator {
namespace {

/// A document whose questions are answered from a queue and whose messages are kept.
struct TPromptLog {
    QStringList shown;
    QList<bool> answers;
    void Attach(TClmDocument& document) {
        document.prompts.warning = [this](const QString& text) { shown << u"warning: "_s + text; };
        document.prompts.error = [this](const QString& text) { shown << u"error: "_s + text; };
        document.prompts.notice = [this](const QString& text) { shown << u"notice: "_s + text; };
        document.prompts.showText = [this](const QString&, const QString& text) {
            shown << u"text: "_s + text;
        };
        document.prompts.question = [this](const QString& text) {
            shown << u"question: "_s + text;
            return !answers.isEmpty() && answers.takeFirst();
        };
    }
};

void AddRow(TClmDocument& document, const QString& name, int type = TypeItem::Standard) {
    document.Cols().Append();
    document.C().FieldName.SetAsString(name);
    document.C().Caption.SetAsString(name);
    document.C().Type.SetAsInteger(type);
    document.Cols().Post();
}

void AddParam(TClmDocument& document, const QString& name, const QString& script) {
    document.Variables().AppendRecord({name, u"Примечание"_s, false, QString(), script});
}

QStringList RowNames(TClmDocument& document) {
    QStringList names;
    document.Cols().ForEachRecord([&] {
        names << document.C().FieldName.AsString() +
                     (document.C().ReadOnly.AsBoolean() ? u"*"_s : QString());
    });
    return names;
}

bool Locate(TClmDocument& document, const QString& name) {
    return document.Cols().Locate(u"FieldName"_s, name);
}

class ClmDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ForceDirectories(test::TempPath(u"clm/"_s));
        log.Attach(base);
        AddRow(base, u"Код"_s);
        AddRow(base, u"Сумма"_s, TypeItem::Result);
        AddParam(base, u"Период"_s, {});
        ASSERT_TRUE(base.SaveAs(basePath));
    }
    TPromptLog log;
    TClmDocument base;
    const QString basePath = test::TempPath(u"clm/base.clm"_s);
    const QString mainPath = test::TempPath(u"clm/main.clm"_s);
};

TEST_F(ClmDocumentTest, LinkedColumnsAndParametersSurviveSavingAndReopening) {
    TClmDocument main;
    log.Attach(main);
    main.SetFileName(mainPath);
    AddRow(main, u"Отдел"_s);
    AddParam(main, u"Год"_s, u"Год := 2026;"_s);
    ASSERT_TRUE(main.Template().AddLinkedFile(basePath));
    main.Template().SetLinkedChoice(u"base.clm"_s, {u"Код"_s}, {});
    ASSERT_TRUE(main.ReloadLinkedFiles());
    EXPECT_EQ(RowNames(main), (QStringList{u"Отдел"_s, u"Код*"_s}));
    ASSERT_TRUE(Locate(main, u"Код"_s));
    main.Cols().Edit();
    main.C().TableName.SetAsString(u"Зеп=DOCS"_s);
    main.C().NotTotal.SetAsInteger(NotTotalItem::No);
    main.Cols().Post();
    log.shown.clear();
    ASSERT_TRUE(main.Save());
    EXPECT_EQ(log.shown, QStringList{u"notice: Шаблон сохранен"_s});

    TClmDocument reopened;
    reopened.Open(mainPath);
    EXPECT_EQ(reopened.FileName(), mainPath);
    EXPECT_EQ(RowNames(reopened), (QStringList{u"Отдел"_s, u"Код*"_s}));
    ASSERT_TRUE(Locate(reopened, u"Код"_s));
    EXPECT_EQ(reopened.C().TableName.AsString(), u"Зеп=DOCS");
    EXPECT_EQ(reopened.C().FileName.AsString(), u"base.clm");
    EXPECT_EQ(reopened.Variables().RecordCount(), 2);
    ASSERT_TRUE(reopened.Variables().Locate(u"Param"_s, u"Год"_s));
    EXPECT_EQ(reopened.P().Script.AsString(), u"Год := 2026;");
    ASSERT_TRUE(reopened.Variables().Locate(u"Param"_s, u"Период"_s));
    EXPECT_TRUE(reopened.P().External.AsBoolean());
    // the history shows who saved the file before this opening
    EXPECT_EQ(reopened.Audit().RecordCount(), 1);
}

TEST_F(ClmDocumentTest, NotInTotalsAndTheMaskSurviveAndWideMasksKeepAllBits) {
    TClmDocument main;
    log.Attach(main);
    AddRow(main, u"Счет"_s);
    main.Cols().Edit();
    main.C().NotTotal.SetAsInteger(NotTotalItem::No);
    main.C().HighDigit.SetAsInteger(33);
    main.C().EnumOffset.SetAsInteger(-1);
    main.C().Offset.SetAsInteger(int(0x80000004u));
    main.Cols().Post();
    ASSERT_TRUE(main.SaveAs(mainPath));
    TClmDocument reopened;
    reopened.Open(mainPath);
    ASSERT_TRUE(Locate(reopened, u"Счет"_s));
    EXPECT_EQ(reopened.C().NotTotal.AsInteger(), NotTotalItem::No);
    EXPECT_EQ(reopened.C().EnumOffset.AsInteger(), -1);
    EXPECT_EQ(reopened.C().Offset.AsInteger(), int(0x80000004u));
}

TEST_F(ClmDocumentTest, AResultColumnDefinedTwiceRefusesTheSaveAndLeavesTheFile) {
    TClmDocument main;
    log.Attach(main);
    main.SetFileName(mainPath);
    AddRow(main, u"Сумма"_s, TypeItem::Result);
    ASSERT_TRUE(main.StoreToTemplate(mainPath));
    const QByteArray before = ReadFile(mainPath);
    main.Template().AddLinkedFile(u"base.clm"_s);
    log.shown.clear();
    EXPECT_FALSE(main.Save());
    ASSERT_EQ(log.shown.size(), 2);
    EXPECT_TRUE(log.shown[0].contains(u"Поле-результат"_s));
    EXPECT_EQ(log.shown[1],
              u"error: Шаблон содержит неуникальные поля-результаты и не будет сохранен.");
    EXPECT_EQ(ReadFile(mainPath), before);
    // Save as refuses in the same way, without the full stop, and keeps the current name
    EXPECT_FALSE(main.SaveAs(test::TempPath(u"clm/other.clm"_s)));
    EXPECT_TRUE(log.shown.contains(
        u"error: Шаблон содержит неуникальные поля-результаты и не будет сохранен"_s));
    EXPECT_EQ(main.FileName(), mainPath);
    EXPECT_FALSE(FileExists(test::TempPath(u"clm/other.CLM"_s)));
}

TEST_F(ClmDocumentTest, SaveAsAnsweredNoKeepsTheFormerNameAndItsFolder) {
    TClmDocument main;
    log.Attach(main);
    main.SetFileName(mainPath);
    main.Template().AddLinkedFile(u"base.clm"_s);
    ASSERT_TRUE(main.ReloadLinkedFiles());
    const QString existing = test::WriteTempFile(u"elsewhere/taken.clm"_s, "keep");
    log.answers = {false};
    EXPECT_FALSE(main.SaveAs(existing));
    EXPECT_EQ(ReadFile(existing), "keep");
    EXPECT_EQ(main.FileName(), mainPath);
    EXPECT_EQ(main.Template().BaseFolder(), ExtractFilePath(mainPath));
    // the linked file is found again in the former folder
    EXPECT_EQ(RowNames(main), (QStringList{u"Код*"_s, u"Сумма*"_s}));
}

TEST(ClmDocumentNames, SaveAsForcesTheExtensionUnlessItIsThereInAnyCase) {
    const std::pair<QString, QString> cases[] = {
        {u"/t/a.clm"_s, u"/t/a.clm"_s},
        {u"/t/a.Clm"_s, u"/t/a.Clm"_s},
        {u"/t/a"_s, u"/t/a.CLM"_s},
        {u"/t/a.txt"_s, u"/t/a.CLM"_s},
    };
    for (const auto& [chosen, target] : cases)
        EXPECT_EQ(TClmDocument::TargetName(chosen), target) << chosen.toStdString();
}

TEST_F(ClmDocumentTest, ReadOnlyTargetIsWrittenOnlyAfterYes) {
    TClmDocument main;
    log.Attach(main);
    AddRow(main, u"Отдел"_s);
    const QString target = test::WriteTempFile(u"clm/ro.clm"_s, "old");
    QFile::setPermissions(target, QFile::ReadOwner);
    log.answers = {true, false};
    EXPECT_FALSE(main.SaveAs(target));
    EXPECT_EQ(ReadFile(target), "old");
    ASSERT_GE(log.shown.size(), 2);
    EXPECT_TRUE(log.shown[log.shown.size() - 1].startsWith(
        u"question: Файл \""_s + target + u"\" разрешен только для чтения. \n\r"_s));
    log.answers = {true, true};
    EXPECT_TRUE(main.SaveAs(target));
    TClmDocument reopened;
    reopened.Open(target);
    EXPECT_EQ(RowNames(reopened), QStringList{u"Отдел"_s});
}

TEST_F(ClmDocumentTest, AnUnreadableFileOpensWithoutAName) {
    const QString broken = test::WriteTempFile(u"clm/broken.clm"_s, "<Template><Fields>");
    TClmDocument document;
    log.Attach(document);
    log.shown.clear();
    document.Open(broken);
    EXPECT_TRUE(document.FileName().isEmpty());
    EXPECT_TRUE(log.shown.value(0).startsWith(u"warning: Не удалось прочитать файлы:"_s));
    const QString absent = test::TempPath(u"clm/new.clm"_s);
    document.Open(absent);
    EXPECT_EQ(document.FileName(), absent);
}

TEST_F(ClmDocumentTest, ParameterScriptsThatWereEmptiedAreNotWrittenAgain) {
    TClmDocument main;
    log.Attach(main);
    AddParam(main, u"Год"_s, u"Год := 1;"_s);
    AddParam(main, u"Месяц"_s, u"Месяц := 1;"_s);
    ASSERT_TRUE(main.SaveAs(mainPath));
    main.Variables().First();
    main.Variables().Edit();
    main.P().Script.SetAsString(QString());
    main.Variables().Post();
    main.Variables().Last();
    main.Variables().Delete();
    ASSERT_TRUE(main.Save());
    TClmDocument reopened;
    reopened.Open(mainPath);
    EXPECT_EQ(reopened.Template().ParameterScripts()->Count(), 0);
}

TEST_F(ClmDocumentTest, RowChecksRefuseEmptyAndRepeatedNamesAndAskAboutTheAlgorithm) {
    TClmDocument main;
    log.Attach(main);
    AddRow(main, u"Сумма"_s);
    main.Cols().Append();
    main.C().FieldName.SetAsString(u"СУММА"_s);
    EXPECT_THROW(
        {
            try {
                main.Cols().Post();
            } catch (const Exception& error) {
                EXPECT_EQ(error.Message(),
                          u"Значение поля : Имя поля =\"СУММА\" должно быть уникальным");
                throw;
            }
        },
        Exception);
    main.C().FieldName.SetAsString(QString());
    EXPECT_THROW(main.Cols().Post(), Exception);
    main.C().FieldName.SetAsString(u"Итог"_s);
    main.C().Type.SetAsInteger(TypeItem::Result);
    main.C().ValueType.SetAsInteger(ColumnValueType::Fraction);
    main.C().Group.SetAsInteger(ColumnGroup::Sum);
    log.answers = {false};
    EXPECT_THROW(main.Cols().Post(), EAbort);
    EXPECT_TRUE(main.Cols().IsEditing());
    log.answers = {true};
    main.Cols().Post();
    EXPECT_EQ(RowNames(main), (QStringList{u"Сумма"_s, u"Итог"_s}));
}

TEST_F(ClmDocumentTest, ChangedColumnsOfAnUnreadableLinkedFileAreKept) {
    TClmDocument main;
    log.Attach(main);
    main.SetFileName(mainPath);
    main.Template().AddLinkedFile(u"base.clm"_s);
    main.Template().SetLinkedChoice(u"base.clm"_s, {u"Код"_s}, {});
    ASSERT_TRUE(main.ReloadLinkedFiles());
    ASSERT_TRUE(Locate(main, u"Код"_s));
    main.Cols().Edit();
    main.C().AliasName.SetAsString(u"Зеп=KOD"_s);
    main.Cols().Post();
    ASSERT_TRUE(main.Save());

    const QByteArray baseBytes = ReadFile(basePath);
    QFile::remove(basePath);
    TClmDocument reopened;
    log.Attach(reopened);
    reopened.Open(mainPath);
    AddRow(reopened, u"Новое"_s);
    ASSERT_TRUE(reopened.Save());
    SaveFile(basePath, baseBytes);
    TClmDocument again;
    again.Open(mainPath);
    EXPECT_EQ(RowNames(again), (QStringList{u"Новое"_s, u"Код*"_s}));
    ASSERT_TRUE(Locate(again, u"Код"_s));
    EXPECT_EQ(again.C().AliasName.AsString(), u"Зеп=KOD");
}

TEST(ScriptKinds, AMultiRowTableTurnsColumnAndResultScriptsIntoTheirMultiRowKinds) {
    const Ref<ITableInfoX> table = CreateObject<ITableInfoX>(CLSID_TableInfo);
    const struct {
        int kind;
        int plain, multiRow;
    } cases[] = {
        {ScriptKind::CalcField, ScriptKind::CalcField, ScriptKind::CalcField},
        {ScriptKind::Column, ScriptKind::Column, ScriptKind::MultiRowColumn},
        {ScriptKind::ColumnResult, ScriptKind::ColumnResult, ScriptKind::MultiRowColumnResult},
        {ScriptKind::MultiRowColumn, ScriptKind::MultiRowColumn, ScriptKind::MultiRowColumn},
        {ScriptKind::Totals, ScriptKind::Totals, ScriptKind::Totals},
    };
    for (const auto& each : cases) {
        table->SetMultiRow(false);
        EXPECT_EQ(ScriptKindForColumn(each.kind, table.Get()), each.plain) << each.kind;
        table->SetMultiRow(true);
        EXPECT_EQ(ScriptKindForColumn(each.kind, table.Get()), each.multiRow) << each.kind;
    }
    EXPECT_EQ(ScriptKindForColumn(ScriptKind::Column, nullptr), ScriptKind::Column);
}

} // namespace
} // namespace tessara::creator
