#include "platform/core/Settings.h"

#include "platform/core/Convert.h"
#include "platform/core/Installation.h"
#include "platform/core/SharedIni.h"
#include "platform/core/Text.h"

namespace tessara {
namespace {

QString UserFile() {
    return UserConfigFolder() + u"/settings.ini"_s;
}

/// Writes as %XX what an ini line cannot hold: controls, blanks at the ends, and `reserved`.
QString Escape(const QString& text, QStringView reserved = u"") {
    QString escaped;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool edgeBlank = c.isSpace() && (i == 0 || i == text.size() - 1);
        if (c < u' ' || c == u'%' || edgeBlank || reserved.contains(c))
            escaped += QString::fromLatin1(QString(c).toUtf8().toPercentEncoding());
        else
            escaped += c;
    }
    return escaped;
}

QString EscapeName(const QString& name) {
    return Escape(name, u"=;[");
}

QString Unescape(const QString& text) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

bool IsBelow(const QString& section, const QString& key) {
    return section.startsWith(key + u'\\', Qt::CaseInsensitive);
}

void AddOnce(QStringList& names, const QString& name) {
    if (!names.contains(name, Qt::CaseInsensitive))
        names.append(name);
}

} // namespace

TSettings::TSettings(const QString& keyPath)
    : m_key(Escape(keyPath.split(u'\\', Qt::SkipEmptyParts).join(u'\\'))),
      m_installed(LoadIniOrEmpty(DataFolder() + u"/Tessara.ini"_s)),
      m_user(LoadIniOrEmpty(UserFile())) {}

bool TSettings::Exists() const {
    return m_user.SectionExists(m_key) || m_installed.SectionExists(m_key) || !SubKeys().isEmpty();
}

bool TSettings::Contains(const QString& name) const {
    return Find(name).has_value();
}

QStringList TSettings::ValueNames() const {
    QStringList names;
    for (const QString& name : m_installed.ReadSection(m_key) + m_user.ReadSection(m_key))
        AddOnce(names, Unescape(name));
    return names;
}

QStringList TSettings::SubKeys() const {
    QStringList names;
    for (const QString& section : m_installed.Sections() + m_user.Sections()) {
        if (IsBelow(section, m_key))
            AddOnce(names, Unescape(section.sliced(m_key.size() + 1).section(u'\\', 0, 0)));
    }
    return names;
}

QString TSettings::ReadString(const QString& name, const QString& fallback) const {
    return Find(name).value_or(fallback);
}

int TSettings::ReadInteger(const QString& name, int fallback) const {
    return StrToIntDef(ReadString(name), fallback);
}

bool TSettings::ReadBool(const QString& name, bool fallback) const {
    return ReadInteger(name, fallback) != 0;
}

QByteArray TSettings::ReadBinary(const QString& name) const {
    const auto result = QByteArray::fromBase64Encoding(ReadString(name).toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    return result ? *result : QByteArray();
}

template <class Change>
void TSettings::Update(Change change) {
    m_user = UpdateSharedIni(UserFile(), change);
}

void TSettings::WriteString(const QString& name, const QString& value) {
    Update([&](TIniFile& ini) { ini.WriteString(m_key, EscapeName(name), Escape(value)); });
}

void TSettings::WriteInteger(const QString& name, int value) {
    WriteString(name, QString::number(value));
}

void TSettings::WriteBool(const QString& name, bool value) {
    WriteInteger(name, value);
}

void TSettings::WriteBinary(const QString& name, const QByteArray& value) {
    WriteString(name, QString::fromLatin1(value.toBase64()));
}

void TSettings::DeleteValue(const QString& name) {
    Update([&](TIniFile& ini) { ini.DeleteKey(m_key, EscapeName(name)); });
}

void TSettings::DeleteKey() {
    Update([&](TIniFile& ini) {
        for (const QString& section : ini.Sections()) {
            if (SameText(section, m_key) || IsBelow(section, m_key))
                ini.EraseSection(section);
        }
    });
}

std::optional<QString> TSettings::Find(const QString& name) const {
    for (const TIniFile* ini : {&m_user, &m_installed}) {
        if (const std::optional<QString> value = ini->Find(m_key, EscapeName(name)))
            return Unescape(*value);
    }
    return std::nullopt;
}

} // namespace tessara
