#pragma once

#include "columnedit/EditorContext.h"
#include "columnedit/QueryColumnInspector.h"
#include "columnedit/model/QueryRecords.h"
#include "platform/grid/CoolGrid.h"

/// The tab "Запросы": the queries of the page, each a column set of its own with fields of the
/// column-settings template and computed fields.
namespace tessara::columnedit {

class TQueriesTab {
public:
    struct THooks {
        /// The fields of the column-settings template that columns may take.
        std::function<Ref<ITableInfoX>()> sourceFields;
        /// Edits a script; false when cancelled.
        std::function<bool(const QString& caption, const Ref<ITableInfoX>& columns, int kind,
                           QString& script)>
            editScript;
        std::function<void()> modified;
        /// A query column was renamed.
        std::function<void(const QString& oldName, const QString& newName)> renamed;
    };

    TQueriesTab(TEditorContext& context, THooks hooks);

    /// The page that the tab's widgets fill when it is first shown or asked for.
    QWidget* Frame() const { return m_page; }
    /// Builds the widgets once; the queries, their checks and their saving work without them.
    void BuildPage();
    QWidget* Page() {
        BuildPage();
        return m_page;
    }
    TStaticSet& Queries() { return ssQueries; }
    TStaticSet& Columns() { return ssQueriesCols; }
    QAction* Button(QStringView name);
    TQueryColumnInspector& Inspector() {
        BuildPage();
        return *m_inspector;
    }

    /// Lets the user edit the queries, or refuses every edit of theirs.
    void SetEditable(bool editable);
    /// Writes the queries back, gives every column that takes a source field that field's value
    /// type, size and algorithm, and reads the queries in again.
    void TakeSourceSettings(const Ref<ITableInfoX>& source);

    /// Fills the tab from the page's queries; null empties and closes it.
    void Load(const Ref<ITableListX>& queries);
    /// Writes the queries back in their order, replacing those of the page.
    void Save();
    /// Checks the columns of every query; false when one has a fault.
    bool Check(const Ref<IDereferenceMapper>& mapper);
    /// The report lines of the query columns whose faults are in `mask`.
    QString Report(int mask);

    void NewQuery();
    /// Makes the current query one of parameters (0) or of data (1); the columns of a data query
    /// may not be named as source fields.
    void SetQueryType(int type);
    void NewColumn();
    /// The selected columns to the clipboard, and columns from it into the current query.
    void CopyColumns();
    void PasteColumns();
    /// Gives the current column the type "Поле" (3) or "Вычислимое поле" (4).
    void SetColumnType(int type);
    /// Stores a computed field's name, refusing an empty or taken one.
    void SetComputedFieldName(const QString& name);

    /// The columns of every data query as they would be written back, each with no script and its
    /// query's name as algorithm; null when no queries are loaded.
    Ref<ITableInfoX> DataQueryColumns();

    /// Marks the current column against its counterpart in the base template's query of the same
    /// name, and the query by its own columns; true when the column differs.
    bool CompareWithBase();
    /// Loads the current column's settings back from its counterpart in the base template.
    void SetColumnToInherited();

private:
    void WireSets();
    void BuildGrids();
    void QueryScrolled();
    void ColumnScrolled();
    void PickFieldName();
    void EditColumnScript();
    QStringList QueryGroupItems() const;
    void QueriesNewRecord();
    void ColumnsNewRecord();
    void UniqueName(TStaticSet& set, TField& name);
    bool FieldNameTaken(const QString& name) const;
    void MoveQuery(int step);
    void ImportColumns();
    void AddColumn(const Ref<IColumnInfoX>& column);
    void Changed();
    /// Visits each query in order with its columns in scope; the current query is kept.
    void WalkQueries(const std::function<void()>& visit);
    /// The base template's query named as the current one; null when there is none.
    Ref<ITableInfoX> BaseQuery() const;
    Ref<IColumnInfoX> BaseCounterpart(const Ref<ITableInfoX>& query) const;
    TField& Q(const QString& name) const { return m_records.Q(name); }
    TField& C(const QString& name) const { return m_records.C(name); }

    TEditorContext& m_context;
    THooks m_hooks;
    TQueryRecords m_records;
    TStaticSet& ssQueries;
    TStaticSet& ssQueriesCols;
    TCoolGrid* cgQueries = nullptr;
    TCoolGrid* cgQueriesCols = nullptr;
    std::unique_ptr<TQueryColumnInspector> m_inspector;
    QWidget* m_page;
    Ref<ITableListX> m_list;
    int m_queryCounter = 0;
    int m_indexCounter = 0;
    int m_columnCounter = 0;
    int m_computedCounter = 0;
    bool m_loading = false;
    bool m_comparing = false;
    /// Something was changed since the queries were loaded.
    bool m_edited = false;
    bool m_editable = true;
};

} // namespace tessara::columnedit
