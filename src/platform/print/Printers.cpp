#include "cells/print/Printers.h"

#include "platform/core/Text.h"
#include "platform/ui/FileDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace tessara::cells {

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

/// Characters that a file name cannot hold, in a title proposed as one.
QString FileNameOf(const QString& title) {
    QString name = QFileInfo(title).completeBaseName();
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

bool PreparePrinter(const QString& title) {
    QPrinter& printer = CurrentPrinter();
    if (CurrentPrinterName() != PdfPrinterName())
        return true;
    TFileDialog& dialog = State().PdfDialog;
    dialog.fileName = FileNameOf(title) + u".pdf"_s;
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

} // namespace tessara::cells
