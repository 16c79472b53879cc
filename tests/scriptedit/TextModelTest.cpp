#include "scriptedit/model/CodeAssist.h"
#include "scriptedit/model/EditStrings.h"
#include "scriptedit/model/TextSearch.h"

#include "support/Sandbox.h"

#include <random>

namespace tessara::scriptedit::test {
namespace {

using testing::ElementsAre;

QStringList Lines(const TBackUpList& list) {
    return list.Strings();
}

/// The start states of every line, from a scan of the whole text.
std::vector<TLexState> ScratchStates(const QStringList& lines) {
    const TSyntax syntax;
    std::vector<TLexState> states;
    TLexState state;
    for (const QString& line : lines) {
        states.push_back(state);
        ScanLine(line, state, syntax);
    }
    return states;
}

std::vector<TLexState> StoredStates(const TEditStrings& lines) {
    std::vector<TLexState> states;
    for (int i = 0; i < lines.Count(); ++i)
        states.push_back(lines.GetLineProps(i).State());
    return states;
}

TEST(JournalTest, PutsOnOneLineAreOneEntryUntilClosed) {
    TEditStrings lines;
    lines.SetText(u"abc"_s);
    lines.Put(0, u"abcd"_s);
    lines.Put(0, u"abcde"_s);
    EXPECT_EQ(lines.Journal().size(), 1u);
    lines.CloseLastEntry();
    lines.Put(0, u"abcdef"_s);
    EXPECT_EQ(lines.Journal().size(), 2u);
    EXPECT_TRUE(lines.Undo());
    EXPECT_THAT(Lines(lines), ElementsAre(u"abcde"));
    EXPECT_TRUE(lines.Undo());
    EXPECT_THAT(Lines(lines), ElementsAre(u"abc"));
    EXPECT_FALSE(lines.Undo());
}

TEST(JournalTest, AnUpdateIsOneStep) {
    TEditStrings lines;
    lines.SetText(u"one\r\ntwo\r\n"_s);
    lines.BeginUpdate();
    lines.Put(0, u"ONE"_s);
    lines.Put(1, u"TWO"_s);
    lines.Insert(2, u"three"_s);
    lines.EndUpdate();
    lines.Put(0, u"1"_s);
    EXPECT_TRUE(lines.Undo());
    EXPECT_THAT(Lines(lines), ElementsAre(u"ONE", u"TWO", u"three"));
    EXPECT_TRUE(lines.Undo());
    EXPECT_THAT(Lines(lines), ElementsAre(u"one", u"two"));
}

TEST(JournalTest, SavingOffRecordsNothingAndClearForgets) {
    TEditStrings lines;
    lines.SetText(u"a"_s);
    lines.Put(0, u"b"_s);
    lines.SetSaving(false);
    EXPECT_TRUE(lines.Journal().empty());
    lines.Put(0, u"c"_s);
    lines.Add(u"d"_s);
    EXPECT_FALSE(lines.Undo());
    lines.SetSaving(true);
    lines.Put(0, u"e"_s);
    EXPECT_EQ(lines.Journal().size(), 1u);
    lines.Assign({u"x"_s});
    EXPECT_FALSE(lines.Undo());
    EXPECT_THAT(Lines(lines), ElementsAre(u"x"));
}

TEST(JournalTest, PastedAndDeletedRunsComeBackInOrder) {
    TEditStrings lines;
    lines.SetText(u"a\r\nz\r\n"_s);
    lines.InsertLines(1, {u"b"_s, u"c"_s, u"d"_s});
    lines.DeleteLines(0, 3);
    EXPECT_THAT(Lines(lines), ElementsAre(u"d", u"z"));
    EXPECT_TRUE(lines.Undo());
    EXPECT_THAT(Lines(lines), ElementsAre(u"a", u"b", u"c", u"d", u"z"));
    EXPECT_TRUE(lines.Undo());
    EXPECT_THAT(Lines(lines), ElementsAre(u"a", u"z"));
    EXPECT_EQ(lines.Count(), static_cast<int>(StoredStates(lines).size()));
}

TEST(TabTest, TabsBecomeBlanksToTheNextStopTwoColumnsOn) {
    struct Case {
        QString text;
        int blanks;
    };
    for (const auto& [text, blanks] : {Case{u"\tx"_s, 8}, Case{u"123456\tx"_s, 2},
                                       Case{u"1234567\tx"_s, 9}, Case{u"12345678\tx"_s, 8}}) {
        const QString expanded = TEditStrings::ExpandTabs(text);
        const qsizetype tab = text.indexOf(u'\t');
        EXPECT_EQ(expanded.size() - tab - 1, blanks) << text.toStdString();
        EXPECT_EQ(expanded.mid(tab, blanks), QString(blanks, u' '));
    }
}

TEST(LexStateTest, SeededRandomEditsUndoToTheStartAndKeepTheStatesOfAScan) {
    const QStringList pieces = {u"a := 1;"_s, u"/*"_s,  u"*/"_s, u"\""_s,  u"'"_s,
                                u"// x"_s,    u"/*/"_s, u"--"_s, u"{{{"_s, u"}}}"_s,
                                u"б(в)"_s,    u" "_s,   u"$1F"_s};
    for (const unsigned seed : {1u, 7u, 2024u}) {
        std::mt19937 random(seed);
        const auto pick = [&](int count) {
            return static_cast<int>(random() % static_cast<unsigned>(count));
        };
        const auto text = [&] {
            QString line;
            for (int k = pick(4); k >= 0; --k)
                line += pieces[pick(static_cast<int>(pieces.size()))];
            return line;
        };
        TEditStrings lines;
        QStringList start;
        for (int i = 0; i < 30; ++i)
            start.append(text());
        lines.Assign(start);
        for (int step = 0; step < 400; ++step) {
            const bool grouped = pick(3) == 0;
            if (grouped)
                lines.BeginUpdate();
            for (int k = grouped ? pick(5) + 1 : 1; k > 0; --k) {
                const int count = lines.Count();
                switch (pick(6)) {
                case 0:
                    if (count > 0)
                        lines.Put(pick(count), text());
                    break;
                case 1:
                    lines.Insert(pick(count + 1), text());
                    break;
                case 2:
                    if (count > 0)
                        lines.Delete(pick(count));
                    break;
                case 3:
                    lines.InsertLines(pick(count + 1), {text(), text(), text()});
                    break;
                case 4:
                    if (count > 2)
                        lines.DeleteLines(pick(count - 2), 2);
                    break;
                default:
                    if (count > 1)
                        lines.Exchange(pick(count), pick(count));
                    break;
                }
            }
            if (grouped)
                lines.EndUpdate();
            ASSERT_EQ(StoredStates(lines), ScratchStates(lines.Strings()))
                << "seed " << seed << ", step " << step;
        }
        while (lines.Undo()) {
        }
        EXPECT_EQ(lines.Strings(), start) << "seed " << seed;
        EXPECT_EQ(StoredStates(lines), ScratchStates(start)) << "seed " << seed;
    }
}

TEST(LexerTest, TokensOfALine) {
    const TSyntax syntax;
    struct Case {
        QString line;
        std::vector<TToken> tokens;
    };
    const Case cases[] = {
        {u"'it''s'"_s,
         {{0, 1, tcString},
          {1, 2, tcString},
          {3, 1, tcString},
          {4, 1, tcString},
          {5, 1, tcString},
          {6, 1, tcString}}},
        {u"$1F+1.5e3"_s, {{0, 3, tcNumber}, {3, 1, tcSplitter}, {4, 5, tcNumber}}},
        {u"#13#10 x"_s, {{0, 6, tcString}, {6, 1, tcOther}, {7, 1, tcWord}}},
        {u"a/*b*/c"_s,
         {{0, 1, tcWord},
          {1, 2, tcComment},
          {3, 1, tcComment},
          {4, 1, tcComment},
          {5, 1, tcComment},
          {6, 1, tcWord}}},
        {u"x // y"_s, {{0, 1, tcWord}, {1, 1, tcOther}, {2, 4, tcComment}}},
    };
    std::vector<TToken> tokens;
    for (const Case& item : cases) {
        TLexState state;
        Tokenize(item.line, state, syntax, tokens);
        EXPECT_EQ(tokens, item.tokens) << item.line.toStdString();
        EXPECT_TRUE(state.IsCode()) << item.line.toStdString();
    }
}

TEST(LexerTest, CommentsCarryOverLinesAndSlashStarSlashStaysOpen) {
    TSyntax syntax;
    TLexState state;
    ScanLine(u"a /*/ b"_s, state, syntax);
    EXPECT_TRUE(state.InComment);
    ScanLine(u"still"_s, state, syntax);
    EXPECT_TRUE(state.InComment);
    ScanLine(u"end */ \"open"_s, state, syntax);
    EXPECT_FALSE(state.InComment);
    EXPECT_TRUE(state.InDoubleQuote);

    syntax.CommentTypes = ctDoubleSlash;
    state = {};
    std::vector<TToken> tokens;
    Tokenize(u"/* x"_s, state, syntax, tokens);
    EXPECT_FALSE(state.InComment);
    EXPECT_EQ(tokens.front().Class, tcSplitter);
}

TEST(BracketTest, PairsOnlyOutsideStringsAndComments) {
    TSyntax syntax;
    const QStringList text = {u"f(a, '(', b)"_s, u"/*/ ( */ g[1]"_s, u"(x"_s};
    const TBracketIndex index = IndexBrackets(
        static_cast<int>(text.size()), [&](int line) { return QStringView(text[line]); }, syntax);
    const auto match = [&](int column, int line) {
        return MatchBracket(index, text[line], column, line, syntax);
    };
    TBracketMatch pair = match(1, 0);
    EXPECT_TRUE(pair.OnBracket);
    EXPECT_EQ(pair.A, QPoint(2, 0));
    EXPECT_EQ(pair.B, QPoint(12, 0));
    // The bracket of the string and the one behind "/*/" are text.
    EXPECT_FALSE(match(6, 0).OnBracket);
    EXPECT_FALSE(match(4, 1).OnBracket);
    pair = match(10, 1);
    EXPECT_EQ(pair.A, QPoint(11, 1));
    EXPECT_EQ(pair.B, QPoint(13, 1));
    pair = match(0, 2);
    EXPECT_TRUE(pair.OnBracket);
    EXPECT_EQ(pair.A, QPoint(-1, -1));

    syntax.HighlightBrackets = bkCurly;
    syntax.Rebuild();
    EXPECT_FALSE(syntax.BracketChars.Contains(u'('));
    EXPECT_FALSE(syntax.SplitterChars.Contains(u'('));
    EXPECT_TRUE(syntax.SplitterChars.Contains(u'{'));
}

TEST(FoldMarkerTest, NestedAndUnbalancedMarkers) {
    EXPECT_THAT(FindFoldMarkers({u"{{{"_s, u"a"_s, u"{{{"_s, u"b"_s, u"}}}"_s, u"}}}"_s}),
                ElementsAre(TFoldSpan{2, 4}, TFoldSpan{0, 5}));
    EXPECT_THAT(FindFoldMarkers({u"{{{"_s, u"}}} {{{"_s, u"x"_s, u"}}}"_s}),
                ElementsAre(TFoldSpan{0, 1}));
    EXPECT_TRUE(FindFoldMarkers({u"}}}"_s, u"{{{"_s, u"x"_s}).empty());
}

TEST(CodeTemplateTest, MacrosExpandFromTheNameColumn) {
    const QStringList templates = {u"a%EQUAL%b=ab"_s, u"if=one %CARET% two%NEWLINE%%INDENT%three"_s,
                                   u"empty="_s};
    EXPECT_EQ(FindCodeTemplate(templates, u"A=B"_s), u"ab"_s);
    EXPECT_EQ(FindCodeTemplate(templates, u"empty"_s), QString());
    EXPECT_FALSE(FindCodeTemplate(templates, u"none"_s));
    const TExpansion expansion =
        ExpandCodeTemplate(*FindCodeTemplate(templates, u"IF"_s), u"IF"_s, 4);
    EXPECT_EQ(expansion.Text, u"one  two\r\n    three"_s);
    EXPECT_EQ(expansion.Caret, QPoint(8, 0));
    EXPECT_EQ(ExpandCodeTemplate(u"%LEXEME%!%X% 5%"_s, u"w"_s, 0).Text, u"w!%X% 5%"_s);
}

TEST(ExpressionTest, ChainsOfNamesPointsAndIndexes) {
    const TSyntax syntax;
    const QStringList text = {u"x := Док.Строки[i + 1] + 2"_s, u"если Имя тогда"_s, u"f(Список["_s,
                              u"   2 ])"_s};
    const auto at = [&](int pos, int line) {
        return ExpressionAt(
            pos, line, static_cast<int>(text.size()), [&](int index) { return text[index]; },
            syntax);
    };
    EXPECT_EQ(at(7, 0), u"Док"_s);
    EXPECT_EQ(at(12, 0), u"Док.Строки[i + 1]"_s);
    EXPECT_EQ(at(7, 1), u"Имя"_s);
    EXPECT_EQ(at(4, 2), u"Список[ 2 ]"_s);
    EXPECT_EQ(at(40, 0), QString());
}

TEST(CompletionFilterTest, PrefixFirstThenInsideThenAll) {
    const QStringList items = {u"Строка(Значение)"_s, u"ПодСтрока: Строка"_s, u"Число"_s};
    int selected = -1;
    EXPECT_THAT(FilterItems(items, u"стр"_s, selected),
                ElementsAre(u"Строка(Значение)", u"ПодСтрока: Строка"));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(FilterItems(items, u"xyz"_s, selected), items);
    FilterItems(items, u"число"_s, selected);
    EXPECT_EQ(selected, 0);
}

TEST(TextSearchTest, FindsForwardBackwardInScopeAndNeverWraps) {
    const TSyntax syntax;
    const QStringList lines = {u"a ab a"_s, u"xa"_s};
    QPoint found;
    const auto find = [&](quint16 options, QPoint start, QPoint low = {}, QPoint high = {}) {
        return FindStrInText(u"a"_s, options, lines, start, high, low, found, syntax.IdentChars);
    };
    ASSERT_TRUE(find(0, {1, 0}));
    EXPECT_EQ(found, QPoint(2, 0));
    ASSERT_TRUE(find(tsWholeWord, {1, 0}));
    EXPECT_EQ(found, QPoint(5, 0));
    ASSERT_TRUE(find(tsBackward, {1, 1}));
    EXPECT_EQ(found, QPoint(5, 0));
    EXPECT_FALSE(find(0, {2, 1}));
    ASSERT_TRUE(find(tsInScope | tsEntireScope, {0, 0}, {1, 0}, {4, 0}));
    EXPECT_EQ(found, QPoint(2, 0));
    EXPECT_FALSE(find(tsInScope, {3, 0}, {1, 0}, {4, 0}));
}

} // namespace
} // namespace tessara::scriptedit::test
