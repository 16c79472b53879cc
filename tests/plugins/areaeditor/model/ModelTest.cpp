#include "platform/api/Registry.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "plugins/areaeditor/model/ComplectFile.h"
#include "plugins/areaeditor/model/Criteria.h"
#include "plugins/areaeditor/model/FormatCall.h"
#include "plugins/areaeditor/model/MemoryNode.h"
#include "plugins/areaeditor/model/Names.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

using namespace areaeditor;
using testing::ElementsAre;

TEST(RegionNamesTest, LatinLettersAloneIgnoreCase) {
    EXPECT_TRUE(SameLatinText(u"Вариант00", u"Вариант00"));
    EXPECT_TRUE(SameLatinText(u"abcЖ", u"ABCЖ"));
    EXPECT_FALSE(SameLatinText(u"Вариант00", u"вариант00"));
    EXPECT_LT(CompareLatinText(u"", u"$"), 0);
    EXPECT_LT(CompareLatinText(u"@", u"@ТРИМ"), 0);
    EXPECT_LT(CompareLatinText(u"@ТРИМ", u"БСУМ"), 0);
}

TEST(RegionNamesTest, NewVariantsAndNamesTakeTheFirstFreeOne) {
    EXPECT_EQ(FreeVariantName({}), u"Вариант00");
    EXPECT_EQ(FreeVariantName({u"Вариант00"_s, u"Вариант01"_s, u"вариант03"_s}), u"Вариант02");
    QStringList nine{u"Вариант00"_s};
    for (int i = 1; i <= 9; ++i)
        nine << u"Вариант0"_s + QString::number(i);
    EXPECT_EQ(FreeVariantName(nine), u"Вариант10");
    EXPECT_EQ(VariantNumber(u"Вариант12"_s), 12);
    EXPECT_THROW(VariantNumber(u"Шапка"_s), Exception);
    EXPECT_THROW(VariantNumber(u"ВариантX"_s), Exception);
    EXPECT_EQ(FreeName(u"НоваяГруппа"_s, {u"новаягруппа"_s}, 0), u"НоваяГруппа0");
    EXPECT_EQ(FreeName(u"НовыйКомплект"_s, {}, 1, false), u"НовыйКомплект1");
}

TEST(FunctionTableTest, BuiltInEntriesInOrderAndFoundByLatinCaseOnly) {
    const TFunctionsDescriptions table;
    const QStringList names = table.NameList(true, false);
    ASSERT_GE(names.size(), 5);
    EXPECT_EQ(names.mid(0, 4), (QStringList{{}, u"$"_s, u"@"_s, u"@ТРИМ"_s}));
    EXPECT_TRUE(table.Names(true, false).startsWith(u"\r\n$\r\n@\r\n@ТРИМ\r\n"_s));
    EXPECT_TRUE(table.Names(false, true).isEmpty());
    EXPECT_EQ(names.size(), 23);
    ASSERT_TRUE(table.Find(u"СКЛЕЙ"));
    EXPECT_FALSE(table.Find(u"склей"));
    EXPECT_FALSE(table.Find(u"улх"));
    EXPECT_FALSE(table.Find(u"ФСУМ"));
    const TFunctionDescription& split = *table.Find(u"РАЗБИТЬ3");
    EXPECT_TRUE(split.Variable);
    EXPECT_EQ(split.Params.size(), 5u);
    EXPECT_EQ(table.Find(u"@ТРИМ")->Params.size(), 4u);
}

struct TCallCase {
    QString text;
    QString caretBefore; ///< the caret stands before the first occurrence of this
    QString name;
    QStringList args;
    bool closed;
};

TEST(FormatCallTest, TheCallBeforeTheCaretIsReadWithItsNestedArgumentsWhole) {
    const TCallCase cases[] = {
        {u"{СКЛЕЙ|Имя|{ТРИМ|{@|А|Б}}|Фамилия}"_s,
         u"мя"_s,
         u"СКЛЕЙ"_s,
         {u"Имя"_s, u"{ТРИМ|{@|А|Б}}"_s, u"Фамилия"_s},
         true},
        {u"Х {ТРИМ| a }\r\nдалее"_s, u"лее"_s, u"ТРИМ"_s, {u" a "_s}, true},
        {u"{СКЛЕЙ|a\r\nb|c}"_s, u"b|"_s, u"СКЛЕЙ"_s, {u"a\r\nb"_s, u"c"_s}, true},
        {u"{ СКЛЕЙ |a|{b}"_s, u"a|"_s, u"СКЛЕЙ"_s, {u"a"_s, u"{b}"_s}, false},
    };
    for (const TCallCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto call = ReadCallAt(c.text, c.text.indexOf(c.caretBefore));
        ASSERT_TRUE(call);
        EXPECT_EQ(call->Kind, TCallKind::Function);
        EXPECT_EQ(call->Name, c.name);
        EXPECT_EQ(call->Args, c.args);
        EXPECT_EQ(call->Closed(), c.closed);
        if (call->Closed())
            EXPECT_EQ(c.text.mid(call->Start, call->End - call->Start).back(), u'}');
    }
    EXPECT_FALSE(ReadCallAt(u"без скобок", 4));
    EXPECT_FALSE(ReadCallAt(u"{открыта", 4));
    const auto macro = ReadCallAt(u"a {ИНН} b", 9);
    ASSERT_TRUE(macro);
    EXPECT_EQ(macro->Kind, TCallKind::Macro);
    EXPECT_EQ(macro->Name, u"ИНН");
}

TEST(FormatCallTest, OnlyMacrosAndClosedCallsOfKnownFunctionsAreOffered) {
    const TFunctionsDescriptions table;
    const QStringList macros{u"ИНН"_s};
    EXPECT_TRUE(EditableCallAt(u"{ИНН}", 2, macros, table));
    EXPECT_FALSE(EditableCallAt(u"{Нет}", 2, macros, table));
    EXPECT_FALSE(EditableCallAt(u"{ФСУМ|1|2}", 2, macros, table));
    EXPECT_FALSE(EditableCallAt(u"{СКЛЕЙ|1|2", 2, macros, table));
    const auto call = EditableCallAt(u"{ Улх |f|1}", 2, macros, table);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->Name, u"Улх");
    EXPECT_EQ(BuildCall(call->Name, call->Args), u"{Улх|f|1}");
}

TEST(CriteriaTest, ValidityStatesAndTexts) {
    const QStringList names =
        CriteriaNames({u" Срочный.ulx"_s, u"Бюджетный.ULX"_s, u"Валютный.ulx "_s, u"Прочий"_s});
    EXPECT_THAT(names, ElementsAre(u"Бюджетный", u"Валютный", u"Прочий", u"Срочный"));
    EXPECT_TRUE(CriteriaValid({}, names));
    EXPECT_TRUE(CriteriaValid(u"Валютный,НеСрочный"_s, names));
    EXPECT_TRUE(CriteriaValid(u"НЕСрочный"_s, names));
    EXPECT_FALSE(CriteriaValid(u"Казначейский"_s, names));
    const auto states = CriteriaStates(names, {u"Валютный"_s, u"НеСрочный"_s});
    EXPECT_THAT(states, ElementsAre(csNotUsed, csRequired, csNotUsed, csNegated));
    EXPECT_EQ(CriteriaText(names, states), u"Валютный,НеСрочный");
    EXPECT_EQ(NextState(csNegated), csNotUsed);
}

class MemoryNodeTest : public testing::Test {
protected:
    Ref<IRegistry> registry = CreateObject<IRegistry>(CLSID_FileRegistry);
    Ref<IRegistryKey> key = registry->Key();
};

TEST_F(MemoryNodeTest, ACopyKeepsTypesBytesAndEmptyNodesAndOverwritesOnlyItsOwnValues) {
    const auto source = key->OpenNode(u"%root%\\Из"_s);
    source->Entry(u"Текст"_s)->SetAsString(u" "_s);
    source->Entry(u"Число"_s)->SetAsInteger(7);
    source->Entry(u"Байты"_s)->SetData(QByteArray("\0\1\2", 3), RegType::Binary);
    key->OpenNode(u"%root%\\Из\\Пустой"_s)->Id();
    key->OpenNode(u"%root%\\Из\\Вложенный"_s)->Entry(u"Флаг"_s)->SetAsBoolean(true);
    const auto target = key->OpenNode(u"%root%\\В"_s);
    target->Entry(u"Число"_s)->SetAsInteger(1);
    target->Entry(u"Свое"_s)->SetAsString(u"остается"_s);

    TMemoryNode copy(u"Из"_s);
    copy.Load(*key, u"%root%\\Из"_s);
    ASSERT_TRUE(copy.FindEntry(u"Текст"));
    copy.Save(*key, u"%root%\\В"_s);

    EXPECT_EQ(target->Entry(u"Текст"_s)->AsString(), u" ");
    EXPECT_EQ(target->Entry(u"Число"_s)->AsInteger(), 7);
    EXPECT_EQ(target->Entry(u"Байты"_s)->DataType(), RegType::Binary);
    EXPECT_EQ(target->Entry(u"Байты"_s)->Data(), QByteArray("\0\1\2", 3));
    EXPECT_EQ(target->Entry(u"Свое"_s)->AsString(), u"остается");
    EXPECT_THAT(target->ChildNames(), ElementsAre(u"Пустой", u"Вложенный"));
    EXPECT_TRUE(key->OpenNode(u"%root%\\В\\Вложенный"_s)->Entry(u"Флаг"_s)->AsBoolean());
}

TEST(ComplectFileTest, VersionsBelowOneOneAreRaisedOthersStay) {
    EXPECT_EQ(RaisedVersion(std::nullopt), u"1.1");
    EXPECT_EQ(RaisedVersion(u"1.0"_s), u"1.1");
    EXPECT_EQ(RaisedVersion(u"0.9"_s), u"1.1");
    EXPECT_EQ(RaisedVersion(u"1.1"_s), u"1.1");
    EXPECT_EQ(RaisedVersion(u"2.0"_s), u"2.0");
    EXPECT_EQ(RaisedVersion(u""_s), u"");
    EXPECT_EQ(RaisedVersion(u"1"_s), u"1");
    EXPECT_EQ(RaisedVersion(u"1.x"_s), u"1.x");
    EXPECT_EQ(RaisedVersion(u"-1.0"_s), u"-1.0");
}

TEST(ComplectFileTest, TheRewrittenFileDeletesFirstAndKeepsEveryTextByteForByte) {
    const QString file = WriteTempFile(
        u"k.xml"_s,
        QByteArray(
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<registry version=\"1.0\">"
            "<node name=\"\xce\xf1\xed\xee\xe2\xed\xee\xe9\"><value name=\"a\" type=\"string\"> "
            "</value><value name=\"b\" type=\"string\">  x &amp; y  </value>"
            "<node name=\"e\"/></node></registry>"));
    RewriteComplectFile(file, u"%root%\\К\\Основной"_s);
    EXPECT_EQ(ReadFile(file),
              QByteArray("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                         "<registry version=\"1.1\">\r\n"
                         "<delnode path=\"%root%\\\xca\\\xce\xf1\xed\xee\xe2\xed\xee\xe9\"/>\r\n"
                         "<node name=\"\xce\xf1\xed\xee\xe2\xed\xee\xe9\">\r\n"
                         "<value name=\"a\" type=\"string\"> </value>\r\n"
                         "<value name=\"b\" type=\"string\">  x &amp; y  </value>\r\n"
                         "<node name=\"e\"/>\r\n"
                         "</node>\r\n"
                         "</registry>\r\n"));
}

TEST(ComplectFileTest, ADamagedFileOrOneWithoutRegistryIsRefusedAndLeftAlone) {
    const QByteArray damaged("<registry><node></registry>");
    const QString bad = WriteTempFile(u"bad.xml"_s, damaged);
    try {
        RewriteComplectFile(bad, u"p"_s);
        ADD_FAILURE();
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().startsWith(u"Не могу загрузить xml-файл: "_s + bad));
        EXPECT_TRUE(error.Message().contains(u"Строка"));
    }
    EXPECT_EQ(ReadFile(bad), damaged);
    const QString other = WriteTempFile(u"other.xml"_s, "<config/>");
    EXPECT_THROW(RewriteComplectFile(other, u"p"_s), Exception);
    EXPECT_EQ(ReadFile(other), "<config/>");
}

} // namespace
} // namespace tessara::test
