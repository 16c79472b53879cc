#include "SampleTemplate.h"

namespace tessara::report {
namespace {

Ref<IVariables> ThroughXml(const Ref<IVariables>& values) {
    const Ref loaded = NewVariables();
    loaded->LoadFromXML(TXmlDocument::FromText(XmlOf(values)).Root());
    return loaded;
}

TEST(Variables, KeepOrderAndIgnoreCaseAtAnySize) {
    for (const int count : {3, 10, 40}) {
        const Ref values = NewVariables();
        for (int i = 0; i < count; ++i)
            values->SetValue(u"Имя%1"_s.arg(i), i);
        values->SetValue(u"ИМЯ2"_s, u"новое");
        values->Remove(u"имя1"_s);
        values->Remove(u"имя0"_s);
        values->SetValue(u"Имя0"_s, 100);

        ASSERT_EQ(values->Count(), count - 1);
        EXPECT_EQ(values->NameAt(0), u"Имя2");
        EXPECT_EQ(values->Value(u"имя2"_s), Variant(u"новое"));
        EXPECT_EQ(values->ValueAt(count - 2), Variant(100));
        EXPECT_EQ(values->Value(u"имя0"_s), Variant(100));
        EXPECT_TRUE(values->Value(u"Имя1"_s).IsEmpty());
        EXPECT_THROW(values->NameAt(count - 1), EListError);
    }
}

TEST(Variables, ValuesKeepTheirTypeThroughSaving) {
    const Variant samples[] = {
        {},
        Variant::Null(),
        true,
        false,
        -7,
        qint64{1} << 40,
        0.1 + 0.2,
        -1e300,
        Variant(5).Cast(VarType::Byte),
        Variant(5).Cast(VarType::SmallInt),
        Variant(0.5).Cast(VarType::Single),
        Variant::Currency(12.3456),
        Variant::Date(45000.25),
        u"",
        u"007",
        u" \t",
        u"\r\n",
        u"a\rb\nc",
        u"漢 😀",
        SampleScript,
        QString(u'\0') + u'\1' + QChar(0xD800),
        QByteArray("\0\xFF", 2),
        QByteArray(),
        Variant::Array({1, u"два", Variant::Array({Variant::Null()}, 5)}, -1),
        Variant::Array({}),
        Ref<IUnknown>(),
        Variant::Unknown({}),
    };
    for (const Variant& sample : samples) {
        const Ref values = NewVariables();
        values->SetValue(u" имя\r\n"_s, sample);
        const Ref loaded = ThroughXml(values);
        ASSERT_EQ(loaded->NameAt(0), u" имя\r\n");
        EXPECT_EQ(loaded->ValueAt(0), sample);
        EXPECT_EQ(loaded->ValueAt(0).Type(), sample.Type());
    }
}

TEST(Variables, TextHasOneLineForEachValueAndLosesNothing) {
    const std::pair<QString, QString> samples[] = {
        {u"Путь"_s, uR"(C:\new=1 "а")"_s},
        {u"Скрипт"_s, SampleScript + u"\\r"_s},
        {u"а=б"_s, u" "_s},
        {u"Похоже"_s, uR"($"\n")"_s},
        {u"Пусто"_s, {}},
    };
    const Ref values = NewVariables();
    for (const auto& [name, value] : samples)
        values->SetValue(name, value);
    const QStringList lines = SplitLines(values->Text());
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], uR"(Путь=C:\new=1 "а")");

    const Ref parsed = NewVariables();
    parsed->SetValue(u"Старое"_s, 1);
    parsed->SetText(values->Text());
    EXPECT_EQ(XmlOf(parsed), XmlOf(values));
}

TEST(Variables, MergeKeepsOtherNamesAndSharesNothing) {
    const Ref nested = NewVariables();
    const Ref stream = MakeStream("abc");
    const Ref source = NewVariables();
    source->SetValue(u"б"_s, Variant::Array({nested, stream}));
    const Ref target = NewVariables();
    target->SetText(u"Б=1\r\nА=2"_s);

    target->Merge(source);
    nested->SetValue(u"позже"_s, 1);
    stream->Data().Clear();

    EXPECT_EQ(target->Value(u"А"_s), Variant(u"2"));
    EXPECT_EQ(Require<IVariables>(target->ValueAt(0).At(0).ToObject())->Count(), 0);
    EXPECT_EQ(Require<IStream>(target->ValueAt(0).At(1).ToObject())->Data().Bytes(), "abc");
    target->Assign(source);
    EXPECT_EQ(XmlOf(target), XmlOf(source));
}

TEST(Variables, WhatCannotBeSavedIsAnErrorNotALoss) {
    const Ref values = NewVariables();
    values->SetValue(u"Слои"_s, NewSheet());
    EXPECT_THAT(ErrorOf([&] { XmlOf(values); }), HasText(u"\"Слои\" нельзя сохранить"));

    values->SetValue(u"Слои"_s, values);
    EXPECT_THAT(ErrorOf([&] { XmlOf(values); }), HasText(u"содержит саму себя"));
    EXPECT_THAT(ErrorOf([&] { NewVariables()->Merge(values); }), HasText(u"содержит саму себя"));
    values->Clear();
}

TEST(Stratum, CellsFollowTheirRowsAndColumns) {
    const Ref stratum = NewSheet()->Add(u"S"_s);
    stratum->Resize(2, 3);
    stratum->SetColumnName(0, u"Код"_s);
    stratum->SetValue(0, 0, 1);
    stratum->SetValue(1, 1, 2.5);
    stratum->ExchangeColumns(2, 0);
    stratum->InsertColumn(1);
    stratum->InsertRow(0);
    stratum->ExchangeRows(0, 2);
    stratum->DeleteColumn(0);
    stratum->DeleteRow(2);

    const Ref pasted = NewSheet()->Add(u"Копия"_s);
    pasted->LoadFromXML(TXmlDocument::FromText(XmlOf(stratum)).Root());
    EXPECT_EQ(pasted->RowCount(), 2);
    EXPECT_EQ(pasted->IndexOfColumn(u"КОД"_s), 2);
    EXPECT_EQ(pasted->Value(1, 2), Variant(1));
    EXPECT_EQ(pasted->CellType(0, 1), ZorCellType::Float);
    EXPECT_EQ(pasted->CellType(0, 2), ZorCellType::Empty);
    EXPECT_THROW(pasted->Value(0, 3), EListError);

    pasted->Resize(2, 2);
    pasted->Resize(2, 3);
    EXPECT_TRUE(pasted->Value(1, 2).IsEmpty());
}

TEST(StylesStorage, UserMasksOverrideTheDefaultsAndAreKept) {
    const Ref openElsewhere = NewStylesStorage();
    EXPECT_EQ(openElsewhere->NumberFormat(u"деньги"_s), u"#,##0.00");
    EXPECT_FALSE(openElsewhere->Style(u"Свой=1"_s));

    const Ref storage = NewStylesStorage();
    storage->SetUserMask(u"Деньги"_s, u"0.0\" р.\"; "_s);
    storage->SetUserMask(u"Свой=1"_s, u"0"_s);
    storage->Save();

    EXPECT_EQ(openElsewhere->Style(u"Деньги"_s)->NumberFormat(), u"0.0\" р.\"; ");
    EXPECT_EQ(openElsewhere->CentralizedMask(u"Деньги"_s), u"#,##0.00");
    EXPECT_EQ(SplitLines(openElsewhere->StyleNames()).filter(u"Свой=1"_s).size(), 1);

    storage->ClearCentralized();
    storage->ClearUser();
    storage->Save();
    EXPECT_EQ(NewStylesStorage()->StyleNames(), u"");
}

} // namespace
} // namespace tessara::report
