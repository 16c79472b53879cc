#include "support/OfficeDesktop.h"

#include "support/Sandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessara::test {
namespace {

const QString Python = QStringLiteral("/usr/bin/python3");

/// Binds `document` to the book shown from argv[2] by the office on pipe argv[1], then runs
/// argv[3].
const char* const EditScript = R"(
import sys, uno
local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % sys.argv[1])
desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
document = None
if sys.argv[2]:
    components = desktop.getComponents().createEnumeration()
    while components.hasMoreElements():
        component = components.nextElement()
        if component.getURL() and uno.fileUrlToSystemPath(component.getURL()) == sys.argv[2]:
            document = component
    if document is None:
        sys.exit(3)
exec(sys.argv[3])
)";

/// `quiet` drops what Python reports, for a failure that the test expects.
bool RunPython(const QStringList& arguments, bool quiet = false) {
    QProcess python;
    if (quiet)
        python.setStandardErrorFile(QProcess::nullDevice());
    else
        python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    python.start(Python,
                 QStringList{QStringLiteral("-c"), QString::fromUtf8(EditScript)} + arguments);
    return python.waitForFinished(60'000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

} // namespace

TOfficeDesktop::TOfficeDesktop(bool ownServer) {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        m_missing = QStringLiteral("no office");
    else if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        m_missing = QStringLiteral("no Xvfb");
    else if (QProcess::execute(Python, {QStringLiteral("-c"), QStringLiteral("import uno")}) != 0)
        m_missing = QStringLiteral("no automation bridge for Python");
    else if (!ownServer && qEnvironmentVariableIsEmpty("DISPLAY"))
        m_missing = QStringLiteral("no X server for the tests");
    if (!m_missing.isEmpty() || !ownServer)
        return;
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForReadyRead(10'000)) {
        m_missing = QStringLiteral("Xvfb did not start");
        return;
    }
    m_oldDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":" + m_server.readLine().trimmed());
}

TOfficeDesktop::~TOfficeDesktop() {
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_oldDisplay.isEmpty() ? qunsetenv("DISPLAY") : qputenv("DISPLAY", m_oldDisplay);
    m_server.kill();
    m_server.waitForFinished();
}

bool TOfficeDesktop::Edit(const QString& pipe, const QString& fileName, const QString& code) const {
    return RunPython(
        {pipe, fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath(), code});
}

bool TOfficeDesktop::OfficeRuns(const QString& pipe) const {
    return RunPython({pipe, QString(), QStringLiteral("pass")}, true);
}

TWithoutOffice::TWithoutOffice() : m_path(qgetenv("PATH")) {
    // Every other program stays within reach, as links in that folder.
    const QString folder = TempPath(QStringLiteral("bin"));
    QDir().mkpath(folder);
    const QStringList office{QStringLiteral("soffice"), QStringLiteral("libreoffice"),
                             QStringLiteral("localc")};
    for (const QString& place : QString::fromLocal8Bit(m_path).split(u':', Qt::SkipEmptyParts))
        for (const QFileInfo& program : QDir(place).entryInfoList(QDir::Files | QDir::Executable))
            if (!office.contains(program.fileName()))
                QFile::link(program.absoluteFilePath(), folder + u'/' + program.fileName());
    qputenv("PATH", QFile::encodeName(folder));
}

TWithoutOffice::~TWithoutOffice() {
    qputenv("PATH", m_path);
}

} // namespace tessara::test
