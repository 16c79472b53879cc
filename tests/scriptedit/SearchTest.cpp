#include "EditorTest.h"

#include "scriptedit/SearchDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tessara::scriptedit::test {
namespace {

using testing::ElementsAre;

class SearchTest : public EditorTest {
protected:
    SearchTest() { editor.SetOptions(eoSearchAndReplace); }

    /// Fills the replace dialog and presses one of its buttons.
    void Replace(const QString& text, const QString& replacement, QStringView button,
                 bool selectionOnly = false) {
        dialogs.Handle([=](QWidget& dialog) {
            Find<QLineEdit>(dialog, u"edText").setText(text);
            Find<QLineEdit>(dialog, u"edReplace").setText(replacement);
            Find<QRadioButton>(dialog, selectionOnly ? u"rbSelected" : u"rbGlobal")
                .setChecked(true);
            Trigger(dialog, button);
        });
    }
};

TEST_F(SearchTest, ReplaceAllOfATextByItsDoubleEndsAndOneUndoTakesItBack) {
    SetText(u"a b a\r\nba"_s);
    Replace(u"a"_s, u"aa"_s, u"btReplaceAll");
    Press(editor, u"Ctrl+R");
    EXPECT_THAT(Lines(), ElementsAre(u"aa b aa", u"baa"));
    EXPECT_FALSE(editor.SelAvail());
    Press(editor, u"Ctrl+Z");
    EXPECT_THAT(Lines(), ElementsAre(u"a b a", u"ba"));
}

TEST_F(SearchTest, ReplacingInASelectionStaysInItToTheEnd) {
    SetText(u"x x x x"_s);
    editor.SelectBlock({2, 0}, {5, 0});
    Replace(u"x"_s, u"yy"_s, u"btReplaceAll", true);
    Press(editor, u"Ctrl+R");
    EXPECT_THAT(Lines(), ElementsAre(u"x yy yy x"));

    SetText(u"x x x x"_s);
    editor.SelectBlock({2, 0}, {5, 0});
    Replace(u"x"_s, u"yy"_s, u"btFind", true);
    dialogs.Answer(Button::Yes, u"Заменить текст?"_s).Answer(Button::Yes, u"Заменить текст?"_s);
    Press(editor, u"Ctrl+R");
    EXPECT_THAT(Lines(), ElementsAre(u"x yy yy x"));
}

TEST_F(SearchTest, AnsweringNoToEveryMatchEndsWithNotFound) {
    SetText(u"ab ab"_s);
    Replace(u"ab"_s, u"c"_s, u"btFind");
    dialogs.Answer(Button::No).Answer(Button::No).ExpectMessage(u"Значение не найдено"_s);
    Press(editor, u"Ctrl+R");
    EXPECT_THAT(Lines(), ElementsAre(u"ab ab"));
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(SearchTest, FindProposesTheSelectionAndF3OnlyFindsInAReadOnlyEditor) {
    SetText(u"one two one two"_s);
    editor.SelectBlock({4, 0}, {7, 0});
    dialogs.Handle([](QWidget& dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, u"edText").text(), u"two"_s);
        EXPECT_TRUE(Find<QRadioButton>(dialog, u"rbSelected").isChecked());
        Find<QRadioButton>(dialog, u"rbGlobal").setChecked(true);
        Trigger(dialog, u"btFind");
    });
    Press(editor, u"Ctrl+F");
    EXPECT_EQ(editor.SelStart(), QPoint(13, 0));
    // Another editor of the configuration left a replacement behind.
    editor.GetActiveConfiguration().ReplaceText = u"X"_s;
    editor.SetReadOnly(true);
    Caret(0, 0);
    Press(editor, u"F3");
    EXPECT_THAT(Lines(), ElementsAre(u"one two one two"));
    EXPECT_EQ(editor.SelStart(), QPoint(5, 0));
}

TEST_F(SearchTest, GoToLineTakesOnlyAWholeNumberInRange) {
    SetText(u"a\r\nb\r\nc"_s);
    for (const QString& answer : {u"0"_s, u"4"_s, u"два"_s})
        dialogs.Enter(answer);
    dialogs.Enter(u"3"_s);
    for (int i = 0; i < 4; ++i)
        Press(editor, u"Ctrl+G");
    EXPECT_EQ(editor.Caret(), QPoint(0, 2));
}

TEST_F(SearchTest, ContextMenuOfAReadOnlyEditorAndTheHostsItems) {
    SetText(u"abc\r\ndef"_s);
    editor.SelectAll();
    editor.SetReadOnly(true);
    QMenu host;
    QAction* own = host.addAction(u"Своя команда"_s);
    editor.SetPopupMenu(&host);
    dialogs.PickMenuItem(u"Выделить все"_s);
    editor.ShowEditMenu(editor.mapToGlobal(QPoint(40, 10)));
    QMenu* menu = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == u"EditMenu")
            menu = qobject_cast<QMenu*>(window);
    ASSERT_TRUE(menu);
    QStringList disabled;
    QStringList shown;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible())
            shown.append(action->text());
        if (action->isVisible() && !action->isEnabled())
            disabled.append(action->text());
    }
    EXPECT_EQ(shown.value(0), own->text());
    EXPECT_THAT(disabled,
                testing::UnorderedElementsAre(u"Вырезать", u"Вставить", u"Удалить", u"Заменить...",
                                              u"Найти далее", u"Настройки ..."));
}

} // namespace
} // namespace tessara::scriptedit::test
