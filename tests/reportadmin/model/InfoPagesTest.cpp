#include "reportadmin/model/InfoPages.h"

#include "platform/api/ScriptProperties.h"
#include "platform/com/Activation.h"
#include "platform/core/Checksum.h"
#include "platform/core/Encoding.h"
#include "platform/core/Installation.h"
#include "platform/data/NumericFields.h"
#include "platform/data/StaticSet.h"
#include "platform/data/TextFields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tessara::reportadmin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using TIncludes = std::vector<std::pair<QString, QString>>;

TEST(InfoPages, ValuesAreEscapedAndWhatWindows1251LacksBecomesAReference) {
    const std::pair<QString, QString> cases[] = {
        {u"a<b&c.xlc"_s, u"a&lt;b&amp;c.xlc"_s},
        {u"\"Отчет\" > 2"_s, u"&quot;Отчет&quot; &gt; 2"_s},
        {u"Ω-файл"_s, u"&#937;-файл"_s},
        {u"x\U0001F600y"_s, u"x&#128512;y"_s},
        {u"&amp;"_s, u"&amp;amp;"_s},
    };
    for (const auto& [value, html] : cases) {
        EXPECT_EQ(HtmlValue(value), html) << value.toStdString();
        EXPECT_TRUE(IsWin1251(HtmlValue(value)));
    }
    EXPECT_EQ(NbspIfBlank(u"  "_s), u"&nbsp;");
    EXPECT_EQ(NbspIfEmpty(u""_s), u"&nbsp");
    EXPECT_EQ(NbspIfEmpty(u" "_s), u" ");
    EXPECT_EQ(VersionDate(u"01.02.2024 10:30"_s), VersionDate(u"1.2.2024 10:30:00"_s));
    EXPECT_EQ(VersionDate(u"вчера"_s), 0);
}

TEST(InfoPages, TheShownCopyMendsWhatTheViewerWouldMisreadAndTheSavedOneNamesItsCharset) {
    const QString page =
        u"<html><body><Table border=5><th a=1>x</th><TH>y</th></tr>"
        u"<tr style={color:red}><td>&nbsp</td><td>&nbsp;</td>"
        u"<td>a&amp;nbsp style={b}</td><td>&nbsp</td></tr></table></html></body>"_s;
    EXPECT_EQ(DisplayHtml(page),
              u"<html><body><Table border=5><tr><th a=1>x</th><TH>y</th></tr>"
              u"<tr style=\"color:red\"><td>&nbsp;</td><td>&nbsp;</td>"
              u"<td>a&amp;nbsp style={b}</td><td>&nbsp;</td></tr></table></html></body>");
    EXPECT_EQ(SavedHtml(u" <HTML> <body>Шаблон&#937;</body> </html> "_s),
              ToWin1251(u" <HTML><meta http-equiv=\"Content-Type\" content=\"text/html; "
                        u"charset=windows-1251\"> <body>Шаблон&#937;</body> </html> \r\n"));
}

TEST(InfoPages, AVersionRowIsRedWhenBuiltBeforeItsChangeAndGreenWithoutAVersion) {
    const TTemplateVersion built{u"01.02.2024"_s, u"3"_s, u"2"_s, u"31.01.2024 12:00"_s,
                                 u"05.02.2024"_s};
    EXPECT_EQ(VersionInfoRow(u"..\\Баланс.xlc"_s, built),
              u"<tr style=\"color:red\">\r\n  <td>..\\Баланс.xlc</td>\r\n  <td>01.02.2024</td>\r\n"
              u"  <td>3</td>\r\n  <td>2</td>\r\n  <td>31.01.2024 12:00</td>\r\n"
              u"  <td>05.02.2024</td>\r\n</tr>\r\n");
    TTemplateVersion current = built;
    current.changeDate = u"01.01.2024"_s;
    EXPECT_THAT(VersionInfoRow(u"a"_s, current).toStdString(), HasSubstr("<tr >\r\n"));
    TTemplateVersion unversioned = built;
    unversioned.version.clear();
    EXPECT_THAT(VersionInfoRow(u"a"_s, unversioned).toStdString(),
                HasSubstr("<tr style=\"color:green\">\r\n"));
    EXPECT_THAT(VersionInfoRow(u"a"_s, unversioned).toStdString(),
                HasSubstr("  <td>&nbsp;</td>\r\n  <td>2</td>"));

    const QString error = VersionErrorRow(u"..\\a<b&c.xlc"_s, u"Нет \"TableInfo\""_s);
    EXPECT_EQ(error, u"<tr style={color:red}>\r\n  <td>..\\a&lt;b&amp;c.xlc</td>\r\n"
                     u"  <td>Ошибка при открытии шаблона.<br>Нет &quot;TableInfo&quot;</td>\r\n"
                     u"  <td>&nbsp;</td>\r\n  <td>&nbsp;</td>\r\n  <td>&nbsp;</td>\r\n"
                     u"  <td>&nbsp;</td>\r\n</tr>\r\n");
}

TEST(InfoPages, IncludeDirectivesAreFollowedOnlyInTheirOwnForm) {
    const QString script = u"включить \"\\Библиотеки\\Общие.lib\";\r\n"
                           u"Включить \"\\Библиотеки\\Заглавная.lib\";\r\n"
                           u"включить 'Рядом';\r\n"
                           u"включить \"Project\"; включить 'OLDPROJECT';\r\n"
                           u"включить  \"Папка\\Скрипт\" ;\r\n"
                           u"// без точки с запятой: включить 'Пусто'"_s;
    EXPECT_EQ(
        TScriptScan::Includes(script, u"Зеп"_s),
        (TIncludes{{u"Зеп\\Ресурсы\\Библиотеки"_s, u"Общие.lib"_s}, {u"Папка"_s, u"Скрипт"_s}}));
    EXPECT_TRUE(TScriptScan::Includes(u"начало конец."_s, u"Зеп"_s).empty());
}

TEST(InfoPages, TheCommonUpdateTimeIsTheMostFrequentThousandthOfADay) {
    TUpdateHistogram histogram;
    EXPECT_EQ(histogram.Common(), 0);
    for (const double time : {100.25, 200.5, 200.5004, 100.2509, 300.0})
        histogram.CountUpdateTime(time);
    // 100.25 and 200.5 both occur twice; the first one seen wins.
    EXPECT_EQ(histogram.Common(), 100.25);
    histogram.CountUpdateTime(200.5001);
    EXPECT_EQ(histogram.Common(), 200.5);
}

class ScriptPageTest : public testing::Test {
protected:
    Ref<IRegistry> registry = CreateObject<IRegistry>(CLSID_FileRegistry);
    Ref<IRegistryKey> key = registry->Key();
    TStaticSet algorithms, generation, events;

    void SetUp() override {
        for (TStaticSet* list : {&algorithms, &generation, &events}) {
            list->AddField<TIntegerField>(u"id"_s);
            list->AddField<TStringField>(u"Name"_s, 100);
            list->Open();
        }
    }
    Ref<IRegistryEntry> Script(const QString& folder, const QString& name, const QString& text,
                               int type = RegType::Program) {
        const Ref<IRegistryEntry> entry = key->OpenNode(folder)->Entry(name);
        entry->SetData(ToWin1251(text), type);
        entry->Param(u"version"_s)->SetAsString(u"1."_s + QString::number(text.size()));
        entry->Param(u"crc32"_s)->SetAsString(QString::number(Crc32(ToWin1251(text))));
        return entry;
    }
    QString Page() {
        return ScriptInfoPage(*key, As<IScriptPropertyProvider>(registry).Get(), u"Зеп"_s,
                              {{u"%root%\\Алг"_s, &algorithms},
                               {u"%root%\\Скр"_s, &generation},
                               {u"%root%\\Соб"_s, &events}});
    }
};

TEST_F(ScriptPageTest, ScriptsAndWhatTheyIncludeAreListedOnceWithTheirChecksums) {
    Script(u"%root%\\Алг"_s, u"Остатки"_s,
           u"включить \"\\Библиотеки\\Общие.lib\";\r\nвключить \"\\Прочие\\Печать\";"_s);
    Script(u"%root%\\Алг"_s, u"Обороты"_s, u"включить \"\\Библиотеки\\Общие.lib\";"_s);
    // The library and the script include each other.
    Script(u"%root%\\Ресурсы\\Библиотеки"_s, u"Общие.lib"_s,
           u"включить \"\\Библиотеки\\Даты.lib\";"_s);
    Script(u"%root%\\Ресурсы\\Библиотеки"_s, u"Даты.lib"_s,
           u"включить \"\\Библиотеки\\Общие.lib\";"_s);
    Script(u"%root%\\Ресурсы\\Прочие"_s, u"Печать"_s, u"включить \"\\Прочие\\Печать\";"_s);
    const auto changed = Script(u"%root%\\Скр"_s, u"Расчет<1>"_s, u"начало конец."_s);
    changed->SetAsString(u"начало  конец."_s);
    Script(u"%root%\\Соб"_s, u"Текст"_s, u"начало конец."_s, RegType::String)
        ->Param(u"crc32"_s)
        ->SetAsString(u"не число"_s);
    for (const QString& name : {u"Остатки"_s, u"Обороты"_s, u"Нет такого"_s})
        algorithms.AppendRecord({0, name});
    generation.AppendRecord({0, u"Расчет<1>"_s});
    events.AppendRecord({0, u"Текст"_s});

    const QString page = Page();
    const std::string html = page.toStdString();
    EXPECT_TRUE(page.startsWith(u"<html><body><h2 align=\"center\"><b><i><font color=\"#000080\">"
                                u"Алгоритмы</font></i></b></h2>"));
    EXPECT_TRUE(page.endsWith(u"</table></html></body>"));
    QStringList titles;
    for (const QString& part : page.split(u"<font color=\"#000080\">"_s).mid(1))
        titles << part.left(part.indexOf(u'<'));
    EXPECT_THAT(titles,
                ElementsAre("Алгоритмы", "Скрипты", "События", "Библиотеки", "Прочие скрипты"));
    // Sorted by way, each once; the cycle ended.
    EXPECT_EQ(page.count(u"Зеп\\Ресурсы\\Библиотеки\\Общие.lib"), 1);
    EXPECT_EQ(page.count(u"Зеп\\Ресурсы\\Библиотеки\\Даты.lib"), 1);
    EXPECT_EQ(page.count(u"Зеп\\Ресурсы\\Прочие\\Печать"), 1);
    EXPECT_LT(page.indexOf(u"%root%\\Алг\\Обороты"), page.indexOf(u"%root%\\Алг\\Остатки"));
    EXPECT_THAT(html, Not(HasSubstr("Нет такого")));
    // A program whose text changed after its sum was taken is red from its first cell on.
    EXPECT_THAT(html, HasSubstr("<tr><td><font size=\"2\" color=\"#FF0000\">%root%\\Скр\\Расчет"
                                "&lt;1&gt;</font></td><td><font size=\"2\"color=\"#FF0000\">1.13"));
    EXPECT_THAT(html, HasSubstr("<tr><td><font size=\"2\" >%root%\\Алг\\Обороты</font></td>"));
    // A text is no program, so a sum that is no number does not colour it.
    EXPECT_THAT(html, HasSubstr("<tr><td><font size=\"2\" >%root%\\Соб\\Текст</font></td>"));
    EXPECT_THAT(html, HasSubstr(QString(u"<td><font size=\"2\">"_s + UserName()).toStdString()));
}

TEST(InfoPages, AProgramChangedAtAnotherTimeThanMostIsGreen) {
    const std::unique_ptr<TStaticSet> owner = CreateScriptInfoTable();
    TStaticSet& table = *owner;
    for (const auto& [way, time] : {std::pair{u"а"_s, u"45000.5"_s},
                                    std::pair{u"б"_s, u"45000.52"_s}, std::pair{u"в"_s, u""_s}})
        table.AppendRecord({way, u""_s, time, u""_s, u""_s, u""_s, true, true});
    QString page;
    AppendScriptTable(table, u"Т"_s, page, 45000.5);
    EXPECT_THAT(page.toStdString(), HasSubstr("\" >а</font>"));
    EXPECT_THAT(page.toStdString(), HasSubstr("\" color=\"#008000\">б</font>"));
    EXPECT_THAT(page.toStdString(), HasSubstr("\" >в</font>"));
    EXPECT_THAT(page.toStdString(), HasSubstr("<td nowrap><font size=\"2\">&nbsp</font></td>"));
    EXPECT_THAT(page.toStdString(), HasSubstr("<td nowrap><font size=\"2\">15.03.2023 12:00:00"));
}

} // namespace
} // namespace tessara::reportadmin
