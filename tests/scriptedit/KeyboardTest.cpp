#include "EditorTest.h"

#include "platform/ui/Widgets.h"

#include <QAction>
#include <QClipboard>
#include <QTest>

namespace tessara::scriptedit::test {
namespace {

using testing::ElementsAre;

TEST_F(EditorTest, HomeEndTypingTabAndEnter) {
    SetText(u"    ab  \r\nxyz"_s);
    Caret(2, 0);
    Press(editor, u"End");
    EXPECT_EQ(editor.Caret(), QPoint(6, 0));
    Press(editor, u"End");
    EXPECT_EQ(editor.Caret(), QPoint(8, 0));
    Press(editor, u"Home");
    EXPECT_EQ(editor.CaretX(), 0);
    Press(editor, u"Home");
    EXPECT_EQ(editor.CaretX(), 4);

    Caret(10, 1);
    Type(editor, u"q");
    EXPECT_EQ(Lines()[1], u"xyz       q");
    Caret(3, 1);
    Press(editor, u"Tab");
    EXPECT_EQ(Lines()[1], u"xyz"_s + QString(12, u' ') + u"q"_s);
    EXPECT_EQ(editor.CaretX(), 8);

    Caret(5, 0);
    Press(editor, u"Return");
    EXPECT_THAT(Lines().mid(0, 2), ElementsAre(u"    a", u"    b  "));
    EXPECT_EQ(editor.Caret(), QPoint(4, 1));
    EXPECT_TRUE(editor.hasFocus()) << "Tab and Enter stay in the editor";
}

TEST_F(EditorTest, BackspaceDeleteAndDeleteLineAtTheEdges) {
    SetText(u"ab\r\ncd"_s);
    Caret(0, 0);
    Press(editor, u"Backspace");
    EXPECT_THAT(Lines(), ElementsAre(u"ab", u"cd"));
    Caret(0, 1);
    Press(editor, u"Backspace");
    EXPECT_THAT(Lines(), ElementsAre(u"abcd"));
    EXPECT_EQ(editor.Caret(), QPoint(2, 0));
    Caret(9, 0);
    Press(editor, u"Del");
    EXPECT_THAT(Lines(), ElementsAre(u"abcd"));
    Press(editor, u"Ctrl+Y");
    EXPECT_THAT(Lines(), ElementsAre(u""));
}

TEST_F(EditorTest, TypingIntoAnEmptyTextAtAColumnKeepsTheCaretBehindTheText) {
    editor.SetCaretXY(4, 0);
    Type(editor, u"ab");
    EXPECT_THAT(Lines(), ElementsAre(u"    ab"));
    EXPECT_EQ(editor.Caret(), QPoint(6, 0));
}

TEST_F(EditorTest, OneUndoTakesBackWhatWasTypedAndPutsTheCaretBack) {
    SetText(u"x"_s);
    Caret(1, 0);
    Type(editor, u"abc");
    Press(editor, u"Return");
    Type(editor, u"de");
    Press(editor, u"Ctrl+Z");
    EXPECT_THAT(Lines(), ElementsAre(u"xabc", u""));
    Press(editor, u"Ctrl+Z, Ctrl+Z");
    EXPECT_THAT(Lines(), ElementsAre(u"x"));
    EXPECT_EQ(editor.Caret(), QPoint(1, 0));
    EXPECT_FALSE(editor.Undo());
}

TEST_F(EditorTest, TextFromTheDesktopPastesAsLinesAndOneUndoTakesItBack) {
    SetText(u"0123456789"_s);
    Caret(5, 0);
    QGuiApplication::clipboard()->setText(u"ab\ncd"_s); // as another Linux program leaves it
    Press(editor, u"Ctrl+V");
    EXPECT_THAT(Lines(), ElementsAre(u"01234ab", u"cd56789"));
    EXPECT_EQ(editor.Caret(), QPoint(2, 1));
    Press(editor, u"Ctrl+Z");
    EXPECT_THAT(Lines(), ElementsAre(u"0123456789"));
}

TEST_F(EditorTest, ReadOnlyCopiesAndMovesOnly) {
    SetText(u"abc\r\ndef"_s);
    editor.SetReadOnly(true);
    editor.SetLineData(1, lmBreakPointAllowed);
    Press(editor, u"Ctrl+A, Ctrl+C");
    EXPECT_EQ(ClipboardText(), u"abc\r\ndef"_s);
    SetClipboardText(u"zz"_s);
    Press(editor, u"Ctrl+V");
    Type(editor, u"q");
    Press(editor, u"Return, Ctrl+Y, Del");
    EXPECT_THAT(Lines(), ElementsAre(u"abc", u"def"));
    Press(editor, u"Down, Right");
    EXPECT_EQ(editor.Caret(), QPoint(1, 1));
    Click(editor, QPoint(5, Spot(0, 1).y()));
    EXPECT_EQ(editor.GetLineData(1) & lmBreakPoint, lmBreakPoint);
}

TEST_F(EditorTest, SelectingAllOfNoLinesSelectsNothing) {
    QGuiApplication::clipboard()->setText(u"kept"_s);
    Press(editor, u"Ctrl+A");
    EXPECT_FALSE(editor.SelAvail());
    Press(editor, u"Ctrl+C, Del, Ctrl+X");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"kept"_s);
    EXPECT_TRUE(Lines().isEmpty());
}

TEST_F(EditorTest, CtrlSpaceTypesABlankWithoutAutoKeys) {
    SetText(u"ab"_s);
    Caret(1, 0);
    editor.AutoKeys = false;
    Press(editor, u"Ctrl+Space");
    EXPECT_THAT(Lines(), ElementsAre(u"a b"));
}

TEST_F(EditorTest, BookmarksByDigitAndChord) {
    SetText(u"a\r\nb\r\nc"_s);
    Caret(0, 1);
    Press(editor, u"Ctrl+Shift+3");
    EXPECT_EQ(editor.GetLineBookmark(1), 4);
    Caret(0, 2);
    Press(editor, u"Ctrl+3");
    EXPECT_EQ(editor.CaretY(), 1);
    Press(editor, u"Ctrl+Shift+3");
    EXPECT_EQ(editor.GetLineBookmark(1), 0);
    Press(editor, u"Ctrl+K, 1");
    EXPECT_EQ(editor.GetLineBookmark(1), 2);
    EXPECT_THAT(Lines(), ElementsAre(u"a", u"b", u"c")) << "the chord's digit is not typed";
}

TEST_F(EditorTest, CtrlLettersWorkInARussianLayout) {
    SetText(u"abc"_s);
    // Without a Latin layout the key of A arrives as "Ф", that of C as "С".
    Press(editor, u"Ctrl+Ф");
    EXPECT_TRUE(editor.SelAvail());
    Press(editor, u"Ctrl+С");
    EXPECT_EQ(ClipboardText(), u"abc"_s);
}

TEST_F(EditorTest, BreakPointsToggleOnlyWhereAllowedButAlwaysTell) {
    SetText(u"a\r\nb"_s);
    QList<int> told;
    editor.OnToggleBreakPoint = [&](TCustomEditor&, int line) { told.append(line); };
    editor.SetLineData(1, lmBreakPointAllowed);
    Caret(0, 0);
    Press(editor, u"F5");
    EXPECT_EQ(editor.GetLineData(0), 0);
    Caret(0, 1);
    Press(editor, u"F5");
    EXPECT_EQ(editor.GetLineData(1), lmBreakPointAllowed | lmBreakPoint);
    DoubleClick(editor, QPoint(5, Spot(0, 1).y()));
    EXPECT_EQ(told, (QList<int>{0, 1, 1, 1}));
    editor.SetOptions(eoNoBreakpoints);
    editor.ToggleBreakPoint(1);
    EXPECT_EQ(told.size(), 4);
}

TEST_F(EditorTest, BlockIndentByChord) {
    SetText(u"a\r\n\r\n b\r\nc"_s);
    editor.SelectBlock({0, 0}, {0, 3});
    Press(editor, u"Ctrl+K, I");
    EXPECT_THAT(Lines(), ElementsAre(u"  a", u"", u"   b", u"c"));
    Press(editor, u"Ctrl+K, U");
    EXPECT_THAT(Lines(), ElementsAre(u"a", u"", u" b", u"c"));
    EXPECT_TRUE(editor.Undo());
    EXPECT_THAT(Lines(), ElementsAre(u"  a", u"", u"   b", u"c"));
}

TEST_F(EditorTest, AltWithALetterReachesTheWindowsMenusInEitherLayout) {
    SetText(u"ab"_s);
    QAction menu;
    int opened = 0;
    menu.setShortcuts({QKeySequence(u"Alt+Ф"_s), QKeySequence(u"Alt+F"_s)});
    QObject::connect(&menu, &QAction::triggered, [&] { ++opened; });
    editor.addAction(&menu);
    // X11 hands the letter's text along with Alt, as typing would.
    for (const auto& [key, text] : {std::pair{0x424, u"ф"_s}, {Qt::Key_F, u"f"_s}}) {
        QTest::simulateEvent(&editor, true, key, Qt::AltModifier, text, false);
        QTest::simulateEvent(&editor, false, key, Qt::AltModifier, text, false);
    }
    EXPECT_EQ(opened, 2);
    EXPECT_THAT(Lines(), ElementsAre(u"ab"));
}

} // namespace
} // namespace tessara::scriptedit::test
