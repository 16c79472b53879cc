#include "SampleTemplate.h"

#include "platform/core/Encoding.h"

namespace tessara::report {
namespace {

TEST(TemplateFile, LoadingAndSavingGivesTheSameBytes) {
    const QString first = SaveAs(SampleTemplate(u"Форма"_s), u"first.sts"_s);
    const Ref loaded = Open(first);
    EXPECT_EQ(ReadFile(SaveAs(loaded, u"second.sts"_s)), ReadFile(first));
    EXPECT_TRUE(Guid::FromString(TXmlDocument::Load(first).Root().Child("GUID").Attribute("X")));

    const Ref page = loaded->Item(loaded->IndexOf(u"Y"_s));
    EXPECT_EQ(loaded->Ident(), u"Форма");
    EXPECT_EQ(page->TableInfo()->Item(0)->Script(), SampleScript);
    EXPECT_EQ(page->Events()->Value(u"<Открытие"_s), Variant(SampleScript));
    EXPECT_EQ(page->Queries()->Item(0)->Flags(), QueryFlag::Data);
    EXPECT_EQ(page->TempParams()->Flags(0), 7);
    EXPECT_EQ(page->Sheet()->Item(0)->RowCount(), 3);
    EXPECT_EQ(page->Sheet()->Item(0)->Value(1, 1), Variant(SampleScript));
    EXPECT_EQ(page->ContentKind(), PageContent::Cells);
    EXPECT_EQ(page->Content(), SampleTemplate()->Item(0)->Content());
    EXPECT_EQ(Require<IZorStyle>(loaded->Settings()->ValueAt(0).ToObject())->BorderColor(2), 255);
    const Ref resources = Require<IVariables>(page->Property(u"TemplateResources"_s).ToObject());
    EXPECT_TRUE(Require<ITableInfoX>(resources->ValueAt(0).ToObject())->Find(u"Вложенная"_s));
    EXPECT_EQ(Require<IStream>(resources->ValueAt(1).ToObject())->Data().Size(), 300);
}

TEST(TemplateFile, TextAndElementHoldTheSameWhateverTheLineEnds) {
    const Ref sample = SampleTemplate();
    const Ref copy = NewTemplates();
    copy->SetText(ToLf(sample->Text()));
    EXPECT_EQ(copy->Text(), sample->Text());
    copy->Clear();
    copy->LoadFromXML(TXmlDocument::FromText(XmlOf(sample)).Root());
    EXPECT_EQ(copy->Text(), sample->Text());
}

TEST(TemplateFile, BadFilesAreRefusedWithNameAndPlaceAndChangeNothing) {
    const struct {
        QString good;
        QString bad;
        QString message;
    } cases[] = {
        {u"</ReportTemplate>"_s, {}, u"Строка: "_s},
        {u"Tessara.Template"_s, u"Other"_s, u"(строка 2, символ 1)"_s},
        {u"Tessara.Template"_s, u"Other"_s, u"это не шаблон отчета"_s},
        {u"Version=\"1\""_s, u"New=\"1\" Version=\"2\""_s, u"более новой версией"_s},
        {u"Flags=\"7\""_s, u"Flags=\"семь\""_s, u"\"семь\" не является целым числом"_s},
        {u"FieldName="_s, u"Field="_s, u"неизвестный атрибут \"Field\""_s},
        {u"<Param "_s, u"<Parameter "_s, u"не может быть такого элемента"_s},
        {u"<Param "_s, u"<Table/><Param "_s, u"уже есть"_s},
        {u"<Row/>"_s, u"<Row><Cell/><Cell/><Cell/></Row>"_s, u"\"Cell\""_s},
        {u"Type=\"Null\""_s, u"Type=\"Nil\""_s, u"неизвестный тип значения"_s},
        {u"Data=\"40\""_s, u"Data=\"99999999999\""_s, u"(строка "_s},
        {u"8PDw"_s, u"8P!w"_s, u"двоичные данные повреждены"_s},
    };
    const Ref open = SampleTemplate();
    const QString before = open->Text();
    for (const auto& [good, bad, message] : cases) {
        const QString text = SampleTemplate()->Text().replace(good, bad);
        const QString path = WriteTempFile(u"bad.xlc"_s, ToWin1251(text));
        EXPECT_THAT(ErrorOf([&] { open->LoadFromFile(path); }),
                    AllOf(HasText(path), HasText(message)));
        EXPECT_EQ(open->Text(), before);
    }
}

TEST(TemplateFile, AHugeElementNameIsQuotedAsAShortExcerpt) {
    const QString name = u"Param"_s + QString(3'000'000, u'x');
    const QString text = SampleTemplate()->Text().replace(u"<Param "_s, u'<' + name + u' ');
    const QString path = WriteTempFile(u"huge.xlc"_s, ToWin1251(text));
    QElapsedTimer timer;
    timer.start();
    const QString message = ErrorOf([&] { SampleTemplate()->LoadFromFile(path); });
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_THAT(message, AllOf(HasText(path), HasText(u"не может быть такого элемента")));
    EXPECT_LT(message.size(), path.size() + 400) << message.left(400).toStdString();
}

TEST(TemplatePage, CopyIsWholeAndKeepsTheTargetsParts) {
    const Ref source = SampleTemplate();
    source->Delete(1);
    const Ref target = NewTemplates();
    target->SetText(source->Text());
    const Ref page = target->Item(0);
    const Ref table = page->TableInfo();
    table->Clear();
    page->Settings()->SetValue(u"Лишнее"_s, 1);
    page->Queries()->Add();
    page->TempParams()->Add(u"Лишний"_s, 1);
    page->ClearContent();

    page->Assign(source->Item(0));
    const QString before = source->Text();
    EXPECT_EQ(target->Text(), before);
    EXPECT_EQ(page->TableInfo(), table);
    page->Sheet()->Item(0)->SetValue(0, 0, 1);
    page->Queries()->Item(0)->DeleteAll();
    EXPECT_EQ(source->Text(), before);
}

TEST(TemplatePage, ResetRemovesOnlyTheConditionalProperties) {
    const Ref sample = SampleTemplate();
    const QString before = sample->Text();
    for (const QString& name :
         {u"CrossCaptionsOffset"_s, u"MergeCellsInCrossCaption"_s, u"BeltMaxRowOnPage"_s,
          u"IgnoreAllDupColumnsExceptColumn"_s, u"OrderEqualForNullAndZero"_s})
        sample->Item(0)->TableInfo()->SetProperty(name, 1);
    sample->Item(0)->Reset();
    EXPECT_EQ(sample->Text(), before);
}

TEST(TemplatePage, KnowsItsPlaceUntilItLeaves) {
    Ref<IZorTemplates> sample = SampleTemplate();
    const Ref page = sample->Insert(0);
    page->SetIdent(u"3"_s);
    page->SetOrder(2);
    sample->Exchange(1, 2);
    EXPECT_EQ(page->Order(), 1);
    EXPECT_EQ(sample->IndexOf(u"y"_s), 2);
    EXPECT_EQ(sample->UnusedPageIdent(), u"4");
    EXPECT_EQ(page->Collection(), sample);
    sample = {};
    EXPECT_FALSE(page->Collection());
}

} // namespace
} // namespace tessara::report
