#include "columnedit/ColumnChecks.h"

#include "columnedit/model/ColumnChecker.h"

namespace tessara::columnedit {

TColumnChecks::TColumnChecks(TEditorContext& context, THooks hooks)
    : m_context(context), m_hooks(std::move(hooks)) {}

int TColumnChecks::Check(TChangeMarks& marks) {
    TColumnList& columns = m_context.columns;
    const TChangeMarks changed = marks;
    marks = {};
    if (!columns.Active() || !columns.Table())
        return erncOK;
    if (changed.columns)
        m_context.BeforeReadClm();
    columns.Set().CheckBrowseMode();
    int result = erncOK;
    columns.Unfiltered([&] {
        if (m_hooks.apply)
            m_hooks.apply();
        if (changed.columns) {
            if (!CheckColumns())
                result |= erncCols;
            if (m_context.Enabled({prEventScript}) && m_hooks.checkColumnEvents &&
                !m_hooks.checkColumnEvents())
                result |= erncCols;
        }
        if (changed.queries && m_hooks.checkQueries && !m_hooks.checkQueries())
            result |= erncQueries;
        if (changed.events && m_hooks.checkEvents && !m_hooks.checkEvents())
            result |= erncEvents;
        const TColumnChecker checker;
        m_scriptError = checker.CheckTableScript(columns.Table(), 7);
        if (!m_scriptError.isEmpty())
            result |= erncScript;
        m_resultScriptError = checker.CheckTableScript(columns.Table(), 6);
        if (!m_resultScriptError.isEmpty())
            result |= erncResultScript;
    });
    return result;
}

bool TColumnChecks::CheckColumns() {
    TColumnChecker checker;
    const Ref<ITableInfoX> fields = m_hooks.sourceFields ? m_hooks.sourceFields() : nullptr;
    const Ref<IDereferenceMapper> mapper = m_context.mapper ? m_context.mapper() : nullptr;
    return checker.Check(m_context.columns.Table(), fields, mapper, m_context.modes.checkType,
                         m_context.columns.Set());
}

QString TColumnChecks::ReportLine(const QString& name, const QString& text) {
    return u"<b>%1</b>: %2<br>"_s.arg(EscapeHtml(name), EscapeHtml(text));
}

QString TColumnChecks::Report(int mask) const {
    QString html;
    TColumnList& columns = m_context.columns;
    if (columns.Active()) {
        const TColumnRecords& f = columns.Fields();
        columns.Unfiltered([&] {
            columns.Set().ForEachRecord([&] {
                const QString text =
                    RowErrorText(f.EnumErrorNotify.AsInteger(), f.ErrorText.AsString(), mask);
                if (!text.isEmpty())
                    html += ReportLine(f.Name.AsString(), text);
            });
        });
    }
    if (m_hooks.queryReport)
        html += m_hooks.queryReport(mask);
    if (m_hooks.eventReport)
        html += m_hooks.eventReport(mask);
    if (!m_scriptError.isEmpty())
        html += ReportLine(u"Общие настройки.Скрипт"_s, m_scriptError);
    if (!m_resultScriptError.isEmpty())
        html += ReportLine(u"Общие настройки.Скрипт результата"_s, m_resultScriptError);
    return html;
}

} // namespace tessara::columnedit
