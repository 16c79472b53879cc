#include "host/store/Services.h"
#include "platform/data/PackedTable.h"
#include "platform/data/StaticSet.h"
#include "support/Sandbox.h"

#include <QFile>

namespace tessara::test {
namespace {

using host::TConfigStore;
using host::TDynamic;
using host::TPathManager;

Ref<IStream> Bytes(const char* text) {
    return MakeStream(QByteArray(text));
}

QByteArray Read(IConfigStore& store, int section) {
    return store.ReadSection(section, -1)->Data().Bytes();
}

TEST(HostStoreTest, ReportCatalogsAreOneTableUnderTheirStreamAndSectionNumbers) {
    const Ref<TPathManager> paths = MakeRef<TPathManager>();
    const Ref<TConfigStore> config = MakeRef<TConfigStore>();
    bool done = false;
    // stream, section
    for (const auto& [stream, section] :
         std::vector<std::pair<int, int>>{{0, 10}, {2, 11}, {4, 12}, {7, 15}, {8, 16}, {13, 21}}) {
        const QByteArray text = QByteArray::number(stream * 100);
        paths->SetStream(stream, MakeStream(text), done);
        EXPECT_TRUE(done);
        EXPECT_EQ(Read(*config, section), text) << stream;
        config->WriteSection(section, MakeStream(text + "!"));
        bool found = false;
        EXPECT_EQ(As<IStream>(paths->GetStream(stream, found))->Data().Bytes(), text + "!");
        EXPECT_TRUE(found);
    }
    // The scenario catalog is no section.
    paths->SetStream(PathStream::Scenarios, Bytes("сценарии"), done);
    EXPECT_TRUE(Read(*config, 18).isEmpty());
    config->WriteSection(18, Bytes("экспорт"));
    bool found = false;
    EXPECT_EQ(As<IStream>(paths->GetStream(18, found))->Data().Bytes(), QByteArray("сценарии"));

    // A stream never stored is not found; a section never written is empty and reads as a table
    // without records that keeps the reader's fields.
    found = true;
    EXPECT_FALSE(paths->GetStream(5, found));
    EXPECT_FALSE(found);
    TStaticSet table;
    table.AddField(u"ID"_s, TFieldType::Integer);
    table.Open();
    table.AppendRecord({1});
    UnPackStoredData(config->ReadSection(3, -1)->Data(), table);
    EXPECT_EQ(table.FieldCount(), 1);
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_THROW(config->ReadSection(3, 2), Exception);
    EXPECT_THROW(config->WriteSection(3, nullptr), Exception);
}

TEST(HostStoreTest, ConfigurationTransactionsNestAndStoreAllOrNothing) {
    const Ref<TConfigStore> config = MakeRef<TConfigStore>();
    config->WriteSection(1, Bytes("старое"));
    InTransaction(*config, [&] {
        config->WriteSection(1, Bytes("новое"));
        EXPECT_THROW(InTransaction(*config,
                                   [&] {
                                       config->WriteSection(2, Bytes("второе"));
                                       throw Exception(u"сбой"_s);
                                   }),
                     Exception);
        config->WriteSection(3, Bytes("третье"));
    });
    const Ref<TConfigStore> other = MakeRef<TConfigStore>();
    EXPECT_EQ(Read(*other, 1), "новое");
    EXPECT_TRUE(Read(*other, 2).isEmpty());
    EXPECT_EQ(Read(*other, 3), "третье");

    EXPECT_THROW(InTransaction(*config,
                               [&] {
                                   config->WriteSection(1, Bytes("потеряно"));
                                   InTransaction(*config,
                                                 [&] { config->WriteSection(2, Bytes("x")); });
                                   throw Exception(u"сбой"_s);
                               }),
                 Exception);
    EXPECT_EQ(Read(*other, 1), "новое");
    EXPECT_TRUE(Read(*other, 2).isEmpty());
}

TEST(HostStoreTest, StringsObjectsAndDynamicSettings) {
    const Ref<TPathManager> paths = MakeRef<TPathManager>();
    EXPECT_EQ(paths->GetPath(202), u"");
    paths->SetPath(202, u"Зеп"_s);
    EXPECT_EQ(MakeRef<TPathManager>()->GetPath(202), u"Зеп");
    EXPECT_EQ(paths->State(), 0);

    EXPECT_TRUE(As<IRegistry>(paths->GetObject(PathObject::Registry)));
    EXPECT_EQ(paths->GetObject(PathObject::Registry), paths->GetObject(PathObject::Registry));
    const Ref<IDereference> deref = As<IDereference>(paths->GetObject(PathObject::Dereference));
    ASSERT_TRUE(deref);
    EXPECT_EQ(deref->Info()->Names({}), u"Код,КФСР,КЦСР,Организация");
    EXPECT_EQ(deref->Info()->Names(u"организация.адрес"_s), u"Индекс,Город");
    EXPECT_EQ(deref->Info()->Names(u"КФСР"_s), u"Код,Имя,Раздел");
    EXPECT_EQ(deref->Info()->Description(u"Организация.ИНН"_s),
              u"Идентификационный номер налогоплательщика");
    EXPECT_FALSE(paths->GetObject(PathObject::Progress));
    EXPECT_EQ(As<IParamsCollection>(paths->GetObject(PathObject::Params))->Count(), 0);

    // A replaced object stays for the session only.
    const Ref<TDynamic> dynamic = MakeRef<TDynamic>();
    paths->SetObject(PathObject::Registry, dynamic);
    EXPECT_EQ(paths->GetObject(PathObject::Registry), Ref<IUnknown>(dynamic));
    EXPECT_TRUE(As<IRegistry>(MakeRef<TPathManager>()->GetObject(PathObject::Registry)));

    dynamic->SetText(1200, u"3"_s, u"настройка"_s);
    const Ref<IDynamic> read = As<IDynamic>(paths->GetObject(PathObject::Dynamic));
    EXPECT_EQ(read->Text(1200, 3), u"настройка");
    EXPECT_EQ(read->Text(1200, u"4"_s), u"");
    dynamic->SetText(1200, 3, {});
    EXPECT_EQ(read->Text(1200, 3), u"");
}

TEST(HostStoreTest, AStoreThatMayNotBeWrittenIsReadAndRefusesEveryWrite) {
    const Ref<TConfigStore> config = MakeRef<TConfigStore>();
    config->WriteSection(2, Bytes("страницы"));
    const QString path = host::OpenHostStore()->Path();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    const Ref<TConfigStore> readOnly = MakeRef<TConfigStore>();
    EXPECT_EQ(Read(*readOnly, 2), "страницы");
    try {
        InTransaction(*readOnly, [&] {
            readOnly->WriteSection(1, Bytes("места"));
            readOnly->WriteSection(2, Bytes("новые"));
        });
        ADD_FAILURE() << "a read-only store took a write";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains(u"только для чтения"));
    }
    EXPECT_EQ(Read(*readOnly, 2), "страницы");
    EXPECT_TRUE(Read(*readOnly, 1).isEmpty());
    bool done = false;
    EXPECT_THROW(MakeRef<TPathManager>()->SetStream(0, Bytes("x"), done), Exception);
    EXPECT_FALSE(done);
    EXPECT_THROW(MakeRef<TPathManager>()->SetPath(0, u"x"_s), Exception);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace
} // namespace tessara::test
