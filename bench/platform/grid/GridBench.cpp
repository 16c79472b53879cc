#include "platform/core/Convert.h"
#include "platform/data/DataSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridView.h"

#include <benchmark/benchmark.h>

namespace tessara {
namespace {

constexpr QSize WindowSize(1000, 700);
constexpr int ColumnWidth = 180;
constexpr int RowHeight = 20;
constexpr int FieldCount = 5;

std::vector<Variant> Record(int row) {
    return {row, u"Запись номер %1"_s.arg(row), row * 0.25, Variant::Date(36526 + row % 9000),
            row % 2 == 0};
}

/// The same records for a plain QTableView, stored as values and turned into text as they are
/// painted, as the grid does.
class TPeerModel : public QAbstractTableModel {
public:
    explicit TPeerModel(int rows) {
        m_records.reserve(rows);
        for (int row = 0; row < rows; ++row)
            m_records.push_back(Record(row));
    }

    int rowCount(const QModelIndex&) const override { return int(m_records.size()); }
    int columnCount(const QModelIndex&) const override { return FieldCount; }
    QVariant data(const QModelIndex& index, int role) const override {
        const bool isFlag = index.column() == FieldCount - 1;
        if (role != (isFlag ? Qt::CheckStateRole : Qt::DisplayRole))
            return {};
        const Variant& value = m_records[index.row()][index.column()];
        return isFlag ? QVariant(value.ToBool() ? Qt::Checked : Qt::Unchecked)
                      : QVariant(value.ToString());
    }

private:
    std::vector<std::vector<Variant>> m_records;
};

/// Jumps further than a page each time, so that every frame is painted whole.
void RunFrames(benchmark::State& state, QWidget& window, QTableView& view) {
    window.resize(WindowSize);
    window.show();
    QCoreApplication::processEvents();
    QScrollBar& bar = *view.verticalScrollBar();
    if (bar.maximum() < state.range() / 2)
        return state.SkipWithError("the records are not in the view");
    QImage frame(WindowSize, QImage::Format_RGB32);
    for (auto _ : state) {
        bar.setValue((bar.value() + 7919) % bar.maximum());
        window.render(&frame);
    }
    if (view.rowAt(0) != bar.value())
        state.SkipWithError("the view did not scroll");
}

void GridFrame(benchmark::State& state) {
    TDataSet records;
    for (const TFieldType type : {TFieldType::Integer, TFieldType::String, TFieldType::Float,
                                  TFieldType::Date, TFieldType::Boolean})
        records.AddField(u"Поле%1"_s.arg(records.FieldCount()), type);
    records.Open();
    for (int row = 0; row < state.range(); ++row)
        records.AppendRecord(Record(row));
    records.First();
    TCoolGrid grid;
    grid.SetDataSet(&records);
    for (TGridColumn* column : grid.Columns())
        column->SetWidth(ColumnWidth);
    RunFrames(state, grid, grid.View());
}

void PeerFrame(benchmark::State& state) {
    TPeerModel model(static_cast<int>(state.range()));
    QTableView view;
    view.horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    view.verticalHeader()->setMinimumSectionSize(RowHeight);
    view.verticalHeader()->setDefaultSectionSize(RowHeight);
    view.setModel(&model);
    RunFrames(state, view, view);
}

BENCHMARK(GridFrame)->Name("Grid/Frame")->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(PeerFrame)->Name("Grid/FrameQTableView")->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara
