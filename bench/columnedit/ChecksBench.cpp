#include "columnedit/TmpEditor.h"
#include "platform/com/Activation.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tessara;

/// A page of `count` columns: three fields for each script column, whose script uses the two
/// fields before it; one field name in fifty is missing, so the check has faults to mark.
Ref<IZorTemplate> Page(const Ref<IZorTemplates>& templates, int count) {
    const Ref<IZorTemplate> page = templates->Add();
    const Ref<ITableInfoX> table = page->TableInfo();
    for (int index = 0; index < count; ++index) {
        const Ref<IColumnInfoX> column = table->Add();
        column->SetName(u"Колонка%1"_s.arg(index));
        if (index % 4 == 3) {
            column->SetKind(ColumnKind::Script);
            column->SetScript(u"переменные А: Дробное;\r\nначало\r\n  А := Колонка%1 + Колонка%2;"
                              u"\r\n  Результат := А * 2\r\nконец."_s.arg(index - 1)
                                  .arg(index - 2));
        } else {
            column->SetKind(ColumnKind::Standard);
            column->SetFieldName(index % 50 == 0 ? QString() : u"F%1"_s.arg(index));
        }
    }
    return page;
}

void Check(benchmark::State& state) {
    const int count = static_cast<int>(state.range());
    const Ref<IZorTemplates> templates = CreateObject<IZorTemplates>(CLSID_Templates);
    const Ref<IZorEditor> editor = CreateObject<IZorEditor>(CLASS_ZorEditor);
    editor->InitProperties(enmXLC);
    editor->SetEnableCheckCols(true);
    editor->SetZorTemplate(Page(templates, count));
    int result = 0;
    for (auto _ : state)
        result = editor->CheckColumns();
    if (result != erncCols)
        state.SkipWithError("the faults were not found");
}
BENCHMARK(Check)->Name("Columns/Check")->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
