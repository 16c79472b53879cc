#pragma once

#include "columnedit/EditorContext.h"
#include "platform/grid/DBObjectInspector.h"

/// The inspector of the current query column: eight rows over the query-column records, which of
/// them a field or a computed field offers, and the marks of what differs from the base template.
namespace tessara::columnedit {

class TQueryColumnInspector {
public:
    struct THooks {
        /// Gives the current column the type "Поле" (3) or "Вычислимое поле" (4).
        std::function<void(int type)> setColumnType;
        /// Stores a typed computed-field name; throws when it is refused.
        std::function<void(const QString& name)> setFieldName;
        /// Picks the source field of a column of type "Поле".
        std::function<void()> pickFieldName;
        /// Edits the column's script.
        std::function<void()> editScript;
        /// The grouping items that the current query offers.
        std::function<QStringList()> groupItems;
    };

    TQueryColumnInspector(TStaticSet& columns, THooks hooks);

    TDBObjectInspector& Inspector() { return *m_inspector; }
    TProperty& Row(const QString& tab) const { return m_inspector->PropByTab(tab); }

    /// Decides which rows the current column offers and how they edit.
    void Scrolled(bool editable);
    /// Marks in bold blue the rows whose fields are in `differing`; null returns every row to
    /// normal. Only rows whose tab `shown` accepts are marked.
    void PaintBaseMarks(const QSet<const TField*>* differing,
                        const std::function<bool(const QString& tab)>& shown);

private:
    void Build();
    TField& C(const QString& name) const { return m_columns.FieldByName(name); }
    bool Open() const { return m_columns.Active() && !m_columns.IsEmpty(); }
    void Post() const;

    TStaticSet& m_columns;
    THooks m_hooks;
    TDBObjectInspector* m_inspector;
};

} // namespace tessara::columnedit
