#include "platform/com/LocalServer.h"

#include "platform/com/ErrorInfo.h"
#include "platform/com/remote/Connection.h"
#include "platform/com/remote/Launcher.h"
#include "platform/com/remote/Mailbox.h"
#include "platform/core/Installation.h"
#include "platform/core/Log.h"
#include "platform/core/Process.h"

namespace tessara {
namespace {

TLocalServer* current = nullptr;

StartMode ReadStartMode(const QStringList& arguments) {
    if (HasSwitch(arguments, u"AUTOMATION") || HasSwitch(arguments, u"EMBEDDING"))
        return StartMode::Automation;
    if (HasSwitch(arguments, u"REGSERVER"))
        return StartMode::Register;
    return HasSwitch(arguments, u"UNREGSERVER") ? StartMode::Unregister : StartMode::Standalone;
}

bool IsClassSwitch(const QString& argument) {
    return argument.size() > 7 && (argument[0] == u'-' || argument[0] == u'/') &&
           argument.mid(1, 6).compare(u"CLSID:", Qt::CaseInsensitive) == 0;
}

/// "-CLSID:{...}" or "/CLSID:{...}": the identifier under which every class is served instead of
/// its own. The last such switch counts.
Guid ReadSwitchClass(const QStringList& arguments) {
    Guid result;
    for (const QString& argument : arguments) {
        if (IsClassSwitch(argument)) {
            if (const std::optional<Guid> id = Guid::FromString(QStringView(argument).mid(7, 255)))
                result = *id;
        }
    }
    return result;
}

} // namespace

bool IsServerSwitch(const QString& argument) {
    const QStringList one{argument};
    return HasSwitch(one, u"AUTOMATION") || HasSwitch(one, u"EMBEDDING") ||
           HasSwitch(one, u"REGSERVER") || HasSwitch(one, u"UNREGSERVER") ||
           IsClassSwitch(argument);
}

QString StartFileArgument(const QStringList& arguments) {
    for (const QString& argument : arguments)
        if (!IsServerSwitch(argument))
            return argument.trimmed();
    return {};
}

std::function<void(bool registering)> ProgramServerRegistration(TComServer& (*classes)()) {
    return [classes](bool registering) {
        classes().UpdateRegistry(registering, ServerKind::Program, ProgramPath());
    };
}

struct TLocalServer::TPublication {
    explicit TPublication(const Guid& classId) : path(remote::PublishedClassPath(classId)) {}
    ~TPublication() { QFile::remove(path); }

    QString path;
    remote::TSocket socket = remote::TSocket::Listen(path);
    QSocketNotifier notifier{socket.Descriptor(), QSocketNotifier::Read};
};

TLocalServer::TLocalServer(TComServer& classes, const QStringList& arguments)
    : m_classes(classes), m_mode(ReadStartMode(arguments)),
      m_switchClass(ReadSwitchClass(arguments)) {
    current = this;
    m_classes.OnLastRelease = [this] { ScheduleLastRelease(); };
    // The clients' objects go while the windows that they work with are still whole.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { CloseConnections(); });
}

TLocalServer::~TLocalServer() {
    CloseConnections();
    m_classes.OnLastRelease = nullptr;
    current = nullptr;
}

TLocalServer* TLocalServer::Current() {
    return current;
}

bool TLocalServer::Start() {
    if (m_mode == StartMode::Register || m_mode == StartMode::Unregister) {
        m_classes.UpdateRegistry(m_mode == StartMode::Register, ServerKind::Program, ProgramPath());
        return false;
    }
    // Every other start brings the user's entries up to date with this program's place; only a
    // registration that was asked for may fail the start. A start under another identifier
    // registers nothing: its class exists only while it runs.
    if (m_switchClass.IsNull()) {
        try {
            m_classes.UpdateRegistry(true, ServerKind::Program, ProgramPath());
        } catch (const std::exception& error) {
            AppLog().Error(ErrorText(error));
        }
    }
    if (!IsEmbedded())
        return true;
    if (remote::TSocket socket = remote::TakeInheritedSocket())
        Serve(std::move(socket));
    else
        Publish();
    return true;
}

void TLocalServer::Publish() {
    m_publications.clear();
    for (const Ref<TClassFactory>& factory : m_classes.Factories()) {
        const Guid classId = m_switchClass.IsNull() ? factory->ClassId() : m_switchClass;
        TPublication& added = *m_publications.emplace_back(std::make_unique<TPublication>(classId));
        connect(&added.notifier, &QSocketNotifier::activated, this,
                [this, &added] { AcceptClient(added.socket); });
        if (!m_switchClass.IsNull())
            break;
    }
}

void TLocalServer::AcceptClient(const remote::TSocket& listener) {
    if (remote::TSocket socket = listener.Accept()) {
        m_publications.clear();
        Serve(std::move(socket));
    }
}

void TLocalServer::Serve(remote::TSocket socket) {
    m_wasUsed = true;
    const auto connection = remote::TConnection::Open(
        std::move(socket), [this](const Guid& classId) { return CreateInstance(classId); });
    // A client may go before it has created anything.
    connection->OnClosed = [this] { ScheduleLastRelease(); };
    m_connections.push_back(connection);
}

void TLocalServer::CloseConnections() {
    for (const auto& connection : std::exchange(m_connections, {}))
        connection->Close();
}

Ref<IUnknown> TLocalServer::CreateInstance(const Guid& classId) {
    Ref<TClassFactory> factory;
    if (m_switchClass.IsNull())
        factory = m_classes.FindFactory(classId);
    else if (classId == m_switchClass && !m_classes.Factories().empty())
        factory = m_classes.Factories().front();
    Ref<IUnknown> object;
    OleCheck(factory ? factory->CreateInstance(nullptr, IUnknown::Iid, object)
                     : HResult::ClassNotAvailable);
    return object;
}

void TLocalServer::ScheduleLastRelease() {
    remote::Mailbox().Add([server = QPointer(this)] {
        if (server)
            server->CheckLastRelease();
    });
}

void TLocalServer::CheckLastRelease() {
    if (m_classes.InUse() || !std::exchange(m_wasUsed, false))
        return;
    bool shutDown = IsEmbedded();
    Fire(OnLastRelease, shutDown);
    if (shutDown)
        QCoreApplication::exit(0);
}

} // namespace tessara
