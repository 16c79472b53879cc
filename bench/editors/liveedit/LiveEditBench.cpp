#include "editors/liveedit/TmpEdit.h"
#include "platform/core/Text.h"
#include "templates/model/TemplateList.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

using namespace tessara;
using namespace tessara::liveedit;

/// Counts the dialogs that come up and closes them: nothing should ask anything here.
class TDialogCounter : public QObject {
public:
    TDialogCounter() { qApp->installEventFilter(this); }
    ~TDialogCounter() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* dialog = qobject_cast<QDialog*>(watched);
            dialog && event->type() == QEvent::Show) {
            ++shown;
            QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
        }
        return false;
    }
};

constexpr int Parameters = 40;
constexpr int ChangedParameters = 20;

QString ColumnName(int index) {
    return u"Колонка%1"_s.arg(index);
}

/// A static-data base of `columns` columns and forty parameters, and settings over it that hide
/// and move a tenth of the columns and change twenty parameters.
void WriteFiles(int columns, const QString& base, const QString& settings) {
    {
        templates::TCustomTemplateList list(BasePageClass(base));
        list.Templates()->SetReading(-1);
        templates::TCustomTemplate* page = list.Add();
        for (int i = 0; i < columns; ++i) {
            const Ref column = page->Table()->Add();
            column->SetName(ColumnName(i));
            column->SetCaption(u"Заголовок %1"_s.arg(i));
            column->SetFieldName(u"F%1"_s.arg(i));
        }
        for (int i = 0; i < Parameters; ++i)
            page->Page()->Parameters()->SetValue(u"Параметр%1"_s.arg(i), u"база"_s);
        list.SaveToFile(base);
    }
    TDynamicTemplate model;
    model.LoadBase(base, true);
    templates::TCustomTemplate* page = model.DynamicPage();
    const Ref<ITableInfoX> table = page->Table();
    for (int i = 0; i + 6 < columns; i += 10) {
        table->Item(i)->SetHidden(true);
        table->Exchange(i + 5, i + 6);
    }
    for (int i = 0; i < ChangedParameters; ++i)
        page->Page()->Parameters()->SetValue(u"Параметр%1"_s.arg(i * 2), u"свой"_s);
    model.SaveToFile(settings);
}

/// Opens the settings in the window and saves them again, the save's pause left out.
void OpenAndSave(benchmark::State& state) {
    const int columns = static_cast<int>(state.range());
    const QTemporaryDir folder;
    const QString settings = folder.path() + u"/bench.cld"_s;
    WriteFiles(columns, folder.path() + u"/bench.sts"_s, settings);
    const QString copy = folder.path() + u"/copy.cld"_s;
    const TDialogCounter dialogs;
    TTmpEdit window;
    window.SavePause = 0;
    for (auto _ : state) {
        window.Open(settings);
        const Ref<ITableInfoX> table = window.Settings().DynamicPage()->Table();
        if (table->Count() != columns || !table->Item(0)->Hidden() ||
            table->Item(5)->Name() != ColumnName(6) || !window.Save(copy) || dialogs.shown != 0) {
            state.SkipWithError("the settings did not open and save as they were");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * columns);
}
BENCHMARK(OpenAndSave)
    ->Name("LiveEdit/OpenAndSave")
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

} // namespace
