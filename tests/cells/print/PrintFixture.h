#pragma once

#include "cells/print/CellReport.h"
#include "cells/support/CellBuilding.h"

#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessara::cells::test {

/// A table of priced rows under a title row, and a footer with the page number and count.
class ReportDocument {
public:
    explicit ReportDocument(int rows);

    TCellDocument Document;
    TCell* Table = nullptr;
    TCell* Footer = nullptr;
};

/// What pdftotext finds on each page of the file.
std::vector<QString> PdfPages(const QString& fileName);

/// Each page of the file as pdftoppm shows it at that resolution, in shades of grey.
std::vector<QImage> PdfImages(const QString& fileName, int dpi);

/// A PDF printer writing into a temporary folder.
struct PdfTarget {
    PdfTarget();
    QTemporaryDir Folder;
    QString FileName;
    QPrinter Printer{QPrinter::HighResolution};
};

} // namespace tessara::cells::test
