#include "columnedit/model/AuditInfo.h"

#include "platform/core/Installation.h"
#include "platform/core/Text.h"

namespace tessara::columnedit {
namespace {

const QString AuditName = u"AuditInformation"_s;
const QString DateFormat = u"dd.MM.yyyy HH:mm:ss"_s;
constexpr int NameBuffer = 30;

QString Named(const Ref<IZorProperties>& page, const QString& name) {
    return page->Properties()->Value(name).ToString();
}

QString Checked(const QString& name) {
    return name.isEmpty() || name.size() >= NameBuffer ? u"NONAME"_s : name;
}

QString EntryOf(const TAuditor& auditor) {
    return u"%1;%2;%3"_s.arg(auditor.user, auditor.computer, AuditDateText(auditor.time));
}

QStringList Trimmed(QStringList entries) {
    while (entries.size() > AuditKeptEntries)
        entries.removeFirst();
    return entries;
}

} // namespace

TVersionInfo ReadVersionInfo(const Ref<IZorProperties>& page) {
    return {Named(page, u"UpdateDate"_s), Named(page, u"CurrentVersion"_s),
            Named(page, u"CurrentVersionDate"_s), Named(page, u"UpdateVersion"_s),
            Named(page, u"UpdateVersionDate"_s)};
}

void WriteVersionInfo(const Ref<IZorProperties>& page, const TVersionInfo& info) {
    const Ref<IVariables> named = page->Properties();
    named->SetValue(u"UpdateVersion"_s, info.updateVersion);
    named->SetValue(u"CurrentVersion"_s, info.currentVersion);
    named->SetValue(u"UpdateVersionDate"_s, info.updateVersionDate);
    named->SetValue(u"CurrentVersionDate"_s, info.currentVersionDate);
    named->SetValue(u"UpdateDate"_s, info.updateDate);
}

QString ReadAuditInformation(const Ref<IZorProperties>& page) {
    return Named(page, AuditName);
}

void WriteAuditInformation(const Ref<IZorProperties>& page, const QString& text) {
    page->Properties()->SetValue(AuditName, text);
}

TAuditor TAuditor::Current() {
    return {Checked(UserName()), Checked(ComputerName()), QDateTime::currentDateTime()};
}

QStringList AuditEntries(const QString& text) {
    return FromCommaText(text);
}

void AddAuditEntry(const Ref<IZorProperties>& page, const TAuditor& auditor) {
    QStringList entries = Trimmed(AuditEntries(ReadAuditInformation(page)));
    entries << EntryOf(auditor);
    WriteAuditInformation(page, ToCommaText(entries));
}

void UpdateLastAuditEntry(const Ref<IZorProperties>& page, const TAuditor& auditor) {
    QStringList entries = Trimmed(AuditEntries(ReadAuditInformation(page)));
    if (entries.isEmpty())
        entries << EntryOf(auditor);
    else
        entries.last() = EntryOf(auditor);
    WriteAuditInformation(page, ToCommaText(entries));
    page->Properties()->SetValue(u"UpdateDate"_s, AuditDateText(auditor.time));
}

TAuditEntry ParseAuditEntry(const QString& entry) {
    TAuditEntry parsed;
    const qsizetype first = entry.indexOf(u';');
    parsed.author = entry.left(first < 0 ? entry.size() : first);
    if (first < 0)
        return parsed;
    const qsizetype second = entry.indexOf(u';', first + 1);
    parsed.computer = entry.mid(first + 1, second < 0 ? -1 : second - first - 1);
    if (second < 0)
        return parsed;
    parsed.dateText = entry.mid(second + 1).trimmed();
    for (const QString& format : {DateFormat, u"dd.MM.yyyy H:mm:ss"_s, u"dd.MM.yyyy"_s}) {
        parsed.date = QDateTime::fromString(parsed.dateText, format);
        if (parsed.date.isValid())
            break;
    }
    return parsed;
}

QString AuditDateText(const QDateTime& time) {
    return time.isValid() ? time.toString(DateFormat) : QString();
}

} // namespace tessara::columnedit
