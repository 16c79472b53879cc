#include "support/People.h"
#include "support/Sandbox.h"

#include <random>

namespace tessara::test {
namespace {

class DataSetTest : public testing::Test {
protected:
    DataSetTest() { FillPeople(set); }

    int Id() const { return set[u"ID"_s].AsInteger(); }

    TStaticSet set;
};

TEST_F(DataSetTest, CursorStopsAtBothEnds) {
    EXPECT_TRUE(set.Bof());
    EXPECT_EQ(set.MoveBy(3), 3);
    EXPECT_FALSE(set.Eof());
    set.Next();
    EXPECT_TRUE(set.Eof());
    EXPECT_EQ(set.RecNo(), 4);
    EXPECT_EQ(set.MoveBy(-10), -3);
    EXPECT_TRUE(set.Bof());

    set.Clear();
    EXPECT_TRUE(set.Bof() && set.Eof());
    EXPECT_EQ(set.RecNo(), 0);
    EXPECT_TRUE(set[u"ID"_s].IsNull());
    set.Close();
    EXPECT_THAT(ErrorOf([&] { set.Next(); }), HasText(u"закрыт"));
}

TEST_F(DataSetTest, MovingPostsAChangedRecordAndDropsAnUntouchedNewOne) {
    set.OnNewRecord = [&] { set[u"ID"_s].SetAsInteger(9); };
    set.Next();
    set.Insert();
    EXPECT_EQ(Ids(set), u"1 9 2 3 4");
    EXPECT_EQ(set.RecordCount(), 4);
    set.Last();
    EXPECT_EQ(Ids(set), u"1 2 3 4");

    set.Insert();
    const TBookmark inserted = set.Bookmark();
    set[u"Age"_s].SetAsInteger(1);
    set.First();
    EXPECT_EQ(Ids(set), u"1 2 3 9 4");
    EXPECT_EQ(set.RowOfBookmark(inserted), 3);
}

TEST_F(DataSetTest, CancelBringsBackValuesAndPosition) {
    set.Next();
    set.Edit();
    set[u"Age"_s].SetAsInteger(99);
    EXPECT_EQ(set[u"Age"_s].OldValue(), Variant(25));
    set.Cancel();
    EXPECT_EQ(set[u"Age"_s].AsInteger(), 25);
    set.Append();
    set.Cancel();
    EXPECT_EQ(Id(), 2);
    EXPECT_THAT(ErrorOf([&] { set[u"Age"_s].Clear(); }), HasText(u"редактирования"));
}

TEST_F(DataSetTest, HandlersRefuseOperationsAndTheInputStays) {
    TOperation refused = TOperation::Post;
    set.BeforeOperation = [&](TOperation operation) {
        if (operation == refused)
            throw Exception(u"Нельзя"_s);
    };
    set.Edit();
    set[u"Age"_s].SetAsInteger(7);
    EXPECT_EQ(ErrorOf([&] { set.Next(); }), u"Нельзя");
    EXPECT_TRUE(set.IsEditing());
    EXPECT_EQ(set[u"Age"_s].AsInteger(), 7);

    refused = TOperation::Leave;
    EXPECT_EQ(ErrorOf([&] { set.Next(); }), u"Нельзя");
    refused = TOperation::Delete;
    EXPECT_EQ(ErrorOf([&] { set.Delete(); }), u"Нельзя");
    EXPECT_EQ(Id(), 1);
    set.DisableEvents({TOperation::Delete});
    set.Delete();
    EXPECT_EQ(Ids(set), u"2 3 4");
}

TEST_F(DataSetTest, PostErrorMayBeRetriedOrSilenced) {
    set[u"Age"_s].SetRequired(true);
    set.Append();
    EXPECT_THAT(ErrorOf([&] { set.Post(); }), HasText(u"\"Age\" должно быть заполнено"));
    set.OnPostError = [](const QString&, TDataAction& action) { action = TDataAction::Abort; };
    EXPECT_THROW(set.Post(), EAbort);
    set.OnPostError = [&](const QString&, TDataAction& action) {
        set[u"Age"_s].SetAsInteger(1);
        action = TDataAction::Retry;
    };
    set.Post();
    EXPECT_EQ(set.RecordCount(), 5);
}

TEST_F(DataSetTest, MovingInsideBeforePostIsAnErrorAndNoEndlessLoop) {
    set.BeforePost = [&] { set.Next(); };
    EXPECT_THAT(ErrorOf([&] { Change(set, u"Age"_s, 1); }), HasText(u"сохраняется"));
}

TEST_F(DataSetTest, IndexIsRussianStableAndFollowsEdits) {
    set.SetIndexFieldNames(u"Name"_s);
    EXPECT_EQ(Ids(set), u"2 4 3 1");
    EXPECT_EQ(Id(), 1);
    set.SetIndexFieldNames(u"Age DESC"_s);
    EXPECT_EQ(Ids(set), u"1 3 2 4");
    set.SetIndexFieldNames(u"Age;ID desc"_s);
    EXPECT_EQ(Ids(set), u"4 2 3 1");
    Change(set, u"Age"_s, 1);
    EXPECT_EQ(Ids(set), u"4 1 2 3");
    EXPECT_EQ(set.RecNo(), 2);
    set.SetIndexFieldNames({});
    EXPECT_EQ(Ids(set), u"1 2 3 4");
    EXPECT_THAT(ErrorOf([&] { set.SetIndexFieldNames(u"Нет"_s); }), HasText(u"не найдено"));
}

TEST(DataSetSortTest, ATextIndexKeepsTheRussianOrderOfCharacterByCharacterComparison) {
    // Texts of every width of weight, from signs to characters whose weight needs two units,
    // with case twins and prefixes: the index sorts them by keys made once per text, and must
    // give the order, ties in their record order, of a stable sort that compares the texts.
    const QString alphabet = u"\x01 -_09AaZzЕеЁёЖжЯя\u0460\u4E2D\u7800\u7FFF\uFF21\uFF41"_s;
    std::mt19937 random(5);
    TStaticSet set;
    TField& id = set.AddField<TIntegerField>(u"ID"_s);
    TField& name = set.AddField<TStringField>(u"Name"_s);
    set.Open();
    std::vector<std::pair<QString, int>> expected;
    for (int i = 0; i < 3000; ++i) {
        QString text;
        for (int length = static_cast<int>(random() % 7); length > 0; --length)
            text += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
        if (i % 5 == 0 && !expected.empty())
            text = expected[random() % expected.size()].first.left(2).toUpper();
        set.Append();
        id.SetAsInteger(i);
        name.SetAsString(text);
        set.Post();
        expected.emplace_back(text, i);
    }
    for (const bool descending : {false, true}) {
        std::vector<std::pair<QString, int>> sorted = expected;
        std::ranges::stable_sort(sorted, [&](const auto& a, const auto& b) {
            return descending ? CompareText(a.first, b.first) > 0
                              : CompareText(a.first, b.first) < 0;
        });
        set.SetIndexFieldNames(descending ? u"Name DESC"_s : u"Name"_s);
        std::vector<int> ids;
        for (set.First(); !set.Eof(); set.Next())
            ids.push_back(id.AsInteger());
        std::vector<int> wanted;
        for (const auto& entry : sorted)
            wanted.push_back(entry.second);
        EXPECT_EQ(ids, wanted) << (descending ? "descending" : "ascending");
    }
}

TEST_F(DataSetTest, KeysMayBeRenumberedInOneWalk) {
    set.SetKeepSorted(false);
    set.SetIndexFieldNames(u"ID"_s);
    for (int id = 9; !set.Eof(); set.Next())
        Change(set, u"ID"_s, id--);
    EXPECT_EQ(Ids(set), u"9 8 7 6");
    EXPECT_EQ(set.LocateIndex(u"ID"_s, 6), 3);
    set.Refresh();
    EXPECT_EQ(Ids(set), u"6 7 8 9");
}

TEST_F(DataSetTest, LocateAgreesWithAndWithoutAnIndex) {
    for (const QString& index : {u""_s, u"Name"_s, u"Age DESC;Name"_s}) {
        set.SetIndexFieldNames(index);
        const auto find = [&](const QString& fields, const Variant& key, TLocateOptions options) {
            return set.Locate(fields, key, options) ? Id() : 0;
        };
        EXPECT_EQ(find(u"Name"_s, u"АННА", {}), 0);
        EXPECT_EQ(find(u"Name"_s, u"АННА", loCaseInsensitive), 2);
        EXPECT_EQ(find(u"Name"_s, u"Ёл", loPartialKey), 3);
        EXPECT_EQ(find(u"Age"_s, Variant::Null(), {}), 4);
        EXPECT_EQ(find(u"Name;Age"_s, Variant::Array({u"Яков", u"30"}), {}), 1);
        EXPECT_EQ(set.Lookup(u"ID"_s, 2, u"Name;Age"_s), Variant::Array({u"анна", 25}));
        EXPECT_TRUE(set.Lookup(u"ID"_s, 7, u"Name"_s).IsNull());
    }
}

TEST_F(DataSetTest, FilterTextAndHandlerWorkTogether) {
    const TBookmark first = set.Bookmark();
    set.SetFilter(u"Age >= 25"_s);
    set.OnFilterRecord = [&](bool& accept) { accept = Id() != 1; };
    EXPECT_TRUE(set.FindNext());
    EXPECT_EQ(Id(), 2);
    set.SetFiltered(true);
    EXPECT_EQ(Ids(set), u"2 3");
    EXPECT_FALSE(set.BookmarkValid(first));

    Change(set, u"Age"_s, 5);
    EXPECT_EQ(Ids(set), u"3");
    ErrorOf([&] { set.SetFilter(u"Age >"_s); });
    ErrorOf([&] { set.SetFilter(u"Age / 0 = 1"_s); });
    EXPECT_EQ(set.Filter(), u"Age >= 25");
    int stored = 0;
    set.ForEachStoredRecord([&] { ++stored; });
    EXPECT_EQ(stored, 4);
}

TEST_F(DataSetTest, BookmarksAreNeverReused) {
    const TBookmark first = set.Bookmark();
    set.Reopen();
    set.AppendRecord({1});
    EXPECT_FALSE(set.TryGotoBookmark(first));
    EXPECT_FALSE(set.BookmarkValid(123456));
}

TEST_F(DataSetTest, PeekShowsOtherRecordsWithoutDisturbingTheEdit) {
    set.Edit();
    set[u"ID"_s].SetAsInteger(7);
    set.BeforeOperation = [](TOperation) { ADD_FAILURE(); };
    EXPECT_EQ(Ids(set), u"7 2 3 4");
    {
        const TRecordPeek peek(set, 2);
        EXPECT_EQ(set.RecNo(), 3);
        ErrorOf([&] { set[u"ID"_s].Clear(); });
    }
    EXPECT_EQ(Id(), 7);
}

TEST_F(DataSetTest, CalculatedAndLookupFieldsSortAndFilter) {
    TStaticSet names;
    FillPeople(names);
    set.AddField<TIntegerField>(u"Next"_s).SetFieldKind(TFieldKind::Calculated);
    set.AddField<TStringField>(u"Own"_s).SetLookup(u"ID"_s, names, u"ID"_s, u"Name"_s);
    set.AddField<TExpressionField>(u"Twice"_s).SetExpression(u"ID * 2"_s);
    set.OnCalcFields = [&] { set[u"Next"_s].SetAsInteger(10 - Id()); };
    set.SetIndexFieldNames(u"Next"_s);
    EXPECT_EQ(ListField(set, u"Own"_s, u" "_s), u"Егор Ёлкин анна Яков");
    Change(set, u"ID"_s, 8);
    EXPECT_EQ(Ids(set), u"8 4 3 2");
    set.SetFilter(u"Twice > 6"_s);
    set.SetFiltered(true);
    EXPECT_EQ(Ids(set), u"8 4");
}

TEST_F(DataSetTest, FieldsComeAndGoWithTheRowsKept) {
    set.SetIndexFieldNames(u"Name"_s);
    set.AddField<TMemoField>(u"Note"_s);
    delete &set[u"Name"_s];
    set[u"Note"_s].SetIndex(0);
    EXPECT_EQ(AllFieldNames(set), u"Note;ID;Age");
    EXPECT_EQ(Ids(set), u"1 2 3 4");
    EXPECT_EQ(set.RecNo(), 1);
    EXPECT_THAT(ErrorOf([&] { set.AddField<TMemoField>(u"note"_s); }), HasText(u"уже существует"));
}

TEST_F(DataSetTest, LinksHearOneNoticeForABatchAndOutliveTheDataSet) {
    auto owned = std::make_unique<TStaticSet>();
    FillPeople(*owned);
    TDataSource source;
    source.SetDataSet(owned.get());
    TDataLink link;
    link.SetDataSource(&source);
    QString heard;
    link.OnReset = [&] { heard += u'R'; };
    link.OnDataChanged = [&] { heard += u'D'; };
    link.OnScrolled = [&] { heard += u'S'; };
    link.OnUpdateData = [&] { (*owned)[u"Age"_s].SetAsInteger(50); };
    {
        const TUpdateScope outer(*owned);
        const TUpdateScope inner(*owned);
        owned->Edit();
        owned->Next();
        owned->Delete();
    }
    EXPECT_EQ(owned->Lookup(u"ID"_s, 1, u"Age"_s), Variant(50));
    owned.reset();
    EXPECT_EQ(heard, u"DSR");
    EXPECT_FALSE(link.DataSet());
}

TEST(DataSetModelTest, RandomEditsKeepOrderAndFilter) {
    TStaticSet set;
    TField& id = set.AddField<TAutoIncField>(u"ID"_s);
    TField& key = set.AddField<TIntegerField>(u"Key"_s);
    set.SetIndexFieldNames(u"Key"_s);
    set.SetFilter(u"(Key and 7) <> 0"_s);
    set.SetFiltered(true);
    set.Open();
    std::map<int, int> keys;
    std::mt19937 random(5);
    for (int step = 0; step < 9000; ++step) {
        set.SetRecNo(1 + random() % (set.RecordCount() + 1));
        if (step > 5000 && step % 2 && !set.IsEmpty()) {
            keys.erase(id.AsInteger());
            set.Delete();
            continue;
        }
        step % 4 ? set.Append() : set.Edit();
        key.SetAsInteger(keys[id.AsInteger()] = random() % 200);
        set.Post();
    }
    std::multimap<int, int> expected;
    for (const auto [recordId, recordKey] : keys)
        if (recordKey % 8)
            expected.emplace(recordKey, recordId);
    QStringList ids;
    for (const auto [recordKey, recordId] : expected)
        ids.append(QString::number(recordId));
    EXPECT_EQ(Ids(set), ids.join(u' '));
}

} // namespace
} // namespace tessara::test
