#include "cells/print/CellReport.h"

#include "cells/print/PrintDialogs.h"
#include "cells/print/Printers.h"
#include "cells/print/ReportPreview.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"

#include <QElapsedTimer>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>

namespace tessara::cells {

namespace {

/// Shows how far a long job has come.
class TPrintProgress {
public:
    explicit TPrintProgress(Event<int, int>& progress) : m_progress(progress) {
        m_progress = [this](int sent, int total) { Step(sent, total); };
    }
    ~TPrintProgress() { m_progress = nullptr; }
    Q_DISABLE_COPY_MOVE(TPrintProgress)

private:
    /// How often the dialog shows a new count: each showing repaints it and runs the events, which
    /// would cost more than a page of a long job.
    static constexpr int ShowInterval = 100; // ms

    void Step(int sent, int total) {
        if (m_dialog && sent < total && m_shown.isValid() && m_shown.elapsed() < ShowInterval)
            return;
        m_shown.start();
        if (!m_dialog) {
            m_dialog = std::make_unique<QProgressDialog>(DialogOwner());
            m_dialog->setWindowTitle(u"Печать"_s);
            m_dialog->setCancelButton(nullptr);
            m_dialog->setMinimumDuration(500);
            m_dialog->setRange(0, total);
        }
        m_dialog->setLabelText(u"Печатается страница %1 из %2"_s.arg(sent).arg(total));
        m_dialog->setValue(sent);
    }

    Event<int, int>& m_progress;
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_shown;
};

} // namespace

bool TCellReport::ToCurrentPrinter(const QString& title,
                                   bool (TCellReport::*print)(QPrinter&, const QString&)) {
    if (!m_document || !PreparePrinter(title, PdfFolder))
        return false;
    const TPrintProgress progress(m_progress);
    return (this->*print)(CurrentPrinter(), title);
}

bool TCellReport::Print(const QString& title) {
    return ToCurrentPrinter(title, qOverload<QPrinter&, const QString&>(&TCellReport::Print));
}

bool TCellReport::PrintPage(const QString& title, int page) {
    m_onlyPage = page;
    const auto restore = qScopeGuard([this] { m_onlyPage = 0; });
    return ToCurrentPrinter(title, &TCellReport::PrintSelected);
}

bool TCellReport::PrintDialog(const QString& title, bool currentPageOffered, int currentPage) {
    TModal<TfmPrintSetup> dialog(currentPage);
    dialog->edtCopies->setValue(m_copyCount);
    dialog->cbDivideCopies->setChecked(!Options.testFlag(roNotDivideCopies));
    if (!dialog->Run(currentPageOffered))
        return false;
    SetCopyCount(dialog->edtCopies->value());
    Options.setFlag(roNotDivideCopies, !dialog->cbDivideCopies->isChecked());
    PageFilter = [setup = dialog.Get()](int page) { return setup->PageFilter(page); };
    const auto forget = qScopeGuard([this] { PageFilter = nullptr; });
    return ToCurrentPrinter(title, &TCellReport::PrintSelected);
}

void TCellReport::PrinterSetup() {
    QPrinter& printer = CurrentPrinter();
    if (m_document)
        printer.setPageOrientation(m_document->PageParameters().Orientation == poLandscape
                                       ? QPageLayout::Landscape
                                       : QPageLayout::Portrait);
    // Qt's page dialog serves only the printers of the system, not the PDF file.
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        QPageSetupDialog dialog(&printer, DialogOwner());
        if (dialog.exec() != QDialog::Accepted)
            return;
    } else if (!AskPageSetup(printer)) {
        return;
    }
    if (!m_document)
        return;
    TPageParameters page = m_document->PageParameters();
    page.Orientation =
        printer.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
    m_document->SetPageParameters(page);
}

void TCellReport::Preview(const QString& title) {
    if (!m_document)
        return;
    Fire(BeforeOutPut, m_state);
    const auto after = qScopeGuard([this] { Fire(AfterOutPut, psPreview); });
    QPrinter& printer = CurrentPrinter();
    printer.setPageOrientation(m_document->PageParameters().Orientation == poLandscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    TReportPages pages;
    {
        const TWaitCursor cursor(WaitingCursor);
        constexpr int ScreenDpi = 96;
        const QSize paper = printer.pageLayout().fullRectPixels(ScreenDpi).size();
        if (Options.testFlag(roPreliminary)) {
            pages = CountingPass(ScreenDpi, ScreenDpi, paper);
            m_state = psPreview;
            AnnounceAll(psPreview, static_cast<int>(pages.Body.size()), pages.Total);
        } else {
            m_state = psPreview;
            pages = LayOutAnnounced(psPreview, ScreenDpi, ScreenDpi, paper);
        }
    }
    TModal<TfmReportPreview> preview(*this, pages, title);
    m_endPreview = [dialog = QPointer<QDialog>(preview.Get())] {
        if (dialog)
            dialog->reject();
    };
    const auto ended = qScopeGuard([this] { m_endPreview = nullptr; });
    preview->exec();
}

void TCellReport::EndPreview() {
    if (m_endPreview)
        m_endPreview();
}

} // namespace tessara::cells
