#pragma once

#include "columnedit/EditorContext.h"
#include "columnedit/InspectorEditing.h"
#include "platform/grid/DBObjectInspector.h"

/// The inspector of the current column: seventy-two rows and which of them a column offers; what
/// each row shows and stores is bound by its row editors.
namespace tessara::columnedit {

class TColumnInspector {
public:
    TColumnInspector(TEditorContext& context, QWidget* parent);

    TDBObjectInspector& Inspector() { return *m_inspector; }
    /// The row of that number in display order, from 1.
    TProperty& Row(int number) const { return *m_rows.at(number - 1); }

    /// Enables the rows that the enabled properties list, and no others.
    void EnableByList();
    void DisableAll();
    /// Decides which rows the current column offers, how they edit and what they say.
    void DataScrolled();
    /// The note of the current column, as the status bar shows it.
    const QString& Note() const { return m_note; }
    void SetNote(const QString& note) { m_note = note; }

private:
    void Build();
    bool Open() const;
    void Post() const;

    TEditorContext& m_context;
    const TColumnRecords& f;
    TDBObjectInspector* m_inspector;
    std::vector<TProperty*> m_rows;
    std::unique_ptr<TInspectorValueRows> m_values;
    std::unique_ptr<TInspectorButtonRows> m_buttons;
    QString m_note;
};

} // namespace tessara::columnedit
