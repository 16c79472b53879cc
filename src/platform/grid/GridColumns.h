#pragma once

#include "platform/grid/ColumnKinds.h"

#include <memory>

namespace tessara {

/// The columns of a grid, in order. A second collection for the same grid can be filled aside and
/// then put in place with `Replace`.
///
/// Until a column is added, the grid makes default columns for the fields of its data set.
class TGridColumns {
public:
    explicit TGridColumns(TCoolGrid& grid) : m_grid(grid) {}
    ~TGridColumns();
    Q_DISABLE_COPY_MOVE(TGridColumns)

    template <std::derived_from<TGridColumn> Column = TGridColumn>
    Column& Add(const TColumnInfo& info = {}) {
        return static_cast<Column&>(Append(std::make_unique<Column>(m_grid, info)));
    }
    TGridColumn& Add(TColumnKind kind, const TColumnInfo& info);
    /// Adds a sortable column of the kind that suits the field.
    TGridColumn& AddField(const TField& field);
    /// Adds a column for every field that has none; default columns become ordinary ones.
    void AddAllFields();
    void Delete(TGridColumn& column);
    void Clear();
    void Move(TGridColumn& column, int index);
    /// Moves a column with its sub-columns past `target`, if both stand under the same title.
    void MoveGroup(TGridColumn& column, const TGridColumn& target);
    /// Destroys these columns and takes those of `other`.
    void Replace(TGridColumns& other);

    int Count() const { return static_cast<int>(m_items.size()); }
    /// Throws when out of range.
    TGridColumn& operator[](int index) const;
    const QList<TGridColumn*>& Items() const { return m_items; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    /// By component name, letter case ignored; null when there is none.
    TGridColumn* FindColumn(const QString& name) const;
    TGridColumn& ColumnByName(const QString& name) const;
    /// Null when no column shows the field.
    TGridColumn* ColumnByFieldName(const QString& fieldName) const;

    /// The columns on the screen, fixed ones first: visible, not hidden, not under a collapsed
    /// title.
    const QList<TGridColumn*>& Shown() const;
    /// The column whose title stands over this one's, or null.
    TGridColumn* ParentOf(const TGridColumn& column) const;
    bool HasSubColumns(const TGridColumn& column) const;

    bool DefaultColumns() const { return m_default; }
    /// Switching this on replaces the columns with the default ones.
    void SetDefaultColumns(bool on);

private:
    friend class TCoolGrid;
    friend class TGridColumn;

    TGridColumn& Append(std::unique_ptr<TGridColumn> column);
    /// The index after the column's last sub-column.
    int GroupEnd(const TGridColumn& column) const;
    void FollowFields();
    void Forget(const TGridColumn& column);
    void Changed();

    TCoolGrid& m_grid;
    QList<TGridColumn*> m_items;
    mutable std::optional<QList<TGridColumn*>> m_shown;
    bool m_default = true;
};

} // namespace tessara
