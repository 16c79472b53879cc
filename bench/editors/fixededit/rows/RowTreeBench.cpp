#include "editors/fixededit/rows/RowTree.h"

#include <benchmark/benchmark.h>

namespace tessara::fixededit {
namespace {

/// Every tenth row totals the nine before it and the total before those.
struct TRunningTotals : TRowOwner {
    explicit TRunningTotals(int rowCount) : expressions(rowCount) {
        for (int row = 9; row < rowCount; row += 10)
            expressions[row] = u"%1:%2"_s.arg(std::max(row - 10, 0)).arg(row - 1);
    }
    int RowCount() const override { return static_cast<int>(expressions.size()); }
    QString RowExpression(int row) const override { return expressions[row]; }

    QStringList expressions;
};

void Build(benchmark::State& state) {
    const TRunningTotals page(static_cast<int>(state.range(0)));
    TRowTree tree(&page);
    for (auto _ : state)
        tree.BuildTree();
    if (tree.Count() != 1 || !tree[0]->Errors.isEmpty())
        state.SkipWithError("the totals did not form one tree");
}

BENCHMARK(Build)->Name("RowTree/Build")->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::fixededit
