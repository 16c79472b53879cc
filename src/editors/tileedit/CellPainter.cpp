#include "editors/tileedit/CellPainter.h"

#include "platform/print/Printers.h"

#include <QPainter>
#include <QScopeGuard>

#include <cmath>

namespace tessara::tileedit {

TCellPainter::TCellPainter(cells::TCellDocument& document, QString title, Ref<IUnknown> outer)
    : TPainter(std::move(outer)), m_title(std::move(title)) {
    m_report.SetBackGround(&document);
    // An edit of the report's copy would never reach the template, which takes its document
    // back only from the Tabells that the window sends it to.
    m_report.Options.setFlag(cells::roOleEdit, false);
    m_face.Prepare();
}

void TCellPainter::Print() {
    m_face.Print(m_title);
}

int TCellPainter::PaintPage(int page, QPainter& painter) {
    TPainter::PaintPage(page, painter);
    const int count = m_face.PageCount();
    const QSize paper = m_face.PageSize();
    if (page < 1 || page > count || paper.isEmpty())
        return count;
    const QRect window = painter.window();
    painter.save();
    painter.translate(window.topLeft());
    painter.scale(double(window.width()) / paper.width(), double(window.height()) / paper.height());
    // A page shown smaller than the printer's pixels would drop its thin lines, vertical ones
    // first: they are shaded in instead, as the preview of Tabells does.
    const QTransform device = painter.combinedTransform();
    if (std::abs(device.m11()) < 1 || std::abs(device.m22()) < 1)
        painter.setRenderHint(QPainter::Antialiasing);
    m_face.PaintPage(page - 1, painter);
    painter.restore();
    return count;
}

TPrinterBinding TCellPainter::GetPrinter() {
    TPrinterBinding binding = TPainter::GetPrinter();
    binding.device = m_face.Printer().Name;
    binding.deviceMode = print::SavePrinterSettings(print::CurrentPrinter());
    return binding;
}

void TCellPainter::BeginUse() {
    TPainter::BeginUse();
    m_face.Finish();
    m_face.Prepare();
}

void TCellPainter::EndUse() {
    const auto base = qScopeGuard([this] { TPainter::EndUse(); });
    m_face.Finish();
}

void TCellPainter::PrepareToPrint() {
    const TPrinterBinding binding = GetPrinter();
    // A binding without a printer keeps the current one.
    if (!binding.device.isEmpty() || !binding.driver.isEmpty() || !binding.port.isEmpty())
        print::SetCurrentPrinterName(binding.device);
    QPrinter& printer = print::CurrentPrinter();
    if (!binding.deviceMode.isEmpty() && binding.deviceMode != print::SavePrinterSettings(printer))
        print::ApplyPrinterSettings(printer, binding.deviceMode);
}

} // namespace tessara::tileedit
