#include "columnedit/model/ClmTemplate.h"
#include "platform/com/Activation.h"
#include "platform/core/Xml.h"
#include "support/Sandbox.h"

namespace tessara::columnedit {
namespace {

/// Writes a clm file with the fields name:size and the given links.
QString WriteClm(const QString& name, const QList<std::pair<QString, int>>& fields,
                 const QStringList& links = {}, const QString& project = {}) {
    const Ref<ITableInfoX> table = CreateObject<ITableInfoX>(CLSID_TableInfo);
    for (const auto& [field, size] : fields) {
        const Ref<IColumnInfoX> column = table->Add();
        column->SetName(field);
        column->SetFieldName(field);
        column->SetValueSize(size);
    }
    if (!project.isEmpty())
        table->Properties()->SetValue(u"Project"_s, project);
    TXmlDocument document(u"Template");
    table->SaveToXML(document.Root().Append(u"Fields"));
    const XmlElement linked = document.Root().Append(u"LinkedFiles");
    for (const QString& link : links) {
        const QStringList parts = link.split(u'|');
        const XmlElement file = linked.Append(u"File");
        file.SetAttribute(u"FileName", parts[0]);
        if (parts.size() > 1)
            file.SetAttribute(u"LinkedFields", parts[1]);
    }
    return test::WriteTempFile(name, document.ToBytes());
}

QStringList FieldNames(const Ref<ITableInfoX>& table) {
    QStringList names;
    for (const Ref<IColumnInfoX>& column : table->Items())
        names << column->Name();
    return names;
}

TEST(ResolvePathTest, StepsUpOnlyForWholeParentSegments) {
    EXPECT_EQ(ResolvePath(u"/a/b/c/ZorEdit.ini"_s, u"..\\..\\clm"_s), u"/a/clm");
    EXPECT_EQ(ResolvePath(u"/a/b/ZorEdit.ini"_s, u".\\clm"_s), u"/a/b/clm");
    EXPECT_EQ(ResolvePath(u"/a/b/ZorEdit.ini"_s, u".clm"_s), u"/a/b/.clm");
    EXPECT_EQ(ResolvePath(u"/a/b/ZorEdit.ini"_s, u"/abs/x.clm"_s), u"/abs/x.clm");
    EXPECT_EQ(ResolvePath(u"/a/b/ZorEdit.ini"_s, u"C:\\x.clm"_s), u"C:\\x.clm");
    EXPECT_EQ(ResolvePath(u"/a/b/ZorEdit.ini"_s, u"\\\\server\\x.clm"_s), u"\\\\server\\x.clm");
}

TEST(ClmTemplateTest, MergesLinkedFilesOfEveryDepthAndReportsDifferences) {
    WriteClm(u"clm/deep/c.clm"_s, {{u"C"_s, 1}});
    WriteClm(u"clm/deep/b.clm"_s, {{u"B"_s, 1}, {u"A"_s, 99}}, {u"c.clm"_s});
    // d.clm lies beside a.clm only: the link read after deep/b.clm is still looked for there
    WriteClm(u"clm/d.clm"_s, {{u"D"_s, 1}});
    const QString main =
        WriteClm(u"clm/a.clm"_s, {{u"A"_s, 10}}, {u"deep/b.clm"_s, u"d.clm"_s}, u"Зеп"_s);
    TClmTemplate clm;
    clm.LoadFromFile(main, false);
    EXPECT_EQ(FieldNames(clm.Fields()), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    EXPECT_EQ(clm.Fields()->Find(u"A"_s)->ValueSize(), 10);
    EXPECT_TRUE(clm.Report().mismatch);
    EXPECT_TRUE(clm.Report().differences.contains(u"Размер значения;"_s));
    EXPECT_EQ(clm.Project(), u"Зеп");
    // the file linked from deep/b.clm is found beside it, and counted for the cache
    EXPECT_EQ(clm.ReadFiles().size(), 4);
    EXPECT_TRUE(clm.Missing().isEmpty());
}

TEST(ClmTemplateTest, CyclesOfRestrictedLinksEnd) {
    WriteClm(u"x.clm"_s, {{u"X"_s, 1}}, {u"y.clm|Y"_s});
    WriteClm(u"y.clm"_s, {{u"Y"_s, 1}}, {u"x.clm|X"_s});
    const QString main = WriteClm(u"m.clm"_s, {{u"M"_s, 1}}, {u"x.clm|X"_s, u"missing.clm"_s});
    TClmTemplate clm;
    QStringList warnings;
    clm.OnWarning = [&](const QString& text) { warnings << text; };
    clm.LoadFromFile(main, true);
    EXPECT_EQ(FieldNames(clm.Fields()), (QStringList{u"M"_s, u"X"_s, u"Y"_s}));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0], u"Не найдены файлы:\r\nmissing.clm\r\n\r\nВозможно неверно задан путь к "
                           u"шаблонам.\r\nПуть к шаблонам задается кнопкой  \"Перечитать "
                           u"настройки шаблона\\Задать путь к clm-шаблонам\""_s);
    // the template's own file, which holds no link, ends without a line break
    clm.LoadFromFile(test::TempPath(u"нет.clm"_s), true);
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[1].startsWith(u"Не найдены файлы:\r\n"_s + test::TempPath(u"нет.clm"_s) +
                                       u"\r\nВозможно"_s))
        << warnings[1].toStdString();
}

TEST(ClmTemplateTest, ADamagedFileIsReportedAsDamagedNotAsMissing) {
    const QString broken = test::WriteTempFile(u"broken.clm"_s, "<Template><Fields><Fi");
    test::WriteTempFile(u"cut.clm"_s, "<Template><Fields/>");
    const QString main = WriteClm(u"main.clm"_s, {{u"M"_s, 1}}, {u"cut.clm"_s, u"gone.clm"_s});
    QStringList warnings;
    TClmTemplate clm;
    clm.OnWarning = [&](const QString& text) { warnings << text; };

    clm.LoadFromFile(broken, true);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(u"Не удалось прочитать файлы:\r\n"_s + broken + u": "_s))
        << warnings[0].toStdString();
    EXPECT_FALSE(warnings[0].contains(u"Не найдены"_s));
    EXPECT_EQ(clm.Missing(), QStringList{broken});

    // A link that is gone and one that is damaged are told apart; the rest is read.
    clm.LoadFromFile(main, true);
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[1].startsWith(u"Не найдены файлы:\r\ngone.clm\r\n"_s))
        << warnings[1].toStdString();
    EXPECT_TRUE(warnings[1].contains(u"Не удалось прочитать файлы:\r\ncut.clm: "_s));
    EXPECT_EQ(FieldNames(clm.Fields()), QStringList{u"M"_s});
}

TEST(ClmTemplateTest, SourcesGiveTheSetTheFirstProjectAndStyle) {
    const QString a = WriteClm(u"p/a.clm"_s, {{u"A"_s, 1}});
    const QString b = WriteClm(u"p/b.clm"_s, {{u"A"_s, 2}, {u"B"_s, 1}}, {}, u"Кестор"_s);
    const auto get = [](const QString& path) {
        const Ref<IZorTemplates> templates = CreateObject<IZorTemplates>(CLSID_Templates);
        const Ref<IZorTemplate> page = templates->Add();
        TClmTemplate clm;
        clm.LoadFromFile(path);
        page->TableInfo()->Assign(clm.Fields());
        return page;
    };
    const TClmLoadResult result =
        LoadClmSources(u"a.clm\r\nb.clm"_s, {}, false, test::TempPath(u"p/"_s), get, true);
    EXPECT_EQ(result.text, a + u"\r\n"_s + b);
    EXPECT_EQ(FieldNames(result.merged->TableInfo()), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(result.merged->TableInfo()->Properties()->Value(u"Project"_s).ToString(), u"Кестор");
    EXPECT_TRUE(result.mismatch);
    EXPECT_TRUE(result.differences.contains(u"a.clm"_s) || result.differences.contains(u"b.clm"_s));
    EXPECT_TRUE(LoadClmSources(u"@@Default.clm"_s, {}, false, {}, get, true).empty);
    EXPECT_EQ(LoadClmSources(u"@@Source.clm:ABC"_s, {}, false, {}, {}, true).text, u"Слой \"ABC\"");
}

} // namespace
} // namespace tessara::columnedit
