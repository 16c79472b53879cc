#include "editors/liveedit/model/DynamicTemplate.h"

#include "editors/liveedit/model/BaseEditor.h"

#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "sheet/model/XLSTemplate.h"
#include "support/Sandbox.h"

namespace tessara::liveedit {
namespace {

using namespace tessara::test;
using templates::TCustomTemplate;
using templates::TCustomTemplateList;
using testing::Not;

Ref<IVariables> Values(std::initializer_list<std::pair<QString, Variant>> items) {
    const Ref<IVariables> values = templates::CreateVariables();
    for (const auto& [name, value] : items)
        values->SetValue(name, value);
    return values;
}

Ref<IVariables> Nested(const Ref<IVariables>& values, const QString& name) {
    return As<IVariables>(values->Value(name).ToObject());
}

/// A base template with four columns, two parameters (one with a value for each of two
/// algorithms) and an event handler.
QString WriteBase(const QString& path, const QString& firstCaption = u"Код"_s) {
    TCustomTemplateList list(BasePageClass(path));
    list.Templates()->SetReading(-1);
    TCustomTemplate* page = list.Add();
    const QStringList names{u"Код"_s, u"Имя"_s, u"Сумма"_s, u"Остаток"_s};
    for (const QString& name : names) {
        const Ref column = page->Table()->Add();
        column->SetName(name);
        column->SetCaption(name);
    }
    page->Table()->Item(0)->SetCaption(firstCaption);
    page->Filter = u"Сумма > 0"_s;
    page->Page()->Parameters()->SetValue(u"Период"_s, u"2024"_s);
    page->Page()->Parameters()->SetValue(u"Ставка"_s,
                                         Variant(Values({{u"Первый"_s, 1}, {u"Второй"_s, 2}})));
    page->Page()->Events()->SetValue(u"ПриОткрытии"_s, u"начало\r\n  конец."_s);
    list.SaveToFile(path);
    return path;
}

QStringList ColumnNames(TCustomTemplate& page) {
    QStringList names;
    for (const Ref<IColumnInfoX>& column : page.Table()->Items())
        names << column->Name();
    return names;
}

QString FileText(const QString& path) {
    return QString::fromLatin1(ReadFile(path));
}

TEST(DynamicTemplate, UnchangedSettingsHoldOnlyOptionsInfoAndColumns) {
    const QString base = WriteBase(TempPath(u"budget.sts"_s));
    TDynamicTemplate settings;
    settings.LoadBase(base, true);
    EXPECT_EQ(settings.DynamicPage()->FileName, u"budget.sts");
    EXPECT_EQ(ColumnNames(*settings.DynamicPage()), ColumnNames(*settings.BasePage()));
    EXPECT_EQ(settings.DynamicPage()->Table()->Item(2)->Reference(), u"Сумма");
    EXPECT_EQ(settings.DynamicPage()->Filter, u"Сумма > 0");
    EXPECT_FALSE(settings.HasSpreadsheetBase());

    const QString file = TempPath(u"budget.cld"_s);
    settings.SaveToFile(file);
    settings.SaveToFile(file);
    const QString text = FileText(file);
    EXPECT_EQ(text.count(u"<?xml"_s), 1);
    EXPECT_TRUE(text.startsWith(u"<?xml version=\"1.0\" encoding=\"windows-1251\"?>"_s))
        << text.toStdString();
    EXPECT_THAT(text, HasText(u"<TableInfo FileName=\"budget.sts\">\r\n\t<Options"));
    EXPECT_THAT(text, HasText(u"\r\n\t<Info"));
    EXPECT_THAT(text, HasText(u"\r\n\t<TableInfo"));
    for (const char16_t* absent : {u"<Vars", u"<ProjVars", u"<PageSetup"})
        EXPECT_THAT(text, Not(HasText(absent)));
}

TEST(DynamicTemplate, ChangesSurviveAndTheRestFollowsTheBase) {
    const QString base = WriteBase(TempPath(u"budget.sts"_s));
    const QString file = TempPath(u"budget.cld"_s);
    {
        TDynamicTemplate settings;
        settings.LoadBase(base, true);
        TCustomTemplate* page = settings.DynamicPage();
        page->Table()->Item(1)->SetHidden(true);
        page->Table()->Exchange(2, 3);
        page->SetFilter(u"Остаток <> 0"_s);
        page->SetTotalsOutputChoice(templates::TotalsOutput::Delete);
        page->MinWidth = 120;
        Nested(page->Page()->Parameters(), u"Ставка"_s)->SetValue(u"Первый"_s, 5);
        page->Page()->Parameters()->SetValue(u"Период"_s, u"2025"_s);
        page->Page()->Parameters()->SetValue(u"Период"_s, u"2024"_s); // back to the base's
        settings.SaveToFile(file);
    }
    const QString text = FileText(file);
    EXPECT_THAT(text, HasText(u"<Vars"));
    EXPECT_THAT(text, Not(HasText(u"<ProjVars")));
    EXPECT_THAT(text, Not(HasText(u"2024")));
    EXPECT_THAT(text, Not(HasText(u"Второй")));

    // The base changes a column that the settings leave alone.
    WriteBase(base, u"Код счета"_s);
    TDynamicTemplate settings;
    settings.LoadFromFile(file);
    TCustomTemplate* page = settings.DynamicPage();
    EXPECT_EQ(ColumnNames(*page), (QStringList{u"Код"_s, u"Имя"_s, u"Остаток"_s, u"Сумма"_s}));
    EXPECT_EQ(page->Table()->Item(0)->Caption(), u"Код счета");
    EXPECT_TRUE(page->Table()->Item(1)->Hidden());
    EXPECT_EQ(page->Filter, u"Остаток <> 0");
    EXPECT_EQ(templates::TotalsOutputNames()[page->TotalsOutputChoice()], u"Удалять");
    EXPECT_TRUE(page->HideResults);
    EXPECT_EQ(page->MinWidth, 120);
    EXPECT_EQ(page->FileName, u"budget.sts");
    const Ref rate = Nested(page->Page()->Parameters(), u"Ставка"_s);
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->Value(u"Первый"_s), Variant(5));
    EXPECT_EQ(rate->Value(u"Второй"_s), Variant(2));
    EXPECT_EQ(page->Page()->Parameters()->Value(u"Период"_s), Variant(u"2024"_s));
    EXPECT_EQ(page->Page()->Events()->Value(u"ПриОткрытии"_s), Variant(u"начало\r\n  конец."_s));
}

TEST(DynamicTemplate, TheBaseIsLookedForBesideTheSettingsByItsNameAlone) {
    ForceDirectories(TempPath(u"other"_s));
    ForceDirectories(TempPath(u"here"_s));
    WriteBase(TempPath(u"other/budget.sts"_s), u"Чужая"_s);
    WriteBase(TempPath(u"here/budget.sts"_s), u"Своя"_s);
    const QString file = WriteTempFile(u"here/sub/../budget.cld"_s,
                                       "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                                       "<TableInfo FileName=\"../other/budget.sts\"/>");
    TDynamicTemplate settings;
    settings.LoadFromFile(file);
    EXPECT_EQ(settings.BasePage()->Table()->Item(0)->Caption(), u"Своя");
    EXPECT_EQ(settings.DynamicPage()->FileName, u"budget.sts");
    settings.SaveToFile(file);
    EXPECT_THAT(FileText(file), HasText(u"FileName=\"budget.sts\""));
}

TEST(DynamicTemplate, BadFilesNameThePlaceAndAFailedBaseKeepsTheOldOne) {
    const QString base = WriteBase(TempPath(u"budget.sts"_s));
    const QString broken =
        WriteTempFile(u"broken.cld"_s, "<TableInfo FileName=\"budget.sts\">\r\n<Options>");
    TDynamicTemplate settings;
    EXPECT_THAT(ErrorOf([&] { settings.LoadFromFile(broken); }), HasText(u"Строка: "));

    const QString orphan = WriteTempFile(
        u"orphan.cld"_s, "<TableInfo FileName=\"missing.sts\"><Options/></TableInfo>");
    TDynamicTemplate lost;
    EXPECT_THAT(ErrorOf([&] { lost.LoadFromFile(orphan); }),
                HasText(u"Произошла ошибка при загрузке базового шаблона \""));

    settings.LoadBase(base, true);
    settings.DynamicPage()->SetFilter(u"Имя = 'А'"_s);
    const QString message = ErrorOf([&] { settings.ChangeBase(TempPath(u"missing.xlc"_s)); });
    EXPECT_THAT(message, HasText(u"missing.xlc"));
    EXPECT_EQ(settings.BasePage()->Table()->Count(), 4);
    EXPECT_EQ(settings.DynamicPage()->Filter, u"Имя = 'А'");
}

TEST(DynamicTemplate, ABaseNameLongerThanAnyFileSystemTakesIsRefusedInAShortMessage) {
    const QString crafted =
        WriteTempFile(u"crafted.cld"_s, "<TableInfo FileName=\"" + QByteArray(10'000'000, 'a') +
                                            ".sts\"><Options/></TableInfo>");
    QElapsedTimer timer;
    timer.start();
    TDynamicTemplate settings;
    const QString message = ErrorOf([&] { settings.LoadFromFile(crafted); });
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_LT(message.size(), 600) << message.left(600).toStdString();
    EXPECT_THAT(message, HasText(u"crafted.cld"));
    EXPECT_THAT(message, HasText(u"длиннее 255 байт"));
    EXPECT_THAT(message, HasText(u"aaa…aaa"));
    EXPECT_THAT(message, HasText(u"a.sts\""));
    EXPECT_TRUE(settings.DynamicPage()->FileName.isEmpty());
}

TEST(DynamicTemplate, AnotherBaseKeepsTheSettingsOverIt) {
    const QString first = WriteBase(TempPath(u"budget.sts"_s));
    TDynamicTemplate settings;
    settings.LoadBase(first, true);
    TCustomTemplate* page = settings.DynamicPage();
    page->Table()->Exchange(0, 3);
    page->SetFilter(u"Остаток <> 0"_s);
    page->Page()->Parameters()->SetValue(u"Период"_s, u"2030"_s);

    // The other base differs in a parameter and has one more.
    const QString second = TempPath(u"report.xlc"_s);
    {
        TCustomTemplateList list(BasePageClass(second));
        TCustomTemplate* other = list.Add();
        for (const QString& name : {u"Код"_s, u"Имя"_s, u"Сумма"_s, u"Остаток"_s})
            other->Table()->Add()->SetName(name);
        other->Page()->Parameters()->SetValue(u"Период"_s, u"1999"_s);
        other->Page()->Parameters()->SetValue(u"Валюта"_s, u"руб."_s);
        list.SaveToFile(second);
    }
    settings.ChangeBase(second);
    page = settings.DynamicPage();
    EXPECT_TRUE(settings.HasSpreadsheetBase());
    EXPECT_EQ(page->FileName, u"report.xlc");
    EXPECT_EQ(ColumnNames(*page).first(), u"Остаток");
    EXPECT_EQ(page->Filter, u"Остаток <> 0");
    EXPECT_EQ(page->Page()->Parameters()->Value(u"Период"_s), Variant(u"2030"_s));
    EXPECT_EQ(page->Page()->Parameters()->Value(u"Валюта"_s), Variant(u"руб."_s));

    // Back to a static base: the page class follows the kind of each base.
    settings.ChangeBase(first);
    EXPECT_FALSE(settings.HasSpreadsheetBase());
    EXPECT_EQ(settings.PageSetup()->Count(), 0);
}

TEST(DynamicTemplate, AnotherBaseGivesItsColumnsWithTheSettingsOfThoseItShares) {
    TDynamicTemplate settings;
    settings.LoadBase(WriteBase(TempPath(u"budget.sts"_s)), true);
    TCustomTemplate* page = settings.DynamicPage();
    page->Table()->Exchange(0, 2);
    page->Table()->Find(u"Код"_s)->SetCaption(u"Шифр"_s);
    ASSERT_EQ(ColumnNames(*page), (QStringList{u"Сумма"_s, u"Имя"_s, u"Код"_s, u"Остаток"_s}));

    const QString other = TempPath(u"other.sts"_s);
    {
        TCustomTemplateList list(BasePageClass(other));
        TCustomTemplate* base = list.Add();
        for (const QString& name : {u"Дата"_s, u"Код"_s, u"Ставка"_s, u"Сумма"_s}) {
            const Ref column = base->Table()->Add();
            column->SetName(name);
            column->SetCaption(name);
        }
        list.SaveToFile(other);
    }
    settings.ChangeBase(other);
    page = settings.DynamicPage();
    EXPECT_EQ(ColumnNames(*page), (QStringList{u"Сумма"_s, u"Код"_s, u"Дата"_s, u"Ставка"_s}));
    EXPECT_EQ(page->Table()->Find(u"Код"_s)->Caption(), u"Шифр");
    EXPECT_EQ(page->Table()->Find(u"Ставка"_s)->Caption(), u"Ставка");
    EXPECT_EQ(page->Table()->Find(u"Ставка"_s)->Reference(), u"Ставка");
}

TEST(DynamicTemplate, PageSetupStartsAtTheBaseAndStoresOnlyChanges) {
    const QString base = TempPath(u"report.xlc"_s);
    {
        TCustomTemplateList list(BasePageClass(base));
        auto* sheetPage = dynamic_cast<sheet::TXLSTemplate*>(list.Add());
        ASSERT_TRUE(sheetPage);
        sheetPage->Table()->Add()->SetName(u"Код"_s);
        Ref setup = sheetPage->Book()->PageSetup();
        setup->SetTopMargin(2.5);
        sheetPage->Book()->SetPageSetup(setup);
        list.SaveToFile(base);
    }
    TDynamicTemplate settings;
    settings.LoadBase(base, true);
    ASSERT_TRUE(settings.HasSpreadsheetBase());
    EXPECT_TRUE(settings.PageSetup()->Exists(u"F1PgSetupTopMargin"_s));
    const QString file = TempPath(u"report.cld"_s);
    settings.SaveToFile(file);
    EXPECT_THAT(FileText(file), Not(HasText(u"<PageSetup")));

    settings.PageSetup()->SetValue(u"F1PgSetupLandscape"_s, true);
    settings.SaveToFile(file);
    TXmlDocument document = TXmlDocument::Load(file);
    const Ref written = templates::CreateVariables();
    written->LoadFromXML(document.Root().Child(u"PageSetup"));
    EXPECT_EQ(written->Count(), 1);
    EXPECT_EQ(written->Value(u"F1PgSetupLandscape"_s), Variant(true));

    TDynamicTemplate reopened;
    reopened.LoadFromFile(file);
    EXPECT_EQ(reopened.PageSetup()->Value(u"F1PgSetupLandscape"_s), Variant(true));
    EXPECT_EQ(reopened.PageSetup()->Value(u"F1PgSetupTopMargin"_s),
              settings.PageSetup()->Value(u"F1PgSetupTopMargin"_s));
}

TEST(DynamicTemplate, TheShippedSettingsOpenOverTheirBase) {
    TDynamicTemplate settings;
    settings.LoadFromFile(SourcePath(u"samples/budget.cld"_s));
    TCustomTemplate* page = settings.DynamicPage();
    EXPECT_EQ(page->FileName, u"budget.sts");
    EXPECT_EQ(ColumnNames(*page),
              (QStringList{u"Статья"_s, u"Факт"_s, u"План"_s, u"Округление"_s}));
    EXPECT_TRUE(page->Table()->Item(3)->Hidden());
    EXPECT_EQ(page->Filter, u"Факт > 0");
    EXPECT_EQ(page->TotalsOutputChoice(), templates::TotalsOutput::Delete);

    TDynamicTemplate sheetSettings;
    sheetSettings.LoadFromFile(SourcePath(u"samples/report.cld"_s));
    EXPECT_TRUE(sheetSettings.HasSpreadsheetBase());
    EXPECT_EQ(sheetSettings.PageSetup()->Value(u"F1PgSetupLandscape"_s), Variant(true));
}

TEST(DynamicTemplate, DifferenceComparesNestedCollectionsAndTypes) {
    const Ref base = Values({{u"Равно"_s, 1},
                             {u"Тип"_s, 1},
                             {u"Текст"_s, u"а"_s},
                             {u"Вложенное"_s, Variant(Values({{u"x"_s, 1}, {u"y"_s, 2}}))},
                             {u"Тожесамое"_s, Variant(Values({{u"x"_s, 1}}))},
                             {u"Нет"_s, 3}});
    const Ref current = Values({{u"равно"_s, 1},
                                {u"Тип"_s, u"1"_s},
                                {u"Текст"_s, u"б"_s},
                                {u"Вложенное"_s, Variant(Values({{u"x"_s, 1}, {u"y"_s, 7}}))},
                                {u"Тожесамое"_s, Variant(Values({{u"x"_s, 1}}))},
                                {u"Новое"_s, 4}});
    const Ref difference = TDynamicTemplate::Difference(current, base);
    EXPECT_EQ(difference->Count(), 4);
    EXPECT_FALSE(difference->Exists(u"Равно"_s));
    EXPECT_FALSE(difference->Exists(u"Тожесамое"_s));
    EXPECT_FALSE(difference->Exists(u"Нет"_s));
    EXPECT_EQ(difference->Value(u"Тип"_s), Variant(u"1"_s));
    const Ref nested = Nested(difference, u"Вложенное"_s);
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->Count(), 1);
    EXPECT_EQ(nested->Value(u"y"_s), Variant(7));

    const Ref withArray = Values({{u"М"_s, Variant::Array({1, 2})}});
    const Ref otherArray = Values({{u"М"_s, Variant::Array({1, 3})}});
    EXPECT_THROW(TDynamicTemplate::Difference(withArray, otherArray), EConvertError);
}

TEST(DynamicTemplate, TheBaseOpensInTheSuitesOwnEditor) {
    const std::pair<const char16_t*, const char16_t*> editors[] = {
        {u"a.XLC", u"Editor"},    {u"a.xlp", u"Editor"},   {u"a.sts", u"FixedEdit"},
        {u"a.Xlm", u"GuardEdit"}, {u"a.clx", u"TileEdit"}, {u"a.cld", u""},
        {u"a.clm", u""},          {u"xlc", u""},
    };
    for (const auto& [name, program] : editors)
        EXPECT_EQ(BaseEditorProgram(QString::fromUtf16(name)), QString::fromUtf16(program))
            << QString::fromUtf16(name).toStdString();

    const QString missing = TempPath(u"нет.sts"_s);
    const QString expected = u"Ошибка при открытии файла \""_s + missing + u"\".  Код ошибки: "_s;
    EXPECT_THAT(ErrorOf([&] { OpenBaseInEditor(missing); }), HasText(expected));
    const QString unknown = WriteTempFile(u"base.txt"_s, "x");
    EXPECT_THAT(ErrorOf([&] { OpenBaseInEditor(unknown); }),
                HasText(u"Для шаблонов этого вида нет редактора."));
}

} // namespace
} // namespace tessara::liveedit
