#pragma once

#include "platform/com/Members.h"
#include "platform/com/Proxy.h"
#include "platform/core/Stream.h"

/// The script debugger, a program that a script host starts and drives. The host calls
/// IUlxDebugger; the debugger posts each request of the user to the thread that the host named
/// with ResetControl, and queues the requests that carry more than two numbers.
namespace tessara {

inline constexpr Guid CLSID_UlxDebugger = "{8D2E4B01-3F6A-4C17-9B58-2E71A0C4D901}";

enum class TCompileMessageKind { cmdError = 0, cmdWarning = 1, cmdHint = 2 };

/// The requests, as thread message codes. Each carries the two numbers that its comment names.
namespace DebugMessage {
enum : int {
    Save = 1025,            ///< program
    Compile = 1026,         ///< program
    Run = 1027,             ///< program, RunMode
    Pause = 1028,           ///<
    Stop = 1029,            ///<
    RunToCursor = 1030,     ///< program, line; Run follows at once
    BreakToggled = 1031,    ///< program, line
    Completion = 1032,      ///< program
    ParamHint = 1033,       ///< program
    Help = 1034,            ///< program or 0
    RefreshWatches = 1035,  ///< program, watch or 0 for all enabled
    EvaluateWatch = 1036,   ///< program, watch
    OpenProgram = 1037,     ///<
    NewProgram = 1038,      ///<
    ValueHint = 1039,       ///< program; the word comes from GetCursorText
    FunctionHint = 1040,    ///< queued: ID, TextBefore, Symbol
    Close = 1041,           ///< program or 0
    ResetCache = 1042,      ///< program or 0
    FindDeclaration = 1043, ///< program, line; the word comes from GetCursorText
    ExportXml = 1044,       ///< program, window
    OpenModule = 1045,      ///< queued: Name
    CommandQueued = 1046,   ///<
    ProfileOn = 1047,       ///< 1 when nothing runs, else 0
    ProfileOff = 1050,      ///< answered by SetData(1050)
    CallStack = 1051,       ///< answered by SetData(1051)
};
}

namespace RunMode {
enum : int { Run = 1, TraceInto = 2, StepOver = 3, StepInstruction = 4 };
}

namespace DebugStatus {
enum : int { Idle = 0, Running = 1, Paused = 2 };
}

/// Bits of the state word that each program line carries.
namespace LineState {
enum : quint32 {
    CanBreak = 1,
    Breakpoint = 2,
    /// Set by the host, left alone by the debugger.
    HostFlags = 0xFFFC,
    /// The editor's bookmark number, shifted by 16.
    Bookmark = 0xFFFF0000,
};
}

/// One request that needs more than two numbers; the host takes it with GetCommandData.
class IUlxCommandData : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{8D2E4B02-3F6A-4C17-9B58-2E71A0C4D901}";

    virtual int Id() = 0;
    virtual void SetId(int id) = 0;
    /// A parameter list (UlxDebugStreams.h), or null.
    virtual Ref<IUnknown> GetParams() = 0;

    static const TInterfaceInfo& Members() {
        static const auto table = MemberTable<IUlxCommandData>({
            Property(1, u"Id", &IUlxCommandData::Id, &IUlxCommandData::SetId),
            Method(2, u"GetParams", &IUlxCommandData::GetParams),
        });
        return table;
    }
};

class TUlxCommandDataProxy : public TProxy<IUlxCommandData> {
    using I = IUlxCommandData;

public:
    int Id() override { return Call(&I::Id); }
    void SetId(int id) override { Call(&I::SetId, id); }
    Ref<IUnknown> GetParams() override { return Call(&I::GetParams); }
};
inline const TRemoteInterface<TUlxCommandDataProxy> UlxCommandDataRemoting;

/// The debugger as the host sees it. Program identifiers are the host's; a member that names a
/// program without a tab does nothing, except where its comment says that it raises. Streams are
/// IStream objects of the caller, in the formats of UlxDebugStreams.h.
class IUlxDebugger : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{8D2E4B03-3F6A-4C17-9B58-2E71A0C4D901}";
    static const TInterfaceInfo& Members();

    /// The thread to which requests are posted; 0 stops posting.
    virtual void ResetControl(int threadId) = 0;
    /// An existing tab is neither reloaded nor retitled.
    virtual void OpenProgram(int progId, const QString& title, const Ref<IUnknown>& info,
                             bool readOnly) = 0;
    virtual bool ProgramIsOpen(int progId) = 0;
    virtual void ShowProgram(int progId) = 0;
    virtual void LoadProgram(int progId, const Ref<IUnknown>& info) = 0;
    /// Raises for a program without a tab.
    virtual void SaveProgram(int progId, const Ref<IUnknown>& info) = 0;
    virtual bool IsProgramModified(int progId) = 0;
    virtual void ProgramSaved(int progId) = 0;
    /// Offsets count each line break as two characters.
    virtual void ShowCompileError(const QString& message, int progId, int startPos, int endPos) = 0;
    virtual void ResetProgGutters(int progId, const Ref<IUnknown>& info) = 0;
    virtual void ResetStatus(int status) = 0;
    virtual void ScrollToLine(int progId, int lineIndex) = 0;
    virtual void ProgramTextState(int progId, QString& textBefore, QString& currentWord) = 0;
    virtual void DropDownPropList(int progId, const QString& listText) = 0;
    virtual void ActivateParamHint(int progId, const QString& hintText) = 0;
    virtual bool HelpConfirmation(const QString& moduleText, QString& selectText) = 0;
    virtual QString GetProgramText(int progId) = 0;
    virtual int CheckScreenCursor(int cursor) = 0;
    virtual QString GetProgramTitle(int progId) = 0;
    virtual void GetWatchExpressions(int progId, int watchId, const Ref<IUnknown>& info) = 0;
    virtual void SetWatchConclusions(int progId, const Ref<IUnknown>& info) = 0;
    virtual bool WatchActive() = 0;
    /// Always -1.
    virtual int SelectProgram(const Ref<IUnknown>& info) = 0;
    virtual bool EnterProgramTitle(QString& title) = 0;
    virtual void DebugError(int progId, int lineIndex, const QString& message) = 0;
    virtual QString GetCursorText(int progId) = 0;
    virtual void ActivateLineHint(int progId, const QString& hintText) = 0;
    virtual void SetStatusText(int index, const QString& text) = 0;
    virtual void ResetStatusText() = 0;
    virtual void ShowHint(int progId, const QString& hintText) = 0;
    virtual bool ReadOnly(int progId) = 0;
    virtual void SetReadOnly(int progId, bool readOnly) = 0;
    /// Closes every tab without asking.
    virtual void ResetPrograms() = 0;
    virtual bool Breaks(int progId, int line) = 0;
    virtual void SetBreaks(int progId, int line, bool set) = 0;
    virtual void ShowError(const QString& message) = 0;
    virtual void OpenProgramEx(int progId, const QString& title, const QString& text,
                               const Variant& guts, bool readOnly) = 0;
    /// Raises for a program without a tab.
    virtual void SaveProgramEx(int progId, QString& text, Variant& states) = 0;
    virtual void CloseProgram(int progId) = 0;
    /// Raises for a program without a tab.
    virtual Variant GetBreaks(int progId) = 0;
    virtual void ResetMessages(int progId) = 0;
    virtual void AddCompileMessage(int progId, TCompileMessageKind kind, int startPos, int endPos,
                                   const QString& message) = 0;
    virtual void SetAsmText(int progId, const QString& text) = 0;
    /// A negative line removes the execution line.
    virtual void ScrollToLine2(int progId, int lineIndex, int instruction) = 0;
    virtual void DoFunctionCall(const QString& caption) = 0;
    virtual void DoFunctionReturn() = 0;
    virtual void SetFunctionCallAddress(int progId, int line) = 0;
    virtual void SetProperties(int progId, const QString& source, const QString& createUser,
                               const QString& updateUser, double createDate, double updateDate) = 0;
    /// The oldest queued request, or null.
    virtual Ref<IUlxCommandData> GetCommandData() = 0;
    /// 1050 the profile, 1051 the call stack; anything else is ignored.
    virtual void SetData(int id, const Ref<IUnknown>& data) = 0;
    virtual void ShowSymbolHint(int progId, const QString& kind, const QString& symbol,
                                const QString& module, const QString& help) = 0;
};

inline const TInterfaceInfo& IUlxDebugger::Members() {
    using I = IUlxDebugger;
    static const auto table = MemberTable<I>({
        Method(1, u"ResetControl", &I::ResetControl, u"ControlHandle"),
        Method(2, u"OpenProgram", &I::OpenProgram, u"ProgID, Title, Info, ReadOnly"),
        Method(3, u"ProgramIsOpen", &I::ProgramIsOpen, u"ProgID"),
        Method(4, u"ShowProgram", &I::ShowProgram, u"ProgID"),
        Method(5, u"LoadProgram", &I::LoadProgram, u"ProgID, Info"),
        Method(6, u"SaveProgram", &I::SaveProgram, u"ProgID, Info"),
        Method(7, u"IsProgramModified", &I::IsProgramModified, u"ProgID"),
        Method(8, u"ProgramSaved", &I::ProgramSaved, u"ProgID"),
        Method(9, u"ShowCompileError", &I::ShowCompileError, u"ErrorMsg, ProgID, StartPos, EndPos"),
        Method(10, u"ResetProgGutters", &I::ResetProgGutters, u"ProgID, Info"),
        Method(11, u"ResetStatus", &I::ResetStatus, u"Status"),
        Method(12, u"ScrollToLine", &I::ScrollToLine, u"ProgID, LineIndex"),
        Method(13, u"ProgramTextState", &I::ProgramTextState, u"ProgID, TextBefore, CurrentWord"),
        Method(14, u"DropDownPropList", &I::DropDownPropList, u"ProgID, ListText"),
        Method(15, u"ActivateParamHint", &I::ActivateParamHint, u"ProgID, HintText"),
        Method(16, u"HelpConfirmation", &I::HelpConfirmation, u"ModuleText, SelectText"),
        Method(17, u"GetProgramText", &I::GetProgramText, u"ProgID"),
        Method(18, u"CheckScreenCursor", &I::CheckScreenCursor, u"Cursor"),
        Method(19, u"GetProgramTitle", &I::GetProgramTitle, u"ProgID"),
        Method(20, u"GetWatchExpressions", &I::GetWatchExpressions, u"ProgID, Param, Info"),
        Method(21, u"SetWatchConclusions", &I::SetWatchConclusions, u"ProgID, Info"),
        Method(22, u"WatchActive", &I::WatchActive),
        Method(23, u"SelectProgram", &I::SelectProgram, u"Info"),
        Method(24, u"EnterProgramTitle", &I::EnterProgramTitle, u"Title"),
        Method(25, u"DebugError", &I::DebugError, u"ProgID, LineIndex, ErrMsg"),
        Method(26, u"GetCursorText", &I::GetCursorText, u"ProgID"),
        Method(27, u"ActivateLineHint", &I::ActivateLineHint, u"ProgID, HintText"),
        Method(28, u"SetStatusText", &I::SetStatusText, u"Index, Text"),
        Method(29, u"ResetStatusText", &I::ResetStatusText),
        Method(30, u"ShowHint", &I::ShowHint, u"ProgID, HintText"),
        Property(31, u"ReadOnly", &I::ReadOnly, &I::SetReadOnly, u"ProgID"),
        Method(32, u"ResetPrograms", &I::ResetPrograms),
        Property(33, u"Breaks", &I::Breaks, &I::SetBreaks, u"ProgID, Line"),
        Method(34, u"ShowError", &I::ShowError, u"ErrorMsg"),
        Method(35, u"OpenProgramEx", &I::OpenProgramEx, u"ProgID, Title, Text, Guts, ReadOnly"),
        Method(36, u"SaveProgramEx", &I::SaveProgramEx, u"ProgID, out Text, out Value"),
        Method(37, u"CloseProgram", &I::CloseProgram, u"ProgID"),
        Method(38, u"GetBreaks", &I::GetBreaks, u"ProgID"),
        Method(39, u"ResetMessages", &I::ResetMessages, u"ProgID"),
        Method(40, u"AddCompileMessage", &I::AddCompileMessage,
               u"ProgID, Kind, StartPos, EndPos, Msg"),
        Method(41, u"SetAsmText", &I::SetAsmText, u"ProgID, Value"),
        Method(42, u"ScrollToLine2", &I::ScrollToLine2, u"ProgID, LineIndex, InstrNo"),
        Method(43, u"DoFunctionCall", &I::DoFunctionCall, u"Value"),
        Method(44, u"DoFunctionReturn", &I::DoFunctionReturn),
        Method(45, u"SetFunctionCallAddress", &I::SetFunctionCallAddress, u"ProgID, LineNum"),
        Method(46, u"SetProperties", &I::SetProperties,
               u"ProgID, Source, CreateUser, UpdateUser, CreateDate, UpdateDate"),
        Method(47, u"GetCommandData", &I::GetCommandData),
        Method(48, u"SetData", &I::SetData, u"Id, Data"),
        Method(49, u"ShowSymbolHint", &I::ShowSymbolHint,
               u"ProgID, SymbolKind, Symbol, Module, Help"),
    });
    return table;
}

class TUlxDebuggerProxy : public TProxy<IUlxDebugger> {
    using I = IUlxDebugger;
    using S = const QString&;
    using U = const Ref<IUnknown>&;

public:
    void ResetControl(int a) override { Call(&I::ResetControl, a); }
    void OpenProgram(int a, S b, U c, bool d) override { Call(&I::OpenProgram, a, b, c, d); }
    bool ProgramIsOpen(int a) override { return Call(&I::ProgramIsOpen, a); }
    void ShowProgram(int a) override { Call(&I::ShowProgram, a); }
    void LoadProgram(int a, U b) override { Call(&I::LoadProgram, a, b); }
    void SaveProgram(int a, U b) override { Call(&I::SaveProgram, a, b); }
    bool IsProgramModified(int a) override { return Call(&I::IsProgramModified, a); }
    void ProgramSaved(int a) override { Call(&I::ProgramSaved, a); }
    void ShowCompileError(S a, int b, int c, int d) override {
        Call(&I::ShowCompileError, a, b, c, d);
    }
    void ResetProgGutters(int a, U b) override { Call(&I::ResetProgGutters, a, b); }
    void ResetStatus(int a) override { Call(&I::ResetStatus, a); }
    void ScrollToLine(int a, int b) override { Call(&I::ScrollToLine, a, b); }
    void ProgramTextState(int a, QString& b, QString& c) override {
        Call(&I::ProgramTextState, a, b, c);
    }
    void DropDownPropList(int a, S b) override { Call(&I::DropDownPropList, a, b); }
    void ActivateParamHint(int a, S b) override { Call(&I::ActivateParamHint, a, b); }
    bool HelpConfirmation(S a, QString& b) override { return Call(&I::HelpConfirmation, a, b); }
    QString GetProgramText(int a) override { return Call(&I::GetProgramText, a); }
    int CheckScreenCursor(int a) override { return Call(&I::CheckScreenCursor, a); }
    QString GetProgramTitle(int a) override { return Call(&I::GetProgramTitle, a); }
    void GetWatchExpressions(int a, int b, U c) override { Call(&I::GetWatchExpressions, a, b, c); }
    void SetWatchConclusions(int a, U b) override { Call(&I::SetWatchConclusions, a, b); }
    bool WatchActive() override { return Call(&I::WatchActive); }
    int SelectProgram(U a) override { return Call(&I::SelectProgram, a); }
    bool EnterProgramTitle(QString& a) override { return Call(&I::EnterProgramTitle, a); }
    void DebugError(int a, int b, S c) override { Call(&I::DebugError, a, b, c); }
    QString GetCursorText(int a) override { return Call(&I::GetCursorText, a); }
    void ActivateLineHint(int a, S b) override { Call(&I::ActivateLineHint, a, b); }
    void SetStatusText(int a, S b) override { Call(&I::SetStatusText, a, b); }
    void ResetStatusText() override { Call(&I::ResetStatusText); }
    void ShowHint(int a, S b) override { Call(&I::ShowHint, a, b); }
    bool ReadOnly(int a) override { return Call(&I::ReadOnly, a); }
    void SetReadOnly(int a, bool b) override { Call(&I::SetReadOnly, a, b); }
    void ResetPrograms() override { Call(&I::ResetPrograms); }
    bool Breaks(int a, int b) override { return Call(&I::Breaks, a, b); }
    void SetBreaks(int a, int b, bool c) override { Call(&I::SetBreaks, a, b, c); }
    void ShowError(S a) override { Call(&I::ShowError, a); }
    void OpenProgramEx(int a, S b, S c, const Variant& d, bool e) override {
        Call(&I::OpenProgramEx, a, b, c, d, e);
    }
    void SaveProgramEx(int a, QString& b, Variant& c) override { Call(&I::SaveProgramEx, a, b, c); }
    void CloseProgram(int a) override { Call(&I::CloseProgram, a); }
    Variant GetBreaks(int a) override { return Call(&I::GetBreaks, a); }
    void ResetMessages(int a) override { Call(&I::ResetMessages, a); }
    void AddCompileMessage(int a, TCompileMessageKind b, int c, int d, S e) override {
        Call(&I::AddCompileMessage, a, b, c, d, e);
    }
    void SetAsmText(int a, S b) override { Call(&I::SetAsmText, a, b); }
    void ScrollToLine2(int a, int b, int c) override { Call(&I::ScrollToLine2, a, b, c); }
    void DoFunctionCall(S a) override { Call(&I::DoFunctionCall, a); }
    void DoFunctionReturn() override { Call(&I::DoFunctionReturn); }
    void SetFunctionCallAddress(int a, int b) override { Call(&I::SetFunctionCallAddress, a, b); }
    void SetProperties(int a, S b, S c, S d, double e, double f) override {
        Call(&I::SetProperties, a, b, c, d, e, f);
    }
    Ref<IUlxCommandData> GetCommandData() override { return Call(&I::GetCommandData); }
    void SetData(int a, U b) override { Call(&I::SetData, a, b); }
    void ShowSymbolHint(int a, S b, S c, S d, S e) override {
        Call(&I::ShowSymbolHint, a, b, c, d, e);
    }
};
inline const TRemoteInterface<TUlxDebuggerProxy> UlxDebuggerRemoting;

} // namespace tessara
