#include "templates/EditorObject.h"

#include "platform/com/LocalServer.h"
#include "platform/com/Peers.h"
#include "platform/core/Text.h"
#include "platform/ui/Guard.h"
#include "templates/Macros.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <deque>

namespace tessara::templates {
namespace {

const QString BusyText = u"Редактор шаблонов занят: закройте открытое окно и повторите."_s;
/// How often a waiting release looks whether the dialogs have closed, in milliseconds.
constexpr int IdlePollInterval = 50;

struct TServedWindow {
    QPointer<QWidget> window;
    IModuleWindow* link = nullptr;
    /// The objects alive in this process.
    int objects = 0;
    /// A host ended and its modified pages stay as the user's.
    bool kept = false;
    std::deque<std::function<void()>> pending;
    QPointer<QTimer> poll;
};

TServedWindow& Served() {
    static TServedWindow served;
    return served;
}

void ScheduleRun() {
    TServedWindow& served = Served();
    if (!served.poll) {
        served.poll = new QTimer(qApp);
        served.poll->setInterval(IdlePollInterval);
        QObject::connect(served.poll, &QTimer::timeout, [] { TCustomEditorObj::RunPending(); });
    }
    served.poll->start();
}

void WhenIdle(std::function<void()> step) {
    Served().pending.push_back(std::move(step));
    if (TCustomEditorObj::Idle() && QThread::currentThread()->loopLevel() == 0)
        TCustomEditorObj::RunPending();
    else
        ScheduleRun();
}

} // namespace

TCustomEditorObj::TCustomEditorObj() {
    ++Served().objects;
}

TCustomEditorObj::~TCustomEditorObj() {
    --Served().objects;
    LetGo(m_module);
}

void TCustomEditorObj::SetWindow(QWidget* window, IModuleWindow* link) {
    Served().window = window;
    Served().link = link;
}

bool TCustomEditorObj::HostHolds() {
    return Served().objects > 0;
}

bool TCustomEditorObj::Idle() {
    return QThread::currentThread()->loopLevel() <= 1 && !QApplication::activeModalWidget() &&
           !WaitingForPeer() && !MacroRunning();
}

void TCustomEditorObj::RunPending() {
    TServedWindow& served = Served();
    while (!served.pending.empty() && Idle()) {
        const std::function<void()> step = std::move(served.pending.front());
        served.pending.pop_front();
        Guard(step);
    }
    if (served.pending.empty() && served.poll)
        served.poll->stop();
}

void TCustomEditorObj::Exec(const Ref<ITemplatesTextModule>& templateModule) {
    if (!Idle())
        throw Exception(BusyText);
    RunPending();
    TServedWindow& served = Served();
    if (!served.link)
        throw Exception(u"Окно редактора шаблонов не создано"_s);
    try {
        if (served.link->AttachModule(templateModule))
            m_module = templateModule;
    } catch (...) {
        m_module = nullptr;
        throw;
    }
    served.kept = false;
    if (QWidget* window = served.window) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

bool TCustomEditorObj::QueryClose() {
    if (!Idle())
        throw Exception(BusyText);
    RunPending();
    TServedWindow& served = Served();
    return !served.link || !m_module || served.link->QueryCloseModule();
}

void TCustomEditorObj::LetGo(const Ref<ITemplatesTextModule>& module) {
    // Told apart now: a host that lets go on purpose may end its process before the steps run.
    const bool hostEnded = module && IsPeerLost(module);
    WhenIdle([hostEnded] {
        TServedWindow& served = Served();
        if (!served.link)
            return;
        // A host whose process ended let go of the object without meaning to: its user's
        // unsaved edits stay on screen, to be saved to a file.
        if (hostEnded && served.link->KeepPagesWithoutModule()) {
            served.kept = true;
            QApplication::setQuitOnLastWindowClosed(true);
            return;
        }
        served.link->SetModuleModified(false);
        served.link->AttachModule(nullptr);
    });
}

void TCustomEditorObj::WhenReleased(std::function<void()> end) {
    WhenIdle([end = std::move(end)] {
        if (!Served().kept && Served().objects == 0)
            end();
    });
}

TLocalServer& ServeEditorWindow(TComServer& classes, const QStringList& arguments, QWidget& window,
                                IModuleWindow& link) {
    auto* server = new TLocalServer(classes, arguments);
    server->setParent(&window);
    TCustomEditorObj::SetWindow(&window, &link);
    server->OnLastRelease = [](bool& shutDown) {
        shutDown = false;
        TCustomEditorObj::WhenReleased([] { QCoreApplication::exit(0); });
    };
    if (server->IsEmbedded())
        QApplication::setQuitOnLastWindowClosed(false);
    else
        window.show();
    server->Start();
    return *server;
}

} // namespace tessara::templates
