#include "platform/core/Encoding.h"
#include "platform/core/Excerpt.h"
#include "platform/core/Matching.h"
#include "platform/core/StringList.h"
#include "support/Sandbox.h"

#include <QElapsedTimer>

#include <numeric>

namespace tessara::test {
namespace {

using testing::ElementsAre;

TEST(Text, SortsInRussianOrderIgnoringCase) {
    QStringList words{"яма", "Ёж", "жук", "еда", "Zoo", "10", "_a", "apple"};
    std::ranges::sort(words, TextLess());
    EXPECT_THAT(words, ElementsAre("_a", "10", "apple", "Zoo", "еда", "Ёж", "жук", "яма"));
    EXPECT_TRUE(SameText(u"ЁЛКА", u"ёлка"));
    EXPECT_FALSE(SameText(u"елка", u"ёлка"));
}

TEST(Text, FoldingAgreesWithTheUnicodeTablesForEveryCharacter) {
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString one{QChar(char16_t(c))};
        ASSERT_EQ(FoldCase(one), one.toCaseFolded()) << std::hex << unsigned(c);
        const QString mixed = u"Ключ Key "_s + one + u" ЁЖ"_s;
        ASSERT_EQ(FoldCase(mixed), mixed.toCaseFolded()) << std::hex << unsigned(c);
    }
    EXPECT_EQ(FoldCase(u"𐐀Я"_s), u"𐐀Я"_s.toCaseFolded());
}

TEST(Text, CommaTextKeepsAnyItems) {
    const QStringList lists[] = {{}, {""}, {"a", ""}, {"", "a b", "c,d", "\"q\"", "x\r\ny"}};
    for (const QStringList& items : lists)
        EXPECT_EQ(FromCommaText(ToCommaText(items)), items);
    EXPECT_EQ(ToCommaText({"a", "b \"c\""}), "a,\"b \"\"c\"\"\"");
    EXPECT_THAT(FromCommaText(u" a b , \"open"), ElementsAre("a", "b", "open"));
}

TEST(Text, SplitsLinesAndItems) {
    EXPECT_THAT(SplitLines(u"a\r\n\nb\rc\r\n"), ElementsAre("a", "", "b", "c"));
    QStringList items;
    for (int position = 0; position <= 5;)
        items.append(NextDelimitedItem(u";a;;b", position, u';'));
    EXPECT_THAT(items, ElementsAre("", "a", "", "b"));
    EXPECT_EQ(GetValuePart("a=b=c"), "b=c");
    EXPECT_EQ(GetValuePart("abc", true), "abc");
    EXPECT_EQ(PosFromText(u"Б", u"абаб", 3), 4);
}

TEST(Text, OneLineFormIsReversible) {
    const QString text = "a\r\nb\\n©";
    EXPECT_EQ(EscapeToOneLine(text), "a\\nb\\\\n\\c");
    EXPECT_EQ(UnescapeOneLine(EscapeToOneLine(text)), text);
    EXPECT_EQ(UnescapeOneLine(u"\\q\\"), "\\q\\");
    // No line break is lost: a lone LF or CR is one too, and each reads back as CR LF.
    EXPECT_EQ(EscapeToOneLine(u"a\nb\rc"), "a\\nb\\nc");
    EXPECT_EQ(UnescapeOneLine(EscapeToOneLine(u"a\nb")), "a\r\nb");
}

TEST(Text, RecentListMovesOrEvicts) {
    QStringList list{"a", "B", "c"};
    AddToMRUList(list, "b", 3);
    AddToMRUList(list, "d", 3);
    EXPECT_THAT(list, ElementsAre("d", "B", "a"));
}

TEST(Excerpt, KeepsShortTextsAndCutsLongOnesAroundAnEllipsis) {
    EXPECT_EQ(Excerpt(u"отчет.xlc"), u"отчет.xlc");
    EXPECT_EQ(Excerpt(QString(120, u'ж')), QString(120, u'ж'));
    const QString cut = Excerpt(u"начало"_s + QString(1000, u'x') + u"конец.xlc"_s);
    EXPECT_EQ(cut.size(), ExcerptLength);
    EXPECT_TRUE(cut.startsWith(u"начало")) << cut.toStdString();
    EXPECT_TRUE(cut.endsWith(u"конец.xlc")) << cut.toStdString();
    EXPECT_EQ(cut.count(u'…'), 1);
    // A character of two code units is never split.
    const QString faces = QString(200, u'a') + QString::fromUtf8("👍").repeated(100);
    for (const QString& excerpt : {Excerpt(faces, 10), Excerpt(faces, 11), Excerpt(faces, 200)})
        EXPECT_TRUE(excerpt.isValidUtf16()) << excerpt.toStdString();
}

TEST(Excerpt, AMessageKeepsItsWordsAndLosesOnlyWhatNoWindowCouldShow) {
    const QString plain = u"Не удалось прочитать файл \"/home/user/отчет.xlc\": нет доступа"_s;
    EXPECT_EQ(ReadableMessage(plain), plain);
    EXPECT_EQ(ReadableMessage(u"Строка 1\n\nСтрока 3"), u"Строка 1\n\nСтрока 3");

    QElapsedTimer timer;
    timer.start();
    const QString huge =
        ReadableMessage(u"Элемент \""_s + QString(10'000'000, u'a') + u"\": ошибка"_s);
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_LE(huge.size(), ExcerptLength + 20);
    EXPECT_TRUE(huge.startsWith(u"Элемент \"aaa")) << huge.toStdString();
    EXPECT_TRUE(huge.endsWith(u"aaa\": ошибка")) << huge.toStdString();

    const QString words = ReadableMessage(u"слово "_s.repeated(100'000));
    EXPECT_LE(words.size(), 2001);
    EXPECT_TRUE(words.endsWith(u"…"));
    const QString lines = ReadableMessage(u"строка\n"_s.repeated(10'000));
    EXPECT_LE(lines.count(u'\n'), 40);
    EXPECT_TRUE(lines.endsWith(u"…"));
}

TEST(Encoding, KeepsEveryByteAndNamesAForeignCharacter) {
    QByteArray bytes(256, 0);
    std::iota(bytes.begin(), bytes.end(), 0);
    EXPECT_EQ(ToWin1251(FromWin1251(bytes)), bytes);
    EXPECT_EQ(ToWin1251(u"Яё№"), "\xDF\xB8\xB9");
    EXPECT_THAT(ErrorOf([] { ToWin1251(u"10 ₽"); }), HasText(u"\"₽\" (U+20BD)"));
    EXPECT_EQ(DecodeTextFile("Да"), "Да");
    EXPECT_EQ(DecodeTextFile("a\xC4"), "aД");
}

TEST(Matching, FollowsTheModeWord) {
    const struct {
        QStringView text, pattern;
        quint16 mode;
        bool matches;
    } cases[] = {
        {u"name.txt", u".TXT", MatchSuffix | MatchIgnoreCase, true},
        {u"", u"", MatchPrefix, false},
        {u"a", u"", MatchPrefix, true},
        {u"Имя", u"имя", MatchEqual, false},
        {u"ac", u"a%c", MatchWildcard, true},
        {u"abcbc", u"a*c", MatchWildcard, true},
        {u"abcd", u"a%c", MatchWildcard, false},
        {u"ac", u"a_c", MatchWildcard, false},
        {u"abc", u"a%c", MatchWildcard | MatchNoSqlWildcards, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchText(c.text, c.pattern, c.mode), c.matches) << c.pattern.toUtf8().data();
    EXPECT_FALSE(MatchText(QString(300, u'a'), u"*a"_s.repeated(40) + u'b', MatchWildcard));
    EXPECT_TRUE(MatchAny(u"x", {"a", "b"}, MatchNegate));

    QString rest;
    EXPECT_EQ(RemoveMatchingItems("ID;NAME;CODE", {"name"}, MatchIgnoreCase, u';', rest), 1);
    EXPECT_EQ(rest, "ID;CODE");
}

TEST(StringList, ObjectsFollowTheirLinesAndUpdatesNotifyOnce) {
    TSafeStringList list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.BeginUpdate();
    list.Add("в", 3);
    list.Add("А", 1);
    list.SetSorted(true);
    EXPECT_EQ(list.Add("а", 9), 0);
    list.SetValue("б", "1");
    list.SetValue("Б", "2");
    list.EndUpdate();

    EXPECT_THAT(list.Lines(), ElementsAre("А", "Б=2", "в"));
    EXPECT_EQ(std::any_cast<int>(list.Object(list.IndexOf(u"В"))), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(list.Delete(3), EListError);
}

} // namespace
} // namespace tessara::test
