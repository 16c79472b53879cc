#include "EditorFixture.h"

#include "columnedit/ScriptEditForm.h"
#include "platform/ulx/QuickCPU.h"
#include "scriptedit/model/EditStrings.h"

#include <QListWidget>
#include <QPlainTextEdit>

namespace tessara::test {
namespace {

using columnedit::TFScriptEditForm;

class ScriptEditFormTest : public EditorTest {
protected:
    ScriptEditFormTest() {
        editor->InitProperties(enmXLC);
        editor->SetZorTemplate(PageWith({u"Цена"_s, u"Кол"_s}));
        Show();
    }
    TFScriptEditForm& Form() { return control->ScriptForm(); }
    /// Runs `act` inside the dialog that EnterScript opens; `act` must close it.
    bool Enter(QString& script, std::function<void(TFScriptEditForm&)> act) {
        dialogs.Handle([&](QWidget&) { act(Form()); });
        return editor->EnterScript(u"Скрипт колонки \"Итог\""_s, script, 2);
    }
};

TEST_F(ScriptEditFormTest, BlankScriptStartsAsAProgramAndCancelKeepsIt) {
    QString script;
    QString shown;
    EXPECT_FALSE(Enter(script, [&](TFScriptEditForm& form) {
        shown = form.Editor().Text();
        EXPECT_EQ(form.windowTitle(), u"Скрипт колонки \"Итог\"");
        Trigger(form, u"tbCancel");
    }));
    EXPECT_EQ(shown.trimmed(), u"начало\r\nконец.");
    EXPECT_TRUE(script.isEmpty());

    QString handler;
    dialogs.Handle([&](QWidget&) {
        shown = Form().Editor().Text();
        // An event handler is compiled by the script host, so OK neither compiles nor asks.
        Form().Editor().SetText(u"начало Неизвестное конец."_s);
        Trigger(Form(), u"tbOk");
    });
    EXPECT_TRUE(Form().EditEventScript(u"Событие"_s, handler, {}, false));
    EXPECT_TRUE(shown.trimmed().isEmpty());
    EXPECT_EQ(handler.trimmed(), u"начало Неизвестное конец.");
    EXPECT_TRUE(Form().Button(u"tbCompile")->isEnabled());
}

TEST_F(ScriptEditFormTest, EscapeClosesTheListFirstThenCancelsKeepingTheScript) {
    QString script = u"начало\r\n  Результат := Цена;\r\nконец."_s;
    const QString before = script;
    EXPECT_FALSE(Enter(script, [&](TFScriptEditForm& form) {
        form.Editor().SetText(u"начало\r\n  Результат := \r\nконец."_s);
        form.Editor().SetCaretXY(15, 1);
        test::Press(form.Editor(), u"Ctrl+Space");
        EXPECT_TRUE(form.Editor().DropDownShown());
        test::Press(form.Editor(), u"Escape");
        EXPECT_FALSE(form.Editor().DropDownShown());
        EXPECT_TRUE(form.isVisible()) << "the first Escape only closes the list";
        test::Press(form.Editor(), u"Escape");
    }));
    EXPECT_EQ(script, before);
}

TEST_F(ScriptEditFormTest, AMisspelledNameIsShownSelectedAndOkAsks) {
    QString script = u"начало\r\n  Результат := Цеан * Кол\r\nконец."_s;
    const bool accepted = Enter(script, [&](TFScriptEditForm& form) {
        dialogs.Answer(Button::Ok, u"Цеан"_s);
        Trigger(form, u"tbCompile");
        ASSERT_TRUE(form.Messages().isVisible());
        ASSERT_GE(form.Messages().count(), 1);
        EXPECT_TRUE(form.Messages().item(0)->text().contains(u"Цеан"));

        form.Editor().SetCaretXY(0, 0);
        DoubleClick(form.Messages(),
                    form.Messages().visualItemRect(form.Messages().item(0)).center());
        EXPECT_EQ(form.Editor().GetSelText(), u"Цеан");

        // An error asks; No keeps the dialog open with the messages shown.
        dialogs.Answer(Button::No, u"Скрипт содержит ошибку"_s);
        Trigger(form, u"tbOk");
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.Messages().isVisible());

        // Mended: Ctrl+= types the assignment, and OK closes without a question.
        form.Editor().SetText(u"начало\r\n  Результат  Цена * Кол\r\nконец."_s);
        form.Editor().ClearSelection();
        form.Editor().SetCaretXY(12, 1);
        test::Press(form.Editor(), u"Ctrl+=");
        Trigger(form, u"tbCompile");
        ASSERT_TRUE(form.Messages().isVisible());
        EXPECT_EQ(form.Messages().item(form.Messages().count() - 1)->text(),
                  u"Компиляция прошла успешно");
        test::Press(form.Editor(), u"Ctrl+S");
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(script, u"начало\r\n  Результат := Цена * Кол\r\nконец.\r\n");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(ScriptEditFormTest, TheCompletionListOffersEachColumnOnce) {
    QString script = u"начало\r\n  Результат := Ц\r\nконец."_s;
    QStringList offered;
    Enter(script, [&](TFScriptEditForm& form) {
        form.Editor().SetCaretXY(16, 1);
        TSafeStringList items;
        form.Editor().OnDropDownList(form.Editor(), items);
        offered = items.Lines();
        Trigger(form, u"tbCancel");
    });
    EXPECT_EQ(offered.count(u"Цена"_s), 1) << offered.join(u',').toStdString();
    EXPECT_EQ(offered.count(u"Кол"_s), 1);
}

TEST_F(ScriptEditFormTest, TheKindDecidesWhichColumnsAndReportFunctionsCompile) {
    const Ref<ITableInfoX> columns = PageWith({u"Цена"_s, u"Кол"_s})->TableInfo();
    const QString cell = uR"(Значение.КакДробное := ПолучитьЧисло("1", "Цена");)"_s;
    const QString fields = u"Значение.КакДробное := Цена.КакДробное * f_кол.КакДробное;"_s;
    const struct {
        int kind;
        QString body;
        bool withColumns;
        bool compiles;
    } cases[] = {
        {ScriptKind::Column, cell, true, true},
        {ScriptKind::ColumnResult, cell, true, true},
        {ScriptKind::CalcField, cell, true, false},
        {ScriptKind::Parameters, cell, true, false},
        {ScriptKind::CalcField, fields, true, true},
        {ScriptKind::CalcField, fields, false, false},
        {ScriptKind::Column, u"Значение.КакДробное := Цеан.КакДробное;"_s, true, false},
    };
    for (const auto& each : cases) {
        const QString messages = Form().CheckScript(
            each.withColumns ? columns : nullptr, ulx::BuildUlxCode({}, {}, each.body), each.kind);
        EXPECT_EQ(messages.isEmpty(), each.compiles) << each.kind << ' ' << messages.toStdString();
        EXPECT_EQ(Form().FuncInfo().Kind(), each.kind);
    }

    // A multi-row table gives its column scripts their own kind, and the help lists what it
    // allows.
    columns->SetMultiRow(true);
    QString script = ulx::BuildUlxCode({}, {}, cell);
    QString help;
    dialogs.Handle([&](QWidget&) {
        EXPECT_EQ(Form().FuncInfo().Kind(), ScriptKind::MultiRowColumn);
        dialogs.Handle([&](QWidget& output) {
            help = output.findChild<QPlainTextEdit*>(u"mmText"_s)->toPlainText();
            output.close();
        });
        Trigger(Form(), u"tbHelp");
        Trigger(Form(), u"tbOk");
    });
    EXPECT_TRUE(Form().EditScript(u"Скрипт"_s, columns, ScriptKind::Column, script));
    EXPECT_TRUE(help.contains(u"ПолучитьЧисло"));
    EXPECT_TRUE(help.contains(u"Параметр"));
}

TEST(ScriptEditFormSuffixTest, ColumnsAreInsertedWithTheirConversion) {
    EXPECT_EQ(columnedit::ValueTypeSuffix(ColumnValueType::Flag), u".КакФлаг");
    EXPECT_EQ(columnedit::ValueTypeSuffix(ColumnValueType::Data), u".КакСтрока");
    EXPECT_EQ(columnedit::ValueTypeSuffix(ColumnValueType::Date), u".КакДробное");
    EXPECT_EQ(columnedit::ValueTypeSuffix(ColumnValueType::Integer), u".КакЦелое");
    EXPECT_EQ(columnedit::ValueTypeSuffix(99), u"");
}

} // namespace
} // namespace tessara::test
