#include "platform/core/Files.h"
#include "sheet/editor/SheetMainForm.h"
#include "sheet/editor/SheetTmpEditor.h"
#include "sheet/model/XLSTemplate.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tessara;
using namespace tessara::sheet;

constexpr int Columns = 10;

/// A page of `rows` rows of ten columns: texts, formatted numbers, a formula in each row, and
/// merged titles above them.
void WriteTemplate(const QString& path, int rows) {
    templates::TCustomTemplateList list(TXLSTemplate::PageClass());
    auto& page = static_cast<TXLSTemplate&>(*list.FirstTemplate());
    for (int c = 0; c < Columns; ++c) {
        const Ref column = page.Table()->Add();
        column->SetName(u"Колонка%1"_s.arg(c));
        column->SetCaption(u"Заголовок %1"_s.arg(c));
    }
    page.SetTableRowCount(1);
    const Ref<IF1Book>& book = page.Book();
    book->SetText(1, 1, u"Отчет за <Период:Начало>"_s);
    book->SetSelection(1, 1, 1, Columns);
    Ref<IF1CellFormat> merge = book->CellFormat();
    merge->SetMergeCells(true);
    book->SetCellFormat(merge);
    for (int r = 0; r < rows; ++r) {
        const int row = r + 3;
        for (int c = 1; c < Columns - 1; ++c) {
            if (c % 2)
                book->SetText(row, c, u"Текст %1-%2"_s.arg(row).arg(c));
            else
                book->SetText(row, c, QString::number(row * c));
        }
        book->SetFormula(row, Columns, u"B%1*D%1"_s.arg(row));
        if (r % 1000 == 0) {
            book->SetText(row, 1, u"Раздел %1"_s.arg(r / 1000 + 1));
            book->SetSelection(row, 1, row, 3);
            merge = book->CellFormat();
            merge->SetMergeCells(true);
            book->SetCellFormat(merge);
        }
    }
    book->SetSelection(3, 2, rows + 2, 2);
    book->SetNumberFormat(u"#,##0.00"_s);
    page.Row = 3;
    page.TopRow = 2;
    page.BottomRow = rows + 2;
    list.StoreAll();
    list.SaveToFile(path);
}

/// From opening the file in the window to the saved file.
void OpenAndSave(benchmark::State& state) {
    const int rows = static_cast<int>(state.range());
    QTemporaryDir folder;
    const QString source = folder.filePath(u"source.xlc"_s);
    const QString target = folder.filePath(u"target.xlc"_s);
    WriteTemplate(source, rows);
    for (auto _ : state) {
        TSheetMainForm window;
        window.show();
        window.OpenFile(source, false);
        TSheetTmpEditor* page = window.ActiveWindow();
        if (!page || page->Book()->LastUsedRow() < rows || !page->SaveToFile(target)) {
            state.SkipWithError("the page did not come back");
            break;
        }
        state.PauseTiming();
        const bool whole = ReadFile(target).size() > ReadFile(source).size() / 2;
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("the saved file is short");
            break;
        }
    }
}
BENCHMARK(OpenAndSave)
    ->Name("Editor/OpenAndSave")
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
