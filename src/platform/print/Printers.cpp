#include "platform/print/Printers.h"

#include "platform/core/Text.h"
#include "platform/ui/FileDialogs.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace tessara::print {

namespace {

struct TPrinterState {
    QString Name;
    std::unique_ptr<QPrinter> Printer;
    TFileDialog PdfDialog{.title = u"Печать в файл PDF"_s,
                          .filter = u"Файлы PDF (*.pdf)|*.pdf"_s,
                          .defaultExt = u"pdf"_s};
};

TPrinterState& State() {
    static TPrinterState state;
    return state;
}

/// Characters that a file name cannot hold, in a title proposed as one. Without a title, the name
/// of the document that the user works on.
QString FileNameOf(const QString& title) {
    QString name = QFileInfo(title.isEmpty() ? CurrentDocumentFile() : title).completeBaseName();
    name.replace(u'/', u'_');
    return name.isEmpty() ? u"Документ"_s : name;
}

} // namespace

QString PdfPrinterName() {
    return u"Файл PDF"_s;
}

QStringList PrinterNames() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.removeAll(PdfPrinterName());
    names << PdfPrinterName();
    return names;
}

QString PrinterStateText(int printerState) {
    return printerState == QPrinter::Active ? u"занят"_s : u"свободен"_s;
}

QString PrinterStateText(const QString& name) {
    if (name == PdfPrinterName())
        return PrinterStateText(QPrinter::Idle);
    const QPrinterInfo printer = QPrinterInfo::printerInfo(name);
    return PrinterStateText(printer.isNull() ? QPrinter::Idle : printer.state());
}

QString CurrentPrinterName() {
    TPrinterState& state = State();
    if (state.Name.isEmpty()) {
        const QString installed = QPrinterInfo::defaultPrinterName();
        state.Name = installed.isEmpty() ? PdfPrinterName() : installed;
    }
    return state.Name;
}

void SetCurrentPrinterName(const QString& name) {
    TPrinterState& state = State();
    if (name == state.Name || !PrinterNames().contains(name))
        return;
    state.Name = name;
    if (!state.Printer)
        return;
    if (name == PdfPrinterName()) {
        state.Printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        state.Printer->setOutputFormat(QPrinter::NativeFormat);
        state.Printer->setPrinterName(name);
    }
}

QPrinter& CurrentPrinter() {
    TPrinterState& state = State();
    if (!state.Printer) {
        const QString name = CurrentPrinterName();
        state.Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        state.Printer->setPageSize(QPageSize(QPageSize::A4));
        state.Name.clear();
        SetCurrentPrinterName(name);
        if (name == PdfPrinterName())
            state.Printer->setOutputFormat(QPrinter::PdfFormat);
    }
    return *state.Printer;
}

bool PreparePrinter(const QString& title, const QString& folder) {
    QPrinter& printer = CurrentPrinter();
    if (CurrentPrinterName() != PdfPrinterName())
        return true;
    TFileDialog& dialog = State().PdfDialog;
    dialog.fileName = FileNameOf(title) + u".pdf"_s;
    if (!folder.isEmpty())
        dialog.initialDir = folder;
    // Each program that prints keeps its own folder for the files.
    dialog.stateKey = QCoreApplication::applicationName() + u"\\PdfDialog"_s;
    const QString fileName = dialog.Save();
    if (fileName.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    // The file names the program that printed it.
    printer.setCreator(QCoreApplication::applicationName());
    return true;
}

namespace {

constexpr quint32 SettingsMark = 0x50525354; // "PRST"

struct TPrinterSettings {
    QPageSize paper{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
};

std::optional<TPrinterSettings> ReadSettings(const QByteArray& bytes) {
    QDataStream stream(bytes);
    quint32 mark = 0;
    QSizeF points;
    qint32 orientation = 0;
    qint32 duplex = 0;
    stream >> mark >> points >> orientation >> duplex;
    if (stream.status() != QDataStream::Ok || mark != SettingsMark || !points.isValid() ||
        points.isEmpty() || orientation < 0 || orientation > 1 || duplex < 0 || duplex > 3)
        return std::nullopt;
    return TPrinterSettings{QPageSize(points, QPageSize::Point),
                            QPageLayout::Orientation(orientation), QPrinter::DuplexMode(duplex)};
}

} // namespace

QByteArray SavePrinterSettings(const QPrinter& printer) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    const QPageLayout layout = printer.pageLayout();
    stream << SettingsMark << layout.pageSize().size(QPageSize::Point)
           << qint32(layout.orientation()) << qint32(printer.duplex());
    return bytes;
}

void ApplyPrinterSettings(QPrinter& printer, const QByteArray& settings) {
    const auto read = ReadSettings(settings);
    if (!read)
        return;
    printer.setPageSize(read->paper);
    printer.setPageOrientation(read->orientation);
    printer.setDuplex(read->duplex);
}

QSizeF SettingsPaperPixels(const QByteArray& settings) {
    const TPrinterSettings read = ReadSettings(settings).value_or(TPrinterSettings{});
    const QSizeF inches = read.paper.size(QPageSize::Inch) * 96;
    return read.orientation == QPageLayout::Landscape ? inches.transposed() : inches;
}

} // namespace tessara::print
