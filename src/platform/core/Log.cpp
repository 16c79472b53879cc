#include "platform/core/Log.h"

#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/core/Text.h"

#include <QDateTime>
#include <QFile>

namespace tessara {
namespace {

constexpr qint64 MaxLogSize = 1 << 20;

/// Keeps one full log beside the current one.
void RotateWhenFull(const QString& name) {
    if (QFile(name).size() < MaxLogSize)
        return;
    const QString previous = name + u".old"_s;
    QFile::remove(previous);
    QFile::rename(name, previous);
}

} // namespace

void TLog::Message(const QString& text) const {
    QString line = QDateTime::currentDateTime().toString(u"dd.MM.yyyy HH:mm:ss ");
    if (!m_source.isEmpty())
        line += u"[%1] "_s.arg(m_source);
    line += EscapeToOneLine(ToCrLf(text)) + u'\n';

    RotateWhenFull(FileName());
    QFile file(FileName());
    if (file.open(QIODevice::Append))
        file.write(line.toUtf8());
}

void TLog::Error(const QString& text) const {
    Message(u"Ошибка: "_s + text);
}

QString TLog::FileName() {
    return u"%1/%2.log"_s.arg(UserDataFolder(), ExtractFileName(ProgramPath()));
}

const TLog& AppLog() {
    static const TLog log;
    return log;
}

} // namespace tessara
