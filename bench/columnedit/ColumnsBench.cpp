#include "columnedit/TmpEditor.h"
#include "platform/com/Activation.h"
#include "platform/grid/CoolGrid.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace tessara;
using namespace tessara::columnedit;

/// A page of `count` fields and its base template, which has each of them.
struct TPages {
    explicit TPages(int count) {
        templates = CreateObject<IZorTemplates>(CLSID_Templates);
        base = templates->Add();
        page = templates->Add();
        for (int index = 0; index < count; ++index) {
            const QString name = u"Поле%1"_s.arg(index);
            for (const Ref<IZorTemplate>& each : {base, page}) {
                const Ref<IColumnInfoX> column = each->TableInfo()->Add();
                column->SetName(name);
                column->SetFieldName(name);
                column->SetKind(ColumnKind::Standard);
                column->SetValueSize(each == base ? 10 : index % 3);
                column->SetReference(each == page ? name : QString());
            }
        }
    }
    Ref<IZorTemplates> templates;
    Ref<IZorTemplate> base, page;
};

Ref<IZorEditor> NewEditor() {
    const Ref<IZorEditor> editor = CreateObject<IZorEditor>(CLASS_ZorEditor);
    editor->InitProperties(enmXLC);
    editor->SetUseDerive(true);
    return editor;
}

/// Binds a page that derives from a base template and writes it back.
void BindAndApply(benchmark::State& state) {
    const int count = static_cast<int>(state.range());
    const TPages pages(count);
    const Ref<IZorEditor> editor = NewEditor();
    editor->SetBaseTemplate(pages.base);
    for (auto _ : state) {
        editor->SetZorTemplate(pages.page);
        editor->ApplyUpdates();
    }
    if (pages.page->TableInfo()->Count() != count || editor->ColumnsCount() != count)
        state.SkipWithError("columns lost");
}
BENCHMARK(BindAndApply)
    ->Name("Columns/BindAndApply")
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

/// Goes to the next column of a shown editor and paints it.
void Select(benchmark::State& state) {
    const int count = static_cast<int>(state.range());
    const TPages pages(count);
    const Ref<IZorEditor> editor = NewEditor();
    editor->SetBaseTemplate(pages.base);
    editor->SetZorTemplate(pages.page);
    auto* control = dynamic_cast<TTmpEditor*>(editor.Get());
    QWidget& form = control->Form();
    form.resize(900, 600);
    form.show();
    QApplication::processEvents();
    int moves = 0;
    for (auto _ : state) {
        editor->ScrollColsBy(editor->ColumnIndex() + 1 < count ? 1 : -(count - 1));
        form.repaint();
        ++moves;
    }
    if (editor->ColumnIndex() != moves % count)
        state.SkipWithError("wrong column");
}
BENCHMARK(Select)->Name("Columns/Select")->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

/// An editor holds one control for each page, so making one must cost little.
void Create(benchmark::State& state) {
    for (auto _ : state) {
        const Ref<IZorEditor> editor = NewEditor();
        if (editor->ColumnsCount() != 0)
            state.SkipWithError("not empty");
    }
}
BENCHMARK(Create)->Name("Columns/Create")->Unit(benchmark::kMillisecond);

} // namespace
