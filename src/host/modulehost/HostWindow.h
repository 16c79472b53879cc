#pragma once

#include "host/modulehost/TemplateStore.h"
#include "platform/api/FixedEdit.h"
#include "platform/ui/FileDialogs.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QTableWidget;

namespace tessara::host {

/// A host program that keeps templates as text and edits them in a template editor through the
/// editor object: "Редактировать" hands the chosen row to the editor, whose saves come back into
/// the row; "Закрыть редактор" and closing the window let the editor go.
class TModuleHostWindow : public QMainWindow {
public:
    explicit TModuleHostWindow(const QString& databasePath);
    ~TModuleHostWindow() override;

    /// "Добавить из файла...": the template of a file joins the list under the file's name, its
    /// full path as the caption. Answers the new row.
    int AddFromFile(const QString& fileName);
    /// Adds the files that the list does not hold yet.
    void AddMissingFiles(const QStringList& fileNames);
    void btAddClick();
    void btEditClick();
    void btCloseEditorClick();
    void btDeleteClick();

    TTemplateStore& Store() const { return *m_store; }
    QTableWidget& List() const { return *m_list; }
    /// The identifier of the chosen row; 0 when none is chosen.
    int CurrentId() const;
    void SelectRow(int id);
    const Ref<IFixedEdit>& Editor() const { return m_editor; }

    /// The list as the file holds it.
    void Refresh();

    /// Makes the editor object of a program identifier; tests put one of their own here.
    std::function<Ref<IFixedEdit>(const QString& progId)> CreateEditor;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// Lets the editor go once it agreed: its unsaved edits are offered for saving first. False
    /// when the user chose to keep editing.
    bool LetEditorGo();
    /// Editing and deleting need a chosen row, letting go a running editor.
    void UpdateButtons();
    void Saved(int id, const QString& time);
    void ReadOnlyToggled(int row);

    std::shared_ptr<TTemplateStore> m_store;
    Ref<IFixedEdit> m_editor;
    QString m_editorProgId;
    QTableWidget* m_list;
    QAction* m_btEdit;
    QAction* m_btCloseEditor;
    QAction* m_btDelete;
    TFileDialog OpnDlg;
    bool m_filling = false;
};

} // namespace tessara::host
