#pragma once

#include <QHash>
#include <QStringList>

namespace tessara::cells {

class TCell;

/// The named cells of one document. Letter case is ignored.
class TNameIndex {
public:
    TCell* Find(const QString& name) const;

    /// Does nothing for a cell without a name, and when another cell is listed under it.
    void Add(TCell& cell);
    void Remove(const TCell& cell);

    /// Gives the cell the name. Raises when another cell has it.
    void Rename(TCell& cell, const QString& name);

    QStringList SortedNames() const;

private:
    QHash<QString, TCell*> m_cells;
};

/// The characters that would end a name inside a formula.
inline constexpr QStringView NameSeparators = u" #%&()*+,-./:;<=>?^|";

/// Replaces each of the NameSeparators with "_".
QString CleanCellName(QString name);

} // namespace tessara::cells
