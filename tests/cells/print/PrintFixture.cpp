#include "PrintFixture.h"

#include "platform/core/Text.h"

#include <QDir>
#include <QProcess>

namespace tessara::cells::test {

ReportDocument::ReportDocument(int rows) {
    const TDocumentUpdate update(&Document);
    TRoot& root = Document.Root();
    root.SetWidth(3 * ColumnWidth);
    root.SetHeight((rows + 2) * RowHeight);
    root.SetCellCount(2);
    Table = root.FirstChild();
    Footer = root.LastChild();
    Table->SetHeight((rows + 1) * RowHeight);
    Footer->SetHeight(RowHeight);
    Table->SetOrientation(coVertical);
    Table->SetCellCount(rows + 1);
    Table->SetName(u"Таблица"_s);
    Table->SetTitle(u"Шапка"_s);
    for (int row = 0; row <= rows; ++row) {
        TCell& line = Table->CellByIndex(row);
        line.SetCellCount(3);
        if (row == 0) {
            line.SetTab(u"Шапка"_s);
            SetText(line.CellByIndex(0), u"Наименование"_s);
            SetText(line.CellByIndex(1), u"Количество"_s);
            continue;
        }
        SetText(line.CellByIndex(0), u"Строка %1"_s.arg(row));
        SetText(line.CellByIndex(1), QString::number(row * 10));
    }
    Footer->SetName(u"Подвал"_s);
    Footer->SetCellCount(3);
    SetText(Footer->CellByIndex(0), u"Страница"_s);
    Footer->CellByIndex(1).SetOutType(otPageIndex);
    SetText(Footer->CellByIndex(1), u"0"_s);
    Footer->CellByIndex(2).SetOutType(otPageCount);
    Document.SetBodyCell(u"Таблица"_s);
    Document.SetFooterCell(u"Подвал"_s);
    Document.SetPageParameters({10, 10, 10, 10, poFooter | poLastPageFooter, poPortrait});
}

std::vector<QString> PdfPages(const QString& fileName) {
    QProcess process;
    process.start(u"pdftotext"_s, {u"-layout"_s, fileName, u"-"_s});
    EXPECT_TRUE(process.waitForFinished(30'000));
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return {pages.begin(), pages.end()};
}

std::vector<QImage> PdfImages(const QString& fileName, int dpi) {
    const QTemporaryDir folder;
    QProcess process;
    process.start(u"pdftoppm"_s, {u"-r"_s, QString::number(dpi), u"-gray"_s, u"-png"_s, fileName,
                                  folder.filePath(u"page"_s)});
    EXPECT_TRUE(process.waitForFinished(30'000));
    std::vector<QImage> pages;
    QStringList names = QDir(folder.path()).entryList({u"page-*.png"_s}, QDir::Files);
    names.sort(); // pdftoppm numbers them with leading zeros
    for (const QString& name : names)
        pages.emplace_back(folder.filePath(name));
    return pages;
}

PdfTarget::PdfTarget() : FileName(Folder.filePath(u"Отчет.pdf"_s)) {
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(FileName);
    Printer.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace tessara::cells::test
