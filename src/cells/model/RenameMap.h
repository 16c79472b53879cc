#pragma once

#include <QHash>
#include <QRegularExpression>

namespace tessara::cells {

class TCell;

/// The names that the copies of cells got, for the formulas among the copies to follow.
class TRenameMap {
public:
    /// A pair in which either name is empty is left out.
    void AddRename(const QString& oldName, const QString& newName);

    /// Replaces whole names in the cell's formula and in the placeholders of its format.
    void ApplyRenames(TCell& cell) const;

private:
    QString Renamed(const QString& text, const QRegularExpression& name) const;

    QHash<QString, QString> m_newNames;
};

} // namespace tessara::cells
