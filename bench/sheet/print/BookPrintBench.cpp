#include "platform/core/Files.h"
#include "platform/preview/PreviewControl.h"
#include "platform/print/Printers.h"
#include "sheet/editor/SheetMainForm.h"
#include "sheet/editor/SheetTmpEditor.h"
#include "sheet/model/F1Tools.h"
#include "sheet/model/XLSTemplate.h"
#include "sheet/print/BookPainter.h"
#include "support/ChildProcess.h"

#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tessara;
using namespace tessara::sheet;

constexpr int Columns = 10;

/// Fills `book` with `rows` rows of ten formatted columns: texts and numbers with a thousands
/// mask, under the header "Страница &P из &N".
void FillBook(IF1Book& book, int rows) {
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= Columns; ++col)
            book.SetText(row, col, col % 2 ? u"Текст %1"_s.arg(row) : QString::number(row * col));
    book.SetSelection(1, 2, rows, 2);
    book.SetNumberFormat(u"#,##0.00"_s);
    const Ref<IF1PageSetup> setup = book.PageSetup();
    setup->SetHeader(u"&CСтраница &P из &N"_s);
    book.SetPageSetup(setup);
}

Ref<IF1Book> MakeBook(int rows) {
    Ref<IF1Book> book = CreateF1Book();
    FillBook(*book, rows);
    return book;
}

void PrintToPdf(benchmark::State& state) {
    const Ref<IF1Book> book = MakeBook(int(state.range(0)));
    QTemporaryDir folder;
    int sent = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(u"book.pdf"_s));
        TF1Print job(MakeRef<TF1Painter>(book));
        sent = job.DoPrint(printer, book.Get());
    }
    if (sent < 2)
        state.SkipWithError("nothing printed");
    state.counters["pages"] = sent;
}
BENCHMARK(PrintToPdf)
    ->Name("BookPrint/PrintToPdf")
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

void CalcToPdf(benchmark::State& state) {
    const QString program = QStandardPaths::findExecutable(u"soffice"_s);
    if (program.isEmpty())
        return state.SkipWithError("no spreadsheet program");
    const Ref<IF1Book> book = MakeBook(int(state.range(0)));
    QTemporaryDir folder;
    const QString xls = folder.filePath(u"book.xls"_s);
    book->WriteFile(xls);
    const auto convert = [&](const QString& file) {
        QProcess process;
        process.start(program, {u"-env:UserInstallation=file://"_s + folder.filePath(u"profile"_s),
                                u"--headless"_s, u"--convert-to"_s, u"pdf"_s, u"--outdir"_s,
                                folder.path(), file});
        process.waitForFinished(-1);
    };
    // A user's program has its profile already: building it on the first start is no part of
    // the conversion that he waits for.
    const QString small = folder.filePath(u"small.xls"_s);
    MakeBook(1)->WriteFile(small);
    convert(small);
    for (auto _ : state)
        convert(xls);
    if (!QFileInfo::exists(folder.filePath(u"book.pdf"_s)))
        state.SkipWithError("no PDF");
}
BENCHMARK(CalcToPdf)
    ->Name("BookPrint/CalcToPdf")
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// Editor's part of a whole process: its window opens the template and prints its page to the
/// PDF file as "Печать" in the preview does, without the print form and the file's question:
/// the arguments name the template and the file. Answers 0 once the file is written.
int PrintTemplate(const QStringList& arguments) {
    if (arguments.size() != 2)
        return 2;
    TSheetMainForm window;
    window.show();
    window.OpenFile(arguments[0], false);
    TSheetTmpEditor* page = window.ActiveWindow();
    if (!page)
        return 1;
    print::SetCurrentPrinterName(print::PdfPrinterName());
    QPrinter& printer = print::CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(arguments[1]);
    const Ref<TF1Painter> painter = MakeRef<TF1Painter>(page->Book());
    painter->PrepareToPrint();
    TF1Print job(painter);
    job.documentName = ExtractFileName(arguments[0]);
    return job.DoPrint(printer, page->Book().Get()) > 1 ? 0 : 1;
}
const bench::TChildRegistration PrintTemplateChild(u"print-template"_s, PrintTemplate);

void ProcessToPdf(benchmark::State& state) {
    const int rows = int(state.range(0));
    QTemporaryDir folder;
    const QString xlc = folder.filePath(u"book.xlc"_s);
    {
        templates::TCustomTemplateList list(TXLSTemplate::PageClass());
        auto& page = static_cast<TXLSTemplate&>(*list.FirstTemplate());
        FillBook(*page.Book(), rows);
        list.StoreAll();
        list.SaveToFile(xlc);
    }
    const QString pdf = folder.filePath(u"book.pdf"_s);
    for (auto _ : state) {
        QFile::remove(pdf);
        if (bench::RunChild(u"print-template"_s, {xlc, pdf}) != 0 ||
            QFileInfo(pdf).size() < rows * 10) {
            state.SkipWithError("no PDF");
            break;
        }
    }
}
BENCHMARK(ProcessToPdf)
    ->Name("BookPrint/ProcessToPdf")
    ->Arg(50000)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void PreviewOpen(benchmark::State& state) {
    const Ref<IF1Book> book = MakeBook(int(state.range(0)));
    for (auto _ : state) {
        preview::TPreviewView view;
        view.resize(800, 600);
        view.SetPainter(MakeRef<TF1Painter>(book));
        view.grab();
        view.GoToPage(view.PageCount());
        view.grab();
        view.SetPainter({});
    }
}
BENCHMARK(PreviewOpen)
    ->Name("BookPreview/Open")
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

} // namespace
