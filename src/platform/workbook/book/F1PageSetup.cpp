#include "platform/workbook/book/F1PageSetup.h"

#include "platform/core/Errors.h"

namespace tessara::workbook {

QString PrintTitlesText(const TPageSetup& setup) {
    std::vector<TCellRange> ranges;
    if (setup.titleRows)
        ranges.push_back(*setup.titleRows);
    if (setup.titleCols)
        ranges.push_back(*setup.titleCols);
    return RangesText(ranges);
}

void SetPrintTitlesText(TPageSetup& setup, QStringView text) {
    std::optional<TCellRange> rows;
    std::optional<TCellRange> cols;
    for (const TCellRange& range : ParseRanges(text)) {
        if (range.IsWholeRows() && !rows)
            rows = range;
        else if (range.IsWholeCols() && !cols)
            cols = range;
        else
            throw Exception(
                u"Заголовки для печати должны быть целыми строками или столбцами: \"%1\""_s.arg(
                    text),
                HResult::InvalidArgument);
    }
    setup.titleRows = rows;
    setup.titleCols = cols;
}

bool TF1PageSetup::IsSet(int attribute) const {
    return attribute >= 0 && attribute < F1Page::Count && m_set.test(attribute);
}

void TF1PageSetup::SetScale(int percent) {
    if (percent < 10 || percent > 400)
        throw Exception(u"Масштаб должен быть от 10 до 400%"_s, HResult::InvalidArgument);
    Put(F1Page::Scale, &TPageSetup::scale, percent);
}

void TF1PageSetup::SetPaperSize(int code) {
    if (code < 1 || code > 255)
        throw Exception(u"Неизвестный размер бумаги: %1"_s.arg(code), HResult::InvalidArgument);
    Put(F1Page::PaperSize, &TPageSetup::paperSize, code);
}

void TF1PageSetup::PutMargin(int attribute, double TPageSetup::*member, double inches) {
    if (!(inches >= 0 && inches < 50))
        throw Exception(u"Недопустимое поле страницы: %1"_s.arg(inches), HResult::InvalidArgument);
    Put(attribute, member, inches);
}

QString TF1PageSetup::PrintArea() const {
    return m_setup.printArea ? RangesText({*m_setup.printArea}) : QString();
}

void TF1PageSetup::SetPrintArea(const QString& reference) {
    const std::vector<TCellRange> ranges = ParseRanges(reference);
    if (ranges.size() > 1)
        throw Exception(u"Область печати должна быть одним диапазоном: \"%1\""_s.arg(reference),
                        HResult::InvalidArgument);
    Put(F1Page::PrintArea, &TPageSetup::printArea,
        ranges.empty() ? std::optional<TCellRange>() : ranges.front());
}

void TF1PageSetup::SetPrintTitles(const QString& reference) {
    TPageSetup setup = m_setup;
    SetPrintTitlesText(setup, reference);
    Put(F1Page::PrintTitles, &TPageSetup::titleRows, setup.titleRows);
    m_setup.titleCols = setup.titleCols;
}

// The book's page members

TPageAttributes TF1Book::PageAttributes() const {
    const auto found = m_pageAttributes.find(&Sheet());
    return found == m_pageAttributes.end() ? TPageAttributes() : found->second;
}

Ref<IF1PageSetup> TF1Book::PageSetup() const {
    return MakeRef<TF1PageSetup>(Sheet().PageSetup(), PageAttributes());
}

void TF1Book::ApplyPageSetup(const TPageSetup& setup, TPageAttributes which) {
    if (which.none())
        return;
    TPageSetup& target = Sheet().PageSetup();
    const auto take = [&](int attribute, auto member) {
        if (which.test(attribute))
            target.*member = setup.*member;
    };
    Change(FormatsChanged, [&] {
        take(F1Page::Landscape, &TPageSetup::landscape);
        take(F1Page::Scale, &TPageSetup::scale);
        take(F1Page::PaperSize, &TPageSetup::paperSize);
        take(F1Page::FirstPageNumber, &TPageSetup::firstPageNumber);
        take(F1Page::AutoPageNumber, &TPageSetup::autoPageNumber);
        take(F1Page::LeftMargin, &TPageSetup::leftMargin);
        take(F1Page::TopMargin, &TPageSetup::topMargin);
        take(F1Page::RightMargin, &TPageSetup::rightMargin);
        take(F1Page::BottomMargin, &TPageSetup::bottomMargin);
        take(F1Page::HeaderMargin, &TPageSetup::headerMargin);
        take(F1Page::FooterMargin, &TPageSetup::footerMargin);
        take(F1Page::CenterHoriz, &TPageSetup::centerHorizontally);
        take(F1Page::CenterVert, &TPageSetup::centerVertically);
        take(F1Page::Header, &TPageSetup::header);
        take(F1Page::Footer, &TPageSetup::footer);
        take(F1Page::GridLines, &TPageSetup::gridLines);
        take(F1Page::BlackAndWhite, &TPageSetup::blackAndWhite);
        take(F1Page::RowHeadings, &TPageSetup::headings);
        take(F1Page::ColHeadings, &TPageSetup::headings);
        take(F1Page::LeftToRight, &TPageSetup::leftToRight);
        take(F1Page::PrintArea, &TPageSetup::printArea);
        take(F1Page::PrintTitles, &TPageSetup::titleRows);
        take(F1Page::PrintTitles, &TPageSetup::titleCols);
        PageAttributes() |= which;
    });
}

void TF1Book::SetPageSetup(const Ref<IF1PageSetup>& setup) {
    const auto* copy = dynamic_cast<const TF1PageSetup*>(setup.Get());
    if (!copy)
        throw Exception(u"Параметры страницы не заданы"_s, HResult::InvalidArgument);
    ApplyPageSetup(copy->Setup(), copy->Changed());
}

QString TF1Book::PrintTitles() const {
    return PrintTitlesText(Sheet().PageSetup());
}

void TF1Book::SetPrintTitles(const QString& reference) {
    TPageSetup setup = Sheet().PageSetup();
    SetPrintTitlesText(setup, reference);
    ApplyPageSetup(setup, TPageAttributes().set(F1Page::PrintTitles));
}

void TF1Book::SetPrintHeader(const QString& text) {
    TPageSetup setup = Sheet().PageSetup();
    setup.header = text;
    ApplyPageSetup(setup, TPageAttributes().set(F1Page::Header));
}

void TF1Book::SetPrintFooter(const QString& text) {
    TPageSetup setup = Sheet().PageSetup();
    setup.footer = text;
    ApplyPageSetup(setup, TPageAttributes().set(F1Page::Footer));
}

void TF1Book::MarkReadPageAttributes() {
    // A file gives every attribute a value; those that differ from a new sheet's are the ones
    // that somebody chose.
    const TPageSetup fresh;
    for (int sheet = 1; sheet <= m_book->SheetCount(); ++sheet) {
        const TPageSetup& read = m_book->Sheet(sheet).PageSetup();
        TPageAttributes& set = m_pageAttributes[&m_book->Sheet(sheet)];
        const auto mark = [&](int attribute, auto member) {
            if (!(read.*member == fresh.*member))
                set.set(attribute);
        };
        mark(F1Page::Landscape, &TPageSetup::landscape);
        mark(F1Page::Scale, &TPageSetup::scale);
        mark(F1Page::PaperSize, &TPageSetup::paperSize);
        mark(F1Page::FirstPageNumber, &TPageSetup::firstPageNumber);
        mark(F1Page::AutoPageNumber, &TPageSetup::autoPageNumber);
        mark(F1Page::LeftMargin, &TPageSetup::leftMargin);
        mark(F1Page::TopMargin, &TPageSetup::topMargin);
        mark(F1Page::RightMargin, &TPageSetup::rightMargin);
        mark(F1Page::BottomMargin, &TPageSetup::bottomMargin);
        mark(F1Page::HeaderMargin, &TPageSetup::headerMargin);
        mark(F1Page::FooterMargin, &TPageSetup::footerMargin);
        mark(F1Page::CenterHoriz, &TPageSetup::centerHorizontally);
        mark(F1Page::CenterVert, &TPageSetup::centerVertically);
        mark(F1Page::Header, &TPageSetup::header);
        mark(F1Page::Footer, &TPageSetup::footer);
        mark(F1Page::GridLines, &TPageSetup::gridLines);
        mark(F1Page::BlackAndWhite, &TPageSetup::blackAndWhite);
        mark(F1Page::RowHeadings, &TPageSetup::headings);
        mark(F1Page::ColHeadings, &TPageSetup::headings);
        mark(F1Page::LeftToRight, &TPageSetup::leftToRight);
        mark(F1Page::PrintArea, &TPageSetup::printArea);
        mark(F1Page::PrintTitles, &TPageSetup::titleRows);
        mark(F1Page::PrintTitles, &TPageSetup::titleCols);
    }
}

} // namespace tessara::workbook
