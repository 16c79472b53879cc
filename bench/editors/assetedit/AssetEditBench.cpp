#include "editors/assetedit/AssetEditor.h"
#include "editors/assetedit/ResourceMainForm.h"
#include "platform/core/Text.h"
#include "templates/CustomPageEditor.h"
#include "templates/TemplateFiles.h"
#include "templates/model/TemplateList.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace tessara;

constexpr int ColumnsOfAPage = 50;

/// A resource template of `pages` pages of 50 columns, as text.
QString TemplateText(int pages) {
    const Ref templates = templates::CreateTemplates();
    for (int p = 0; p < pages; ++p) {
        const Ref page = templates->Add();
        page->SetIdent(QString::number(p + 1));
        page->Settings()->SetValue(u"PageName"_s, u"Страница %1"_s.arg(p + 1));
        for (int c = 0; c < ColumnsOfAPage; ++c) {
            const Ref column = page->TableInfo()->Add();
            column->SetName(u"Колонка%1"_s.arg(c));
            column->SetFieldName(u"F%1"_s.arg(c));
            column->SetCaption(u"Заголовок %1"_s.arg(c));
        }
        page->TableInfo()->SetTableRowCount(3);
    }
    return templates->Text();
}

/// What a host keeps: the template as text, put back at every save.
class THostModule : public TInterfacedObject<ITemplatesTextModule> {
public:
    explicit THostModule(QString text) : m_text(std::move(text)) {}
    QString Text() override { return m_text; }
    void SetText(const QString& value) override { m_text = value; }
    QString Caption() override { return u"bench.tmf"_s; }
    void SetCaption(const QString&) override {}
    bool ReadOnly() override { return false; }
    void SetReadOnly(bool) override {}

private:
    QString m_text;
};

/// A host hands the template over and the user saves it back at once, every page changed.
void ExecAndSave(benchmark::State& state) {
    const int pages = static_cast<int>(state.range());
    const QString text = TemplateText(pages);
    assetedit::TResourceMainForm window;
    window.resize(1200, 800);
    // The window of an editor that a host has used before.
    window.show();
    templates::TCustomEditorObj::SetWindow(&window, &window);
    Ref<IFixedEdit> editor = MakeRef<assetedit::TAssetEditor>();
    for (auto _ : state) {
        const Ref module = MakeRef<THostModule>(text);
        editor->Exec(module);
        for (templates::TCustomPageEditor* page : window.PageWindows())
            page->SetModified(true);
        if (window.PageWindows().size() != pages || !window.Files().Save(false) ||
            module->Text().size() < text.size() / 2) {
            state.SkipWithError("the template did not come back");
            break;
        }
        QApplication::processEvents();
    }
    editor = nullptr;
    templates::TCustomEditorObj::SetWindow(nullptr, nullptr);
    window.SetModified(false);
}
BENCHMARK(ExecAndSave)
    ->Name("AssetEdit/ExecAndSave")
    ->Arg(2)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond);

} // namespace
