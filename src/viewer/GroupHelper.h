#pragma once

#include <QHash>
#include <QStringList>

#include <functional>
#include <vector>

namespace tessara {
class TCoolGrid;
class TDataSet;
class TField;
class TNodeColumn;
} // namespace tessara

namespace tessara::viewer {

/// Groups the records of a grid by the columns that the user groups by: a group row, a copy of
/// the group's first record marked by its tree state, stands before each group at each level,
/// carries a caption with the group's totals, and hides the rows of its group while closed.
/// The grid's data set must be closed when the grouping is attached; it gains the state and
/// caption fields, and the grid a tree column.
class TGroupHelper {
public:
    static constexpr QStringView StateFieldName = u"_AutoGroupData";
    static constexpr QStringView NoteFieldName = u"_AutoGroupDataNote";

    explicit TGroupHelper(TCoolGrid& grid);
    ~TGroupHelper();
    TGroupHelper(const TGroupHelper&) = delete;
    TGroupHelper& operator=(const TGroupHelper&) = delete;

    /// Takes the state and caption fields' columns out of the grid, offers grouping in every
    /// title and puts the tree column first; after the grid has made its columns.
    void PrepareColumns();
    /// What the grid tells its owner: the open groups outlive a sort or a filter.
    void Notify(int code);

    bool IsGrouped() const { return !m_grouped.isEmpty(); }
    TField& StateField() const { return *m_state; }
    TNodeColumn& TreeColumn() const { return *m_tree; }
    /// Whether the record that the data set answers for is a group row.
    bool IsGroupRecord() const;
    /// The index field names for a sort that the grid asks for.
    QString SortKey(const QString& asked) const;
    /// Visits, in the shown order, every data record that the data set's filter lets through,
    /// also those under closed groups, and no group row; the fields answer for each in turn.
    void ForEachDataRecord(const std::function<void()>& visit) const;
    /// The fields that are the data's own: all but the grouping's two.
    std::vector<TField*> DataFields() const;

private:
    struct TTotal;
    struct TPendingGroup;

    void GroupChanged(QStringList grouped, QString sort);
    void RemoveGroupRows();
    void Regroup();
    void RememberOpenGroups();
    void ReopenGroups();
    QString GroupKey(int level) const;
    bool WalkGroup(const std::function<bool()>& visit) const;
    /// Builds the groups anew after an edit; the record stays current, its groups open.
    void RegroupKeeping(int record);
    void OpenAbove(int position);
    bool KeyDown(int key);
    std::vector<TTotal> MakeTotals() const;

    TCoolGrid& m_grid;
    TDataSet& m_dataSet;
    TField* m_state = nullptr;
    TField* m_note = nullptr;
    TNodeColumn* m_tree = nullptr;
    QStringList m_grouped;
    std::vector<TField*> m_groupFields;
    QString m_sort;
    /// Set while every record is to pass the grouping's filter.
    mutable bool m_showAll = false;
    QHash<QString, bool> m_openGroups;
    int m_savedPosition = 0; ///< A bookmark.
    bool m_regrouping = false;
};

} // namespace tessara::viewer
