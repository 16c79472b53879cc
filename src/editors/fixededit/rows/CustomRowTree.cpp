#include "editors/fixededit/rows/CustomRowTree.h"

#include "editors/fixededit/rows/ForestBuilder.h"
#include "editors/fixededit/rows/Rounding.h"
#include "editors/fixededit/rows/RowExpression.h"

#include <numeric>

namespace tessara::fixededit {
namespace {

constexpr double SumTolerance = 0.01;

double Signed(const TCustomRowTree& node, double value) {
    return node.Negative ? -value : value;
}

} // namespace

struct TCustomRowTree::TRoundedNode {
    TCustomRowTree* node;
    double rounded;
    double unrounded;
};

TCustomRowTree::~TCustomRowTree() {
    while (Count() > 0) {
        const std::unique_ptr<TCustomRowTree> child = Extract(Count() - 1);
        while (child->Count() > 0)
            Add(child->Extract(child->Count() - 1));
    }
}

void TCustomRowTree::BuildTree() {
    Clear();
    const int rowCount = RowCount();
    TForestBuilder forest(rowCount);
    for (int row = 0; row < rowCount; ++row) {
        if (auto total = ParseRowExpression(GetRowExpression(row).trimmed(), row))
            forest.Add(std::move(total));
    }
    forest.MoveInto(*this);
}

std::unique_ptr<TCustomRowTree> TCustomRowTree::ParseRowExpression(QStringView text,
                                                                   int row) const {
    if (text.isEmpty())
        return nullptr;
    std::unique_ptr<TCustomRowTree> node = Create(row, false, Context);
    try {
        for (const TRowReference& reference : ReadRowReferences(text, row, RowCount()))
            node->Add(Create(reference.row, reference.negative, Context));
    } catch (const Exception& error) {
        node->AddError(error.Message());
    }
    return node;
}

void TCustomRowTree::RoundTree(int column) {
    for (const auto& tree : *this) {
        const double value = tree->GetValue(column);
        tree->SetValue(column, RoundHalfAway(value));
        std::vector<TRoundedNode> waiting{{tree.get(), RoundHalfAway(value), value}};
        while (!waiting.empty()) {
            const TRoundedNode next = waiting.back();
            waiting.pop_back();
            next.node->RoundNode(column, next, waiting);
        }
    }
}

/// Rounds the children and queues them, so that the first is taken next.
void TCustomRowTree::RoundNode(int column, const TRoundedNode& total,
                               std::vector<TRoundedNode>& waiting) {
    std::vector<double> unrounded;
    for (const auto& child : *this)
        unrounded.push_back(Signed(*child, child->GetValue(column)));
    std::vector<double> parts = unrounded;
    const double sum = std::accumulate(parts.begin(), parts.end(), 0.0);
    if (Count() > 0 && std::abs(total.unrounded - sum) >= SumTolerance) {
        AddError(u"Суммы не совпадают"_s + GetValueCaption(column));
        std::ranges::transform(parts, parts.begin(), RoundHalfAway);
    } else {
        double rounded = total.rounded;
        RoundArray(rounded, parts);
    }
    for (int i = Count() - 1; i >= 0; --i) {
        TCustomRowTree& child = *(*this)[i];
        child.SetValue(column, Signed(child, parts[i]));
        waiting.push_back({&child, Signed(child, parts[i]), Signed(child, unrounded[i])});
    }
}

void TCustomRowTree::AddError(const QString& text) {
    AppendDelimited(Errors, text, u";");
}

std::unique_ptr<TCustomRowTree> TCustomRowTree::Create(int row, bool negative, int context) const {
    return std::make_unique<TCustomRowTree>(row, negative, context);
}

} // namespace tessara::fixededit
