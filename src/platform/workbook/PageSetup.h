#pragma once

#include "platform/workbook/CellRange.h"

namespace tessara::workbook {

/// How a sheet is printed. Margins are in inches.
struct TPageSetup {
    static constexpr int PaperA4 = 9;

    int paperSize = PaperA4; ///< A Windows paper code.
    bool landscape = false;

    int scale = 100; ///< Per cent; not used with `fitToPages`.
    bool fitToPages = false;
    int pagesWide = 1; ///< 0 is as many as needed.
    int pagesTall = 1;

    bool autoPageNumber = true;
    int firstPageNumber = 1;
    bool leftToRight = false; ///< Pages run across first, then down.

    double leftMargin = 0.75;
    double rightMargin = 0.75;
    double topMargin = 1;
    double bottomMargin = 1;
    double headerMargin = 0.5;
    double footerMargin = 0.5;
    bool centerHorizontally = false;
    bool centerVertically = false;

    /// With the usual codes: &L, &C and &R for the parts, &P for the page number.
    QString header;
    QString footer;

    bool gridLines = false;
    bool headings = false;
    bool blackAndWhite = false;

    std::optional<TCellRange> printArea;
    std::optional<TCellRange> titleRows; ///< Whole rows, repeated on every page.
    std::optional<TCellRange> titleCols; ///< Whole columns.

    bool operator==(const TPageSetup&) const = default;
};

} // namespace tessara::workbook
