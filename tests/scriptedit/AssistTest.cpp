#include "EditorTest.h"

#include "scriptedit/CompileProblems.h"
#include "scriptedit/Completion.h"
#include "scriptedit/EditorHints.h"

#include <QMenu>
#include <QTimer>

namespace tessara::scriptedit::test {
namespace {

using testing::ElementsAre;

class AssistTest : public EditorTest {
protected:
    AssistTest() {
        editor.SetOptions(eoUseCodeTemplates | eoFolding);
        editor.SetCodeTemplates({u"if=w1 %CARET% w2%NEWLINE%%INDENT%w3"_s, u"del="_s});
    }

    QStringList ListItems() {
        QStringList items;
        for (const QString& item : editor.DropDownList()->Items())
            items.append(item);
        return items;
    }
};

TEST_F(AssistTest, CodeTemplatesExpandInCodeOnly) {
    SetText(u"    "_s);
    Caret(4, 0);
    Type(editor, u"if ");
    EXPECT_THAT(Lines(), ElementsAre(u"    w1  w2", u"    w3"));
    EXPECT_EQ(editor.Caret(), QPoint(7, 0));

    SetText(u"x"_s);
    Caret(1, 0);
    Type(editor, u" del ");
    EXPECT_THAT(Lines(), ElementsAre(u"x "));

    SetText(u"'"_s);
    Caret(1, 0);
    Type(editor, u"if ");
    EXPECT_THAT(Lines(), ElementsAre(u"'if "));
    Press(editor, u"Ctrl+Z");
    EXPECT_THAT(Lines(), ElementsAre(u"'"));
}

TEST_F(AssistTest, CompletionFiltersAsYouTypeAndInserts) {
    editor.OnDropDownList = [](TCustomEditor&, TSafeStringList& items) {
        for (const QString& item : {u"ЗаписьСтроки"_s, u"Строка(Значение)"_s, u"Число"_s})
            items.Add(item);
    };
    SetText(u"x := "_s);
    Caret(5, 0);
    Press(editor, u"Ctrl+Space");
    ASSERT_TRUE(editor.DropDownShown());
    EXPECT_TRUE(editor.hasFocus()) << "the list leaves the focus in the editor";
    Type(editor, u"стр");
    EXPECT_THAT(ListItems(), ElementsAre(u"Строка(Значение)", u"ЗаписьСтроки"));
    Press(editor, u"Down, Return");
    EXPECT_FALSE(editor.DropDownShown());
    EXPECT_THAT(Lines(), ElementsAre(u"x := ЗаписьСтроки"));
    EXPECT_EQ(editor.CaretX(), 17);

    bool handled = false;
    editor.OnCloseUpList = [&](TCustomEditor&, TSafeStringList& items, int index) {
        handled = items[index] == u"Число";
        return true;
    };
    Press(editor, u"Ctrl+Space");
    Type(editor, u"q");
    EXPECT_EQ(ListItems().size(), 3) << "a prefix that no item holds keeps them all";
    Press(editor, u"End, Return");
    EXPECT_TRUE(handled);
    EXPECT_THAT(Lines(), ElementsAre(u"x := ЗаписьСтрокиq"));
    Press(editor, u"Ctrl+Space, Escape");
    EXPECT_FALSE(editor.DropDownShown());
}

TEST_F(AssistTest, AChosenPromptInsertsItsNameOnly) {
    editor.OnDropDownList = [](TCustomEditor&, TSafeStringList& items) {
        for (const QString& item :
             {u"Сумма(Знач: Дробное): Дробное"_s, u"Итог: Целое"_s, u"Число"_s})
            items.Add(item);
    };
    editor.OnCloseUpList = InsertPromptName;
    // The list is in alphabetical order.
    const std::pair<QStringView, QStringView> cases[] = {{u"Return", u"x := Итог"},
                                                         {u"Down, Return", u"x := Сумма"},
                                                         {u"End, Return", u"x := Число"}};
    for (const auto& [keys, line] : cases) {
        SetText(u"x := "_s);
        Caret(5, 0);
        Press(editor, u"Ctrl+Space");
        Press(editor, keys);
        EXPECT_THAT(Lines(), ElementsAre(line)) << keys.toString().toStdString();
    }
}

TEST_F(AssistTest, LineHintsShowTheExpressionUnderTheMouse) {
    SetText(u"Док.Поле + y"_s);
    QStringList asked;
    editor.OnCheckLineHint = [&](TCustomEditor&, QString& text) {
        asked.append(text);
        return text != u"y";
    };
    editor.CheckMouseHint(Spot(0, 0).x(), Spot(0, 0).y());
    EXPECT_THAT(asked, ElementsAre(u"Док")) << "the first column has its hint too";
    EXPECT_EQ(editor.HintKind(), 2);
    EXPECT_EQ(editor.HintWindow().Text(), u"Док"_s);
    editor.CheckMouseHint(Spot(5, 0).x(), Spot(5, 0).y());
    EXPECT_EQ(editor.HintWindow().Text(), u"Док.Поле"_s);
    editor.CheckMouseHint(Spot(11, 0).x(), Spot(11, 0).y());
    EXPECT_EQ(asked.back(), u"y");
    EXPECT_EQ(editor.HintWindow().Text(), u"Док.Поле"_s) << "a vetoed hint is not shown";
    Press(editor, u"Escape");
    EXPECT_EQ(editor.HintKind(), 0);
}

TEST_F(AssistTest, AMouseRestingOnAWordShowsItsHint) {
    SetText(u"x := Док.Поле;"_s);
    QMouseEvent move(QEvent::MouseMove, Spot(10, 0), editor.viewport()->mapToGlobal(Spot(10, 0)),
                     Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(editor.viewport(), &move);
    ASSERT_TRUE(WaitFor([&] { return editor.HintKind() == 2; }, 3000));
    EXPECT_EQ(editor.HintWindow().Text(), u"Док.Поле"_s);
    EXPECT_TRUE(editor.HintWindow().isVisible());
}

TEST_F(AssistTest, AContextMenuHidesTheHintAndNoneComesBackOverIt) {
    SetText(u"x := Док.Поле;"_s);
    editor.setFocus();
    QMouseEvent move(QEvent::MouseMove, Spot(10, 0), editor.viewport()->mapToGlobal(Spot(10, 0)),
                     Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(editor.viewport(), &move);
    editor.CheckMouseHint(Spot(10, 0).x(), Spot(10, 0).y());
    ASSERT_TRUE(editor.HintWindow().isVisible());
    QMenu host;
    editor.SetPopupMenu(&host);
    bool shownAtMenu = true;
    bool shownLater = true;
    QObject::connect(&host, &QMenu::aboutToShow, &host,
                     [&] { shownAtMenu = editor.HintWindow().isVisible(); });
    // The resting mouse asks for a hint every half second while the menu stays open.
    QTimer::singleShot(1200, &host, [&] {
        shownLater = editor.HintWindow().isVisible();
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    });
    editor.ShowEditMenu(editor.viewport()->mapToGlobal(Spot(10, 0)));
    EXPECT_FALSE(shownAtMenu);
    EXPECT_FALSE(shownLater);
}

TEST_F(AssistTest, ImageHintsAreThoseOfTheImageUnderTheMouse) {
    SetText(u"a"_s);
    TLineImages images(QSize(8, 8));
    images.Add(QPixmap(8, 8));
    images.Add(QPixmap(8, 8));
    editor.SetGutterWidth(60);
    editor.SetLinesImages(&images);
    editor.OnGetLineImageIndex = [](TCustomEditor&, int, const TLinesIndexMappingProc& mapping) {
        mapping({0, 1}, u"первая;вторая"_s);
    };
    editor.CheckMouseHint(26 + 8 + 3, Spot(0, 0).y());
    EXPECT_EQ(editor.HintWindow().Text(), u"вторая"_s);
}

TEST_F(AssistTest, WordHintAndTextsForTheHost) {
    SetText(u"первая\r\nf(a, бв"_s);
    Caret(7, 1);
    EXPECT_EQ(editor.GetWordAtCaret(), u"бв"_s);
    EXPECT_EQ(editor.GetCharBeforeCaret(), u"в"_s);
    EXPECT_EQ(editor.GetTextBeforeCaret(), u"первая\r\nf(a, бв"_s);
    Caret(5, 1);
    EXPECT_EQ(editor.GetCharBeforeCaret(), u","_s);
    editor.OnCheckHintText = [](TCustomEditor&) { return u"f(Первый, Второй)"_s; };
    Press(editor, u"Ctrl+Shift+Space");
    EXPECT_EQ(editor.HintKind(), 1);
    EXPECT_EQ(editor.HintWindow().Text(), u"f(Первый, Второй)"_s);
}

TEST_F(AssistTest, CompileProblemsSortAndLocateInsideAFold) {
    editor.SetOptions(eoFolding);
    SetText(u"a\r\nbb\r\ncc dd\r\ne"_s);
    editor.Regions().Add(u""_s, 1, 3, true);
    TCompileProblems problems(&editor);
    ulx::TLexeme lexeme;
    lexeme.StartPos = 5;
    problems.AddProblem(ulx::cmdHint, u"h"_s, lexeme);
    lexeme.StartPos = 40;
    problems.AddProblem(ulx::cmdError, u"e40"_s, lexeme);
    lexeme = {.StartPos = 10, .EndPos = 12, .Line = 2};
    problems.AddProblem(ulx::cmdError, u"Нет такого имени"_s, lexeme);
    QStringList texts;
    EXPECT_EQ(problems.FillStrings(texts, ulx::cmdError), ulx::cmdError);
    EXPECT_THAT(texts, ElementsAre(u"[Error] 3: Нет такого имени", u"[Error] 1: e40"));
    EXPECT_EQ(TCompileProblems().FillStrings(texts, 2), 255);
    EXPECT_TRUE(texts.isEmpty());

    problems[0].Locate();
    EXPECT_FALSE(editor.Regions()[0].Collapsed());
    EXPECT_EQ(editor.GetSelText(), u"dd"_s);
    TCompileProblem(nullptr, lexeme, u"x"_s, 0).Locate();
}

} // namespace
} // namespace tessara::scriptedit::test
