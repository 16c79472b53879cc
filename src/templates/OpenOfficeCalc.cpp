#include "templates/OpenOfficeCalc.h"

#include "platform/core/Errors.h"
#include "platform/core/Installation.h"
#include "platform/core/Process.h"
#include "platform/core/Text.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

namespace tessara::templates {
namespace {

/// The bridge is packaged for the system's own Python only.
const QString Python = u"/usr/bin/python3"_s;
const QString Office = u"soffice"_s;
const QString NoOffice = u"Для работы необходим Open Office"_s;
/// A first start of the office builds the user's profile, which takes a while.
constexpr int ConnectTimeout = 150'000;
constexpr int CallTimeout = 60'000;
constexpr int EndTimeout = 15'000;

QString HelperFile() {
    return DataFolder() + u"/CalcDriver.py"_s;
}

/// Left, top, right and bottom, the right and bottom being one past the last pixel.
void RectFields(const QRect& bounds, QStringList& fields) {
    fields << QString::number(bounds.left()) << QString::number(bounds.top())
           << QString::number(bounds.left() + bounds.width())
           << QString::number(bounds.top() + bounds.height());
}

} // namespace

QString FileNameToURL(const QString& fileName) {
    QString path = fileName;
    path.replace(u'\\', u'/');
    path = QFileInfo(path).absoluteFilePath();
    return u"file://"_s + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
}

QString TOpenOfficeCalc::OfficeName() {
    const QFileInfo office(FindProgram(Office));
    const QString installed = office.canonicalFilePath().toLower();
    if (installed.contains(u"libreoffice"_s))
        return u"LibreOffice Calc"_s;
    if (installed.contains(u"openoffice"_s))
        return u"OpenOffice Calc"_s;
    return installed.isEmpty() ? Office : QFileInfo(installed).fileName();
}

std::unique_ptr<TOpenOfficeCalc> TOpenOfficeCalc::Create() {
    const QString office = FindProgram(Office);
    if (office.isEmpty() || !QFileInfo(Python).isExecutable() || !QFileInfo::exists(HelperFile()))
        return nullptr;
    std::unique_ptr<TOpenOfficeCalc> calc(new TOpenOfficeCalc);
    calc->m_pipe = u"tessara-"_s + QUuid::createUuid().toString(QUuid::Id128);
    calc->m_helper.setProcessChannelMode(QProcess::SeparateChannels);
    calc->m_helper.setStandardErrorFile(QProcess::nullDevice());
    calc->m_helper.start(Python, {HelperFile(), office, calc->m_pipe});
    if (!calc->m_helper.waitForStarted(CallTimeout))
        return nullptr;
    QString first;
    try {
        first = calc->ReadLine(ConnectTimeout);
    } catch (const Exception&) {
        throw Exception(NoOffice);
    }
    if (first == u"absent"_s)
        return nullptr;
    if (first != u"ready"_s)
        throw Exception(NoOffice);
    return calc;
}

TOpenOfficeCalc::~TOpenOfficeCalc() {
    if (m_helper.state() == QProcess::NotRunning)
        return;
    try {
        Call({u"end"_s}, u"завершить работу"_s, EndTimeout);
    } catch (const Exception&) {
        // an office that does not answer is left to itself; the helper goes in any case
    }
    m_helper.closeWriteChannel();
    if (!m_helper.waitForFinished(EndTimeout)) {
        m_helper.kill();
        m_helper.waitForFinished(EndTimeout);
    }
}

QString TOpenOfficeCalc::ReadLine(int timeout) {
    QElapsedTimer clock;
    clock.start();
    while (!m_helper.canReadLine()) {
        const int left = timeout - int(clock.elapsed());
        if (m_helper.state() == QProcess::NotRunning || left <= 0 ||
            (!m_helper.waitForReadyRead(left) && !m_helper.canReadLine()))
            throw Exception(u"Связь с %1 потеряна"_s.arg(OfficeName()));
    }
    return QString::fromUtf8(m_helper.readLine()).chopped(1);
}

QString TOpenOfficeCalc::Call(const QStringList& fields, const QString& what, int timeout) {
    m_helper.write(fields.join(u'\t').toUtf8() + '\n');
    QString line;
    try {
        line = ReadLine(timeout);
    } catch (const Exception& error) {
        throw Exception(u"%1 не смог %2: %3"_s.arg(OfficeName(), what, error.Message()));
    }
    const QStringList answer = line.split(u'\t');
    if (answer.first() == u"ok"_s)
        return answer.mid(1).join(u'\t');
    const QString reason = answer.size() > 1 ? answer[1] : line;
    throw Exception(u"%1 не смог %2: %3"_s.arg(OfficeName(), what, reason));
}

bool TOpenOfficeCalc::Open(const QString& fileName, const QRect& bounds, quint32 parent) {
    CloseDocument();
    m_opened = true;
    QStringList fields{u"open"_s, FileNameToURL(fileName), QString::number(parent)};
    RectFields(bounds, fields);
    const QStringList answer =
        Call(fields, u"открыть файл \"%1\""_s.arg(fileName), CallTimeout).split(u'\t');
    m_inside = answer.value(1) == u"inside"_s;
    return answer.first() == u"1"_s;
}

void TOpenOfficeCalc::SetBounds(const QRect& bounds) {
    QStringList fields{u"bounds"_s};
    RectFields(bounds, fields);
    Call(fields, u"изменить размер окна"_s, CallTimeout);
}

bool TOpenOfficeCalc::Store() {
    return Call({u"store"_s}, u"сохранить книгу"_s, CallTimeout) != u"closed"_s;
}

void TOpenOfficeCalc::CloseDocument() {
    if (m_opened)
        ForceClose();
}

void TOpenOfficeCalc::ForceClose() {
    Call({u"close"_s}, u"закрыть книгу"_s, CallTimeout);
}

} // namespace tessara::templates
