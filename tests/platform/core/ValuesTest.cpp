#include "platform/core/Checksum.h"
#include "platform/core/Convert.h"
#include "platform/core/SldUtils.h"
#include "platform/core/uUnderObjects.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

TEST(Convert, NumbersAndDatesAreRussian) {
    EXPECT_EQ(FloatToStr(0.1 + 0.2), "0,3");
    EXPECT_EQ(FloatToStr(-1.5e-7), "-1,5E-7");
    EXPECT_EQ(FloatToStr(123456789012345), "123456789012345");
    EXPECT_EQ(TryStrToFloat(u" 12,5 "), 12.5);
    for (const QStringView bad : {u"", u"1,2,3", u"inf", u"1e999", u"1 2"})
        EXPECT_FALSE(TryStrToFloat(bad));
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_THROW(RoundToInt(3e9), EConvertError);

    EXPECT_EQ(StrToDateTime(u"1.1.1900 6:00"), 2.25);
    EXPECT_EQ(DateTimeToStr(-1.25), "29.12.1899 6:00:00");
    EXPECT_FALSE(TryStrToDateTime(u"30.02.2020"));
    EXPECT_THROW(DateToStr(1e300), EConvertError);
}

TEST(Checksum, IsTheStandardCrc32AndContinuesAcrossPieces) {
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    // High bytes, as Windows-1251 text has them, count as unsigned.
    EXPECT_EQ(Crc32(QByteArray("\xC0\xFF\x80")), 0x10723100u);
    EXPECT_EQ(Crc32("6789", Crc32("12345")), 0xCBF43926u);
}

TEST(Variant, ConvertsOrRaises) {
    EXPECT_NE(Variant(), Variant::Null());
    EXPECT_EQ(Variant().ToInt(), 0);
    EXPECT_THROW(Variant::Null().ToInt(), EConvertError);
    EXPECT_EQ(Variant(true).ToInt(), -1);
    EXPECT_EQ(Variant(u"3,5").ToInt(), 4);
    EXPECT_EQ(Variant(2), Variant(2.0));
    EXPECT_NE(Variant(2), Variant(u"2"));
    EXPECT_THROW(Variant(70000).Cast(VarType::SmallInt), EConvertError);
    EXPECT_EQ(VarToFloatDef(u"1.5", 7), 1.5);
    EXPECT_EQ(VarToFloatDef(u"1,5", 7), 7);
    EXPECT_EQ(VarToIntDef(true, 7), 7);
}

TEST(Variant, CopiesOfAnArrayAreIndependent) {
    const Variant first = Variant::Array({1, u"два"}, -1);
    Variant second = first;
    second.SetAt(0, 2);
    EXPECT_EQ(first.At(0), Variant(u"два"));
    EXPECT_THROW(second.At(1), EListError);
    second = second.At(0);
    EXPECT_EQ(second, Variant(2));
}

// A 2 x 3 array with bounds [1..2, 0..2], the first index changing fastest.
TEST(Variant, AnArrayOfTwoDimensionsIsIndexedByBoth) {
    Variant grid = Variant::Array({11, 21, 12, 22, 13, 23}, {{1, 2}, {0, 3}});
    EXPECT_EQ(grid.Dimensions(), 2);
    EXPECT_EQ(grid.LowBound(2), 0);
    EXPECT_EQ(grid.HighBound(1), 2);
    EXPECT_EQ(grid.HighBound(2), 2);
    EXPECT_EQ(grid.At(std::vector{2, 1}), Variant(22));
    const Variant copy = grid;
    grid.SetAt(std::vector{1, 2}, 99);
    EXPECT_EQ(grid.At(std::vector{1, 2}), Variant(99));
    EXPECT_EQ(copy.At(std::vector{1, 2}), Variant(13));
    EXPECT_NE(grid, copy);
    EXPECT_NE(copy, Variant::Array({11, 21, 12, 22, 13, 23}, {{1, 3}, {0, 2}}));

    EXPECT_THROW(grid.At(std::vector{3, 0}), EListError);
    EXPECT_THAT(ErrorOf([&] { grid.At(1); }), HasText(u"У массива 2 измерений"));
    EXPECT_THAT(ErrorOf([&] { grid.HighBound(3); }), HasText(u"нет измерения 3"));
    EXPECT_THROW(Variant::Array({1, 2, 3}, {{0, 2}, {0, 2}}), Exception);
    EXPECT_THROW(Variant::Array({}, {{0, -1}}), Exception);
    // One dimension stays as it was.
    EXPECT_EQ(Variant::Array({1, 2}, 5).Bounds(), (std::vector<TArrayBound>{{5, 2}}));
}

TEST(Stream, EveryTruncationRaises) {
    TStream out;
    out.Write<qint16>(-2);
    out.WriteString(u"Итог");
    const auto read = [](TStream in) {
        EXPECT_EQ(in.Read<qint16>(), -2);
        return in.ReadString();
    };
    EXPECT_EQ(read(TStream(out.Bytes())), "Итог");
    for (int size = 2; size < out.Size(); ++size)
        EXPECT_THAT(ErrorOf([&] { read(TStream(out.Bytes().first(size))); }), HasText(u"позиция"));
}

TEST(Stream, ShortNumberReadRaisesAndKeepsThePosition) {
    // Numbers wider than what is left fail without reading past the end or moving on.
    TStream stream(QByteArray("\x01\x02\x03\x04", 4));
    const auto refuses = [&](auto read, qint64 position) {
        EXPECT_THAT(ErrorOf(read), HasText(u"позиция"));
        EXPECT_EQ(stream.Position(), position);
    };
    EXPECT_TRUE(stream.Read<bool>());
    refuses([&] { stream.Read<qint32>(); }, 1);
    refuses([&] { stream.Read<double>(); }, 1);
    EXPECT_EQ(stream.Read<quint16>(), 0x0302);
    refuses([&] { stream.Read<quint16>(); }, 3);
    EXPECT_EQ(stream.Read<quint8>(), 4);
    refuses([&] { stream.Read<bool>(); }, 4);
}

TEST(Stream, TolerantReadsConsumeOnlyTheCount) {
    TStream stream(QByteArray("\x0A\0\0\0abc", 7));
    EXPECT_EQ(ReadStreamString(&stream), "");
    EXPECT_EQ(ReadStreamInt(&stream), 0);
    EXPECT_EQ(stream.Position(), 4);
    EXPECT_EQ(ReadStreamString(nullptr), "");
}

struct IShape : Extends<IUnknown> {
    static constexpr Guid Iid = "{6B1F0C52-3A44-4E0B-9D53-0A1B2C3D4E5F}";
};

struct ISquare : Extends<IShape> {
    static constexpr Guid Iid = "{6B1F0C52-3A44-4E0B-9D53-0A1B2C3D4E60}";
};

struct TSquare : Implements<TSafeInterfacedObject, ISquare> {
    explicit TSquare(int& living) : living(++living) { Ref<IShape> self(this); }
    ~TSquare() override {
        Ref<IShape> self(this);
        --living;
    }
    int& living;
};

TEST(AppFlags, AreTheEnvironmentsHexadecimalNumberOrZero) {
    const struct {
        const char* value;
        int flags;
    } rows[] = {
        {nullptr, 0},     {"", 0},
        {"1", 1},         {"1F", 0x1F},
        {"ff", 0xFF},     {"FFFFFFFF", -1},
        {"100000000", 0}, {"0x1", 0},
        {"$1", 0},        {" 1", 0},
        {"12G", 0},       {"-1", 0},
        {"2", 2},         {"0000000000000003", 3},
    };
    for (const auto& row : rows) {
        if (row.value)
            qputenv("Tovena.AppFlags", row.value);
        else
            qunsetenv("Tovena.AppFlags");
        EXPECT_EQ(AppFlags(), row.flags) << (row.value ? row.value : "missing");
    }
    qputenv("Tovena.AppFlags", QByteArray(64, '0') + "1"); // longer than the variable may be
    EXPECT_EQ(AppFlags(), 0);
    qputenv("Tovena.AppFlags", "3");
    EXPECT_TRUE(AppFlag(1));
    EXPECT_TRUE(AppFlag(6));
    EXPECT_FALSE(AppFlag(4));
    qunsetenv("Tovena.AppFlags");
    EXPECT_FALSE(AppFlag(1));
}

TEST(Interfaces, AnswerForTheirParentsAndDieWithTheLastReference) {
    int living = 0;
    Ref<IShape> shape = As<IShape>(MakeRef<TSquare>(living));
    ASSERT_EQ(living, 1);
    EXPECT_TRUE(Require<ISupportErrorInfo>(shape)->InterfaceSupportsErrorInfo(ISquare::Iid));
    EXPECT_THROW(Require<IStream>(shape), Exception);
    shape = nullptr;
    EXPECT_EQ(living, 0);
    EXPECT_EQ(Guid::FromString(ISquare::Iid.ToString().toLower()), ISquare::Iid);
}

TEST(ObjList, DestroysAllButExtractedItems) {
    const auto token = std::make_shared<int>();
    TObjList<std::shared_ptr<int>> list;
    for (int i = 0; i < 4; ++i)
        list.Add(std::make_unique<std::shared_ptr<int>>(token));
    list.Delete(0);
    list.Replace(0, nullptr);
    const auto kept = list.Extract(1);
    EXPECT_EQ(token.use_count(), 3);
    list.Clear();
    EXPECT_EQ(token.use_count(), 2);
}

} // namespace
} // namespace tessara::test
