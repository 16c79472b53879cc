#pragma once

#include "columnedit/EditorContext.h"
#include "platform/api/ZorEditorTypes.h"

#include <functional>

/// The checks of the editor's columns, queries, handlers and template scripts, and their report.
namespace tessara::columnedit {

/// What changed since the last check; each check clears it.
struct TChangeMarks {
    bool columns = false;
    bool queries = false;
    bool events = false;
};

class TColumnChecks {
public:
    /// The parts of the editor that a check reaches beyond the columns. Any may be empty.
    struct THooks {
        /// Writes every record back into the template.
        std::function<void()> apply;
        /// The fields of the column-settings template that columns may take.
        std::function<Ref<ITableInfoX>()> sourceFields;
        /// Compiles the handlers; false when one fails.
        std::function<bool()> checkEvents;
        /// Compiles the button scripts of the columns; false when one fails.
        std::function<bool()> checkColumnEvents;
        /// Checks the query columns; false when one has a fault.
        std::function<bool()> checkQueries;
        /// The report lines of the query columns and of the handlers, for a mask of faults.
        std::function<QString(int mask)> queryReport;
        std::function<QString(int mask)> eventReport;
    };

    TColumnChecks(TEditorContext& context, THooks hooks);

    /// Checks what `marks` names and clears them. TxEnumCheckResults bits; 0 when all is well.
    int Check(TChangeMarks& marks);
    /// The faults of the last check whose TxEnumColErrors bits are in `mask`, as HTML.
    QString Report(int mask) const;

    /// One line of the report: the name in bold, then the text, both escaped.
    static QString ReportLine(const QString& name, const QString& text);

private:
    bool CheckColumns();

    TEditorContext& m_context;
    THooks m_hooks;
    QString m_scriptError;
    QString m_resultScriptError;
};

} // namespace tessara::columnedit
