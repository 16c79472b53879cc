#include "editors/guardedit/ControlMainForm.h"
#include "platform/core/Text.h"
#include "templates/CustomPageEditor.h"
#include "templates/TemplateFiles.h"
#include "templates/model/TemplateList.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tessara;

/// A control template of three pages with `columns` columns each.
QString WriteTemplate(const QString& folder, int columns) {
    const Ref templates = templates::CreateTemplates();
    for (int p = 0; p < 3; ++p) {
        const Ref page = templates->Add();
        page->SetIdent(QString::number(p));
        page->Settings()->SetValue(u"PageName"_s, u"Страница %1"_s.arg(p));
        for (int c = 0; c < columns; ++c) {
            const Ref column = page->TableInfo()->Add();
            column->SetName(u"Колонка%1"_s.arg(c));
            column->SetFieldName(u"F%1"_s.arg(c));
            column->SetCaption(u"Заголовок %1"_s.arg(c));
        }
        page->TableInfo()->SetTableRowCount(3);
    }
    const QString path = folder + u"/bench.xlm"_s;
    templates->SaveToFile(path);
    return path;
}

/// Opens the template in GuardEdit's window and paints it once.
void Open(benchmark::State& state) {
    const int columns = static_cast<int>(state.range());
    const QTemporaryDir folder;
    const QString path = WriteTemplate(folder.path(), columns);
    guardedit::TControlMainForm window;
    window.resize(1200, 800);
    window.show();
    for (auto _ : state) {
        window.OpenFile(path, false);
        QWidget* page = window.ActiveEditor();
        if (!page || window.PageWindows().size() != 3 ||
            window.ActiveEditor()->Page()->Table()->Count() != columns) {
            state.SkipWithError("the template did not open");
            break;
        }
        page->repaint();
        QApplication::processEvents();
    }
    window.SetModified(false);
}
BENCHMARK(Open)->Name("Templates/Open")->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
