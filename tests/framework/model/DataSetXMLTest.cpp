#include "framework/model/DataSetXML.h"

#include "support/People.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

QString ToXml(const TDataSet& set, int options, const QString& map = {}, int count = -1) {
    TXmlDocument document("T");
    DataSetToXML(&set, document.Root(), options, map, count);
    return XMLDocumentToText(document);
}

void FromXml(const QString& text, TDataSet& set, int options, const QString& map = {}) {
    XMLToDataSet(LoadXMLText(text).Root(), &set, options, map);
}

TEST(DataSetXMLTest, ATableSurvivesInEveryForm) {
    TStaticSet source;
    FillAllTypes(source);
    source[u"Sum"_s].SetEditMask(u"000"_s);
    for (const int options : {0, 1, 10, 0x18, 0x21}) {
        TStaticSet copy;
        FromXml(ToXml(source, options), copy, xrRebuildFields);
        EXPECT_EQ(AllRecords(copy), AllRecords(source)) << options;
        EXPECT_EQ(ToXml(copy, options), ToXml(source, options));
    }
}

TEST(DataSetXMLTest, WritesTheStoredForm) {
    TStaticSet set;
    set.AddField<TStringField>(u"Name"_s, 5);
    set.AddField<TFloatField>(u"Sum"_s);
    set.AddField<TDateTimeField>(u"At"_s);
    set.AddField<TBoolField>(u"On"_s);
    set.Open();
    set.AppendRecord({Variant::Null(), 1.5, u"31.12.2005", true});
    EXPECT_EQ(ToLf(ToXml(set, 10)), uR"(<?xml version="1.0" encoding="windows-1251"?>
<T>
	<FDL>
		<FD CN="TStringField" N="Name" S="5" FDT="1"/>
		<FD CN="TFloatField" N="Sum" FDT="6"/>
		<FD CN="TDateTimeField" N="At" FDT="11"/>
		<FD CN="TBoolField" N="On" FDT="5"/>
	</FDL>
	<RL>
		<R>
			<V N="Sum">1,5</V>
			<V N="At">31.12.2005 00:00:00</V>
			<V N="On">1</V>
		</R>
	</RL>
</T>)");
}

TEST(DataSetXMLTest, MapAndCountChooseFieldsAndRecords) {
    TStaticSet set;
    FillPeople(set);
    set.Next();
    const QString text = ToXml(set, 0, u"ID=Key"_s, 2);
    EXPECT_EQ(set.RecNo(), 2);

    TStaticSet copy;
    copy.setObjectName("ss");
    FromXml(text, copy, xrRebuildFields | xrNameFields, u"ID=Key"_s);
    EXPECT_EQ(AllFieldNames(copy), u"ID");
    EXPECT_EQ(copy[u"ID"_s].objectName(), u"ssID");
    FromXml(text, copy, 0, u"ID=Key"_s);
    EXPECT_EQ(Ids(copy), u"2 3 2 3");
}

TEST(DataSetXMLTest, ReadsWhatOthersWrite) {
    TStaticSet set;
    const QString fields =
        uR"(<FDL><FD CN="TOwn" N="ID" FDT="3"/><FD FDT="16"><N>M</N></FD></FDL>)"_s;
    FromXml(u"<T>%1</T>"_s.arg(fields), set, xrRebuildFields);
    EXPECT_FALSE(set.Active());
    FromXml(u"<T><RL><R id='5'><V N='M'>a\nb</V><V N='Нет'>1</V></R></RL></T>"_s, set, 0);
    EXPECT_EQ(CopyRecord(set), Variant::Array({5, u"a\r\nb"}));
}

TEST(DataSetXMLTest, FaultsAreExplained) {
    const std::pair<QString, QString> cases[] = {
        {u"<FDL/><FDL/>"_s, u"ДатаСета.Найдено более одного описания полей."_s},
        {u"<FDL><FD><N/><N/></FD></FDL>"_s, u"Более одного описания поля в тегах"_s},
        {u"<FDL><FD N='A' CN='X'/></FDL>"_s, u"поля \"A\". Класс поля \"X\" не зарегистрирован"_s},
        {u"<FDL><FD N='A' CN='TStaticSet'/></FDL>"_s, u"не является классом поля"_s},
        {u"<FDL><FD N='A' FDT='3'/></FDL><RL/><RL/>"_s, u"более одного описания записей"_s},
        {u"<FDL><FD N='A' FDT='3'/></FDL><RL><R><V N='A'/><V N=' '/></R></RL>"_s,
         u"по XML описанию: Пустое имя поля (1)"_s},
        {u"<FDL><FD N='A' FDT='15'/></FDL><RL><R A='0Z'/></RL>"_s, u"шестнадцатеричной"_s},
    };
    for (const auto& [content, message] : cases) {
        TStaticSet set;
        const QString text = u"<T>%1</T>"_s.arg(content);
        EXPECT_THAT(ErrorOf([&] { FromXml(text, set, xrRebuildFields); }), HasText(message));
        EXPECT_TRUE(set.IsEmpty());
    }
}

TEST(DataSetXMLTest, ANullElementIsRefusedBeforeTheFieldsAreDestroyed) {
    TStaticSet set;
    FillPeople(set);
    EXPECT_THAT(ErrorOf([&] { XMLToDataSet({}, &set, xrRebuildFields); }),
                HasText(u"Element = nil"));
    EXPECT_EQ(Ids(set), u"1 2 3 4");
}

TEST(XMLUtilsTest, IndentsOnceAndReportsParseErrors) {
    TXmlDocument document = LoadXMLText(u"<a><b>текст</b>рядом<c><d/></c></a>"_s);
    const QString text = XMLDocumentToText(document);
    EXPECT_THAT(text, HasText(u"<a>\r\n\t<b>текст</b>рядом<c>\r\n\t\t<d/>\r\n\t</c>\r\n</a>"));
    EXPECT_EQ(XMLDocumentToText(document), text);
    TXmlDocument empty;
    EXPECT_EQ(XMLDocumentToText(empty), u"");
    EXPECT_THAT(
        ErrorOf([] { LoadXMLText(u"<a>\n<b></a>"_s); }),
        testing::AllOf(HasText(u"Ошибка создания XML документа.\r\n"), HasText(u"Строка: 2")));
}

} // namespace
} // namespace tessara::test
