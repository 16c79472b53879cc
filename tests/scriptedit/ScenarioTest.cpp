#include "EditorTest.h"

#include "scriptedit/Completion.h"
#include "scriptedit/support/ScriptWindow.h"

#include "platform/ui/Widgets.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <random>

namespace tessara::scriptedit::test {
namespace {

using testing::ElementsAre;

TEST_F(EditorTest, SeededRandomEditingUndoesToTheStartWithTheStatesOfAScan) {
    editor.SetOptions(eoFolding | eoAutoFolding | eoAutoEditColor);
    const QStringList pieces = {u"x := 1;"_s, u"/*"_s,  u"*/"_s,   u"\""_s, u"'"_s, u"// {{{"_s,
                                u"}}}"_s,     u"(a)"_s, u"\r\n"_s, u"  "_s, u"б"_s};
    for (const unsigned seed : {3u, 11u}) {
        std::mt19937 random(seed);
        const auto pick = [&](int count) {
            return static_cast<int>(random() % static_cast<unsigned>(count));
        };
        QString start;
        for (int i = 0; i < 40; ++i)
            start += pieces[pick(static_cast<int>(pieces.size()))];
        SetText(start);
        const QStringList startLines = Lines();
        for (int step = 0; step < 300; ++step) {
            const int count = std::max(1, editor.Lines().Count());
            editor.MoveCaret(pick(12), pick(count), false);
            switch (pick(7)) {
            case 0:
                editor.SelectBlock(editor.Caret(), {pick(12), pick(count)});
                editor.DeleteSelection(true);
                break;
            case 1:
                editor.InsertText(pieces[pick(static_cast<int>(pieces.size()))] + u"\r\n"_s +
                                      pieces[pick(static_cast<int>(pieces.size()))],
                                  false);
                break;
            case 2:
                editor.NewLine();
                break;
            case 3:
                editor.DeleteBackward();
                break;
            case 4:
                editor.DeleteForward();
                break;
            case 5:
                editor.DeleteCaretLine();
                break;
            default:
                Type(editor, pieces[pick(static_cast<int>(pieces.size()))].left(1));
                break;
            }
            const QStringList now = Lines();
            TLexState state;
            for (int line = 0; line < now.size(); ++line) {
                ASSERT_EQ(editor.Lines().GetLineProps(line).State(), state)
                    << "seed " << seed << ", step " << step << ", line " << line;
                ScanLine(now[line], state, editor.GetActiveConfiguration().Syntax());
            }
        }
        while (editor.Undo()) {
        }
        EXPECT_EQ(Lines(), startLines) << "seed " << seed;
    }
}

/// The window that a host builds, used as a user would.
class ScriptWindowTest : public WindowTest {
protected:
    ScriptWindowTest() {
        window.resize(800, 600);
        Activate(window);
        editor.setFocus();
        Settle();
    }

    QStringList Lines() const { return editor.Lines().Strings(); }
    QPoint Spot(int column, int line) {
        const int row = editor.LineToRow(line) - editor.LineToRow(editor.TopLine());
        return {editor.GutterWidth() + (column - editor.LeftCol()) * editor.CharWidth() +
                    editor.CharWidth() / 2,
                row * editor.LineHeight() + editor.LineHeight() / 2};
    }

    TScriptWindow window;
    TUlxEditor& editor = *window.edScript;
};

TEST_F(ScriptWindowTest, AUserWritesFoldsMarksCompletesReplacesAndFindsAProblem) {
    SavePicture(window, u"scriptedit-window-opened"_s);
    const int problemFold = 4;
    ASSERT_TRUE(editor.FindFoldingRegion(problemFold, 0xFF, foBox)->Collapsed());

    // A script copied from another program of the desktop.
    Press(editor, u"Ctrl+End, End, Return");
    SetClipboardText(u"перем а := 1;\r\nперем б := 2;"_s);
    Press(editor, u"Ctrl+V");
    const int pasted = editor.CaretY();
    EXPECT_EQ(Lines()[pasted - 1], u"перем а := 1;");
    EXPECT_EQ(Lines()[pasted], u"перем б := 2;");

    // A bookmark and a breakpoint on the pasted line.
    editor.SetLineData(pasted, lmBreakPointAllowed);
    Press(editor, u"Ctrl+Shift+1, F5");
    EXPECT_EQ(editor.GetLineBookmark(pasted), 2);
    EXPECT_EQ(window.Toggled, QList<int>{pasted});

    // A code template and a completed word.
    Press(editor, u"Return");
    Type(editor, u"если ");
    EXPECT_EQ(Lines()[pasted + 1], u"если  тогда");
    EXPECT_EQ(editor.CaretX(), 5);
    Type(editor, u"Сум");
    Press(editor, u"Ctrl+Space");
    ASSERT_TRUE(editor.DropDownShown());
    EXPECT_EQ(editor.DropDownList()->Items()[0], u"Сумма: Число");
    SavePicture(window, u"scriptedit-window-completion"_s);
    Press(editor, u"Return");
    EXPECT_EQ(Lines()[pasted + 1], u"если Сумма: Число тогда");

    // Fold a block by its box, then replace all and take it back with one undo.
    const int fold = editor.Regions()[0].StartLine();
    editor.Regions()[0].SetCollapsed(false);
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {},
                      QPoint(editor.GutterWidth() - 8, Spot(0, fold).y()));
    EXPECT_TRUE(editor.Regions()[0].Collapsed());
    const QStringList before = Lines();
    dialogs.Handle([](QWidget& dialog) {
        Find<QLineEdit>(dialog, u"edText").setText(u"Итого"_s);
        Find<QLineEdit>(dialog, u"edReplace").setText(u"Всего"_s);
        Find<QRadioButton>(dialog, u"rbGlobal").setChecked(true);
        Find<QRadioButton>(dialog, u"rbEntireScope").setChecked(true);
        Trigger(dialog, u"btReplaceAll");
    });
    Press(editor, u"Ctrl+R");
    EXPECT_FALSE(editor.Text().contains(u"Итого"));
    EXPECT_EQ(editor.Text().count(u"Всего"), before.join(u'\n').count(u"Итого"));
    Press(editor, u"Ctrl+Z");
    EXPECT_EQ(Lines(), before);

    // The compile problem lies in the folded region.
    editor.Regions()[0].SetCollapsed(true);
    window.lbProblems->setCurrentRow(0);
    Q_EMIT window.lbProblems->itemActivated(window.lbProblems->item(0));
    Settle();
    EXPECT_FALSE(editor.Regions()[0].Collapsed());
    EXPECT_EQ(editor.CaretY(), TScriptWindow::ProblemLine);
    EXPECT_EQ(editor.GetSelText(), u"Количество"_s);
    EXPECT_TRUE(editor.hasFocus());
    SavePicture(window, u"scriptedit-window-problem"_s);
}

} // namespace
} // namespace tessara::scriptedit::test
