#include "cells/print/CellReport.h"

#include "cells/model/CellLayout.h"
#include "cells/model/CellValues.h"
#include "cells/print/PageDrawing.h"
#include "platform/core/Errors.h"
#include "platform/print/PdfWriter.h"
#include "platform/ui/Widgets.h"

#include <QPainter>

#include <QPrinter>
#include <algorithm>
#include <limits>
#include <span>

#include <cmath>

namespace tessara::cells {

namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr double ScreenDpi = 96;

int Nearest(double value) {
    return static_cast<int>(std::lrint(value));
}

int ToPixels(int millimetres, double dpi) {
    return Nearest(millimetres * dpi / MillimetresPerInch);
}

/// The height that a header or footer cell takes: its own, or its text's when it has none.
int BandHeight(TCell& cell) {
    return cell.Height() > 0 ? cell.Height() : GetAutoHeight(cell);
}

/// Puts the page-number cells back to what they show outside an output.
class TPageStateScope {
public:
    TPageStateScope() : m_saved(PageState()) {}
    ~TPageStateScope() { SetPageState(m_saved); }
    Q_DISABLE_COPY_MOVE(TPageStateScope)

private:
    TPageState m_saved;
};

} // namespace

TCellReport::TCellReport() = default;
TCellReport::~TCellReport() = default;

void TCellReport::SetBackGround(TCellDocument* document) {
    m_document = document;
    if (document)
        document->ActivateNames();
}

bool TCellReport::Print(QPrinter& printer, const QString& title) {
    m_selective = false;
    return Run(printer, title);
}

bool TCellReport::PrintPage(QPrinter& printer, const QString& title, int page) {
    m_selective = true;
    m_onlyPage = page;
    const auto restore = qScopeGuard([this] { m_onlyPage = 0; });
    return Run(printer, title);
}

bool TCellReport::PrintSelected(QPrinter& printer, const QString& title) {
    m_selective = true;
    return Run(printer, title);
}

bool TCellReport::Run(QPrinter& printer, const QString& title) {
    if (!m_document)
        return false;
    Fire(OnPrintDoc);
    Fire(BeforeOutPut, m_state);
    const auto after = qScopeGuard([this] { Fire(AfterOutPut, m_state); });
    const TWaitCursor cursor(WaitingCursor);
    bool canPrint = true;
    Fire(OnPrintQuery, title, canPrint);
    if (!canPrint)
        return false;

    printer.setFullPage(true);
    printer.setPageOrientation(m_document->PageParameters().Orientation == poLandscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    printer.setDocName(title);
    // Uncollated copies count the pages to know how far to go, and each job counts them again
    // when the total is to be shown. The layout itself is made once; later counts only repeat
    // their events.
    const bool counting = Options.testFlag(roPreliminary);
    const bool uncollated = Options.testFlag(roNotDivideCopies);
    const TPrintState previous = m_state;
    const double dpiX = printer.logicalDpiX();
    const double dpiY = printer.logicalDpiY();
    const QSize paper = printer.paperRect(QPrinter::DevicePixel).size().toSize();
    const TReportPages pages =
        counting || uncollated ? CountingPass(dpiX, dpiY, paper) : Layout(dpiX, dpiY, paper);
    m_state = uncollated ? previous : psPrint;
    const int last = static_cast<int>(pages.Body.size()) - 1;
    const std::vector<int> selected = SelectedPages(last + 1);
    if (selected.empty())
        return false;

    // Copies and uncollated pages all go into the one printer job, so a PDF file holds them all.
    std::optional<print::TPdfWriter> pdf;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
        WritesPdfItself(pages)) {
        pdf.emplace(printer.pageLayout(), printer.resolution());
        pdf->SetTitle(printer.docName());
        pdf->SetCreator(printer.creator());
        m_glyphs = std::make_unique<TGlyphTarget>(
            [&pdf](QPainter& painter, const QPointF& origin, const QGlyphRun& glyphs,
                   QStringView text) { pdf->DrawGlyphRun(painter, origin, glyphs, text); });
    }
    const auto forget = qScopeGuard([this] { m_glyphs.reset(); });
    QPainter painter;
    const bool begun =
        pdf ? print::TPdfWriter::CanWrite(printer.outputFileName()) && painter.begin(&*pdf)
            : painter.begin(&printer);
    if (!begun)
        throw Exception(
            printer.outputFormat() == QPrinter::PdfFormat
                ? u"Не удалось начать печать в файл \"%1\"."_s.arg(printer.outputFileName())
                : u"Не удалось начать печать на принтере \"%1\"."_s.arg(printer.printerName()));
    // A job is a whole copy, or with uncollated copies one copy of one page.
    const auto count = static_cast<qint64>(selected.size());
    const qint64 jobCount = uncollated ? count * m_copyCount : m_copyCount;
    const qint64 toSend = count * m_copyCount;
    const auto progress = [&](qint64 sent) {
        constexpr qint64 Most = std::numeric_limits<int>::max();
        Fire(m_progress, static_cast<int>(std::min(sent, Most)),
             static_cast<int>(std::min(toSend, Most)));
    };
    qint64 sent = 0;
    for (qint64 job = 0; job < jobCount; ++job) {
        const std::span<const int> jobPages =
            uncollated ? std::span(selected).subspan(job / m_copyCount, 1) : std::span(selected);
        if (counting && (job > 0 || uncollated))
            RepeatCountingPass(last + 1);
        m_state = psPrint;
        for (const int index : jobPages) {
            if (sent > 0 && pdf)
                pdf->NewPage();
            else if (sent > 0 && !printer.newPage())
                throw Exception(u"Принтер отказался начать новую страницу."_s);
            DrawPage(painter, pages, index,
                     [&] { Fire(OnNextPage, psPrint, index + 1, pages.Total); });
            progress(++sent);
        }
        if (jobPages.back() == last) // the end of the body announces the last page again
            Fire(OnNextPage, psPrint, last + 1, pages.Total);
    }
    painter.end();
    if (pdf)
        pdf->Save(printer.outputFileName());
    return true;
}

/// Our own PDF output shows the pages as QPrinter's does, unless a font is one that it embeds
/// otherwise or draws lines under or through its text.
bool TCellReport::WritesPdfItself(const TReportPages& pages) const {
    std::vector<TCellFont> fonts = m_fonts;
    const auto note = [&fonts](const TPrintPage& page) {
        for (const TPrintItem& item : page.Items) {
            for (const TRichRun& run : item.Leaf->Data().RichRuns) {
                if (std::ranges::find(fonts, run.Font) == fonts.end())
                    fonts.push_back(run.Font);
            }
        }
    };
    for (const TPrintPage& page : pages.Body)
        note(page);
    note(pages.Header);
    note(pages.Footer);
    return std::ranges::all_of(fonts, [](const TCellFont& font) {
        return !font.Style.testFlag(fsUnderline) && !font.Style.testFlag(fsStrikeOut) &&
               print::TPdfWriter::Embeds(font.ToQFont());
    });
}

/// The indexes of the pages that the output prints, in page order.
std::vector<int> TCellReport::SelectedPages(int pageCount) const {
    std::vector<int> selected;
    for (int page = 1; page <= pageCount; ++page) {
        if (Selected(page))
            selected.push_back(page - 1);
    }
    return selected;
}

/// Lays the pages out, announcing each as it is done and the last once more at the end.
TReportPages TCellReport::LayOutAnnounced(TPrintState state, double dpiX, double dpiY,
                                          QSize paper) {
    int laidOut = 0;
    TReportPages pages = Layout(dpiX, dpiY, paper, [&](int page) {
        laidOut = page;
        Fire(OnNextPage, state, page, 0);
    });
    Fire(OnNextPage, state, laidOut, 0);
    return pages;
}

/// The layout of an output made as a count of its pages, in a state of its own.
TReportPages TCellReport::CountingPass(double dpiX, double dpiY, QSize paper) {
    m_state = psLayout;
    Fire(BeforeOutPut, psLayout);
    const auto after = qScopeGuard([this] { Fire(AfterOutPut, psLayout); });
    return LayOutAnnounced(psLayout, dpiX, dpiY, paper);
}

/// The events of a count whose pages are known already.
void TCellReport::RepeatCountingPass(int pageCount) {
    m_state = psLayout;
    Fire(BeforeOutPut, psLayout);
    const auto after = qScopeGuard([this] { Fire(AfterOutPut, psLayout); });
    AnnounceAll(psLayout, pageCount, 0);
}

void TCellReport::AnnounceAll(TPrintState state, int pageCount, int total) {
    for (int page = 1; page <= pageCount; ++page)
        Fire(OnNextPage, state, page, total);
    Fire(OnNextPage, state, pageCount, total);
}

bool TCellReport::Selected(int page) const {
    if (!m_selective)
        return true;
    return (m_onlyPage == 0 || page == m_onlyPage) && (!PageFilter || PageFilter(page));
}

namespace {

class TResourceInterface : public TInterfacedObject<ICellResources> {
public:
    explicit TResourceInterface(TCellResource& resource) : m_resource(resource) {}

    QStringList Names() override { return m_resource.Names(); }
    void LoadResourceDocument(const QString& name, const QString& fileName) override {
        m_resource.LoadResourceDocument(name, fileName);
    }
    void LoadResourcePackage(const QString& fileName) override {
        m_resource.LoadResourcePackage(fileName);
    }
    void SaveResourcePackage(const QString& fileName) override {
        m_resource.SaveResourcePackage(fileName);
    }

private:
    TCellResource& m_resource;
};

} // namespace

Ref<ICellResources> TCellReport::ResourceInterface() {
    return MakeRef<TResourceInterface>(m_resource);
}

TReportPages TCellReport::Layout(double dpiX, double dpiY, QSize paper,
                                 const std::function<void(int)>& laidOut) {
    TReportPages pages;
    pages.Geometry = Geometry(dpiX, dpiY, paper);
    const TPageGeometry& geometry = pages.Geometry;
    TPageFrame frame{geometry.ScaleX, geometry.ScaleY, geometry.FirstBody, geometry.Body,
                     Options.testFlag(roAjustSize)};
    const TPageStateScope pageState;
    SetPageState({1, 0});
    pages.Body = Paginate(*m_document, frame, laidOut);
    if (Options.testFlag(roPreliminary))
        pages.Total = static_cast<int>(pages.Body.size());
    const TPrintOptions options = m_document->PageParameters().PrintOptions;
    if (options.testFlag(poHeader) && !m_document->HeaderCell().isEmpty())
        pages.Header = PlaceBand(m_document->CellByName(m_document->HeaderCell()), geometry.Header,
                                 geometry.ScaleX, geometry.ScaleY);
    if (options.testFlag(poFooter) && !m_document->FooterCell().isEmpty())
        pages.Footer = PlaceBand(m_document->CellByName(m_document->FooterCell()), geometry.Footer,
                                 geometry.ScaleX, geometry.ScaleY);
    m_fonts.clear();
    const auto note = [this](const TPrintPage& page) {
        for (const TPrintItem& item : page.Items) {
            if (std::ranges::find(m_fonts, item.Leaf->Font()) == m_fonts.end())
                m_fonts.push_back(item.Leaf->Font());
        }
    };
    for (const TPrintPage& page : pages.Body)
        note(page);
    note(pages.Header);
    note(pages.Footer);
    return pages;
}

void TCellReport::DrawPage(QPainter& painter, const TReportPages& pages, int index,
                           const std::function<void()>& beforeBody) {
    const TPageGeometry& geometry = pages.Geometry;
    const int last = static_cast<int>(pages.Body.size()) - 1;
    const TPrintOptions options = m_document->PageParameters().PrintOptions;
    // Page-number cells show this page while it is drawn, and the screen's values after.
    const TPageStateScope pageState;
    m_currentPage = index + 1;
    SetPageState({index + 1, pages.Total});
    if (index > 0 || options.testFlag(poFirstPageHeader))
        DrawPrintPage(painter, pages.Header, geometry.Header, geometry.ScaleX, geometry.ScaleY,
                      m_glyphs.get());
    if (beforeBody)
        beforeBody();
    DrawPrintPage(painter, pages.Body[index], index == 0 ? geometry.FirstBody : geometry.Body,
                  geometry.ScaleX, geometry.ScaleY, m_glyphs.get());
    if (index < last || options.testFlag(poLastPageFooter))
        DrawPrintPage(painter, pages.Footer, geometry.Footer, geometry.ScaleX, geometry.ScaleY,
                      m_glyphs.get());
    m_currentPage = 0;
}

TPageGeometry TCellReport::Geometry(double dpiX, double dpiY, QSize paper) {
    TPageGeometry geometry;
    geometry.ScaleX = dpiX / ScreenDpi;
    geometry.ScaleY = dpiY / ScreenDpi;
    geometry.Paper = paper;
    const TPageParameters& page = m_document->PageParameters();
    geometry.Body = QRect(QPoint(ToPixels(page.LeftBorder, dpiX), ToPixels(page.TopBorder, dpiY)),
                          QPoint(paper.width() - ToPixels(page.RightBorder, dpiX),
                                 paper.height() - ToPixels(page.BottomBorder, dpiY)));
    geometry.Header = geometry.Footer = geometry.Body;
    const TPrintOptions options = page.PrintOptions;
    if (options.testFlag(poHeader) && !m_document->HeaderCell().isEmpty()) {
        TCell& header = m_document->CellByName(m_document->HeaderCell());
        geometry.Header.setBottom(geometry.Header.top() +
                                  Nearest(BandHeight(header) * geometry.ScaleY));
        geometry.Body.setTop(geometry.Header.bottom());
    }
    if (options.testFlag(poFooter) && !m_document->FooterCell().isEmpty()) {
        TCell& footer = m_document->CellByName(m_document->FooterCell());
        geometry.Footer.setTop(geometry.Footer.bottom() -
                               Nearest(BandHeight(footer) * geometry.ScaleY));
        geometry.Body.setBottom(geometry.Footer.top());
    }
    if (geometry.Body.top() >= geometry.Body.bottom())
        throw Exception(u"Область печати не определена."_s);
    m_document->CellByName(m_document->BodyCell());
    geometry.FirstBody = geometry.Body;
    if (options.testFlag(poHeader) && !options.testFlag(poFirstPageHeader))
        geometry.FirstBody.setTop(
            geometry.Header.top()); // page 1 gives the header's area to the body
    return geometry;
}

} // namespace tessara::cells
