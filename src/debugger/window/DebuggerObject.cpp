#include "debugger/window/DebuggerObject.h"

#include "debugger/window/MainWindow.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>

namespace tessara::debugger {
namespace {

TfmUlxDebugger* g_window = nullptr;

TfmUlxDebugger& Window() {
    if (!g_window)
        throw Exception(u"Окно отладчика не создано"_s);
    return *g_window;
}

TStream* StreamOf(const Ref<IUnknown>& object) {
    const Ref<IStream> stream = As<IStream>(object);
    return stream ? &stream->Data() : nullptr;
}

TStream& RequireStream(const Ref<IUnknown>& object) {
    if (TStream* stream = StreamOf(object))
        return *stream;
    throw Exception(u"Ожидался поток данных"_s, HResult::InvalidArgument);
}

} // namespace

void TUlxDebugger::SetWindow(TfmUlxDebugger* window) {
    g_window = window;
}

void TUlxDebugger::ResetControl(int threadId) {
    Window().ResetControl(threadId);
}
void TUlxDebugger::OpenProgram(int progId, const QString& title, const Ref<IUnknown>& info,
                               bool readOnly) {
    Window().OpenProgram(progId, title, StreamOf(info), readOnly);
}
bool TUlxDebugger::ProgramIsOpen(int progId) {
    return Window().ProgramIsOpen(progId);
}
void TUlxDebugger::ShowProgram(int progId) {
    Window().ShowProgram(progId);
}
void TUlxDebugger::LoadProgram(int progId, const Ref<IUnknown>& info) {
    Window().LoadProgram(progId, RequireStream(info));
}
void TUlxDebugger::SaveProgram(int progId, const Ref<IUnknown>& info) {
    Window().SaveProgram(progId, RequireStream(info));
}
bool TUlxDebugger::IsProgramModified(int progId) {
    return Window().IsProgramModified(progId);
}
void TUlxDebugger::ProgramSaved(int progId) {
    Window().ProgramSaved(progId);
}
void TUlxDebugger::ShowCompileError(const QString& message, int progId, int startPos, int endPos) {
    Window().ShowCompileError(message, progId, startPos, endPos);
}
void TUlxDebugger::ResetProgGutters(int progId, const Ref<IUnknown>& info) {
    Window().ResetProgGutters(progId, RequireStream(info));
}
void TUlxDebugger::ResetStatus(int status) {
    Window().ResetStatus(status);
}
void TUlxDebugger::ScrollToLine(int progId, int lineIndex) {
    Window().ScrollToLine2(progId, lineIndex, -1);
}
void TUlxDebugger::ProgramTextState(int progId, QString& textBefore, QString& currentWord) {
    Window().ProgramTextState(progId, textBefore, currentWord);
}
void TUlxDebugger::DropDownPropList(int progId, const QString& listText) {
    Window().DropDownPropList(progId, listText);
}
void TUlxDebugger::ActivateParamHint(int progId, const QString& hintText) {
    Window().ActivateParamHint(progId, hintText);
}
bool TUlxDebugger::HelpConfirmation(const QString& moduleText, QString& selectText) {
    return Window().HelpConfirmation(moduleText, selectText);
}
QString TUlxDebugger::GetProgramText(int progId) {
    return Window().GetProgramText(progId);
}
int TUlxDebugger::CheckScreenCursor(int cursor) {
    const int previous = QApplication::overrideCursor() ? -11 : 0;
    QApplication::restoreOverrideCursor();
    if (cursor == -11)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    return previous;
}
QString TUlxDebugger::GetProgramTitle(int progId) {
    return Window().GetProgramTitle(progId);
}
void TUlxDebugger::GetWatchExpressions(int progId, int watchId, const Ref<IUnknown>& info) {
    Window().GetWatchExpressions(progId, watchId, RequireStream(info));
}
void TUlxDebugger::SetWatchConclusions(int progId, const Ref<IUnknown>& info) {
    Window().SetWatchConclusions(progId, RequireStream(info));
}
bool TUlxDebugger::WatchActive() {
    return Window().WatchActive();
}
int TUlxDebugger::SelectProgram(const Ref<IUnknown>&) {
    return -1;
}
bool TUlxDebugger::EnterProgramTitle(QString& title) {
    return Window().EnterProgramTitle(title);
}
void TUlxDebugger::DebugError(int progId, int lineIndex, const QString& message) {
    Window().DebugError(progId, lineIndex, message);
}
QString TUlxDebugger::GetCursorText(int progId) {
    return Window().GetCursorText(progId);
}
void TUlxDebugger::ActivateLineHint(int progId, const QString& hintText) {
    Window().ActivateParamHint(progId, hintText);
}
void TUlxDebugger::SetStatusText(int index, const QString& text) {
    Window().SetStatusText(index, text);
}
void TUlxDebugger::ResetStatusText() {
    Window().ResetStatusText();
}
void TUlxDebugger::ShowHint(int progId, const QString& hintText) {
    Window().ShowHint(progId, hintText);
}
bool TUlxDebugger::ReadOnly(int progId) {
    return Window().ReadOnly(progId);
}
void TUlxDebugger::SetReadOnly(int progId, bool readOnly) {
    Window().SetReadOnly(progId, readOnly);
}
void TUlxDebugger::ResetPrograms() {
    Window().ResetPrograms();
}
bool TUlxDebugger::Breaks(int progId, int line) {
    return Window().Breaks(progId, line);
}
void TUlxDebugger::SetBreaks(int progId, int line, bool set) {
    Window().SetBreaks(progId, line, set);
}
void TUlxDebugger::ShowError(const QString& message) {
    tessara::ShowError(message);
}
void TUlxDebugger::OpenProgramEx(int progId, const QString& title, const QString& text,
                                 const Variant& guts, bool readOnly) {
    Window().OpenProgramEx(progId, title, text, guts, readOnly);
}
void TUlxDebugger::SaveProgramEx(int progId, QString& text, Variant& states) {
    Window().SaveProgramEx(progId, text, states);
}
void TUlxDebugger::CloseProgram(int progId) {
    Window().CloseProgram(progId);
}
Variant TUlxDebugger::GetBreaks(int progId) {
    return Window().GetBreaks(progId);
}
void TUlxDebugger::ResetMessages(int progId) {
    Window().ResetMessages(progId);
}
void TUlxDebugger::AddCompileMessage(int progId, TCompileMessageKind kind, int startPos, int endPos,
                                     const QString& message) {
    Window().AddCompileMessage(progId, kind, startPos, endPos, message);
}
void TUlxDebugger::SetAsmText(int progId, const QString& text) {
    Window().SetAsmText(progId, text);
}
void TUlxDebugger::ScrollToLine2(int progId, int lineIndex, int instruction) {
    Window().ScrollToLine2(progId, lineIndex, instruction);
}
void TUlxDebugger::DoFunctionCall(const QString& caption) {
    Window().DoFunctionCall(caption);
}
void TUlxDebugger::DoFunctionReturn() {
    Window().DoFunctionReturn();
}
void TUlxDebugger::SetFunctionCallAddress(int progId, int line) {
    Window().SetFunctionCallAddress(progId, line);
}
void TUlxDebugger::SetProperties(int progId, const QString& source, const QString& createUser,
                                 const QString& updateUser, double createDate, double updateDate) {
    Window().SetProperties(progId, {source, createUser, updateUser, createDate, updateDate});
}
Ref<IUlxCommandData> TUlxDebugger::GetCommandData() {
    return Window().GetCommandData();
}
void TUlxDebugger::SetData(int id, const Ref<IUnknown>& data) {
    Window().SetData(id, StreamOf(data));
}
void TUlxDebugger::ShowSymbolHint(int progId, const QString& kind, const QString& symbol,
                                  const QString& module, const QString& help) {
    Window().ShowSymbolHint(progId, kind, symbol, module, help);
}

} // namespace tessara::debugger
