#pragma once

#include "platform/com/ComServer.h"
#include "platform/com/remote/Socket.h"

#include <QObject>

#include <functional>

namespace tessara {

namespace remote {
class TConnection;
}

enum class StartMode { Standalone, Automation, Register, Unregister };

/// Makes a program the server of its classes. Every client gets a process of its own. Create it
/// after the application object; `classes` must outlive it.
class TLocalServer : public QObject {
public:
    /// Reads the switches AUTOMATION, EMBEDDING, REGSERVER and UNREGSERVER, and "-CLSID:{...}",
    /// under which the classes are served and published, unregistered, while the program runs.
    TLocalServer(TComServer& classes, const QStringList& arguments);
    ~TLocalServer() override;
    /// The server of this program; null when it has none.
    static TLocalServer* Current();

    StartMode Mode() const { return m_mode; }
    /// Whether the program was started for a client, and so keeps its window hidden.
    bool IsEmbedded() const { return m_mode == StartMode::Automation; }
    TComServer& Classes() const { return m_classes; }

    /// Registers or unregisters the classes and answers false, when that is all the switches ask
    /// for. Otherwise the user's entries are written, failures ignored, and an embedded program
    /// starts to serve, from the event loop.
    bool Start();
    /// Lets the next client of one of the classes use this process in place of a new one. Start
    /// does so for an embedded program that no client started.
    void Publish();

    /// Nothing uses the server any more. The flag says whether the program ends, and starts as
    /// IsEmbedded(); a program that clears it must end by itself.
    Event<bool&> OnLastRelease;

private:
    struct TPublication;

    void Serve(remote::TSocket socket);
    void CloseConnections();
    Ref<IUnknown> CreateInstance(const Guid& classId);
    void AcceptClient(const remote::TSocket& listener);
    void ScheduleLastRelease();
    void CheckLastRelease();

    TComServer& m_classes;
    StartMode m_mode;
    Guid m_switchClass;
    std::vector<std::shared_ptr<remote::TConnection>> m_connections;
    std::vector<std::unique_ptr<TPublication>> m_publications;
    /// Whether a client has come since OnLastRelease was last fired.
    bool m_wasUsed = false;
};

/// Whether the argument is one of the switches that TLocalServer reads, rather than a file.
bool IsServerSwitch(const QString& argument);

/// The first argument that is no server switch, trimmed: the file a program starts on, or empty.
QString StartFileArgument(const QStringList& arguments);

/// What -REGSERVER and -UNREGSERVER do in a program that serves the classes `classes` answers:
/// write or remove their entries under this program's path. `classes` is called only then.
std::function<void(bool registering)> ProgramServerRegistration(TComServer& (*classes)());

} // namespace tessara
