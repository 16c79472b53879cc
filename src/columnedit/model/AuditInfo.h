#pragma once

#include "platform/api/ReportValues.h"

#include <QDateTime>

/// The version texts and the short history of who opened and saved a template. Both are named
/// values of the template.
namespace tessara::columnedit {

struct TVersionInfo {
    QString updateDate;
    QString currentVersion;
    QString currentVersionDate;
    QString updateVersion;
    QString updateVersionDate;
};

TVersionInfo ReadVersionInfo(const Ref<IZorProperties>& page);
void WriteVersionInfo(const Ref<IZorProperties>& page, const TVersionInfo& info);

QString ReadAuditInformation(const Ref<IZorProperties>& page);
void WriteAuditInformation(const Ref<IZorProperties>& page, const QString& text);

/// Whoever works here now; a name that cannot be read, or is too long, is "NONAME".
struct TAuditor {
    QString user;
    QString computer;
    QDateTime time;
    static TAuditor Current();
};

/// At most this many entries are kept before a new one.
inline constexpr int AuditKeptEntries = 30;

/// On opening: the oldest entries go until 30 remain, then the auditor's entry is appended.
void AddAuditEntry(const Ref<IZorProperties>& page, const TAuditor& auditor = TAuditor::Current());
/// On saving: as AddAuditEntry, but the last entry is replaced; "UpdateDate" becomes the time.
void UpdateLastAuditEntry(const Ref<IZorProperties>& page,
                          const TAuditor& auditor = TAuditor::Current());

/// One entry of the history: "user;computer;date and time".
struct TAuditEntry {
    QString author;
    QString computer;
    /// Invalid when the text was empty or written in a form that is not read here.
    QDateTime date;
    QString dateText;
};
TAuditEntry ParseAuditEntry(const QString& entry);
QStringList AuditEntries(const QString& text);

/// Dates as the history writes them: "dd.MM.yyyy HH:mm:ss"; an invalid time is an empty text.
QString AuditDateText(const QDateTime& time);

} // namespace tessara::columnedit
