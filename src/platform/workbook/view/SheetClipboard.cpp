#include "platform/workbook/view/SheetClipboard.h"

#include "platform/core/Errors.h"
#include "platform/workbook/book/F1Book.h"
#include "platform/workbook/xls/BookReader.h"
#include "platform/workbook/xls/BookWriter.h"

#include <QClipboard>
#include <QDataStream>
#include <QGuiApplication>
#include <QMimeData>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace tessara::workbook {

namespace {

const QString RangeMime = u"application/x-tessara-sheet-range"_s;

/// The range last cut, which its first paste empties. It keeps no reference, so that a book
/// closed meanwhile simply goes.
struct TCut {
    TF1Book* book = nullptr;
    std::weak_ptr<const bool> alive;
    const TSheet* sheet = nullptr;
    TCellRange range;
    quint64 token = 0;
};

TCut& LastCut() {
    static TCut cut;
    return cut;
}

/// The selection's range, cut to the used part of the sheet for whole lines.
TCellRange CopiedRange(const TF1Book& book) {
    if (book.Selection().ranges.size() != 1)
        throw Exception(u"Нельзя копировать несколько диапазонов сразу"_s);
    TCellRange range = book.Selection().ranges.front();
    const auto used = book.Sheet().Cells().UsedRange();
    if (range.IsWholeCols() || range.IsWholeRows()) {
        const TCellRange limit = used.value_or(TCellRange::Cell({1, 1}));
        range.bottom = std::max(range.top, std::min(range.bottom, limit.bottom));
        range.right = std::max(range.left, std::min(range.right, limit.right));
    }
    return range;
}

QString TabText(const TSheet& sheet, const TCellRange& range) {
    QString text;
    for (int row = range.top; row <= range.bottom; ++row) {
        for (int col = range.left; col <= range.right; ++col) {
            if (col > range.left)
                text += u'\t';
            text += sheet.DisplayText({row, col});
        }
        text += u'\n';
    }
    return text;
}

void CheckFits(TCellPos target, int rows, int cols) {
    if (target.row + rows - 1 > MaxRows || target.col + cols - 1 > MaxCols)
        throw Exception(u"Вставляемые ячейки не умещаются на листе: их %1 строк и %2 столбцов, "
                        u"а лист кончается строкой %3 и столбцом %4"_s.arg(rows)
                            .arg(cols)
                            .arg(MaxRows)
                            .arg(MaxCols));
}

/// A number that another program wrote with spaces between the thousands.
QString WithoutGrouping(const QString& text) {
    static const QRegularExpression grouped(
        uR"(^-?\d{1,3}([ \x{00A0}\x{202F}]\d{3})+([,.]\d+)?$)"_s);
    if (!grouped.match(text.trimmed()).hasMatch())
        return text;
    QString plain = text.trimmed();
    plain.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
    return plain;
}

void PasteText(TF1Book& book, const QString& text) {
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    std::vector<QStringList> cells;
    int cols = 0;
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        cells.push_back(line.split(u'\t'));
        cols = std::max(cols, static_cast<int>(cells.back().size()));
    }
    if (cells.empty())
        return;
    const TCellPos target = book.Selection().active;
    CheckFits(target, static_cast<int>(cells.size()), cols);
    book.Change(ContentsChanged, [&] {
        for (int row = 0; row < std::ssize(cells); ++row) {
            for (int col = 0; col < cells[row].size(); ++col)
                book.SetText(target.row + row, target.col + col, WithoutGrouping(cells[row][col]));
        }
    });
}

void PasteRange(TF1Book& book, const QByteArray& data) {
    QDataStream in(data);
    quint64 token = 0;
    int top = 0, left = 0, bottom = 0, right = 0;
    QByteArray records;
    in >> token >> top >> left >> bottom >> right >> records;
    const TCellRange range{top, left, bottom, right};
    if (in.status() != QDataStream::Ok || !range.IsValid())
        throw EStreamError(u"Данные буфера обмена повреждены"_s);
    const auto source = xls::ReadBook(records);
    const TCellPos target = book.Selection().active;
    CheckFits(target, range.RowCount(), range.ColCount());
    TCut& cut = LastCut();
    const auto alive = cut.alive.lock();
    const bool wasCut = cut.token == token && alive && *alive;
    book.Change(ContentsChanged | FormatsChanged, [&] {
        if (wasCut) {
            TCut taken = std::exchange(cut, {});
            taken.book->Change(ContentsChanged | FormatsChanged, [&] {
                for (int sheet = 1; sheet <= taken.book->SheetCount(); ++sheet) {
                    if (&taken.book->Workbook().Sheet(sheet) == taken.sheet)
                        taken.book->Workbook().Sheet(sheet).Clear(taken.range, ClearMode::All);
                }
            });
        }
        book.Sheet().CopyRange(source->Sheet(1), range, target);
        for (int col = 0; col < range.ColCount() && wasCut; ++col) {
            const int width = source->Sheet(1).Cols().Size(range.left + col);
            book.Sheet().Cols().SetSize(target.col + col, width);
        }
        const TCellRange pasted =
            book.CoverMerges(range.Translated(target.row - range.top, target.col - range.left));
        book.Select({{pasted}, target});
    });
}

} // namespace

void CopyToClipboard(TF1Book& book, bool cut) {
    const TCellRange range = CopiedRange(book);
    const TSheet& sheet = book.Sheet();
    // The cells go into a book of their own at the same place, so that a paste moves the
    // formulas' references once, by the distance between the two places.
    TWorkbook copy;
    copy.Formats().SetDefaultFont(book.DefaultFontName(), book.DefaultFontSize() * TwipsPerPoint);
    copy.Sheet(1).CopyRange(sheet, range, range.TopLeft());
    for (int col = range.left; col <= range.right; ++col)
        copy.Sheet(1).Cols().Set(col, sheet.Cols().At(col));
    const quint64 token = QRandomGenerator::global()->generate64();
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << token << range.top << range.left << range.bottom << range.right << xls::WriteBook(copy);

    auto* mime = new QMimeData;
    mime->setText(TabText(sheet, range));
    mime->setData(RangeMime, data);
    QGuiApplication::clipboard()->setMimeData(mime);
    LastCut() = cut ? TCut{&book, book.Alive(), &sheet, range, token} : TCut{};
}

void PasteFromClipboard(TF1Book& book) {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return;
    if (mime->hasFormat(RangeMime))
        PasteRange(book, mime->data(RangeMime));
    else if (mime->hasText())
        PasteText(book, mime->text());
}

} // namespace tessara::workbook
