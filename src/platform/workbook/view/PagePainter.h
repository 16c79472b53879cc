#pragma once

#include "platform/workbook/Sheet.h"

#include <QSizeF>

class QPainter;

namespace tessara::workbook {

class TF1Book;

/// How the active sheet of a book falls into pages: the rows and columns of each, and the
/// paper. Sizes are in pixels at 96 dots per inch.
struct TPageLayout {
    struct TSpan {
        int first;
        int last;
    };
    QSizeF paper;
    std::vector<TSpan> rowSpans;
    std::vector<TSpan> colSpans;

    int PageCount() const { return static_cast<int>(rowSpans.size() * colSpans.size()); }
};

TPageLayout LayOutPages(const TF1Book& book);

/// Draws page `page` (from 1) into the painter's whole window and answers the page count.
int DrawBookPage(TF1Book& book, QPainter& painter, int page);

/// The paper of a Windows paper code, in inches, upright.
QSizeF PaperInches(int paperCode);

} // namespace tessara::workbook
