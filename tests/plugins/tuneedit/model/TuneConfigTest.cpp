#include "plugins/tuneedit/model/TuneConfig.h"
#include "FakeStore.h"

namespace tessara::tuneedit {
namespace {

using test::ErrorOf;
using test::TFakeStore;

class TuneConfigTest : public testing::Test {
protected:
    Ref<TFakeStore> store = MakeRef<TFakeStore>();
    TTuneConfig config;
    QStringList questions;
    bool answer = false;

    void SetUp() override {
        test::SeedConfiguration(*store);
        config.OnConfirm = [this](const QString& question) {
            questions << question;
            return answer;
        };
        config.LoadData(*store);
    }
    void GoTo(TStaticSet& set, int id) { ASSERT_TRUE(set.Locate(u"ID"_s, id)); }
    /// The entries of every page, as "page:object" in the order of their IDs.
    QStringList AllEntries() {
        QStringList entries;
        WithAllRecords(config.ssEntry, [&] {
            config.ssEntry.ForEachRecord([&] {
                entries << u"%1:%2"_s.arg(config.ssEntry[u"RecordIndex"_s].AsInteger())
                               .arg(config.ssEntry[u"ObjectID"_s].AsInteger());
            });
        });
        entries.sort();
        return entries;
    }
    int Count(TStaticSet& set) {
        int count = 0;
        WithAllRecords(set, [&] { count = set.RecordCount(); });
        return count;
    }
};

TEST_F(TuneConfigTest, LoadShowsPagesAndEntriesOfTheCurrentRecordAndNumbersOnFromTheHighest) {
    EXPECT_TRUE(config.Loaded());
    EXPECT_EQ(config.ssWorkPlaces[u"Name"_s].AsString(), u"Администратор системы");
    GoTo(config.ssWorkPlaces, 2);
    EXPECT_EQ(config.ssPages.RecordCount(), 2);
    EXPECT_EQ(config.ssPages[u"MapName"_s].AsString(), u"Две панели");
    GoTo(config.ssPages, 3);
    EXPECT_EQ(config.ssEntry.RecordCount(), 2);
    EXPECT_EQ(config.ssObjects[u"Type"_s].DisplayText(), u"отчет"); // ordered by name: Баланс
    for (TStaticSet* set : config.Tables())
        EXPECT_FALSE(set->UpdatesPending()) << set->objectName().toStdString();

    config.ssAuto.Append(); // an empty section numbers from 1
    config.ssAuto[u"Comment"_s].SetValue(u"Печать"_s);
    config.ssAuto.Post();
    EXPECT_EQ(config.ssAuto[u"ID"_s].AsInteger(), 1);
    config.ssEntry.Append();
    config.ssEntry[u"ObjectID"_s].SetValue(1);
    config.ssEntry.Post();
    EXPECT_EQ(config.ssEntry[u"ID"_s].AsInteger(), 5);
    EXPECT_EQ(config.ssEntry[u"RecordIndex"_s].AsInteger(), 3);

    // A page added under a workplace still being typed belongs to it.
    config.ssWorkPlaces.Append();
    config.ssWorkPlaces[u"Name"_s].SetValue(u"Касса"_s);
    config.ssPages.Append();
    EXPECT_EQ(config.ssWorkPlaces[u"ID"_s].AsInteger(), 3);
    EXPECT_EQ(config.ssPages[u"RecordIndex"_s].AsInteger(), 3);
}

TEST_F(TuneConfigTest, AFailingReadGivesTheConfiguratorsMessage) {
    store->failReads = true;
    TTuneConfig other;
    EXPECT_EQ(ErrorOf([&] { other.LoadData(*store); }),
              u"TTuneEditort.ConfigEnum: не удаётся получить информацию из конфигуратора");
    EXPECT_FALSE(other.Loaded());
}

TEST_F(TuneConfigTest, AnEntryKeepsATypedPositionAndAnInvisibleObjectHasNone) {
    TStaticSet& entry = config.ssEntry;
    GoTo(config.ssWorkPlaces, 2);
    GoTo(config.ssPages, 2);
    const struct {
        Variant position;
        int object;
        int posted;
    } rows[] = {
        {Variant::Null(), 2, 1}, // a new entry of a visible object takes the first place
        {2, 2, 2},               // a typed position stays
        {-1, 2, 1},              // one whose object became visible gets the first place
        {5, 3, -1},              // an invisible object has no place
        {Variant::Null(), 4, -1},
    };
    for (const auto& row : rows) {
        entry.Append();
        entry[u"ObjectID"_s].SetValue(row.object);
        entry[u"Position"_s].SetValue(row.position);
        entry.Post();
        EXPECT_EQ(entry[u"Position"_s].AsInteger(), row.posted) << row.object;
    }
    EXPECT_EQ(PositionText(config.EntryObjectType(), entry[u"Position"_s].Value()), u"(не видим)");
    EXPECT_EQ(PositionText(Variant::Null(), 3), u"");
    EXPECT_EQ(PositionText(1, 3), u"3");
}

TEST_F(TuneConfigTest, AnObjectOnTwoPagesGoesOnlyWithItsEntriesAndComesBackWithThem) {
    GoTo(config.ssObjects, 2);
    EXPECT_THROW(config.ssObjects.Delete(), EAbort);
    EXPECT_EQ(questions,
              QStringList{u"Удаляемый объект используется на одной из страниц, удалить все?"_s});
    EXPECT_EQ(AllEntries(), (QStringList{u"1:1"_s, u"2:2"_s, u"3:2"_s, u"3:3"_s}));
    EXPECT_EQ(Count(config.ssObjects), 4);

    answer = true;
    GoTo(config.ssObjects, 2);
    config.ssObjects.Delete();
    EXPECT_EQ(AllEntries(), (QStringList{u"1:1"_s, u"3:3"_s}));
    EXPECT_EQ(Count(config.ssObjects), 3);

    for (TStaticSet* set : config.Tables())
        set->CancelUpdates();
    EXPECT_EQ(AllEntries(), (QStringList{u"1:1"_s, u"2:2"_s, u"3:2"_s, u"3:3"_s}));
    EXPECT_EQ(Count(config.ssObjects), 4);

    questions.clear();
    GoTo(config.ssObjects, 4); // used nowhere: no question
    config.ssObjects.Delete();
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(TuneConfigTest, RemovingALayoutOrAWorkplaceTakesItsPagesAndTheirEntries) {
    answer = true;
    GoTo(config.ssPlaces, 2);
    config.ssPlaces.Delete();
    EXPECT_EQ(questions,
              QStringList{u"Удаляемая раскладка используется на одной из страниц, удалить все?"_s});
    EXPECT_EQ(Count(config.ssPages), 1);
    EXPECT_EQ(AllEntries(), QStringList{u"1:1"_s});

    questions.clear();
    GoTo(config.ssWorkPlaces, 1);
    config.ssWorkPlaces.Delete();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(Count(config.ssPages), 0);
    EXPECT_TRUE(AllEntries().isEmpty());
}

TEST_F(TuneConfigTest, ApplyWritesOnlyTheChangedSectionsAndKeepsColumnsItDoesNotShow) {
    GoTo(config.ssPages, 1);
    config.ssPages.Edit();
    config.ssPages[u"Name"_s].SetValue(u"Настройка"_s);
    config.ssPages.Post();
    EXPECT_EQ(config.PendingSections(), std::vector<int>{2});
    config.Apply(*store);
    EXPECT_EQ(store->written, std::vector<int>{2});
    EXPECT_FALSE(config.ssPages.UpdatesPending());
    EXPECT_EQ(store->Table(2)->RecordCount(), 3); // the pages of every workplace
    EXPECT_FALSE(store->Table(2)->FindField(u"MapName"_s));

    GoTo(config.ssWorkPlaces, 2);
    GoTo(config.ssPages, 3);
    GoTo(config.ssEntry, 3);
    config.ssEntry.Edit();
    config.ssEntry[u"ReportName"_s].SetValue(u"Баланс"_s);
    config.ssEntry.Post();
    config.Apply(*store);
    const auto entries = store->Table(7);
    ASSERT_TRUE(entries->Locate(u"ID"_s, 3));
    EXPECT_EQ(entries->FieldByName(u"Parameter"_s).AsString(), u"Вид=2");
    EXPECT_EQ(entries->FieldByName(u"ReportName"_s).AsString(), u"Баланс");
    ASSERT_TRUE(entries->Locate(u"ID"_s, 2));
    EXPECT_EQ(entries->FieldByName(u"Parameter"_s).AsString(), u"Вид=1");
    EXPECT_FALSE(entries->FindField(u"ObjectName"_s));
}

TEST_F(TuneConfigTest, AFailedWriteLeavesTheStoreAndThePendingUpdatesAsTheyWere) {
    const auto before = store->sections;
    config.ssObjects.Edit();
    config.ssObjects[u"Name"_s].SetValue(u"Новое имя"_s);
    config.ssObjects.Post();
    config.ssWorkPlaces.Edit();
    config.ssWorkPlaces[u"Name"_s].SetValue(u"Касса"_s);
    config.ssWorkPlaces.Post();
    store->failWrite = 2; // the objects go, the workplaces fail
    EXPECT_EQ(ErrorOf([&] { config.Apply(*store); }), u"Ошибка сохранения потока: диск переполнен");
    EXPECT_EQ(store->sections, before);
    EXPECT_EQ(store->depth, 0);
    EXPECT_EQ(config.PendingSections(), (std::vector<int>{3, 1}));

    store->failWrite = 0;
    store->written.clear();
    config.Apply(*store);
    EXPECT_EQ(store->written, (std::vector<int>{3, 1}));
    EXPECT_TRUE(config.PendingSections().empty());
    TTuneConfig reread;
    reread.LoadData(*store);
    EXPECT_TRUE(reread.ssWorkPlaces.Locate(u"Name"_s, u"Касса"_s));
}

} // namespace
} // namespace tessara::tuneedit
