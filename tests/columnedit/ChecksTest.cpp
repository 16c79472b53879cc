#include "EditorFixture.h"

namespace tessara::test {
namespace {

class ChecksTest : public EditorTest {
protected:
    /// A page with a script column whose script names `name`.
    Ref<IZorTemplate> PageWithScript(const QString& name) {
        const Ref<IZorTemplate> page = PageWith({u"Цена"_s});
        const Ref<IColumnInfoX> script = page->TableInfo()->Add();
        script->SetName(u"Двойная<&>"_s);
        script->SetKind(ColumnKind::Script);
        script->SetScript(u"начало Результат := %1 * 2 конец."_s.arg(name));
        return page;
    }
    int Flags(int row) {
        control->Context().columns.GotoID(row + 1);
        return control->Context().columns.Fields().EnumErrorNotify.AsInteger();
    }
};

TEST_F(ChecksTest, AFaultyScriptIsMarkedReportedAndClearedWhenMended) {
    editor->InitProperties(enmXLC);
    editor->SetEnableCheckCols(true);
    const Ref<IZorTemplate> page = PageWithScript(u"Цеан"_s);
    page->TableInfo()->SetScript(u"начало конец"_s);
    editor->SetZorTemplate(page);
    Show();

    EXPECT_EQ(editor->CheckColumns(), erncCols | erncScript);
    EXPECT_EQ(Flags(1), ernxUlxCompile);
    // The mark's hint names the fault and gives the compiler's message.
    QList<int> images;
    QString hint;
    Fire(Grid().OnGetImageIndex, images, hint);
    EXPECT_EQ(images, QList<int>{6});
    EXPECT_TRUE(hint.startsWith(u"Ошибка компиляции скрипта\r\n")) << hint.toStdString();
    EXPECT_TRUE(hint.contains(u"Цеан")) << hint.toStdString();
    EXPECT_EQ(Flags(0), ernxOK);

    const QString report = editor->CheckColumnsText();
    // The name and the compiler's text are escaped, the markup is not.
    EXPECT_TRUE(report.startsWith(u"<b>Двойная&lt;&amp;&gt;</b>: Ошибка компиляции скрипта\r\n"))
        << report.toStdString();
    EXPECT_TRUE(report.contains(u"Цеан"));
    EXPECT_TRUE(report.contains(u"<b>Общие настройки.Скрипт</b>: "));
    // Only what changed is checked again, and of that only the template's scripts always are.
    EXPECT_EQ(editor->CheckColumnsEx(), erncScript);
    EXPECT_EQ(Flags(1), ernxUlxCompile);

    page->TableInfo()->SetScript({});
    page->TableInfo()->Item(1)->SetScript(u"начало Результат := Цена * 2 конец."_s);
    editor->SetZorTemplate(page);
    EXPECT_EQ(editor->CheckColumns(), erncOK);
    EXPECT_EQ(Flags(1), ernxOK);
    EXPECT_EQ(editor->CheckColumnsText(), u"");
}

TEST_F(ChecksTest, HiddenCheckButtonChecksNothing) {
    editor->InitProperties(enmXLC);
    editor->SetEnableCheckCols(false);
    editor->SetZorTemplate(PageWithScript(u"Цеан"_s));
    EXPECT_EQ(editor->CheckColumns(), erncOK);
    EXPECT_EQ(Flags(1), ernxOK);
}

} // namespace
} // namespace tessara::test

namespace tessara::test {
namespace {

TEST_F(EditorTest, SourcesThatAreNoFilesCannotBeOpened) {
    EXPECT_THROW(editor->OpenSourceInEditor(u"@@Default.clm"_s, {}), Exception);
    EXPECT_THROW(editor->OpenSourceInEditor(u"@@Source.clm:Отчеты"_s, {}), Exception);
    EXPECT_NO_THROW(editor->OpenSourceInEditor({}, {}));
}

} // namespace
} // namespace tessara::test
