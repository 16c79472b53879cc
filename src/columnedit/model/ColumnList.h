#pragma once

#include "columnedit/model/ColumnCopy.h"
#include "platform/api/ReportTemplates.h"

#include <QSet>

/// The column records of the editor and what is done to the list as a whole: binding to a column
/// set and writing back, new columns, deleting, moving, renaming and the filter. The list reports
/// through its events and asks nothing of a window.
namespace tessara::columnedit {

/// What the editor has switched on; the list and the inspector read it.
struct TEditorModes {
    TEnabledProperties enabled;
    TxCheckCols checkType = CheckF1Template;
    bool admin = false;
    bool defaultTemplate = false;
    bool derive = false;
    bool editing = true;
    bool keepSettings = false;
    QString project;
};

/// The filters of the list; the value goes with the kind.
namespace FilterKind {
enum : int {
    All = 0,
    NoGroup = 1,
    SumGroup = 2,
    Class = 4,
    NoAlgorithm = 5,
    Algorithm = 6,
    SumType = 8
};
}

/// The events that the editor raises for its host. Empty ones do nothing; `insertCol` then
/// accepts.
struct TColumnEvents {
    std::function<bool(int col)> insertCol;
    std::function<void(int col)> deleteCol;
    std::function<void(int col)> afterChangeCol;
    std::function<void(int col, int newIndex)> moveCol;
    std::function<void(int col, bool hidden)> hideColumn;
    std::function<void(TxProperty, const Variant&, int col)> setProperty;
    std::function<Variant(TxProperty, int col)> getProperty;
    std::function<void()> beforeReadClm;
    /// A change of the columns: OnModify, the changed mark and the base comparison.
    std::function<void()> modified;
    /// Only OnModify.
    std::function<void()> touched;
    /// The base comparison of the current record.
    std::function<void()> compare;
    /// The comma text of the columns that the formula of the column at `col` refers to.
    std::function<QString(int col)> formulaReferences;
    /// An error box that does not stop the operation.
    std::function<void(const QString&)> showError;
};

class TColumnList {
public:
    TColumnList(TEditorModes& modes, TColumnEvents& events);
    TColumnList(const TColumnList&) = delete;
    TColumnList& operator=(const TColumnList&) = delete;

    TStaticSet& Set() { return m_set; }
    const TColumnRecords& Fields() const { return m_fields; }
    TColumnCopy Copy() const;

    // Binding

    /// The bound column set, never null once `Reset` ran.
    const Ref<ITableInfoX>& Table() const { return m_table; }
    void SetTable(const Ref<ITableInfoX>& table) { m_table = table; }
    /// The columns of the base template; null or empty when there is none.
    Ref<ITableInfoX> BaseColumns() const { return m_baseColumns; }
    void SetBaseColumns(const Ref<ITableInfoX>& columns) { m_baseColumns = columns; }
    /// The column-settings template, the source of fields.
    Ref<ITableInfoX> ClmTemplate() const { return m_clm; }
    void SetClmTemplate(const Ref<ITableInfoX>& clm) { m_clm = clm; }
    Ref<IZorStorage> Styles() const { return m_styles; }
    void SetStyles(const Ref<IZorStorage>& styles) { m_styles = styles; }

    /// Closes the records and zeroes the counters.
    void Close();
    /// Fills the records from the bound column set, as one change.
    void LoadColumns();
    /// Writes every record back, in order, in place of the columns of the bound set. A failure
    /// leaves the columns written so far.
    void WriteColumns();
    /// Inserts a record filled from a column; the defaults of a new record come first.
    void AddColumn(const Ref<IColumnInfoX>& column, bool perProject);
    /// Adds a column at the end of `table` and writes the current record into it.
    void WriteColumnTo(const Ref<ITableInfoX>& table);

    // Positions. A column index is the position in ID order among all records.

    bool Active() const { return m_set.Active(); }
    int Count() const;
    int ColumnIndex() const;
    /// Makes the record of that ID current; false when there is none.
    bool GotoID(int id);
    /// Moves the new, last record to position `p` and renumbers the others.
    void PlaceAt(int position);
    /// Puts the records in ID order again.
    void Resort();

    // Operations on the list

    /// A new computed field after the current column. False when the host refused it.
    bool NewColumn();
    /// Moves one column; false when it is at the end already.
    bool MoveColumn(int id, bool up);
    /// Moves several: up in position order, down from the last, stopping at the first that
    /// cannot move.
    void MoveColumns(std::vector<int> ids, bool up);
    /// Deletes a column, or in derived mode hides an inherited one. False when there is no such
    /// record.
    bool DeleteColumn(int id, QStringList* complexReferences = nullptr);
    /// The IDs of the given records in position order.
    std::vector<int> IdsInOrder(const QList<TBookmark>& records) const;
    /// Sets or clears the hidden bit of the current column.
    void SetHidden(bool hidden);
    /// Renames the current column, refusing names that scripts could not use.
    void ssColsNameSetText(const QString& name);
    /// Gives the current record the defaults of a computed field and an automatic field name.
    void ApplyComputedDefaults();
    /// Names the computed field of the current record "Calc<n>" with the first free n.
    void GiveAutomaticFieldName();
    /// Checks a field name for the current record and stores it. `automatic` names raise no
    /// event and never show a message; a taken name fails instead.
    void SetFieldName(const QString& name, bool automatic);

    // Filter

    int FilterKind() const { return m_filterKind; }
    void SetFilter(int kind, const Variant& value);
    /// Whether the base template has a column that `ref` names.
    bool BaseHolds(const QString& ref) const;
    /// The filter test of the record the set answers for.
    bool ssColsFilterRecord() const;
    /// Runs `work` with the filter off and the set quiet, restoring both and the current record.
    void Unfiltered(const std::function<void()>& work);

    /// The algorithms of the columns, sorted, without repeats.
    QStringList Algorithms() const;

    /// The refusals of Rename and SetFieldName, shown to the user as they stand.
    static QString InvalidNameText();

private:
    void ssColsNewRecord();
    void ssColsCheckOperation();
    void Modified() const;
    const std::vector<int>& Ids() const;

    TEditorModes& m_modes;
    TColumnEvents& m_events;
    TStaticSet m_set;
    TColumnRecords m_fields;
    Ref<ITableInfoX> m_table;
    Ref<ITableInfoX> m_baseColumns;
    Ref<ITableInfoX> m_clm;
    Ref<IZorStorage> m_styles;
    int m_newCounter = 0;
    int m_autoNameCounter = 0;
    int m_filterKind = FilterKind::All;
    Variant m_filterValue;
    bool m_loading = false;
    QSet<QString> m_loadedNames;    ///< folded; only while loading
    mutable std::vector<int> m_ids; ///< sorted; empty when stale
};

/// Puts the columns of `table` through the column editor of a template of `kind` and back, as
/// the editor writes them when nothing was edited: what it reads gets its defaults, and what it
/// does not write is gone. A kind without column properties leaves the table as it is.
void RewriteAsTheEditorDoes(const Ref<ITableInfoX>& table, TxEnumTmplTypes kind);

/// The columns of `written` that are what the editor of `kind` makes of the same columns of
/// `read` were not edited: they take back the column as it was read, so that a save without edits
/// writes what it read. Columns that are new, or differ, stay as they are.
void KeepUneditedColumns(const Ref<ITableInfoX>& read, const Ref<ITableInfoX>& written,
                         TxEnumTmplTypes kind);

} // namespace tessara::columnedit
