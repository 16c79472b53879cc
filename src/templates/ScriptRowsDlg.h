#pragma once

#include "platform/api/ZorEditor.h"
#include "platform/data/StaticSet.h"

#include <QDialog>

class QToolBar;

namespace tessara {
class TCoolGrid;
class TGridColumn;
} // namespace tessara

namespace tessara::templates {

/// What the report buttons and the template events dialogs share: rows of a name and a script,
/// edited in a grid and compiled by a column control of the dialog's own, which serves only for
/// its script services.
///
/// A row's script is typed in its one-line form or edited in the script editor (Shift skips the
/// registry and opens the local one); either needs the row's name first. The row marker shows
/// the result of the last compilation, and its hint the error.
class TScriptRowsDlg : public QDialog {
public:
    struct TTexts {
        QString nameCaption; ///< Of the `Param` column.
        QString missingName; ///< The error when a script is given to a row without a name.
        QString editorTitle; ///< The script editor's caption.
        QString defaultText; ///< A new script.
        QString reportLine;  ///< A faulty script in the check's report: "%1" name, "%2" error.
    };

    TScriptRowsDlg(QWidget* owner, const QString& name, TTexts texts);
    ~TScriptRowsDlg() override;

    TStaticSet& Rows() { return ssRows; }
    TCoolGrid& Grid() const { return *cgRows; }
    /// The rows of an attached read-only document cannot change.
    void SetReadOnly(bool readOnly);
    bool Modified() const { return m_modified; }

    /// The value column's ellipsis: the script editor on the current row.
    void EditScript();
    /// "Компилировать скрипты": compiles every row; false when one fails.
    bool CompileScripts();
    /// The check's report of the compiled rows: one line for each row whose script failed.
    QString ErrorReport();

protected:
    /// The grid columns of the name and of the script, for the descendant to place among its own.
    TGridColumn& AddNameColumn(int width);
    TGridColumn& AddScriptColumn(int width);
    /// Lays the window out once the columns stand, with `left` beside the grid.
    void BuildWindow(QWidget* left = nullptr);
    /// Fills the rows anew without marking the dialog modified; `fill` sets the fields of row i.
    void LoadRows(int count, const std::function<void(int row)>& fill);
    bool Loading() const { return m_loading > 0; }
    /// Shows the dialog and on "OK" calls `store`; the script server is released afterwards.
    bool ShowModal(const std::function<void()>& store);
    /// Compiles the loaded rows and gives the report.
    QString CheckLoaded();
    /// Where both dialogs keep their place.
    static const QString StateKey;
    /// Posts the current row, if it is being edited.
    void PostRow();
    Ref<IDispatch> RowsAdapter();

    void accept() override;
    void reject() override;
    void showEvent(QShowEvent* event) override;

    TStaticSet ssRows;
    TCoolGrid* cgRows;

private:
    void RequireName() const;
    /// Nothing that happens between them marks the dialog modified.
    void BeginQuiet() { ++m_loading; }
    void EndQuiet() { --m_loading; }

    TTexts m_texts;
    /// The script services; made with the dialog.
    Ref<IZorEditor> m_editor;
    bool m_modified = false;
    int m_loading = 0;
};

} // namespace tessara::templates
