#pragma once

#include "editors/fixededit/rows/CustomRowTree.h"

namespace tessara::fixededit {

/// The page whose rows a TRowTree reads.
class TRowOwner {
public:
    virtual int RowCount() const = 0;
    /// The row's cell in the "Округление" column; empty without that column or row.
    virtual QString RowExpression(int row) const = 0;

protected:
    ~TRowOwner() = default;
};

/// How a row stands to the expression that is being edited.
enum RowSign { RowSubtracted = -1, RowFree = 0, RowAdded = 1, RowTaken = 8 };

/// The row tree of a static-data page.
class TRowTree : public TCustomRowTree {
public:
    explicit TRowTree(const TRowOwner* owner, int row = 0, bool negative = false, int context = 0);

    int RowCount() const override { return m_owner->RowCount(); }
    QString GetRowExpression(int row) const override { return m_owner->RowExpression(row); }

    /// The row's expression after a row was inserted at `shift`, or, for a negative one, after the
    /// row at -shift - 1 was deleted.
    QString RenumberExpression(int row, int shift) const;
    /// One sign for each row of the page. The row itself, and those of other totals, are taken.
    std::vector<RowSign> GetRowSigns(int row) const;

private:
    std::unique_ptr<TCustomRowTree> Create(int row, bool negative, int context) const override;

    const TRowOwner* m_owner;
};

} // namespace tessara::fixededit
