#pragma once

#include "columnedit/EditorContext.h"
#include "platform/grid/DBObjectInspector.h"

/// What the rows of the column inspector store, and the editors that their buttons open. The rows
/// themselves, and which of them a column offers, are the inspector's.
namespace tessara::columnedit {

/// What the row editors share: the rows in display order and the current column.
class TInspectorRowAccess {
public:
    TInspectorRowAccess(TEditorContext& context, TDBObjectInspector& inspector,
                        const std::vector<TProperty*>& rows);

protected:
    /// The row of that number in display order, from 1.
    TProperty& Row(int number) const { return *m_rows.at(number - 1); }
    bool Open() const;
    void Post() const;

    TEditorContext& m_context;
    const TColumnRecords& f;
    TDBObjectInspector* m_inspector;

private:
    const std::vector<TProperty*>& m_rows;
};

/// The rows that store what is ticked, typed or picked from a list, and the choice of a column's
/// type.
class TInspectorValueRows : TInspectorRowAccess {
public:
    using TInspectorRowAccess::TInspectorRowAccess;
    void Bind();

private:
    void BindFlags();
    void BindTexts();
    void BindLists();
    void ChooseColumnType(int type, bool chart);
};

/// The rows whose buttons open an editor: scripts, colours, dereferences, masks, parameters and
/// the field picker.
class TInspectorButtonRows : TInspectorRowAccess {
public:
    using TInspectorRowAccess::TInspectorRowAccess;
    void Bind();

private:
    void BindScripts();
    void BindSpecial();
    void PickFieldName();
};

} // namespace tessara::columnedit
