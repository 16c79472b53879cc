#pragma once

#include "cells/model/TextLayout.h"
#include "cells/print/CellResource.h"
#include "cells/print/Pagination.h"
#include "platform/api/Cells.h"
#include "platform/core/Event.h"

#include <QFlags>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace tessara::cells {

enum TReportOption : quint8 {
    roAjustSize = 1,        ///< leaves with olAutoSize grow to their texts before an output
    roPreliminary = 2,      ///< the pages are counted first, so that cells can show the total
    roCopyCount = 4,        ///< the preview offers the number of copies
    roOleEdit = 8,          ///< the preview offers to edit and save the document
    roSavePlacement = 16,   ///< the preview keeps its place on the screen
    roNotDivideCopies = 32, ///< every copy of page 1, then of page 2, and so on
};
Q_DECLARE_FLAGS(TReportOptions, TReportOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TReportOptions)

enum TPrintState : quint8 { psPrint, psPreview, psLayout };

/// Where the header, the body and the footer go on a page, in device pixels.
struct TPageGeometry {
    double ScaleX = 1;
    double ScaleY = 1;
    QRect Header;
    QRect Body;
    QRect FirstBody;
    QRect Footer;
    QSize Paper;
};

/// The pages of one output, laid out once.
struct TReportPages {
    TPageGeometry Geometry;
    std::vector<TPrintPage> Body;
    TPrintPage Header;
    TPrintPage Footer;
    int Total = 0; ///< what page-count cells show: 0 unless the pages were counted
};

/// Turns a cell document into printed pages. One output runs at a time.
class TCellReport {
public:
    TCellReport();
    ~TCellReport();
    Q_DISABLE_COPY_MOVE(TCellReport)

    TCellDocument* BackGround() const { return m_document; }
    /// Also makes the document the one in which formulas look names up.
    void SetBackGround(TCellDocument* document);

    /// Where the PDF printer's file dialog starts, the printed document's folder; empty: where
    /// that dialog was last used.
    QString PdfFolder;

    TReportOptions Options =
        roAjustSize | roPreliminary | roCopyCount | roOleEdit | roSavePlacement;
    /// The screen cursor while a print or a preview is under way.
    Qt::CursorShape WaitingCursor = Qt::WaitCursor;

    /// The named documents that the report carries.
    TCellResource& Resource() { return m_resource; }
    /// The same, for other programs; valid while the report lives.
    Ref<ICellResources> ResourceInterface();

    int CopyCount() const { return m_copyCount; }
    void SetCopyCount(int count) { m_copyCount = std::max(1, count); }

    /// Page p (from 1) is printed when this accepts it; the print dialog sets it while it runs.
    std::function<bool(int)> PageFilter;

    Event<> OnPrintDoc;
    /// Page (from 1) and the total, before each page's body and once more after the last. A
    /// print announces only the pages that it prints; counting announces them with no total.
    Event<TPrintState, int, int> OnNextPage;
    /// These bracket every print, preview and page count, with the state it runs in.
    Event<TPrintState> BeforeOutPut;
    Event<TPrintState> AfterOutPut;
    Event<const QString&, bool&> OnPrintQuery;

    /// Every page, with the copy count and collation. False when nothing was printed: a veto, no
    /// document, no page selected.
    bool Print(QPrinter& printer, const QString& title);
    /// Only that page (from 1), collated or not.
    bool PrintPage(QPrinter& printer, const QString& title, int page);
    /// Prints what PageFilter accepts.
    bool PrintSelected(QPrinter& printer, const QString& title);

    /// These go to the current printer (Printers.h), which for the PDF printer first asks for
    /// the file; they show their page progress. The print dialog chooses the printer, the pages,
    /// the copies and their collation; `currentPage` is the preview's page, from 1, or -1.
    bool Print(const QString& title);
    bool PrintPage(const QString& title, int page);
    bool PrintDialog(const QString& title, bool currentPageOffered, int currentPage = -1);
    /// The paper and orientation of the current printer; the orientation goes into the document.
    void PrinterSetup();
    /// Shows the pages in the preview window until the user closes it.
    void Preview(const QString& title);
    /// Closes the preview window that Preview shows, if any. Preview returns once the dialogs
    /// opened over that window have closed too, so its pages stay valid until then.
    void EndPreview();

    /// Lays the document out for a device of that resolution and paper (device pixels);
    /// `laidOut` hears of each page (from 1) once it is laid out.
    TReportPages Layout(double dpiX, double dpiY, QSize paper,
                        const std::function<void(int)>& laidOut = {});
    /// Draws one page of a layout, with its header and footer, at the painter's origin;
    /// `beforeBody` runs between the header and the body.
    void DrawPage(QPainter& painter, const TReportPages& pages, int index,
                  const std::function<void()>& beforeBody = {});

    /// The page that page-number cells show during an output, from 1, and the total.
    int CurrentPage() const { return m_currentPage; }

    /// The fonts that the last layout put on its pages, each once; 0 before the first.
    int FontCount() const { return static_cast<int>(m_fonts.size()); }

private:
    bool ToCurrentPrinter(const QString& title,
                          bool (TCellReport::*print)(QPrinter&, const QString&));
    bool Run(QPrinter& printer, const QString& title);
    std::vector<int> SelectedPages(int pageCount) const;
    TReportPages LayOutAnnounced(TPrintState state, double dpiX, double dpiY, QSize paper);
    TReportPages CountingPass(double dpiX, double dpiY, QSize paper);
    void RepeatCountingPass(int pageCount);
    void AnnounceAll(TPrintState state, int pageCount, int total);
    TPageGeometry Geometry(double dpiX, double dpiY, QSize paper);
    bool Selected(int page) const;
    bool WritesPdfItself(const TReportPages& pages) const;

    TCellDocument* m_document = nullptr;
    /// Closes the preview window while Preview shows it.
    std::function<void()> m_endPreview;
    TCellResource m_resource;
    int m_copyCount = 1;
    TPrintState m_state = psPrint;
    bool m_selective = false;
    int m_onlyPage = 0;
    int m_currentPage = 0;
    std::vector<TCellFont> m_fonts;
    std::unique_ptr<TGlyphTarget> m_glyphs; ///< where texts go while our own PDF output is written
    Event<int, int> m_progress;             ///< pages sent and the number to send
};

} // namespace tessara::cells
