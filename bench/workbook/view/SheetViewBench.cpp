#include "platform/core/Files.h"
#include "platform/workbook/XlsFile.h"
#include "platform/workbook/view/F1Control.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace tessara::workbook {
namespace {

constexpr QSize WindowSize(1000, 700);
constexpr int ColCount = 8;
constexpr int RowHeightTwips = 300;

QString CellText(int row, int col) {
    return col % 2 == 0 ? u"Строка %1, поле %2"_s.arg(row).arg(col) : QString();
}

double CellNumber(int row, int col) {
    return row * 0.25 + col;
}

/// A full sheet as the view shows it: numbers under a format, texts, borders on every cell, a
/// fill on every fifth row and a merge on every tenth.
void FillSheet(TSheet& sheet, int rows) {
    TCellFormat framed;
    framed.numberFormat = u"#,##0.00"_s;
    for (TBorder& border : framed.borders)
        border.style = LineStyle::Thin;
    TCellFormat filled = framed;
    filled.fill = 0xCCFFFF;
    filled.font.bold = true;
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= ColCount; ++col) {
            const TCellPos pos{row, col};
            if (col % 2 == 0)
                sheet.SetValue(pos, CellText(row, col));
            else
                sheet.SetValue(pos, CellNumber(row, col));
        }
        sheet.SetFormat({row, 1, row, ColCount}, row % 5 == 0 ? filled : framed);
        if (row % 10 == 0)
            sheet.Merges().Add({row, 2, row, 3});
    }
}

void SendKey(QWidget& target, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &release);
}

/// Where a key goes: the open cell editor, else the window.
QWidget& FocusOf(QWidget& window) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && window.isAncestorOf(focus))
        return *focus;
    for (QLineEdit* editor : window.findChildren<QLineEdit*>()) {
        if (editor->isVisible())
            return *editor;
    }
    return window;
}

/// The sheet's texts for a plain QTableView, which paints them without formats.
class TPeerModel : public QAbstractTableModel {
public:
    explicit TPeerModel(int rows) : m_texts(rows, std::vector<QString>(ColCount)) {
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < ColCount; ++col)
                m_texts[row][col] =
                    col % 2 == 1
                        ? CellText(row + 1, col + 1)
                        : QLocale(QLocale::Russian).toString(CellNumber(row + 1, col + 1), 'f', 2);
        }
    }
    int rowCount(const QModelIndex&) const override { return int(m_texts.size()); }
    int columnCount(const QModelIndex&) const override { return ColCount; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return m_texts[index.row()][index.column()];
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole)
            return false;
        m_texts[index.row()][index.column()] = value.toString();
        Q_EMIT dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

private:
    std::vector<std::vector<QString>> m_texts;
};

struct TShownBook {
    explicit TShownBook(int rows) : book(MakeRef<TF1Control>()) {
        FillSheet(book->Sheet(), rows);
        for (int row = 1; row <= rows; ++row)
            book->Sheet().Rows().SetSize(row, RowHeightTwips);
        book->Announce(ContentsChanged | LayoutChanged);
        view().resize(WindowSize);
        view().show();
        QCoreApplication::processEvents();
    }
    TBookView& view() { return book->View(); }
    Ref<TF1Control> book;
};

struct TShownPeer {
    explicit TShownPeer(int rows) : model(rows) {
        table.verticalHeader()->setMinimumSectionSize(RowHeightTwips / 15);
        table.verticalHeader()->setDefaultSectionSize(RowHeightTwips / 15);
        table.setModel(&model);
        table.resize(WindowSize);
        table.show();
        table.setFocus();
        QCoreApplication::processEvents();
    }
    TPeerModel model;
    QTableView table;
};

void SheetScroll(benchmark::State& state) {
    TShownBook shown(static_cast<int>(state.range()));
    QImage frame(WindowSize, QImage::Format_RGB32);
    for (auto _ : state) {
        if (shown.book->ActiveRow() > MaxRows - 100)
            shown.book->SetSelection(1, 1, 1, 1);
        SendKey(shown.view(), Qt::Key_PageDown);
        shown.view().render(&frame);
    }
    if (shown.book->ActiveRow() <= 1)
        state.SkipWithError("the view did not page down");
}

void PeerScroll(benchmark::State& state) {
    TShownPeer shown(static_cast<int>(state.range()));
    QImage frame(WindowSize, QImage::Format_RGB32);
    shown.table.setCurrentIndex(shown.model.index(0, 0));
    for (auto _ : state) {
        if (shown.table.currentIndex().row() > MaxRows - 100)
            shown.table.setCurrentIndex(shown.model.index(0, 0));
        SendKey(shown.table, Qt::Key_PageDown);
        shown.table.render(&frame);
    }
    if (shown.table.currentIndex().row() <= 0)
        state.SkipWithError("the view did not page down");
}

/// Types a number into a cell near the end, painting after each key, and moves down.
template <class Shown>
void TypeNumbers(benchmark::State& state, Shown& shown, QWidget& window) {
    QImage frame(WindowSize, QImage::Format_RGB32);
    for (auto _ : state) {
        for (const QChar figure : u"125"_s) {
            SendKey(FocusOf(window), figure.unicode(), figure);
            window.render(&frame);
        }
        SendKey(FocusOf(window), Qt::Key_Return);
        // A table view stores what was typed from the event loop.
        QCoreApplication::processEvents();
        window.render(&frame);
    }
    (void)shown;
}

void SheetEdit(benchmark::State& state) {
    TShownBook shown(static_cast<int>(state.range()));
    shown.book->SetSelection(MaxRows - 2000, 3, MaxRows - 2000, 3);
    shown.view().ShowCell({MaxRows - 2000, 3});
    shown.view().setFocus();
    TypeNumbers(state, shown, shown.view());
    if (shown.book->Number(MaxRows - 2000, 3) != 125)
        state.SkipWithError("the number was not stored");
}

void PeerEdit(benchmark::State& state) {
    TShownPeer shown(static_cast<int>(state.range()));
    shown.table.setEditTriggers(QAbstractItemView::AnyKeyPressed);
    shown.table.setCurrentIndex(shown.model.index(MaxRows - 2001, 2));
    TypeNumbers(state, shown, shown.table);
    const QString stored =
        shown.model.data(shown.model.index(MaxRows - 2001, 2), Qt::DisplayRole).toString();
    if (stored != u"125"_s)
        state.SkipWithError(("the number was not stored: " + stored.toStdString()).c_str());
}

void SheetOpen(benchmark::State& state) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"full.xls"_s);
    {
        TWorkbook book;
        FillSheet(book.Sheet(1), static_cast<int>(state.range()));
        SaveXlsFile(book, path);
    }
    QImage frame(WindowSize, QImage::Format_RGB32);
    for (auto _ : state) {
        const auto book = MakeRef<TF1Control>();
        book->ReadFile(path);
        book->View().resize(WindowSize);
        book->View().render(&frame);
        if (book->LastUsedRow() != state.range())
            state.SkipWithError("the book was not read whole");
    }
}

BENCHMARK(SheetScroll)->Name("SheetView/Scroll")->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(PeerScroll)->Name("QTableView/Scroll")->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(SheetEdit)->Name("SheetView/Edit")->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(PeerEdit)->Name("QTableView/Edit")->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(SheetOpen)->Name("SheetView/Open")->Arg(6554)->Arg(65536)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::workbook
