#include "cells/print/CellReport.h"

#include "cells/model/CellLayout.h"
#include "cells/model/CellValues.h"
#include "cells/print/PageDrawing.h"
#include "platform/core/Errors.h"
#include "platform/ui/Widgets.h"

#include <QPainter>

#include <QPrinter>
#include <algorithm>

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
    const TWaitCursor cursor;
    bool canPrint = true;
    Fire(OnPrintQuery, title, canPrint);
    if (!canPrint)
        return false;

    printer.setFullPage(true);
    printer.setPageOrientation(m_document->PageParameters().Orientation == poLandscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    printer.setDocName(title);
    m_state = psPrint;
    const TReportPages pages = Layout(printer.logicalDpiX(), printer.logicalDpiY(),
                                      printer.paperRect(QPrinter::DevicePixel).size().toSize());
    const std::vector<int> sequence = PageSequence(static_cast<int>(pages.Body.size()));
    if (sequence.empty())
        return false;

    // Copies and uncollated pages all go into the one job, so a PDF file holds them all.
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception(
            printer.outputFormat() == QPrinter::PdfFormat
                ? u"Не удалось начать печать в файл \"%1\"."_s.arg(printer.outputFileName())
                : u"Не удалось начать печать на принтере \"%1\"."_s.arg(printer.printerName()));
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        if (i > 0 && !printer.newPage())
            throw Exception(u"Принтер отказался начать новую страницу."_s);
        DrawPage(painter, pages, sequence[i]);
        Fire(OnNextPage, psPrint, sequence[i] + 1, pages.Total);
        Fire(m_progress, static_cast<int>(i) + 1, static_cast<int>(sequence.size()));
    }
    painter.end();
    return true;
}

/// The indexes of the pages in the order they go to the printer.
std::vector<int> TCellReport::PageSequence(int pageCount) const {
    std::vector<int> selected;
    for (int page = 1; page <= pageCount; ++page) {
        if (Selected(page))
            selected.push_back(page - 1);
    }
    std::vector<int> sequence;
    if (Options.testFlag(roNotDivideCopies)) {
        for (const int index : selected)
            sequence.insert(sequence.end(), m_copyCount, index);
    } else {
        for (int copy = 0; copy < m_copyCount; ++copy)
            sequence.insert(sequence.end(), selected.begin(), selected.end());
    }
    return sequence;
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

TReportPages TCellReport::Layout(double dpiX, double dpiY, QSize paper) {
    TReportPages pages;
    pages.Geometry = Geometry(dpiX, dpiY, paper);
    const TPageGeometry& geometry = pages.Geometry;
    TPageFrame frame{geometry.ScaleX, geometry.ScaleY, geometry.FirstBody, geometry.Body,
                     Options.testFlag(roAjustSize)};
    const TPageStateScope pageState;
    SetPageState({1, 0});
    pages.Body = Paginate(*m_document, frame);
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

void TCellReport::DrawPage(QPainter& painter, const TReportPages& pages, int index) {
    const TPageGeometry& geometry = pages.Geometry;
    const int last = static_cast<int>(pages.Body.size()) - 1;
    const TPrintOptions options = m_document->PageParameters().PrintOptions;
    // Page-number cells show this page while it is drawn, and the screen's values after.
    const TPageStateScope pageState;
    m_currentPage = index + 1;
    SetPageState({index + 1, pages.Total});
    if (index > 0 || options.testFlag(poFirstPageHeader))
        DrawPrintPage(painter, pages.Header, geometry.Header, geometry.ScaleX, geometry.ScaleY);
    DrawPrintPage(painter, pages.Body[index], index == 0 ? geometry.FirstBody : geometry.Body,
                  geometry.ScaleX, geometry.ScaleY);
    if (index < last || options.testFlag(poLastPageFooter))
        DrawPrintPage(painter, pages.Footer, geometry.Footer, geometry.ScaleX, geometry.ScaleY);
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
