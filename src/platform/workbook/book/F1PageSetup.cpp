#include "platform/workbook/book/F1PageSetup.h"

#include "platform/core/Errors.h"

namespace tessara::workbook {

namespace {

/// Calls `visit(attribute, member)` for each attribute of a page setup and its member; print
/// titles have two.
template <class Visitor>
void ForEachAttribute(Visitor visit) {
    visit(F1Page::Landscape, &TPageSetup::landscape);
    visit(F1Page::Scale, &TPageSetup::scale);
    visit(F1Page::PaperSize, &TPageSetup::paperSize);
    visit(F1Page::FirstPageNumber, &TPageSetup::firstPageNumber);
    visit(F1Page::AutoPageNumber, &TPageSetup::autoPageNumber);
    visit(F1Page::LeftMargin, &TPageSetup::leftMargin);
    visit(F1Page::TopMargin, &TPageSetup::topMargin);
    visit(F1Page::RightMargin, &TPageSetup::rightMargin);
    visit(F1Page::BottomMargin, &TPageSetup::bottomMargin);
    visit(F1Page::HeaderMargin, &TPageSetup::headerMargin);
    visit(F1Page::FooterMargin, &TPageSetup::footerMargin);
    visit(F1Page::CenterHoriz, &TPageSetup::centerHorizontally);
    visit(F1Page::CenterVert, &TPageSetup::centerVertically);
    visit(F1Page::Header, &TPageSetup::header);
    visit(F1Page::Footer, &TPageSetup::footer);
    visit(F1Page::GridLines, &TPageSetup::gridLines);
    visit(F1Page::BlackAndWhite, &TPageSetup::blackAndWhite);
    visit(F1Page::RowHeadings, &TPageSetup::headings);
    visit(F1Page::ColHeadings, &TPageSetup::headings);
    visit(F1Page::LeftToRight, &TPageSetup::leftToRight);
    visit(F1Page::PrintArea, &TPageSetup::printArea);
    visit(F1Page::PrintTitles, &TPageSetup::titleRows);
    visit(F1Page::PrintTitles, &TPageSetup::titleCols);
}

} // namespace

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
        ForEachAttribute(take);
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
        ForEachAttribute(mark);
    }
}

} // namespace tessara::workbook
