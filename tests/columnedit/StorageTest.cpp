#include "EditorFixture.h"

#include "platform/core/Files.h"
#include "platform/core/Xml.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>

#include "columnedit/LayerClm.h"
#include "platform/api/Layers.h"
#include "platform/core/Installation.h"

namespace tessara::test {
namespace {

Ref<ITemplateStorage> Storage() {
    return As<ITemplateStorage>(CreateObject(CLASS_TemplateStorage));
}

QString WriteFields(const QString& file, const QString& field, const QStringList& links = {}) {
    const Ref<ITableInfoX> table = CreateObject<ITableInfoX>(CLSID_TableInfo);
    table->Add()->SetName(field);
    TXmlDocument document(u"Template");
    table->SaveToXML(document.Root().Append(u"Fields"));
    const XmlElement linked = document.Root().Append(u"LinkedFiles");
    for (const QString& link : links)
        linked.Append(u"File").SetAttribute(u"FileName", link);
    return WriteTempFile(file, document.ToBytes());
}

void SetModified(const QString& path, int secondsAhead) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(secondsAhead),
                     QFileDevice::FileModificationTime);
}

TEST(TemplateStorageTest, OneSharedCacheThatSeesChangesAtEveryDepth) {
    WriteFields(u"s/c.clm"_s, u"C"_s);
    WriteFields(u"s/b.clm"_s, u"B"_s, {u"c.clm"_s});
    const QString main = WriteFields(u"s/a.clm"_s, u"A"_s, {u"b.clm"_s});
    const Ref<ITemplateStorage> storage = Storage();
    EXPECT_EQ(Ref<IUnknown>(storage), Ref<IUnknown>(Storage()));
    const Ref<IZorTemplate> first = storage->GetTemplate(main, false);
    EXPECT_EQ(first->TableInfo()->Count(), 3);
    EXPECT_EQ(storage->GetTemplate(main, false), first);

    // A change two links down is seen.
    WriteFields(u"s/c.clm"_s, u"C2"_s);
    SetModified(TempPath(u"s/c.clm"_s), 100);
    const Ref<IZorTemplate> again = storage->GetTemplate(main, false);
    EXPECT_TRUE(again->TableInfo()->Find(u"C2"_s));
}

TEST(TemplateStorageTest, LayersComeFromTheHostDatabase) {
    const Ref<ITemplateStorage> storage = Storage();
    const Ref<IZorTemplate> layer = storage->GetTemplate(u"@@Source.clm:STAFF"_s, false);
    ASSERT_EQ(layer->TableInfo()->Count(), 3);
    EXPECT_EQ(layer->TableInfo()->Item(0)->Name(), u"FIO");
    EXPECT_EQ(storage->GetTemplate(u"@@Source.clm:NONE"_s, false)->TableInfo()->Count(), 0);
}

TEST_F(EditorTest, ChoosesALayerAsTheSource) {
    dialogs.Handle([](QWidget& dialog) {
        TCoolGrid& grid = Find<TCoolGrid>(dialog, u"cgLayers");
        EXPECT_EQ(ColumnTexts(grid, u"Name"), (QStringList{u"Бюджет"_s, u"Кадры"_s, u"Склад"_s}));
        EXPECT_EQ(Titles(grid), (QStringList{u"Имя слоя"_s, u"Алиас"_s}));
        Cell(grid, 2, u"Name").Select();
        Trigger(dialog, u"btOk");
    });
    const QString source = editor->SelectSource(txsLayer, u"@@Source.clm:BUDGET"_s);
    EXPECT_EQ(source, u"@@Source.clm:STORE");
    EXPECT_EQ(editor->LoadClmTemplate(source, {}, false, false, false), u"Слой \"STORE\"");
    EXPECT_EQ(editor->ClmTemplate()->Count(), 2);
    dialogs.Cancel();
    EXPECT_EQ(editor->SelectSource(txsLayer, u"старое"_s), u"старое");
}

TEST_F(EditorTest, DereferenceCodesComeFromTheMapper) {
    editor->InitProperties(enmXLC);
    const Ref<IZorTemplate> page = PageWith({u"Сумма"_s});
    page->TableInfo()->Item(0)->SetCalcKind(ColumnCalc::Standard);
    editor->SetZorTemplate(page);
    Show();
    ASSERT_TRUE(editor->Mapper());
    EXPECT_EQ(Row(Inspector(), u"Named").Items(),
              (QStringList{u"ACC"_s, u"KBK"_s, u"ORG"_s, u"REG"_s}));
    Row(Inspector(), u"Named").Tick(u"ORG"_s);
    Row(Inspector(), u"Named").Tick(u"ACC"_s);
    editor->ApplyUpdates();
    EXPECT_EQ(page->TableInfo()->Item(0)->Codes(), u"ACC,ORG");
    // The dialog lists every code with its text; the line chosen is what is given back.
    int listed = 0;
    dialogs.Handle([&](QWidget& dialog) {
        auto& list = Find<QListWidget>(dialog, u"lbDereferences");
        listed = list.count();
        list.setCurrentRow(2);
        Trigger(dialog, u"btOk");
    });
    EXPECT_EQ(editor->ShowAllDereferences(), u"ORG - Организации");
    EXPECT_EQ(listed, 4);
    dialogs.Cancel();
    EXPECT_EQ(editor->ShowAllDereferences(), QString());
}

TEST_F(EditorTest, TheMapperKeepsItsCodesOnTheLayerServerWhenThereIsOne) {
    // The installed settings name the user's layer database; the mapper is connected to it.
    QString params;
    ASSERT_TRUE(columnedit::ReadLayerConnectionParams(params));
    const Ref<ILayerConnection> connection = CreateObject<ILayerConnection>(CLASS_LayerConnection);
    connection->SetParams(params);
    connection->Open();
    const Ref<IDereferenceMapper> mapper = As<IDereferenceMapper>(editor->Mapper());
    ASSERT_TRUE(mapper);
    EXPECT_EQ(mapper->Codes(), u"ACC,KBK,ORG,REG");
    connection->AppServer()->QueryManager()->Execute(
        u"INSERT INTO Codes VALUES ('OKTMO', 'Территории')"_s, Variant::Array({}));
    EXPECT_EQ(mapper->Codes(), u"ACC,KBK,OKTMO,ORG,REG");
    EXPECT_EQ(mapper->Description(u"OKTMO"_s), u"Территории");
}

TEST_F(EditorTest, WithoutALayerServerTheMapperAnswersFromTheUsersOwnCodes) {
    InstallSetting(u"ZorEdit.ini"_s, u"DataBaseKestor"_s, u"AliasName"_s, u" "_s);
    const Ref<IDereferenceMapper> mapper = As<IDereferenceMapper>(editor->Mapper());
    ASSERT_TRUE(mapper);
    EXPECT_EQ(mapper->Codes(), u"ACC,KBK,ORG,REG");
    EXPECT_EQ(mapper->Description(u"ORG"_s), u"Организации");
}

TEST_F(EditorTest, DisabledEditingRefusesRenamingAndHiding) {
    editor->InitProperties(enmXLC);
    editor->SetZorTemplate(PageWith({u"Сумма"_s}));
    editor->SetEnabledEditing(false);
    Show();
    EXPECT_FALSE(Cell(Grid(), 0, u"Name").AcceptsTyping());
    Cell(Grid(), 0, u"CGFieldsHidden").ClickCheck();
    EXPECT_FALSE(editor->Template()->Item(0)->Hidden());
    EXPECT_FALSE(Inspector().isEnabled());
}

} // namespace
} // namespace tessara::test

namespace tessara::test {
namespace {

TEST_F(EditorTest, TheClmFolderIsKeptRelativeToTheSettings) {
    const QString ini = DataFolder() + u"/ZorEdit.ini"_s;
    QDir folder(ExtractFilePath(ini));
    folder.cdUp();
    folder.cdUp();
    const QString target = folder.absoluteFilePath(u"clm"_s);
    QDir().mkpath(target);
    editor->SetRealClmTemplatePath(target);
    EXPECT_TRUE(editor->ClmTemplatePath().startsWith(u"../../"_s))
        << editor->ClmTemplatePath().toStdString();
    EXPECT_EQ(editor->RealClmTemplatePath(), target + u"/"_s);
    // A folder that is not there gives way to the report folder of the workplace, if that exists.
    editor->SetClmTemplatePath(u"/нет/такой"_s);
    InstallSetting(u"Workplace.ini"_s, u"ReportOptions"_s, u"ReportPath"_s, target);
    EXPECT_EQ(editor->ClmTemplatePath(), target);
}

// The answer names files without folders, and they are looked for in the editor's clm folder: the
// dialog opens there every time, and where the last choice was made when the editor has none.
TEST_F(EditorTest, TheFileDialogOpensInTheClmFolderOfTheEditor) {
    const QString clm =
        QDir(ExtractFilePath(WriteFields(u"clmdir/a.clm"_s, u"A"_s))).absolutePath();
    const QString elsewhere =
        QDir(ExtractFilePath(WriteFields(u"elsewhere/b.clm"_s, u"B"_s))).absolutePath();
    QStringList shown;
    const auto record = [&shown](QWidget& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        shown << files.directory().absolutePath();
        files.reject();
    };
    editor->SetRealClmTemplatePath(clm);
    dialogs.Handle(record).ChooseFiles({elsewhere + u"/b.clm"_s}).Handle(record);
    EXPECT_EQ(editor->SelectSource(txsFile, u"старое"_s), u"старое");
    EXPECT_EQ(editor->SelectSource(txsFile, {}), u"b.clm\r\n");
    EXPECT_EQ(editor->SelectSource(txsFile, {}), QString());
    editor->SetClmTemplatePath(u"/нет/такой"_s);
    dialogs.Handle(record);
    editor->SelectSource(txsFile, {});
    EXPECT_EQ(shown, (QStringList{clm, clm, elsewhere}));
}

} // namespace
} // namespace tessara::test
