#pragma once

#include "platform/core/uUnderObjects.h"

namespace tessara::fixededit {

/// A row with the rows that it sums as its items. The root of a forest is such a node too: its
/// items are the top-level trees and its own row means nothing.
///
/// A chain of totals may be as deep as the table is long, so walk a tree with a loop.
class TCustomRowTree : public TObjList<TCustomRowTree> {
public:
    explicit TCustomRowTree(int row = 0, bool negative = false, int context = 0)
        : Row(row), Negative(negative), Context(context) {}
    virtual ~TCustomRowTree();

    /// Fills this root with the forest of all rows' expressions. Faults become nodes' Errors.
    void BuildTree();
    /// A node with the rows of `text` as its leaves, or with an error; none for an empty text.
    std::unique_ptr<TCustomRowTree> ParseRowExpression(QStringView text, int row) const;
    /// Rounds every tree of this root so that each total equals the signed sum of its parts.
    void RoundTree(int column);

    void AddError(const QString& text);

    int Row;
    /// The row enters its parent's sum with a minus sign.
    bool Negative;
    /// Handed on unchanged to every node that is created from this one.
    int Context;
    /// Joined by ";".
    QString Errors;

    virtual int RowCount() const { return 0; }
    virtual QString GetRowExpression(int /*row*/) const { return {}; }
    /// The value of this node's row.
    virtual double GetValue(int /*column*/) const { return 0; }
    virtual void SetValue(int /*column*/, double /*value*/) {}
    /// Follows the text that the sums differ.
    virtual QString GetValueCaption(int /*column*/) const { return {}; }

protected:
    /// A node of the same class.
    virtual std::unique_ptr<TCustomRowTree> Create(int row, bool negative, int context) const;

private:
    struct TRoundedNode;

    void RoundNode(int column, const TRoundedNode& total, std::vector<TRoundedNode>& waiting);
};

} // namespace tessara::fixededit
