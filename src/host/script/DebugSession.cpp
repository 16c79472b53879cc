#include "host/script/DebugSession.h"

#include "framework/model/RegistryProgram.h"
#include "platform/api/RegPickDlg.h"
#include "platform/api/ScriptHost.h"
#include "platform/api/UlxDebugStreams.h"
#include "platform/com/Activation.h"
#include "platform/core/Convert.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Xml.h"
#include "platform/ulx/QuickCPU.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace tessara::host {
namespace {

TCompileMessageKind KindOf(ulx::TCompileMessageKind kind) {
    return static_cast<TCompileMessageKind>(static_cast<int>(kind));
}

Ref<IStream> LinesStream(const QString& text, const std::vector<quint32>& states = {}) {
    std::vector<debugstream::TProgramLine> lines;
    for (const QString& line : SplitLines(text))
        lines.push_back({states.size() > lines.size() ? states[lines.size()] : 0, line});
    const Ref<IStream> stream = MakeStream();
    debugstream::WriteProgramLinesForReading(stream->Data(), lines);
    return stream;
}

/// The registry dialog needs windows, which a session of a program without them cannot show.
bool HasScreen() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && application->inherits("QApplication");
}

/// The registry dialog over `key`, set to pick a program: with `existing`, only one that is
/// there; otherwise any name, at the chosen node.
Ref<IRegPickDlg> ProgramPicker(const Ref<IRegistryKey>& key, bool existing,
                               const QString& caption) {
    const Ref<IRegPickDlg> dialog =
        CreateObject<IRegPickDlg>(CLASS_RegPickDlg, u"Не могу создать диалог реестра"_s);
    dialog->SetRegistryKey(key);
    dialog->SetCaption(caption);
    dialog->ClearFilters();
    dialog->AddFilter(PickTypeBit(RegType::Program), {}, u"Программы"_s);
    dialog->SetFilterIndex(0);
    dialog->SetOptions(existing ? RegPickOption::ExistingEntry : 0);
    return dialog;
}

QString ValueText(const Variant& value) {
    try {
        return value.IsObject() ? u"(объект)"_s : value.ToString();
    } catch (const std::exception& error) {
        return ErrorText(error);
    }
}

/// A script file keeps its encoding: Windows-1251 unless it was UTF-8 or the text needs it.
QByteArray EncodeLike(const QString& text, const QString& path) {
    const QByteArray old = FileExists(path) ? ReadFile(path) : QByteArray();
    const bool wasUtf8 = !old.isEmpty() && DecodeTextFile(old) == QString::fromUtf8(old) &&
                         old != QString::fromUtf8(old).toLatin1();
    return wasUtf8 || !IsWin1251(text) ? text.toUtf8() : ToWin1251(text);
}

} // namespace

TDebugSession::TDebugSession(TScriptEngine& engine, bool stopAtStart)
    : m_engine(engine), m_stopAtStart(stopAtStart) {
    m_peers.OnMessage = [this](const TThreadMessage& message) {
        try {
            Message(message);
        } catch (const std::exception& error) {
            if (m_debugger && !IsPeerLost(m_debugger))
                m_debugger->ShowError(ErrorText(error));
        }
    };
    m_peers.OnPeerLost = [this](int) { DebuggerLost(); };
    m_watchTabs.setInterval(500);
    QObject::connect(&m_watchTabs, &QTimer::timeout, [this] {
        try {
            CheckEnd();
        } catch (const Exception& error) {
            // A debugger that ended during the call ends the session, as its loss does.
            if (error.Code() != HResult::Disconnected)
                throw;
            DebuggerLost();
        }
    });
}

TDebugSession::~TDebugSession() = default;

bool TDebugSession::Run(const TProgramSource& program) {
    m_debugger = CreateObject<IUlxDebugger>(CLSID_UlxDebugger, u"Не могу создать UlxDebugger.\r\n"
                                                               "Зарегистрируйте UlxDebug"_s);
    m_debugger->ResetControl(CurrentThreadId());
    const int id = OpenTab(program);
    m_watchTabs.start();
    if (m_stopAtStart)
        QTimer::singleShot(0, [this, id] { StartRun(id, RunMode::TraceInto); });
    // A run starts out here rather than in a handler, which may have been called while this
    // thread waited for a reply and so holds the debugger's requests back until it returns.
    while (!m_ended && m_session.exec() == RunRequested)
        RunScript(m_pendingRunProg);
    m_debugger = nullptr;
    return m_lastRunOk;
}

TDebugSession::TProgram* TDebugSession::Find(int progId) {
    for (TProgram& program : m_programs)
        if (program.Id == progId)
            return &program;
    return nullptr;
}

int TDebugSession::OpenTab(TProgramSource source) {
    const QString text =
        source.Object ? source.Object->GetText() : DecodeTextFile(ReadFile(source.Path));
    const int id = m_nextId++;
    m_programs.push_back({id, source, text.endsWith(u'\n') || text.endsWith(u'\r')});
    m_debugger->OpenProgram(id, source.Title, LinesStream(text), source.ReadOnly);
    SendProperties(id, source.Path);
    m_debugger->SetStatusText(4, source.Path);
    Compile(id, false);
    return id;
}

void TDebugSession::SendProperties(int progId, const QString& path) {
    // Files keep no author: the owner stands for both users, and a file system that keeps no
    // birth time gives the last change for both times.
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists()) {
        m_debugger->SetProperties(progId, path, {}, {}, 0, 0);
        return;
    }
    const auto day = [](const QDateTime& moment) {
        const QDateTime local = moment.toLocalTime();
        return ToDayNumber(local.date(), local.time());
    };
    const QDateTime changed = file.lastModified();
    const QDateTime born = file.birthTime().isValid() ? file.birthTime() : changed;
    m_debugger->SetProperties(progId, path, file.owner(), file.owner(), day(born), day(changed));
}

QString TDebugSession::Text(int progId) {
    const Ref<IStream> stream = MakeStream();
    m_debugger->SaveProgram(progId, stream);
    QStringList lines;
    for (const auto& line : debugstream::ReadSavedProgramLines(stream->Data()))
        lines.append(line.Text);
    const TProgram* program = Find(progId);
    return program && program->FinalBreak ? JoinLines(lines) : lines.join(u"\r\n"_s);
}

void TDebugSession::Save(int progId) {
    TProgram* program = Find(progId);
    if (!program)
        return;
    if (program->Source.ReadOnly)
        throw Exception(u"Программа открыта только для чтения"_s);
    const QString text = Text(progId);
    if (program->Source.Object)
        program->Source.Object->SetText(text);
    else
        SaveFile(program->Source.Path, EncodeLike(text, program->Source.Path));
    m_debugger->ProgramSaved(progId);
}

bool TDebugSession::Compile(int progId, bool showError) {
    const TProgram* program = Find(progId);
    if (!program)
        return false;
    const QString text = Text(progId);
    m_debugger->ResetMessages(progId);
    ulx::TQuickCPU compiler = m_engine.MakeCompiler();
    std::optional<std::pair<QString, ulx::TLexeme>> failure;
    compiler.OnCompileMessage = [&](ulx::TCompileMessageKind kind, const QString& message,
                                    const ulx::TLexeme& where) {
        m_debugger->AddCompileMessage(progId, KindOf(kind), where.StartPos, where.EndPos, message);
    };
    compiler.OnError = [&](const QString& message, const ulx::TLexeme& where) {
        failure = {message, where};
    };
    const QString name =
        program->Source.Path.isEmpty() ? program->Source.Title : program->Source.Path;
    compiler.Compile(text, name);
    if (failure) {
        if (showError)
            m_debugger->ShowCompileError(failure->first, progId, failure->second.StartPos,
                                         failure->second.EndPos);
        return false;
    }
    SendStatementLines(progId, *compiler.Program());
    return true;
}

void TDebugSession::SendStatementLines(int progId, const ulx::TProgram& program) {
    const bool modified = m_debugger->IsProgramModified(progId);
    std::vector<quint32> flags(static_cast<size_t>(SplitLines(Text(progId)).size()), 0);
    for (const ulx::TPlace& place : program.Statements)
        if (place.Module == &program.MainModule() && place.Line >= 0 &&
            place.Line < static_cast<int>(flags.size()))
            flags[place.Line] = LineState::CanBreak;
    // The gutters' reset clears the modified mark, so a changed text is saved first.
    if (modified) {
        const TProgram* tab = Find(progId);
        if (!tab || tab->Source.ReadOnly)
            return;
        Save(progId);
    }
    const Ref<IStream> stream = MakeStream();
    debugstream::WriteLineFlags(stream->Data(), flags);
    m_debugger->ResetProgGutters(progId, stream);
    SendListing(progId, program);
}

void TDebugSession::SendListing(int progId, const ulx::TProgram& program) {
    // The interpreter has no machine code: the code pane lists the statements, numbered as the
    // program numbers them.
    const QStringList lines = SplitLines(program.MainModule().Text);
    QStringList listing;
    for (size_t id = 0; id < program.Statements.size(); ++id) {
        const ulx::TPlace& place = program.Statements[id];
        if (place.Module != &program.MainModule() || place.Line < 0 || place.Line >= lines.size())
            continue;
        const QString text = lines[place.Line];
        listing.append(u"%1  %2: %3"_s.arg(id, 5, 10, QChar(u'0'))
                           .arg(place.Line + 1)
                           .arg(text.trimmed().left(80)));
    }
    m_debugger->SetAsmText(progId, listing.join(u"\r\n"_s));
}

// ---- messages

void TDebugSession::Message(const TThreadMessage& message) {
    const int progId = message.wParam;
    switch (message.code) {
    case DebugMessage::Save:
        Save(progId);
        break;
    case DebugMessage::Compile:
        if (Compile(progId, true))
            m_debugger->SetStatusText(1, u"Компиляция прошла успешно"_s);
        break;
    case DebugMessage::Run:
        if (m_interpreter)
            Resume(message.lParam);
        else
            StartRun(progId, message.lParam);
        break;
    case DebugMessage::RunToCursor:
        if (m_gate)
            m_gate->SetTargetLine(message.lParam);
        else
            m_targetLine = message.lParam;
        break;
    case DebugMessage::Pause:
        if (m_gate)
            m_gate->RequestPause();
        break;
    case DebugMessage::Stop:
        StopRun();
        break;
    case DebugMessage::BreakToggled:
        if (m_gate && progId == m_runProg)
            m_gate->SetBreak(message.lParam, m_debugger->Breaks(progId, message.lParam));
        break;
    case DebugMessage::Completion:
        Completion(progId, false);
        break;
    case DebugMessage::ParamHint:
        Completion(progId, true);
        break;
    case DebugMessage::Help:
        Help(progId);
        break;
    case DebugMessage::RefreshWatches:
    case DebugMessage::EvaluateWatch:
        RefreshWatches(progId, message.lParam);
        break;
    case DebugMessage::OpenProgram:
        OpenProgramFile();
        break;
    case DebugMessage::NewProgram:
        NewProgram();
        break;
    case DebugMessage::ValueHint:
        ValueHint(progId);
        break;
    case DebugMessage::Close:
        StopRun();
        End();
        break;
    case DebugMessage::ResetCache:
        m_engine.Modules().ResetCache();
        m_debugger->SetStatusText(1, u"Кеш сброшен"_s);
        break;
    case DebugMessage::FindDeclaration:
        FindDeclaration(progId);
        break;
    case DebugMessage::ExportXml:
        ExportXml(progId);
        break;
    case DebugMessage::CommandQueued:
        while (const Ref<IUlxCommandData> command = m_debugger->GetCommandData())
            Command(command);
        break;
    case DebugMessage::ProfileOn:
        m_profile.Start();
        break;
    case DebugMessage::ProfileOff: {
        const Ref<IStream> stream = MakeStream();
        debugstream::WriteProfile(stream->Data(), m_profile.Stop());
        m_debugger->SetData(DebugMessage::ProfileOff, stream);
        break;
    }
    case DebugMessage::CallStack:
        SendCallStack();
        break;
    default:
        break;
    }
}

void TDebugSession::Command(const Ref<IUlxCommandData>& command) {
    const Ref<IStream> stream = As<IStream>(command->GetParams());
    if (!stream)
        return;
    const auto parameters = debugstream::TParameterList::Read(stream->Data());
    if (command->Id() == DebugMessage::FunctionHint)
        FunctionHint(parameters);
    else if (command->Id() == DebugMessage::OpenModule)
        OpenModule(parameters.Text(u"Name"_s));
}

// ---- running

void TDebugSession::StartRun(int progId, int mode) {
    if (m_interpreter || !Find(progId))
        return;
    if (!Compile(progId, true))
        return;
    m_pendingRunProg = progId;
    m_pendingMode = mode;
    m_session.exit(RunRequested);
}

void TDebugSession::RunScript(int progId) {
    const TProgram* program = Find(progId);
    if (!program || m_interpreter)
        return;
    const QString name =
        program->Source.Path.isEmpty() ? program->Source.Title : program->Source.Path;
    std::shared_ptr<const ulx::TProgram> compiled;
    try {
        compiled = m_engine.Compile({name, Text(progId)});
    } catch (const ulx::ECompileError&) {
        return;
    }
    m_runProg = progId;
    std::set<int> breakLines;
    const Variant breaks = m_debugger->GetBreaks(progId);
    for (int line = 0; line < static_cast<int>(breaks.Items().size()); ++line)
        if (breaks.Items()[line].ToInt() & LineState::Breakpoint)
            breakLines.insert(line);
    m_interpreter = std::make_unique<ulx::TInterpreter>(compiled);
    m_gate = std::make_unique<TRunGate>(*m_interpreter);
    m_gate->SetBreaks(breakLines);
    // A step over from the start stops at the main program's first statement.
    m_gate->Resume({m_pendingMode, std::exchange(m_targetLine, -1), 1});
    // Lets the user's requests in, so that a script that never ends can still be stopped.
    m_gate->OnPoll = [] { QCoreApplication::processEvents(); };
    m_gate->OnPause = [this](const ulx::TFrame& frame) { Pause(frame); };
    m_interpreter->OnEnter = [this](const ulx::TRoutine& routine) { m_profile.Enter(routine); };
    m_interpreter->OnLeave = [this](const ulx::TRoutine&) {
        m_profile.Leave();
        // The watches keep what the variables held when the run ended.
        if (m_interpreter->CallStack().size() == 1)
            ShowLastValues();
    };
    m_debugger->ResetStatus(DebugStatus::Running);
    m_debugger->SetStatusText(1, u"Выполнение"_s);
    m_profile.BeginRun();
    m_lastRunOk = true;
    const std::vector<Variant> arguments = program->Source.Arguments;
    try {
        m_interpreter->Run(arguments);
        m_debugger->SetStatusText(1, u"Программа завершена"_s);
    } catch (const EAbort&) {
        m_debugger->SetStatusText(1, u"Программа остановлена"_s);
    } catch (const ulx::EScriptError& error) {
        m_lastRunOk = false;
        if (m_debugger && !IsPeerLost(m_debugger)) {
            m_debugger->ResetStatus(DebugStatus::Idle);
            if (SameText(error.Module(), name))
                m_debugger->DebugError(progId, error.Line(), error.Message());
            else
                m_debugger->ShowError(error.Module() + u". "_s +
                                      ulx::ErrorAtLine(error.Line(), error.Message()));
        }
    }
    m_gate.reset();
    m_interpreter.reset();
    m_ranOnce = true;
    m_targetLine = -1;
    if (m_debugger && !IsPeerLost(m_debugger)) {
        m_debugger->ScrollToLine2(progId, -1, -1);
        m_debugger->ResetStatus(DebugStatus::Idle);
    }
    CheckEnd();
}

void TDebugSession::Pause(const ulx::TFrame& frame) {
    m_debugger->ResetStatus(DebugStatus::Paused);
    m_debugger->ScrollToLine2(m_runProg, frame.Place.Line, ListedIndex(frame.Statement));
    m_debugger->SetStatusText(1, u"Пауза"_s);
    if (m_debugger->WatchActive())
        RefreshWatches(m_runProg, 0);
    QEventLoop loop;
    m_paused = &loop;
    loop.exec();
    m_paused = nullptr;
    if (!m_gate->StopWanted() && m_debugger && !IsPeerLost(m_debugger)) {
        m_debugger->ResetStatus(DebugStatus::Running);
        m_debugger->SetStatusText(1, u"Выполнение"_s);
    }
}

int TDebugSession::ListedIndex(ulx::TStatementId statement) const {
    const ulx::TProgram& program = m_interpreter->Program();
    if (statement < 0 || statement >= static_cast<int>(program.Statements.size()))
        return -1;
    int index = 0;
    for (ulx::TStatementId id = 0; id < statement; ++id)
        index += program.Statements[id].Module == &program.MainModule() ? 1 : 0;
    return index;
}

void TDebugSession::Resume(int mode) {
    if (!m_paused)
        return;
    m_gate->Resume({mode, -1, static_cast<int>(m_interpreter->CallStack().size())});
    m_paused->quit();
}

void TDebugSession::StopRun() {
    if (m_gate)
        m_gate->RequestStop();
    if (m_paused)
        m_paused->quit();
}

void TDebugSession::ShowLastValues() {
    // The run's end must not raise, whatever the debugger answers.
    try {
        if (m_debugger && !IsPeerLost(m_debugger))
            RefreshWatches(m_runProg, 0);
    } catch (const std::exception& error) {
        AppLog().Error(ErrorText(error));
    }
}

void TDebugSession::SendCallStack() {
    std::vector<debugstream::TStackFrame> frames;
    if (m_interpreter) {
        const auto& stack = m_interpreter->CallStack();
        for (auto frame = stack.rbegin(); frame != stack.rend(); ++frame) {
            const QString name = frame->Routine && !frame->Routine->Name.isEmpty()
                                     ? frame->Routine->Name
                                     : u"(программа)"_s;
            const bool inMain = frame->Place.Module == &m_interpreter->Program().MainModule();
            frames.push_back({inMain ? m_runProg : 0,
                              frame == stack.rbegin() ? -1 : frame->Place.Line,
                              u"%1 (строка %2)"_s.arg(name).arg(frame->Place.Line + 1)});
        }
    }
    const Ref<IStream> stream = MakeStream();
    debugstream::WriteCallStack(stream->Data(), frames);
    m_debugger->SetData(DebugMessage::CallStack, stream);
}

void TDebugSession::RefreshWatches(int progId, int watchId) {
    const Ref<IStream> stream = MakeStream();
    m_debugger->GetWatchExpressions(progId, watchId, stream);
    std::vector<debugstream::TWatchItem> values;
    for (const auto& watch : debugstream::ReadWatchItems(stream->Data())) {
        QString value;
        if (!m_interpreter || progId != m_runProg) {
            value = u"<программа не выполняется>"_s;
        } else {
            try {
                value = ValueText(m_interpreter->Evaluate(watch.Text));
            } catch (const std::exception& error) {
                value = ErrorText(error);
            }
        }
        values.push_back({watch.Id, value});
    }
    const Ref<IStream> answer = MakeStream();
    debugstream::WriteWatchItems(answer->Data(), values);
    m_debugger->SetWatchConclusions(progId, answer);
}

// ---- editing help

void TDebugSession::Completion(int progId, bool parameters) {
    QString before;
    QString word;
    m_debugger->ProgramTextState(progId, before, word);
    const TProgram* program = Find(progId);
    if (!program)
        return;
    const ulx::TCaretContext context =
        m_engine.MakeCompiler().Inspect(before, program->Source.Path);
    if (parameters) {
        const QString hint = context.ParameterHint();
        if (!hint.isEmpty())
            m_debugger->ActivateParamHint(progId, hint);
    } else {
        m_debugger->DropDownPropList(progId, context.Completions().join(u"\r\n"_s));
    }
}

void TDebugSession::Help(int progId) {
    const TProgram* program = Find(progId);
    const QString text = program ? Text(progId) : QString();
    const auto topics =
        m_engine.MakeCompiler().GenerateHelp(text, program ? program->Source.Path : QString());
    QString selected;
    if (m_debugger->HelpConfirmation(ulx::HelpLines(topics).join(u"\r\n"_s), selected) &&
        progId != 0)
        m_debugger->ActivateParamHint(progId, selected);
}

void TDebugSession::ValueHint(int progId) {
    const QString word = m_debugger->GetCursorText(progId);
    if (word.isEmpty() || !m_interpreter || progId != m_runProg || !m_paused)
        return;
    try {
        m_debugger->ShowHint(progId, word + u" = "_s + ValueText(m_interpreter->Evaluate(word)));
    } catch (const std::exception&) {
        // A word that is no value has no hint.
    }
}

void TDebugSession::FunctionHint(const debugstream::TParameterList& parameters) {
    const int progId = parameters.Integer(u"ID"_s);
    const TProgram* program = Find(progId);
    if (!program)
        return;
    const QString symbol = parameters.Text(u"Symbol"_s);
    const ulx::TCaretContext context =
        m_engine.MakeCompiler().Inspect(parameters.Text(u"TextBefore"_s), program->Source.Path);
    const ulx::TSignature* signature = context.FindSignature(symbol);
    if (!signature)
        return;
    const ulx::TSymbol* known = context.Program().Find(symbol, context.Routine());
    if (known && static_cast<const ulx::TSignature*>(known) != signature)
        known = nullptr;
    m_debugger->ShowSymbolHint(progId, known ? known->KindName() : QString(), signature->Prompt(),
                               {}, known ? known->Help : QString());
}

void TDebugSession::FindDeclaration(int progId) {
    // The editor hands over the whole expression at the caret, with a call's arguments.
    QString word = m_debugger->GetCursorText(progId);
    word = word.left(word.indexOf(QRegularExpression(u"[(\\[]"_s))).trimmed();
    if (word.isEmpty() || !Find(progId))
        return;
    ulx::TQuickCPU compiler = m_engine.MakeCompiler();
    compiler.OnUnknownName = [](const ulx::TLexeme&) { return true; };
    compiler.OnError = [](const QString&, const ulx::TLexeme&) {};
    compiler.Compile(Text(progId), Find(progId)->Source.Path);
    if (!compiler.Program())
        return;
    const ulx::TProgram& program = *compiler.Program();
    const ulx::TSymbol* symbol = program.Find(word, program.Main);
    for (const ulx::TRoutine& function : program.Functions)
        if (!symbol || !symbol->Place.Module)
            symbol = program.Find(word, function);
    if (!symbol || !symbol->Place.Module) {
        m_debugger->SetStatusText(1, u"Описание \"%1\" не найдено"_s.arg(word));
        return;
    }
    if (symbol->Place.Module == &program.MainModule()) {
        // The caret goes to the declaration; the execution line stays where the run is.
        m_debugger->ScrollToLine(progId, symbol->Place.Line);
        if (m_interpreter && m_paused && progId == m_runProg)
            m_debugger->ScrollToLine2(progId, m_interpreter->CallStack().back().Place.Line, -1);
        else
            m_debugger->ScrollToLine2(progId, -1, -1);
        m_debugger->SetStatusText(1, symbol->KindName() + u" "_s + symbol->Prompt());
        return;
    }
    const QString path = symbol->Place.Module->Name;
    OpenModule(path);
}

void TDebugSession::OpenModule(const QString& name) {
    const TProgram* includer = Find(m_runProg ? m_runProg : 1);
    const ulx::TModule from{includer ? includer->Source.Path : QString(), {}};
    const auto module = m_engine.Modules().Find(name, from);
    if (!module) {
        m_debugger->ShowError(u"Модуль \"%1\" не найден"_s.arg(name));
        return;
    }
    if (ShowOpenTab(module->Name))
        return;
    const bool isFile = QFileInfo::exists(module->Name);
    TProgramSource source{QFileInfo(module->Name).fileName(), isFile ? module->Name : QString(),
                          nullptr, !isFile};
    if (isFile) {
        OpenTab(source);
    } else {
        const int id = m_nextId++;
        source.Path = module->Name;
        m_programs.push_back({id, source});
        m_debugger->OpenProgram(id, source.Title, LinesStream(module->Text), true);
    }
}

void TDebugSession::NewProgram() {
    if (HasScreen())
        return NewRegistryProgram();
    QString title;
    if (!m_debugger->EnterProgramTitle(title))
        return;
    const QString path =
        QFileInfo(title).isAbsolute() ? title : QDir::home().filePath(title + u".ulx"_s);
    if (QFileInfo::exists(path))
        throw Exception(u"Файл \"%1\" уже существует"_s.arg(path));
    SaveFile(path, ToWin1251(ulx::BuildUlxCode(QFileInfo(path).completeBaseName())));
    OpenTab({QFileInfo(path).completeBaseName(), path, nullptr, false});
}

void TDebugSession::OpenProgramFile() {
    if (HasScreen())
        return OpenRegistryProgram();
    QString path;
    if (!m_debugger->EnterProgramTitle(path))
        return;
    path = LocatePath(path.trimmed());
    if (!QFileInfo::exists(path))
        throw Exception(u"Файл \"%1\" не найден"_s.arg(path));
    if (ShowOpenTab(path))
        return;
    OpenTab({QFileInfo(path).fileName(), path, nullptr, !QFileInfo(path).isWritable()});
}

void TDebugSession::OpenRegistryProgram() {
    const Ref<IRegistryKey> key = m_engine.Modules().Registry()->Key();
    const Ref<IRegPickDlg> dialog = ProgramPicker(key, true, u"Открыть"_s);
    if (!dialog->Execute())
        return;
    OpenRegistryTab(key->OpenNode(dialog->Path()), dialog->FileName());
}

void TDebugSession::NewRegistryProgram() {
    const Ref<IRegistryKey> key = m_engine.Modules().Registry()->Key();
    const Ref<IRegPickDlg> dialog = ProgramPicker(key, false, u"Создать новую"_s);
    if (!dialog->Execute())
        return;
    // The typed name may hold nodes below the chosen one.
    QString full =
        dialog->Path().isEmpty() ? dialog->FileName() : dialog->Path() + u'\\' + dialog->FileName();
    const qsizetype slash = full.lastIndexOf(u'\\');
    const QString name = full.mid(slash + 1).trimmed();
    const Ref<IRegistryNode> node = key->OpenNode(slash < 0 ? QString() : full.left(slash));
    if (name.isEmpty() || slash < 0)
        throw Exception(u"Программа должна лежать в разделе реестра"_s);
    const Ref<IRegistryEntry> entry = node->Entry(name);
    if (entry->Exists())
        throw Exception(u"Файл \"%1\" уже существует"_s.arg(node->Path() + u'\\' + name));
    entry->SetData(ToWin1251(ulx::BuildUlxCode(QFileInfo(name).completeBaseName())),
                   RegType::Program);
    OpenRegistryTab(node, entry->Name());
}

void TDebugSession::OpenRegistryTab(const Ref<IRegistryNode>& node, const QString& name) {
    const QString full = node->Path() + u'\\' + name;
    if (ShowOpenTab(full, true))
        return;
    // A saved program is read anew by those who include it.
    const auto program = MakeRef<TRegistryProgram>(
        node, name, [this](const QString&) { m_engine.Modules().ResetCache(); });
    OpenTab({name, full, program, false});
}

bool TDebugSession::ShowOpenTab(const QString& path, bool stored) {
    for (const TProgram& program : m_programs) {
        if ((stored && !program.Source.Object) || !SameText(program.Source.Path, path) ||
            !m_debugger->ProgramIsOpen(program.Id))
            continue;
        m_debugger->ShowProgram(program.Id);
        return true;
    }
    return false;
}

void TDebugSession::ExportXml(int progId) {
    const TProgram* program = Find(progId);
    if (!program)
        return;
    TXmlDocument document(u"UlxProgram");
    document.Root().SetAttribute(u"Title", m_debugger->GetProgramTitle(progId));
    document.Root().Append(u"Text", Text(progId));
    const QString base = program->Source.Path.isEmpty()
                             ? QDir::home().filePath(program->Source.Title)
                             : program->Source.Path;
    const QString path =
        QFileInfo(base).path() + u'/' + QFileInfo(base).completeBaseName() + u".xml"_s;
    // An earlier export is replaced; any other file of that name is the user's.
    if (FileExists(path) && !ReadFile(path).contains("<UlxProgram"))
        throw Exception(
            u"Файл \"%1\" уже существует и не является экспортом программы"_s.arg(path));
    SaveFile(path, document.ToBytes());
    m_debugger->SetStatusText(1, u"Сохранено в "_s + path);
}

// ---- end

void TDebugSession::CheckEnd() {
    if (!m_debugger || IsPeerLost(m_debugger))
        return;
    if (m_interpreter) {
        // A run whose tab was closed has nobody to step it on: it stops.
        if (!m_debugger->ProgramIsOpen(m_runProg))
            StopRun();
        return;
    }
    bool open = false;
    bool modified = false;
    for (const TProgram& program : m_programs) {
        if (!m_debugger->ProgramIsOpen(program.Id))
            continue;
        open = true;
        modified = modified || m_debugger->IsProgramModified(program.Id);
    }
    if (!open || (m_stopAtStart && m_ranOnce && !modified))
        End();
}

void TDebugSession::DebuggerLost() {
    if (m_ended)
        return;
    QTextStream(stderr) << "Связь с отладчиком потеряна" << Qt::endl;
    StopRun();
    End();
}

void TDebugSession::End() {
    m_watchTabs.stop();
    if (m_paused)
        m_paused->quit();
    m_ended = true;
    m_session.quit();
}

} // namespace tessara::host
