#include "columnedit/model/ClmTemplate.h"
#include "columnedit/model/ColumnCopy.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/core/Xml.h"
#include "support/Sandbox.h"

#include <QFile>

namespace tessara::columnedit {
namespace {

Ref<IColumnInfoX> AddColumn(const Ref<ITableInfoX>& table, const QString& name, int kind,
                            const QString& alias = {}) {
    const Ref<IColumnInfoX> column = table->Add();
    column->SetName(name);
    column->SetFieldName(name);
    column->SetCaption(name);
    column->SetKind(kind);
    column->SetInterfaceFieldName(alias);
    return column;
}

QStringList Names(const Ref<ITableInfoX>& table) {
    QStringList names;
    for (const Ref<IColumnInfoX>& column : table->Items())
        names << column->Name();
    return names;
}

/// base.clm: a standard column "Код" with a database table, a result column "Сумма" and the
/// parameters "Период" and "Отдел".
QString WriteBase() {
    TClmTemplate base(true);
    const Ref<IColumnInfoX> code = AddColumn(base.Fields(), u"Код"_s, ColumnKind::Standard);
    code->Properties()->SetValue(u"_TableName"_s, u"Зеп=DOCS"_s);
    AddColumn(base.Fields(), u"Сумма"_s, ColumnKind::Result, u"Зеп=SUMMA"_s);
    AddColumn(base.Fields(), u"Без имени"_s, ColumnKind::Standard);
    base.Parameters()->SetValue(u"Период"_s, u"Отчетный период"_s);
    base.Parameters()->SetValue(u"Отдел"_s, u"Код отдела"_s);
    const QString path = test::TempPath(u"clm/base.clm"_s);
    ForceDirectories(ExtractFilePath(path));
    base.SaveToFile(path);
    return path;
}

TEST(ClmWriterTest, WritesTheLayoutThatTheReaderTakesBack) {
    WriteBase();
    TClmTemplate clm(true);
    const Ref<IColumnInfoX> own = AddColumn(clm.Fields(), u"Отдел"_s, ColumnKind::Criterion);
    own->Properties()->SetValue(u"_Class"_s, 2);
    own->Properties()->SetValue(u"_ForeignKey"_s, u"ID"_s);
    clm.SetProject(u"Зеп"_s);
    clm.SetScriptStyle(u"Обычный"_s);
    clm.Parameters()->SetValue(u"Год"_s, u"Год отчета"_s);
    clm.ParameterScripts()->SetValue(u"Год"_s, u"Год := 2026;"_s);
    clm.Info()->SetValue(u"CurrentVersion"_s, u"3"_s);
    ASSERT_TRUE(clm.AddLinkedFile(u"/elsewhere/base.clm"_s));
    clm.SetLinkedChoice(u"base.clm"_s, {u"Без имени"_s, u"Сумма"_s}, {});
    const QString path = test::TempPath(u"clm/main.clm"_s);
    clm.SetBaseFolder(ExtractFilePath(path));
    EXPECT_TRUE(clm.ReloadLinkedFiles().isEmpty());
    clm.SaveToFile(path);

    const QByteArray bytes = ReadFile(path);
    EXPECT_TRUE(
        bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<Template>"));
    EXPECT_TRUE(bytes.endsWith("</Template>\r\n"));
    EXPECT_FALSE(bytes.contains("PrivateReadOnly"));
    const TXmlDocument document = TXmlDocument::Load(path);
    QStringList children;
    for (XmlElement child : document.Root().Children())
        children << child.Name();
    EXPECT_EQ(children,
              (QStringList{u"Fields"_s, u"Info"_s, u"VarParameters"_s, u"VarParametersScripts"_s,
                           u"LinkedFields"_s, u"LinkedFiles"_s}));
    const XmlElement file = document.Root().Child(u"LinkedFiles").Child(u"File");
    EXPECT_EQ(file.Attribute(u"FileName"), u"base.clm");
    EXPECT_EQ(file.Attribute(u"LinkedFields"), u"\"Без имени\",Сумма");
    EXPECT_EQ(file.Attribute(u"LinkedParams"), QString());

    TClmTemplate read(true);
    read.LoadFromFile(path, true);
    EXPECT_EQ(Names(read.Fields()), (QStringList{u"Отдел"_s, u"Сумма"_s, u"Без имени"_s}));
    const Ref<IColumnInfoX> back = read.Fields()->Find(u"Отдел"_s);
    EXPECT_EQ(NamedText(back, u"_Class"_s).toInt(), 2);
    EXPECT_EQ(NamedText(back, u"_ForeignKey"_s), u"ID");
    EXPECT_TRUE(read.Fields()->Find(u"Сумма"_s)->Property(u"PrivateReadOnly"_s).ToBool());
    EXPECT_EQ(read.Project(), u"Зеп");
    EXPECT_EQ(read.ScriptStyle(), u"Обычный");
    EXPECT_EQ(read.ParameterScripts()->Value(u"Год"_s).ToString(), u"Год := 2026;");
    EXPECT_EQ(read.Info()->Value(u"CurrentVersion"_s).ToString(), u"3");
    EXPECT_EQ(read.LinkedParameters()->Count(), 2);
    EXPECT_EQ(read.LinkedChoice(u"BASE.CLM"_s).fields, (QStringList{u"Без имени"_s, u"Сумма"_s}));
}

TEST(ClmWriterTest, KeepsOnlyChangedLinkedColumnsThatStillDiffer) {
    WriteBase();
    TClmTemplate clm(true);
    const QString path = test::TempPath(u"clm/main.clm"_s);
    clm.SetBaseFolder(ExtractFilePath(path));
    clm.AddLinkedFile(u"base.clm"_s);
    clm.ReloadLinkedFiles();
    // one edit gives a database name, another equals the file's column again
    AddColumn(clm.ChangedLinkedFields(), u"Без имени"_s, ColumnKind::Standard, u"Зеп=NONAME"_s);
    const Ref<IColumnInfoX> same = clm.ChangedLinkedFields()->Add();
    same->Assign(clm.LinkedColumns()->Find(u"Код"_s));
    clm.SaveToFile(path);
    EXPECT_EQ(Names(clm.ChangedLinkedFields()), QStringList{u"Без имени"_s});

    TClmTemplate read(true);
    read.LoadFromFile(path);
    EXPECT_EQ(read.Fields()->Find(u"Без имени"_s)->InterfaceFieldName(), u"Зеп=NONAME");
    // the class and table of an unchanged property come from the file, not from a default
    EXPECT_EQ(NamedText(read.Fields()->Find(u"Код"_s), u"_TableName"_s), u"Зеп=DOCS");
    EXPECT_EQ(Names(read.ChangedLinkedFields()), QStringList{u"Без имени"_s});
}

TEST(ClmWriterTest, EmptyTemplateWritesEveryElementAndRemovingUnknownFilesDoesNothing) {
    TClmTemplate clm(true);
    clm.RemoveLinkedFile(u"nothing.clm"_s);
    const QString path = test::TempPath(u"empty.clm"_s);
    clm.SaveToFile(path);
    const TXmlDocument document = TXmlDocument::Load(path);
    EXPECT_TRUE(document.Root().Child(u"LinkedFields"));
    EXPECT_TRUE(document.Root().Child(u"LinkedFiles"));
    EXPECT_FALSE(document.Root().Child(u"LinkedFiles").Child());
}

TEST(ClmWriterTest, AnUnreadableLinkedFileKeepsItsChoicesAndEdits) {
    const QString base = WriteBase();
    TClmTemplate clm(true);
    const QString path = test::TempPath(u"clm/main.clm"_s);
    clm.SetBaseFolder(ExtractFilePath(path));
    clm.AddLinkedFile(u"base.clm"_s);
    clm.SetLinkedChoice(u"base.clm"_s, {u"Код"_s}, {u"Период"_s});
    clm.ReloadLinkedFiles();
    AddColumn(clm.ChangedLinkedFields(), u"Код"_s, ColumnKind::Standard, u"Зеп=KOD"_s);
    clm.SaveToFile(path);

    QFile::remove(base);
    TClmTemplate missing(true);
    missing.LoadFromFile(path);
    EXPECT_EQ(missing.Missing(), QStringList{u"base.clm"_s});
    EXPECT_EQ(missing.LinkedChoice(u"base.clm"_s).fields, QStringList{u"Код"_s});
    EXPECT_EQ(missing.LinkedChoice(u"base.clm"_s).params, QStringList{u"Период"_s});
    missing.SaveToFile(path);
    WriteBase();
    TClmTemplate again(true);
    again.LoadFromFile(path);
    EXPECT_EQ(Names(again.Fields()), QStringList{u"Код"_s});
    EXPECT_EQ(again.Fields()->Find(u"Код"_s)->InterfaceFieldName(), u"Зеп=KOD");
}

} // namespace
} // namespace tessara::columnedit
