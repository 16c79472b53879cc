#pragma once

#include "platform/api/ReportScripts.h"
#include "scriptedit/CompileProblems.h"
#include "scriptedit/CustomEditor.h"

#include <QDialog>

#include <functional>
#include <optional>

class QListWidget;
class QAction;
class QPlainTextEdit;

namespace tessara::ulx {
class TQuickCPU;
}

/// The dialog in which column, query and event scripts are written and compiled.
namespace tessara::columnedit {

class TColumnPicker;

/// What differs between the places that use the script dialog.
struct TScriptFormOptions {
    /// Offers "АвтоФормула", which inserts columns of the bound column set.
    bool insertColumns = true;
    /// Gives the text that "Вставить разыменовку" inserts; without it the button is hidden.
    std::function<QString()> dereference;
    /// OK compiles the text, shows its first error and takes the text all the same, in place of
    /// listing the messages and asking.
    bool acceptAfterError = false;
};

/// "Редактор скриптов". Made once by its owner and kept; it also compiles without being shown.
class TFScriptEditForm : public QDialog {
public:
    using TOptions = TScriptFormOptions;

    explicit TFScriptEditForm(QWidget* parent = nullptr, TOptions options = {});
    ~TFScriptEditForm() override;

    /// Edits `script` of a place of `kind` among `columns`; a blank script starts as a new
    /// program. False when cancelled, and `script` is kept.
    bool EditScript(const QString& caption, const Ref<ITableInfoX>& columns, int kind,
                    QString& script);
    /// Edits a handler, which the script host compiles: OK does not compile here, and a blank
    /// handler stays blank. With `connectionFailed` the user is first told why.
    bool EditEventScript(const QString& caption, QString& script, const QString& errorText,
                         bool connectionFailed);
    /// The messages of compiling `script` among `columns`, one a line; empty when it compiles.
    QString CheckScript(const Ref<ITableInfoX>& columns, const QString& script, int kind);

    scriptedit::TUlxEditor& Editor() { return *UlxEdit; }
    QListWidget& Messages() { return *lbMessages; }
    const scriptedit::TCompileProblems& Problems() const { return m_problems; }
    QAction* Button(QStringView name) const;
    /// What the compiler is told about the bound kind and columns.
    IFuncInfo& FuncInfo() const { return *m_funcInfo; }
    /// Compiles the text and lists the messages; an error selects its word and is shown.
    void Compile();

private:
    void Bind(const Ref<ITableInfoX>& columns, int kind);
    bool Run(const QString& caption, const QString& text);
    /// Compiles quietly; the messages up to `highest` go into `text`. The worst kind, 255 when
    /// there is none.
    int CompileForMessages(QString& text, int highest);
    bool CompileText(bool showError);
    void ClearMessages();
    void ShowMessages();
    void Accept();
    void SaveToFile();
    void LoadFromFile();
    /// Gives the compiler the columns and report functions of the bound kind.
    void Prepare(ulx::TQuickCPU& compiler) const;
    void ShowHelp();
    QDialog& Output();
    void InsertColumns();
    void InsertDereference();
    void FillCompletion(QStringList& items);
    QString ParameterHint();
    bool KeyDown(QKeyEvent& event);

    TOptions m_options;
    scriptedit::TUlxEditor* UlxEdit = nullptr;
    QListWidget* lbMessages = nullptr;
    scriptedit::TCompileProblems m_problems;
    Ref<ITableInfoX> m_columns;
    Ref<IFuncInfo> m_funcInfo;
    Ref<IFuncPredefine> m_predefine;
    int m_kind = 0;
    QDialog* m_output = nullptr;
    QPlainTextEdit* m_outputText = nullptr;
    bool m_eventMode = false;
    std::unique_ptr<TColumnPicker> m_picker;
    QString m_fileName;
};

/// The conversion that "АвтоФормула" appends to a column of a value type.
QString ValueTypeSuffix(int valueType);

} // namespace tessara::columnedit
