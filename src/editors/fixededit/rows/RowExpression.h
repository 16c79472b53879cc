#pragma once

#include <QString>

#include <vector>

/// A row expression says which rows a total sums: "1+2-5", "3:7". Rows count from 0.
namespace tessara::fixededit {

struct TRowReference {
    int row = 0;
    bool negative = false;
};

/// The rows that the expression of `row` sums, in its order. Raises when it is malformed, or names
/// the row itself or one beyond `rowCount`.
std::vector<TRowReference> ReadRowReferences(QStringView expression, int row, int rowCount);
/// As many of them as can be made out, whatever is wrong with the expression.
std::vector<TRowReference> GuessRowReferences(QStringView expression, int rowCount);

/// The expression after a row was inserted at `shift`, or, for a negative one, after the row at
/// -shift - 1 was deleted.
QString RenumberRowExpression(QStringView expression, int shift);

} // namespace tessara::fixededit
