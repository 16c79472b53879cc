#pragma once

#include "platform/api/Dereference.h"
#include "plugins/areaeditor/model/FormatCall.h"

#include <QDialog>

#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStatusBar;

namespace tessara {
class TObjectInspector;
class TProperty;
} // namespace tessara

namespace tessara::scriptedit {
class TUlxEditor;
}

namespace tessara::areaeditor {

/// What the format editors of one region share.
struct TFormatContext {
    QString Region;
    QString RegionPath;
    QStringList Macros;
    const TFunctionsDescriptions* Functions = nullptr;
    IDereferenceInfo* Dereference = nullptr;
    /// Reads and writes a macro's text in the region node; unset in tests without a registry.
    std::function<QString(const QString& macro)> ReadMacro;
    std::function<void(const QString& macro, const QString& text)> WriteMacro;
};

/// "Строка формата области": edits a format string, offers its calls for completion and opens the
/// function call editor on the call at the caret.
class TfrmFormatEditor : public QDialog {
public:
    TfrmFormatEditor(const QString& text, const QString& title, TFormatContext context,
                     QWidget* parent = nullptr);

    /// The text without its final line break.
    QString Result() const;
    scriptedit::TUlxEditor& Editor() const { return *aeMain; }
    QMenu& ContextMenu() const { return *PopupMenu1; }
    QAction& EditItem() const { return *EditingPopUp; }
    QStatusBar& Status() const { return *sbBottom; }
    /// Offset of the caret in the editor's text, whose lines end with CR LF.
    qsizetype CaretOffset() const;

    /// Fills the menu as it opens: the edit item for the call at the caret.
    void PrepareMenu();
    /// Inserts at the caret.
    void Insert(const QString& text);
    /// "Разым.": the naming dialog's choice at the caret.
    void InsertDereference();
    /// The edit item: the function call editor, or the nested editor of a macro.
    void EditCall();
    /// Opens the function call editor for a new call of `name`.
    void InsertFunction(const QString& name);

    /// Replaced by tests; shows the function call editor and answers the built call.
    std::function<std::optional<QString>(const QString& name, const QStringList* args)> RunFunction;
    std::function<std::optional<QString>(const QString& text, const QString& title)> RunNested;

private:
    void ShowPosition();

    TFormatContext m_context;
    QString m_titleStart;
    std::optional<TFormatCall> m_call;
    scriptedit::TUlxEditor* aeMain;
    QStatusBar* sbBottom;
    QMenu* PopupMenu1;
    QMenu* MacroPopUp;
    QMenu* StandartPopUp;
    QAction* EditingPopUp;
};

/// The function call editor: one row per parameter or argument.
class TfrmFunctionEditor : public QDialog {
public:
    TfrmFunctionEditor(const TFunctionDescription& function, const QStringList* args,
                       const QString& titlePrefix, TFormatContext context,
                       QWidget* parent = nullptr);

    /// "{" + name, "|" + each row's value, "}".
    QString Call() const;
    TObjectInspector& Inspector() const { return *oiFunctionParams; }
    /// A click at `x` pixels into `row`: the first 13 add or remove.
    void RowClicked(TProperty& row, int x);
    /// The hint of a row: its parameter's description.
    QString RowHint(const TProperty& row) const;
    std::function<std::optional<QString>(const QString& text, const QString& title)> RunNested;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TProperty& AddRow(const QString& name, const QString& value, int image, bool editable);

    const TFunctionDescription& m_function;
    TFormatContext m_context;
    TObjectInspector* oiFunctionParams;
};

/// Runs the format editor; nothing when cancelled.
std::optional<QString> EditFormatString(const QString& text, const QString& title,
                                        const TFormatContext& context);

/// The completion entries offered after "{": shown text and inserted template.
const std::vector<std::pair<QString, QString>>& CompletionTemplates();

} // namespace tessara::areaeditor
