#include "cells/model/NameIndex.h"

#include "cells/model/Cell.h"
#include "platform/core/Errors.h"

namespace tessara::cells {

TCell* TNameIndex::Find(const QString& name) const {
    return m_cells.value(FoldCase(name));
}

void TNameIndex::Add(TCell& cell) {
    if (!cell.Name().isEmpty() && !Find(cell.Name()))
        m_cells.insert(FoldCase(cell.Name()), &cell);
}

void TNameIndex::Remove(const TCell& cell) {
    if (!cell.Name().isEmpty() && Find(cell.Name()) == &cell)
        m_cells.remove(FoldCase(cell.Name()));
}

void TNameIndex::Rename(TCell& cell, const QString& name) {
    if (const TCell* other = Find(name); other && other != &cell)
        throw Exception(u"Ячейка с именем \"%1\" уже сущействует"_s.arg(name));
    Remove(cell);
    cell.Data().Name = name;
    Add(cell);
}

QStringList TNameIndex::SortedNames() const {
    QStringList names;
    for (const TCell* cell : m_cells)
        names.append(cell->Name());
    std::sort(names.begin(), names.end(), TextLess());
    return names;
}

QString CleanCellName(QString name) {
    for (QChar& character : name) {
        if (NameSeparators.contains(character))
            character = u'_';
    }
    return name;
}

} // namespace tessara::cells
