#pragma once

#include "platform/api/Dereference.h"
#include "platform/api/ReportColumns.h"
#include "platform/api/ZorEditorTypes.h"
#include "platform/data/DataSet.h"

#include <QSet>

#include <array>
#include <functional>

/// The rules by which the editor finds likely faults in the columns of a page or a query.
namespace tessara::columnedit {

/// The text of a TxEnumColErrors bit; empty for anything else.
QString ColErrorText(int bit);
/// The key under which a record's ErrorText keeps the compiler's message for a bit; empty when
/// the bit has none.
QString ColErrorKey(int bit);
/// The faults of a record whose bits are `flags`, restricted to `mask`, each with its compiler
/// message from `errorText` (name=value lines), separated by ";". The two marks that only inform
/// are left out.
QString RowErrorText(int flags, const QString& errorText, int mask = -1);
/// The hint of a record's marks: every bit of `flags`, the informing ones too, as above.
QString RowHint(int flags, const QString& errorText);
/// Text for HTML: "&", "<" and ">" become entities.
QString EscapeHtml(const QString& text);

/// A grouping that acts like a key: "Да", "Обобщение" and "Итог другого уровня".
bool IsKeyLikeGroup(int group);
/// A grouping outside 1..7.
bool IsNoGrouping(int group);

/// Compiles a script of a column set and answers the compiler's message, empty when the script
/// compiles. `kind` tells which functions a script of that place may call.
using TScriptCheck =
    std::function<QString(const Ref<ITableInfoX>& columns, const QString& script, int kind)>;
/// The compile check of the editor: undeclared names are accepted when they name a column or
/// its field; an empty script compiles.
QString CompileColumnScript(const Ref<ITableInfoX>& columns, const QString& script, int kind);

class TColumnChecker {
public:
    TColumnChecker();

    /// How scripts are compiled; CompileColumnScript() unless replaced.
    TScriptCheck scriptCheck;

    /// Runs every rule over `columns` and writes EnumErrorNotify and ErrorText into each shown
    /// record of `records`, matched by Name. `fields` is the field set of the column-settings
    /// template (may be null); `mapper` the project's dereferences (may be null). False when a
    /// record got any flag but the two marks.
    bool Check(const Ref<ITableInfoX>& columns, const Ref<ITableInfoX>& fields,
               const Ref<IDereferenceMapper>& mapper, TxCheckCols mode, TDataSet& records);

    /// The message of the column set's own script (kind 7) or its result script (kind 6).
    QString CheckTableScript(const Ref<ITableInfoX>& columns, int kind) const;

    /// The names marked with `flag` by the last run, folded.
    const QSet<QString>& Marked(TxEnumColErrors flag) const { return m_lists[BitIndex(flag)]; }

private:
    static int BitIndex(int flag);
    void Mark(TxEnumColErrors flag, const QString& name);
    bool IsMarked(TxEnumColErrors flag, const QString& name) const;
    void Unmark(TxEnumColErrors flag, const QString& name);

    void CollectFilterNames(const Ref<ITableInfoX>& columns);
    void CheckTemplateFields(const std::vector<Ref<IColumnInfoX>>& items,
                             const Ref<ITableInfoX>& fields);
    void CheckGroups(const std::vector<Ref<IColumnInfoX>>& items);
    void CheckSumGroups(const std::vector<Ref<IColumnInfoX>>& items);
    void CheckSecondaryGroup(const Ref<ITableInfoX>& columns, TDataSet& records);
    QString CompileScript(const Ref<ITableInfoX>& columns, const QString& script, int kind) const;
    void CheckRecordScripts(const Ref<ITableInfoX>& columns, TDataSet& records, QStringList& lines);
    void CheckDereferences(const std::vector<Ref<IColumnInfoX>>& items,
                           const Ref<IDereferenceMapper>& mapper);
    void CheckAliases(const Ref<ITableInfoX>& columns, const std::vector<Ref<IColumnInfoX>>& items);
    /// Compiles the scripts of each record and writes its marks.
    bool CheckRecords(const Ref<ITableInfoX>& columns, TDataSet& records);

    std::array<QSet<QString>, 15> m_lists;
    QSet<QString> m_filterNames;
    /// Folded names and field names of the checked columns.
    QSet<QString> m_names;
    TxCheckCols m_mode = CheckF1Template;
};

} // namespace tessara::columnedit
