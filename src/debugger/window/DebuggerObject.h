#pragma once

#include "platform/api/UlxDebugger.h"
#include "platform/com/ComObject.h"

namespace tessara::debugger {

class TfmUlxDebugger;

/// What the host holds of the debugger. It keeps nothing: every member goes to the one window.
class TUlxDebugger : public TAutoObject<IUlxDebugger> {
public:
    /// The window that the objects of this process serve.
    static void SetWindow(TfmUlxDebugger* window);

    void ResetControl(int threadId) override;
    void OpenProgram(int progId, const QString& title, const Ref<IUnknown>& info,
                     bool readOnly) override;
    bool ProgramIsOpen(int progId) override;
    void ShowProgram(int progId) override;
    void LoadProgram(int progId, const Ref<IUnknown>& info) override;
    void SaveProgram(int progId, const Ref<IUnknown>& info) override;
    bool IsProgramModified(int progId) override;
    void ProgramSaved(int progId) override;
    void ShowCompileError(const QString& message, int progId, int startPos, int endPos) override;
    void ResetProgGutters(int progId, const Ref<IUnknown>& info) override;
    void ResetStatus(int status) override;
    void ScrollToLine(int progId, int lineIndex) override;
    void ProgramTextState(int progId, QString& textBefore, QString& currentWord) override;
    void DropDownPropList(int progId, const QString& listText) override;
    void ActivateParamHint(int progId, const QString& hintText) override;
    bool HelpConfirmation(const QString& moduleText, QString& selectText) override;
    QString GetProgramText(int progId) override;
    int CheckScreenCursor(int cursor) override;
    QString GetProgramTitle(int progId) override;
    void GetWatchExpressions(int progId, int watchId, const Ref<IUnknown>& info) override;
    void SetWatchConclusions(int progId, const Ref<IUnknown>& info) override;
    bool WatchActive() override;
    int SelectProgram(const Ref<IUnknown>& info) override;
    bool EnterProgramTitle(QString& title) override;
    void DebugError(int progId, int lineIndex, const QString& message) override;
    QString GetCursorText(int progId) override;
    void ActivateLineHint(int progId, const QString& hintText) override;
    void SetStatusText(int index, const QString& text) override;
    void ResetStatusText() override;
    void ShowHint(int progId, const QString& hintText) override;
    bool ReadOnly(int progId) override;
    void SetReadOnly(int progId, bool readOnly) override;
    void ResetPrograms() override;
    bool Breaks(int progId, int line) override;
    void SetBreaks(int progId, int line, bool set) override;
    void ShowError(const QString& message) override;
    void OpenProgramEx(int progId, const QString& title, const QString& text, const Variant& guts,
                       bool readOnly) override;
    void SaveProgramEx(int progId, QString& text, Variant& states) override;
    void CloseProgram(int progId) override;
    Variant GetBreaks(int progId) override;
    void ResetMessages(int progId) override;
    void AddCompileMessage(int progId, TCompileMessageKind kind, int startPos, int endPos,
                           const QString& message) override;
    void SetAsmText(int progId, const QString& text) override;
    void ScrollToLine2(int progId, int lineIndex, int instruction) override;
    void DoFunctionCall(const QString& caption) override;
    void DoFunctionReturn() override;
    void SetFunctionCallAddress(int progId, int line) override;
    void SetProperties(int progId, const QString& source, const QString& createUser,
                       const QString& updateUser, double createDate, double updateDate) override;
    Ref<IUlxCommandData> GetCommandData() override;
    void SetData(int id, const Ref<IUnknown>& data) override;
    void ShowSymbolHint(int progId, const QString& kind, const QString& symbol,
                        const QString& module, const QString& help) override;
};

} // namespace tessara::debugger
