#pragma once

#include "platform/api/HostServices.h"
#include "platform/data/HostFields.h"
#include "platform/data/StaticSet.h"

#include <vector>

/// What the two layout sections and their dialogs share: the packed configuration sections, the
/// decimal digits of their tree rows and the block move of ordered rows.
namespace tessara::wpzepadm {

/// A report's identifier, its code × 100 with the sub-code of a sub-report added, shown as the
/// report administrator shows the code: through the edit mask, which is the administrator's code
/// mask, and for a sub-report with its two-digit sub-code after a point ("13.00.00.05").
class TReportIdField : public TClsField {
public:
    using TClsField::TClsField;

    /// False where the values are plain class codes, shown through the edit mask as they are.
    bool HoldsIds = true;

protected:
    QString CellToText(const TCell& cell, bool display) const override;
    Variant ParseText(const QString& text) const override;
};

/// The stored fields of a data set as a packed-table mapping of each field to itself.
QString DataFieldMapping(const TDataSet& set);

/// Replaces the records of `set` with those of the section. Columns match the fields by name
/// ignoring case; a column the set lacks is ignored and a field the section lacks stays empty.
/// A damaged section raises and leaves `set` empty.
void ReadSection(IConfigStore& store, int section, TStaticSet& set);

/// The shown records of `set` as a packed table of its stored fields.
Ref<IStream> PackSection(const TDataSet& set);

/// Writes the sections in one transaction. On failure it rolls back, so that the store stays as it
/// was, and raises with the store's reason.
void WriteSections(IConfigStore& store, const std::vector<std::pair<int, Ref<IStream>>>& sections);

/// Whether the section may read its sections anew: without pending updates it may, and with them
/// the user decides, No keeping them.
bool MayReload(bool updatesPending);

/// A decimal digit of a tree row's state value of `width` digits, position 0 being the highest.
int Digit(int value, int position, int width);
/// The value with that digit changed: (digit - old) * 10^(width - 1 - position) is added.
int WithDigit(int value, int position, int width, int digit);

/// How far the rows of an order move.
struct TOrderMove {
    /// The order field of the rows.
    QString OrderField;
    /// The rows to move, in data order; empty moves only the current row.
    QList<TBookmark> Selected;
    bool Up = true;
    /// When set, the order that the row at the cursor, having order `order`, is to take in place
    /// of the adjacent one; nothing keeps the adjacent one.
    std::function<std::optional<int>(int order)> Target;
};

/// Moves the rows one place up or down. A run of consecutive selected rows moves as a block, and
/// the row it passes lands on the other side of it. The order values are swapped pairwise, so the
/// set of values stays the same. The cursor returns to the row that was current.
void MoveRecords(TDataSet& set, const TOrderMove& move);

} // namespace tessara::wpzepadm
