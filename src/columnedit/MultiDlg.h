#pragma once

#include "columnedit/EditorContext.h"
#include "platform/grid/ObjectInspector.h"

#include <QDialog>

#include <map>

/// "Изменение свойств нескольких  колонок": one property set on all selected columns at once.
/// Every change is written at once; closing the window ends the dialog.
namespace tessara::columnedit {

class TColumnGrid;

class TMultiDlg {
public:
    TMultiDlg(TEditorContext& context, TColumnGrid& grid);
    ~TMultiDlg();

    /// Prepares the rows for the selection and shows the dialog modally.
    void Execute();
    /// The rows as the dialog would show them, without showing it.
    void ResetChangeMarks();
    QDialog* Dialog();
    TObjectInspector& Inspector();

    /// Writes one change into every selected column: operation -2 sets bits, -3 clears them,
    /// any other stores the value; prStyle, prAutoSize and prColWidth also tell the host.
    void ApplyToSelected(TField& field, int operation, const Variant& value,
                         std::optional<TxProperty> tell = std::nullopt);

private:
    void Build();
    void GatherSelected();
    void MarkChanged(int row);
    void SetBits(int set, int clear);
    bool Locked() const;
    /// Calls `visit` for each selected column, made current; the inspector is not refreshed.
    void ForEachSelectedColumn(const std::function<void()>& visit);

    TEditorContext& m_context;
    TColumnGrid& m_grid;
    std::unique_ptr<QDialog> m_dialog;
    TObjectInspector* ioMultiProperty = nullptr;
    std::vector<TProperty*> m_rows;
    int m_groupMask = -1;
    int m_typeMask = -1;
    int m_requiredBits = 0;
    int m_optionBits = 0;
    std::map<int, Variant> m_pending;
    std::map<int, bool> m_changed;
};

} // namespace tessara::columnedit
