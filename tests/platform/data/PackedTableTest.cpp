#include "platform/data/PackedTable.h"

#include "support/People.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

QByteArray Packed(const TDataSet& set, const QString& mapping = {}, int options = pkParams) {
    TStream stream;
    PackMappedData(set, stream, mapping, options);
    return stream.Bytes();
}

TEST(PackedTableTest, KeepsValuesDefinitionsAndParameters) {
    TStaticSet source;
    FillAllTypes(source);
    source.SetParam(u"UserFields"_s, u"\"Имя\""_s);
    TStream stream(Packed(source) + "tail");
    TStaticSet copy;
    FillPeople(copy);
    UnPackMappedData(stream, copy);

    EXPECT_EQ(AllRecords(copy), AllRecords(source));
    EXPECT_EQ(Packed(copy), Packed(source));
    EXPECT_EQ(copy[u"Имя"_s].DisplayLabel(), u"Полное имя");
    EXPECT_EQ(dynamic_cast<TStringsField&>(copy[u"Kind"_s]).Items()[0], u"Первый вид");
    EXPECT_EQ(copy.GetParam(u"UserFields"_s), u"\"Имя\"");
    EXPECT_EQ(stream.Remaining(), 4);
}

TEST(PackedTableTest, MappingRenamesAndOwnFieldsStay) {
    TStaticSet set;
    FillPeople(set);
    TStream stream(Packed(set, u"Years=Age"_s));
    UnPackMappedData(stream, set, DefaultPackOptions, u"ID=Years"_s);
    EXPECT_EQ(Ids(set), u"1 2 3 4 30 25 30 ");
}

TEST(PackedTableTest, EveryTruncationRaisesAndChangesNothing) {
    TStaticSet source;
    FillAllTypes(source);
    const QByteArray bytes = Packed(source);
    TStaticSet target;
    FillPeople(target);
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        TStream stream(bytes.first(size));
        EXPECT_THROW(UnPackMappedData(stream, target), EStreamError) << size;
    }
    EXPECT_EQ(Ids(target), u"1 2 3 4");
}

TEST(PackedTableTest, ReadsTheOldVersionWithAndWithoutALength) {
    TStaticSet set;
    FillPeople(set);
    const QByteArray body = Packed(set).sliced(12);
    for (const bool defined : {true, false}) {
        TStream stream;
        stream.WriteBytes("-VDX");
        stream.Write<qint32>(defined ? qint32(body.size()) : -1);
        stream.WriteBytes(body);
        stream.Seek(0);
        const TTransporter table(stream);
        EXPECT_EQ(table.Version(), OldPackedVersion);
        EXPECT_EQ(table.HasDefinedEnd(), defined);
        EXPECT_EQ(Ids(table), u"1 2 3 4");
    }
}

TEST(PackedTableTest, AForeignCharacterIsNamedAndNothingIsWritten) {
    TStaticSet set;
    FillPeople(set);
    Change(set, u"Name"_s, u"漢");
    TStream stream;
    EXPECT_THAT(ErrorOf([&] { PackMappedData(set, stream); }), HasText(u"漢"));
    EXPECT_EQ(stream.Size(), 0);
}

} // namespace
} // namespace tessara::test
