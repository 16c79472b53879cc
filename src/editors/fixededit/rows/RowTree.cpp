#include "editors/fixededit/rows/RowTree.h"

#include "editors/fixededit/rows/RowExpression.h"

namespace tessara::fixededit {

TRowTree::TRowTree(const TRowOwner* owner, int row, bool negative, int context)
    : TCustomRowTree(row, negative, context), m_owner(owner) {
    if (!owner)
        throw Exception(u"TRowTree: не задан владелец"_s);
}

QString TRowTree::RenumberExpression(int row, int shift) const {
    return RenumberRowExpression(GetRowExpression(row), shift);
}

std::vector<RowSign> TRowTree::GetRowSigns(int row) const {
    const int rowCount = RowCount();
    std::vector<RowSign> signs(rowCount, RowFree);
    for (int total = 0; total < rowCount; ++total) {
        for (const TRowReference& used : GuessRowReferences(GetRowExpression(total), rowCount))
            signs[used.row] = total != row ? RowTaken : used.negative ? RowSubtracted : RowAdded;
        if (total == row)
            signs[row] = RowTaken;
    }
    return signs;
}

std::unique_ptr<TCustomRowTree> TRowTree::Create(int row, bool negative, int context) const {
    return std::make_unique<TRowTree>(m_owner, row, negative, context);
}

} // namespace tessara::fixededit
