#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QStringList>

#include <memory>

class QPrinter;

/// The printers of the program. A PDF file is always among them, after the installed ones.
namespace tessara::print {

/// The name under which the PDF file is listed.
QString PdfPrinterName();

QStringList PrinterNames();

/// What the print dialogs show of a printer: "занят" while the print system says it is printing a
/// job, else "свободен". The PDF file and a printer the system does not know are free.
QString PrinterStateText(const QString& name);
/// The same for a state that the print system reports.
QString PrinterStateText(int printerState);

/// The printer that every print of the program goes to; the default one at first.
QString CurrentPrinterName();
void SetCurrentPrinterName(const QString& name);

/// The current printer, with the paper and orientation chosen in the printer setup.
QPrinter& CurrentPrinter();

/// Makes the current printer ready for a job named `title`. For the PDF printer a save dialog asks
/// for the file first, proposing the title (without one, the name of the document that the user
/// works on) in `folder` (when given, else beside that document or where it was last used);
/// false when the user cancels it.
bool PreparePrinter(const QString& title, const QString& folder = {});

/// A copy of a printer's settings as bytes: paper, orientation and duplex.
QByteArray SavePrinterSettings(const QPrinter& printer);
/// Gives the printer the settings of such a copy; empty or damaged bytes change nothing.
void ApplyPrinterSettings(QPrinter& printer, const QByteArray& settings);
/// The paper of such a copy in pixels at 96 dots per inch, turned by its orientation; A4 upright
/// for empty or damaged bytes.
QSizeF SettingsPaperPixels(const QByteArray& settings);

} // namespace tessara::print
