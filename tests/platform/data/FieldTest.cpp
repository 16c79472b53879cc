#include "platform/data/FieldClasses.h"
#include "support/People.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

class FieldTest : public testing::Test {
protected:
    FieldTest() {
        set.Open();
        set.Append();
    }

    TStaticSet set;
};

TEST_F(FieldTest, TypedTextsReadBackAndBadOnesNameTheField) {
    const struct {
        TFieldType type;
        QString typed, shown, bad;
    } cases[] = {
        {TFieldType::Integer, u"-1 200"_s, u"-1200"_s, u"1,5"_s},
        {TFieldType::Smallint, u"-7"_s, u"-7"_s, u"40000"_s},
        {TFieldType::Word, u"65535"_s, u"65535"_s, u"-1"_s},
        {TFieldType::Float, u"1 234.5"_s, u"1234,5"_s, u"x"_s},
        {TFieldType::BCD, u"0,12346"_s, u"0,1235"_s, u"x"_s},
        {TFieldType::Boolean, u"да"_s, u"Да"_s, u"может"_s},
        {TFieldType::Date, u"5.3.2024 10:00"_s, u"05.03.2024"_s, u"31.02.2024"_s},
        {TFieldType::Time, u"9:05"_s, u"9:05:00"_s, u"25:00"_s},
        {TFieldType::String, u"текст"_s, u"текст"_s, QString(21, u'x')},
    };
    for (const auto& [type, typed, shown, bad] : cases) {
        const std::unique_ptr<TField> field(&set.AddField(u"Поле"_s, type));
        field->SetText(typed);
        EXPECT_THAT(ErrorOf([&] { field->SetText(bad); }), HasText(u"\"Поле\""));
        EXPECT_EQ(field->DisplayText(), shown);

        const QByteArray raw = field->RawData().value();
        EXPECT_EQ(raw.size(), field->DataSize());
        field->SetText({});
        EXPECT_EQ(field->IsNull(), type != TFieldType::String);
        field->SetRawData(raw);
        EXPECT_EQ(field->DisplayText(), shown);
    }
}

TEST_F(FieldTest, ItemListTellsNullNoItemAndFirstItemApart) {
    auto& field = set.AddField<TStringsField>(u"Kind"_s);
    field.SetItems({u"Нет"_s, u"Да"_s});
    EXPECT_TRUE(field.IsNull());
    field.SetAsInteger(-1);
    EXPECT_EQ(field.Value(), Variant(-1));
    EXPECT_EQ(field.Text(), u"");
    field.SetText(u"нет"_s);
    EXPECT_EQ(field.Value(), Variant(0));
    field.SetAsString(u"Да"_s);
    EXPECT_EQ(field.AsInteger(), 1);
    EXPECT_THAT(ErrorOf([&] { field.SetText(u"Иное"_s); }), HasText(u"из списка"));
}

TEST_F(FieldTest, MemoKeepsAnyBytesAndSizeNeverCuts) {
    QByteArray bytes;
    for (int code = 0; code < 256; ++code)
        bytes.append(char(code));
    TField& memo = set.AddField<TMemoField>(u"Memo"_s, 10);
    memo.SetAsBytes(bytes);
    EXPECT_EQ(memo.AsBytes(), bytes);

    TField& name = set.AddField<TStringField>(u"Name"_s, 3);
    name.SetAsString(u"длинное"_s);
    name.SetText(u"длинно"_s);
    EXPECT_EQ(name.AsString(), u"длинно");
}

TEST_F(FieldTest, FormatsMasksAndEvents) {
    TField& code = set.AddField<TClsField>(u"Code"_s);
    code.SetEditMask(u"99.99"_s);
    code.SetText(u"01.02"_s);
    EXPECT_EQ(code.AsInteger(), 102);
    EXPECT_EQ(code.DisplayText(), u"01.02");

    TField& sum = set.AddField<TFloatField>(u"Sum"_s);
    sum.SetDisplayFormat(u"0.00"_s);
    int changes = 0;
    sum.OnChange = [&] { ++changes; };
    sum.OnValidate = [&] {
        if (sum.AsFloat() < 0)
            throw Exception(u"Минус"_s);
    };
    sum.OnGetText = [](QString& text, bool display) { text += display ? u" р." : u""; };
    sum.SetText(u"2"_s);
    EXPECT_EQ(ErrorOf([&] { sum.SetText(u"-1"_s); }), u"Минус");
    EXPECT_EQ(sum.DisplayText(), u"2,00 р.");
    EXPECT_EQ(sum.Text(), u"2");
    EXPECT_EQ(changes, 1);
}

TEST(FieldClassTest, EveryClassOfTheHostIsKnownByName) {
    for (
        const QString& name : FromCommaText(
            u"TAutoIncField TExpressionField TNewDateField TOrgMasterField TClsField TIntegerField "
            u"TStringField TFloatField TDateTimeField TTimeField TINNField TAccMasterField "
            u"TDFAccMasterField TFacialAccMasterField TStringsField TFullINNCalcField "
            u"TSmallintField TNamedClsField TBoolField TWordBoolField TFormatedField "
            u"TStrFormatedField TFltFormatedField TMemoField TLongStringField")) {
        EXPECT_EQ(TFieldDef::Of(*TFieldDef::Of(*NewField(name)).Create()).className, name);
    }
}

} // namespace
} // namespace tessara::test
