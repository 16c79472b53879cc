#include "cells/support/CellBuilding.h"
#include "editors/tileedit/CellsTmpEditor.h"
#include "editors/tileedit/TabellsLink.h"
#include "platform/api/Revudud.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "templates/model/TemplateList.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

using namespace tessara;
using namespace tessara::cells;
using namespace tessara::cells::test;

/// Accepts every dialog as it is shown: "Шаблон сохранен" would wait for the user.
class TDialogAccepter : public QObject {
public:
    TDialogAccepter() { qApp->installEventFilter(this); }
    ~TDialogAccepter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && event->type() == QEvent::Show)
            QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
        return false;
    }
};

/// An invoice-like form of `rows` rows of five cells.
QByteArray Form(int rows, const QString& firstText) {
    TCellDocument document;
    MakeRunningTotal(document, rows);
    SetText(At(document, 0, 1), firstText);
    return document.SaveToStream();
}

QString FirstText(TCellDocument& document) {
    return GetText(At(document, 0, 1));
}

/// The document goes to a Tabells process, comes back changed in one cell.
void TabellsRoundTrip(benchmark::State& state) {
    const int rows = static_cast<int>(state.range());
    TCellDocument document;
    document.LoadFromStream(Form(rows, u"1"_s));
    const Ref<IStream> changed = MakeStream(Form(rows, u"2"_s));
    tileedit::TTabellsLink link(document, {});
    link.Connect();
    const Ref<IRevudud> server = tabells::GetTabellsServer();
    for (auto _ : state) {
        link.Send();
        changed->Data().Seek(0);
        server->ReadDoc(changed, {});
        link.TakeBack();
        if (FirstText(document) != u"2" || document.Root().CellCount() != rows) {
            state.SkipWithError("the changed document did not come back");
            break;
        }
        state.PauseTiming();
        document.LoadFromStream(Form(rows, u"1"_s));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(TabellsRoundTrip)
    ->Name("TileEdit/TabellsRoundTrip")
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

/// A template whose cells document has `rows` rows, opened in the window and saved again.
void OpenAndSave(benchmark::State& state) {
    const int rows = static_cast<int>(state.range());
    const QTemporaryDir folder;
    const QString path = folder.path() + u"/bench.clx"_s;
    {
        const Ref templates = templates::CreateTemplates();
        const Ref page = templates->Add();
        page->SetIdent(u"1"_s);
        page->SetContent(PageContent::Cells, Form(rows, u"1"_s));
        templates->SaveToFile(path);
    }
    const QString copy = folder.path() + u"/copy.clx"_s;
    const TDialogAccepter accepter;
    tileedit::TCellsTmpEditor window;
    for (auto _ : state) {
        window.Open(path, false);
        if (window.Document().Root().CellCount() != rows || !window.Save(copy)) {
            state.SkipWithError("the template did not open and save");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(OpenAndSave)
    ->Name("TileEdit/OpenAndSave")
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

} // namespace
