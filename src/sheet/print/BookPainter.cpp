#include "sheet/print/BookPainter.h"

#include "platform/core/Errors.h"
#include "platform/core/Text.h"
#include "platform/print/PdfWriter.h"
#include "platform/print/PrintDialogs.h"
#include "platform/print/Printers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/workbook/view/CellPainter.h"
#include "platform/workbook/view/PagePainter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>

namespace tessara::sheet {

namespace {

constexpr int WhiteBackground = 16777215;
constexpr int PageSetupCommand = 0;
constexpr int AllPageSetups = 2147483647;

/// The margins text as a book may raise it, and as the user should read it.
const QString BadMarginsText = u"Отступы выходят за границы литса"_s;
const QString MarginsText = u"Отступы выходят за границы листа"_s;

std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

/// The printer's copy of settings with the paper and orientation of the book's page setup.
QByteArray BookSettings(IF1Book& book, const QByteArray& printerSettings) {
    QPrinter scratch(QPrinter::ScreenResolution);
    print::ApplyPrinterSettings(scratch, printerSettings);
    AdjustPrinterFromBook(scratch, book);
    return print::SavePrinterSettings(scratch);
}

} // namespace

void AssignPrinterToBook(IF1Book& book) {
    if (!book.PrinterName().isEmpty())
        return;
    book.SetPrinterName(print::CurrentPrinterName());
    if (book.PrinterSettings().isEmpty())
        book.SetPrinterSettings(print::SavePrinterSettings(print::CurrentPrinter()));
}

bool AdjustPrinterFromBook(QPrinter& printer, IF1Book& book) {
    const bool duplex = printer.duplex() != QPrinter::DuplexNone;
    bool landscape = false;
    try {
        const Ref<IF1PageSetup> setup = book.PageSetup();
        landscape = setup->Landscape();
        printer.setPageSize(QPageSize(workbook::PaperInches(setup->PaperSize()), QPageSize::Inch));
    } catch (const std::exception&) { // the printer keeps its paper
    }
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return duplex;
}

std::optional<std::vector<int>> ParsePageList(const QString& list, int pageCount) {
    if (list.trimmed().isEmpty())
        return std::nullopt;
    std::vector<int> pages;
    for (const QString& item : FromCommaText(list)) {
        int first = 0;
        int last = 0;
        if (const auto single = WholeNumber(item)) {
            first = last = *single;
        } else {
            const qsizetype minus = item.indexOf(u'-');
            const auto low = minus < 0 ? std::nullopt : WholeNumber(item.left(minus));
            const auto high = minus < 0 ? std::nullopt : WholeNumber(item.mid(minus + 1));
            if (!low || !high)
                return std::nullopt;
            first = *low;
            last = *high;
        }
        // Only the pages that exist are walked, however large the numbers typed.
        for (int page = std::max(first, 1); page <= std::min(last, pageCount); ++page)
            pages.push_back(page);
    }
    return pages;
}

TF1Painter::TF1Painter(Ref<IF1Book> book, Ref<IUnknown> outer)
    : TPainter(std::move(outer)), m_book(std::move(book)) {}

void TF1Painter::Print() {
    TF1Print job(this);
    job.documentName = documentName;
    job.currentPage = std::max(m_currentPage, 1);
    job.Print(true, m_book.Get());
}

int TF1Painter::ExecCommand(int index) {
    if (!m_book || index != PageSetupCommand)
        return PainterFlag::None;
    if (onWindowRefresh)
        onWindowRefresh(u"Параметры страницы"_s);
    m_book->PageSetupDialog(AllPageSetups);
    return PainterFlag::Repaginate;
}

TPainterCommand TF1Painter::GetCommand(int index) {
    if (index != PageSetupCommand)
        return {};
    return {.caption = u"Настройки страницы"_s, .checked = false, .exists = true};
}

int TF1Painter::PaintPage(int page, QPainter& painter) {
    m_currentPage = page;
    if (!m_book || m_book->LastUsedCol() <= 0 || m_book->LastUsedRow() <= 0)
        return 1;
    const int backColor = m_book->BackColor();
    m_book->SetBackColor(WhiteBackground);
    try {
        const int count = m_book->DrawPage(painter, page);
        m_book->SetBackColor(backColor);
        return count;
    } catch (const Exception& error) {
        m_book->SetBackColor(backColor);
        if (error.Message().compare(BadMarginsText, Qt::CaseInsensitive) == 0)
            throw Exception(MarginsText);
        throw;
    } catch (...) {
        m_book->SetBackColor(backColor);
        throw;
    }
}

TPrinterBinding TF1Painter::GetPrinter() {
    if (!m_book)
        return TPainter::GetPrinter();
    AssignPrinterToBook(*m_book);
    return {.device = m_book->PrinterName(),
            .deviceMode = BookSettings(*m_book, m_book->PrinterSettings())};
}

void TF1Painter::PrepareToPrint() {
    if (m_book)
        AdjustPrinterFromBook(print::CurrentPrinter(), *m_book);
}

void TF1Print::ResetOptions() {
    copies = 1;
    collate = true;
    range = Range::All;
    pageList.clear();
}

void TF1Print::Print(bool askUser, IF1Book* book) {
    if (askUser && !ShowPrintDialog())
        return;
    // The file is proposed under the name of the template printed, else as a sheet.
    if (!print::PreparePrinter(CurrentDocumentFile().isEmpty() ? u"Лист"_s : QString()))
        return;
    DoPrint(print::CurrentPrinter(), book);
}

bool TF1Print::ShowPrintDialog() {
    print::TfmPrintSetup dialog(currentPage, DialogOwner());
    dialog.UseSheetOptions();
    if (!dialog.Run(true))
        return false;
    copies = std::max(dialog.edtCopies->value(), 1);
    collate = dialog.cbDivideCopies->isChecked();
    range = dialog.rb_CurrentPage->isChecked()   ? Range::Current
            : dialog.rb_PageNumbers->isChecked() ? Range::List
                                                 : Range::All;
    pageList = range == Range::List ? dialog.edtPages->text() : QString();
    return true;
}

int TF1Print::DoPrint(QPrinter& printer, IF1Book* book) {
    printer.setFullPage(true);
    printer.setDocName(documentName);
    const bool duplex = book ? AdjustPrinterFromBook(printer, *book) : false;
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
    // Draws one page on the painter's whole window, the page in printer pixels.
    const auto draw = [&](int page, QPainter& painter) {
        painter.save();
        int count = 0;
        {
            const auto restore = qScopeGuard([&painter] { painter.restore(); });
            painter.setWindow(QRect(QPoint(), paper.size()));
            count = m_painter->PaintPage(page, painter);
        }
        painter.setPen(Qt::white);
        painter.setBrush(Qt::NoBrush);
        for (int inset = 0; inset < 4; ++inset)
            painter.drawRect(printable.adjusted(inset, inset, -inset - 1, -inset - 1));
        return count;
    };
    int pageCount = 0;
    {
        QPicture counting;
        counting.setBoundingRect(QRect(QPoint(), paper.size()));
        QPainter painter(&counting);
        pageCount = draw(1, painter);
    }

    std::vector<int> pages;
    if (range == Range::Current) {
        pages = {currentPage};
    } else if (range == Range::List) {
        const auto listed = ParsePageList(pageList, pageCount);
        if (!listed) {
            ShowWarning(u"Указан неверный диапазон печати"_s);
            return 0;
        }
        pages = *listed;
    } else {
        for (int page = 1; page <= pageCount; ++page)
            pages.push_back(page);
    }

    // Sends the pages, in copies, onto the canvas once begun; `newSheet` turns the paper.
    const auto send = [&](QPainter& canvas, const std::function<bool()>& begin,
                          const std::function<void()>& newSheet) {
        int sent = 0;
        const auto printPage = [&](int page, int times) {
            // Each copy is drawn anew: a recorded picture replayed at the printer's resolution
            // loses aligned text.
            for (int copy = 0; copy < times; ++copy) {
                if (sent > 0)
                    newSheet();
                if (!canvas.isActive() && !begin())
                    throw Exception(u"Не удалось начать печать на принтере \"%1\""_s.arg(
                        printer.printerName().isEmpty() ? printer.outputFileName()
                                                        : printer.printerName()));
                draw(page, canvas);
                ++sent;
            }
        };
        if (collate && copies > 1) {
            for (int copy = 0; copy < copies; ++copy) {
                const int before = sent;
                for (const int page : pages)
                    printPage(page, 1);
                // Every copy starts on a front side.
                if (duplex && copy + 1 < copies && (sent - before) % 2 == 1)
                    newSheet();
            }
        } else {
            for (const int page : pages)
                printPage(page, copies);
        }
        return sent;
    };

    // A PDF file is written by our own writer, unless a text on its pages would show there
    // only as outlines, which a reader cannot search.
    if (printer.outputFormat() == QPrinter::PdfFormat &&
        print::TPdfWriter::CanWrite(printer.outputFileName())) {
        print::TPdfWriter pdf(printer.pageLayout(), printer.resolution());
        pdf.SetTitle(printer.docName());
        pdf.SetCreator(printer.creator());
        QPainter canvas;
        try {
            const int sent = send(
                canvas, [&] { return canvas.begin(&pdf); }, [&] { pdf.NewPage(); });
            if (canvas.isActive()) {
                canvas.end();
                pdf.Save(printer.outputFileName());
            }
            return sent;
        } catch (const workbook::TTextNotAsGlyphs&) {
            canvas.end();
        }
    }

    QPainter canvas;
    try {
        const int sent = send(
            canvas, [&] { return canvas.begin(&printer); }, [&] { printer.newPage(); });
        if (canvas.isActive())
            canvas.end();
        return sent;
    } catch (...) {
        if (canvas.isActive())
            printer.abort();
        throw;
    }
}

} // namespace tessara::sheet
