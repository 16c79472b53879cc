#pragma once

#include "platform/workbook/Sheet.h"

#include <QSizeF>

#include <array>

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

/// A header or footer in its left, centre and right parts, with the page number (&P), the page
/// count (&N), the date (&D), the time (&T) and the sheet's name (&A) put in, and the codes of
/// fonts and styles dropped.
std::array<QString, 3> HeaderParts(const QString& text, int page, int count, const QString& sheet);

/// The paper of a Windows paper code, in inches, upright.
QSizeF PaperInches(int paperCode);

} // namespace tessara::workbook
