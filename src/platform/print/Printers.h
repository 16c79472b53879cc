#pragma once

#include <QStringList>

#include <memory>

class QPrinter;

/// The printers of the program. A PDF file is always among them, after the installed ones.
namespace tessara::cells {

/// The name under which the PDF file is listed.
QString PdfPrinterName();

QStringList PrinterNames();

/// The printer that every print of the program goes to; the default one at first.
QString CurrentPrinterName();
void SetCurrentPrinterName(const QString& name);

/// The current printer, with the paper and orientation chosen in the printer setup.
QPrinter& CurrentPrinter();

/// Makes the current printer ready for a job named `title`. For the PDF printer a save dialog asks
/// for the file first, proposing the title; false when the user cancels it.
bool PreparePrinter(const QString& title);

} // namespace tessara::cells
