#include "platform/ui/FileTypes.h"

#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/core/Process.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace tessara {
namespace {

QString MimeType(const TFileType& type) {
    return u"application/x-tessara-"_s + type.extension.mid(1).toLower();
}

/// A path as one argument of an Exec line: quoted, then escaped as a desktop entry's string.
QString ExecArgument(QString path) {
    static const QRegularExpression reserved(uR"((["`$\\]))"_s);
    path.replace(reserved, uR"(\\1)"_s).replace(u'\\', uR"(\\)"_s);
    return u'"' + path.replace(u'%', u"%%"_s).replace(u'\n', uR"(\n)"_s) + u'"';
}

QString DesktopEntry(const TProgramInfo& program) {
    QString mimeTypes;
    for (const TFileType& type : program.fileTypes)
        mimeTypes += MimeType(type) + u';';
    return u"[Desktop Entry]\nType=Application\nName=%1\nIcon=%2\nExec=%3 %f\nMimeType=%4\n"
           "Categories=Office;\n"_s.arg(
               program.title, program.icon,
               ExecArgument(program.path.isEmpty() ? ProgramPath() : program.path), mimeTypes);
}

QString MimePackage(const TProgramInfo& program) {
    QString text =
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"_s;
    for (const TFileType& type : program.fileTypes) {
        text += u"  <mime-type type=\"%1\">\n    <comment>%2</comment>\n    <icon name=\"%3\"/>\n"
                "    <glob pattern=\"*%4\" weight=\"60\"/>\n  </mime-type>\n"_s.arg(
                    MimeType(type), type.description.toHtmlEscaped(), program.icon,
                    type.extension.toLower());
    }
    return text + u"</mime-info>\n"_s;
}

bool WriteIfChanged(const QString& path, const QString& text) {
    if (FileExists(path) && ReadFile(path) == text.toUtf8())
        return false;
    ForceDirectories(ExtractFilePath(path));
    SaveFile(path, text.toUtf8());
    return true;
}

void RefreshCache(const QString& tool, const QString& folder) {
    const QString path = FindProgram(tool);
    if (path.isEmpty())
        return;
    QProcess process;
    process.setProgram(path);
    process.setArguments({folder});
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

/// The exit codes of the desktop's opener that tell what went wrong.
enum OpenerExit { oeFileMissing = 2, oeNoHandler = 3 };

const QString NoHandler = u"Нет приложения, сопоставленного с этим файлом."_s;

QString OpenerFailure(int exitCode) {
    switch (exitCode) {
    case oeFileMissing:
        return u"Не удается найти указанный файл."_s;
    case oeNoHandler:
        return NoHandler;
    default:
        return u"Приложение, сопоставленное с этим файлом, не смогло его открыть."_s;
    }
}

void ShowOpenFailure(const QString& target, const QString& reason) {
    // A page of the help goes to the desktop as a link; the user knows it by its path.
    const QUrl link(target);
    const QString shown = link.isLocalFile() ? link.toLocalFile() : target;
    ShowError(u"Не удалось открыть \"%1\".\n%2"_s.arg(shown, reason));
}

} // namespace

void OpenWithDesktop(const QString& target, TOpenFailure onFailure) {
    if (!onFailure)
        onFailure = ShowOpenFailure;
    // The opener waits for the handler it starts, which may run for hours; only its answer on a
    // failure is wanted.
    const QString opener = QStandardPaths::findExecutable(u"xdg-open"_s);
    if (opener.isEmpty())
        return onFailure(target, NoHandler);
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({target});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, target, onFailure](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status == QProcess::NormalExit && exitCode != 0)
                             Guard([&] { onFailure(target, OpenerFailure(exitCode)); });
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, target, onFailure](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         Guard([&] { onFailure(target, NoHandler); });
                     });
    // The handler outlives the program; only the opener between them ends with it.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, process,
                     [process] {
                         process->kill();
                         process->waitForFinished(1000);
                     });
    process->start();
}

bool RegisterFileTypes(const TProgramInfo& program) {
    if (program.fileTypes.empty())
        return false;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString name = u"tessara-"_s + program.name.toLower();
    const bool newTypes =
        WriteIfChanged(u"%1/mime/packages/%2.xml"_s.arg(data, name), MimePackage(program));
    const bool newEntry =
        WriteIfChanged(u"%1/applications/%2.desktop"_s.arg(data, name), DesktopEntry(program));
    if (newTypes)
        RefreshCache(u"update-mime-database"_s, data + u"/mime"_s);
    if (newEntry)
        RefreshCache(u"update-desktop-database"_s, data + u"/applications"_s);
    return newTypes || newEntry;
}

} // namespace tessara
