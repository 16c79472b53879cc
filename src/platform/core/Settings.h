#pragma once

#include "platform/core/IniFile.h"

namespace tessara {

/// One key of the settings store, such as "Software\tovena\Tessara\Editor". Paths and names ignore
/// case. The user's values lie over those of the installed Tessara.ini.
///
/// Reading never fails: a missing or mistyped value gives the fallback. Each write goes to disk
/// at once and raises when it cannot.
class TSettings {
public:
    explicit TSettings(const QString& keyPath);

    bool Exists() const;
    bool Contains(const QString& name) const;
    QStringList ValueNames() const;
    QStringList SubKeys() const;

    QString ReadString(const QString& name, const QString& fallback = {}) const;
    int ReadInteger(const QString& name, int fallback) const;
    bool ReadBool(const QString& name, bool fallback) const;
    QByteArray ReadBinary(const QString& name) const;

    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);
    void WriteBinary(const QString& name, const QByteArray& value);
    void DeleteValue(const QString& name);
    /// Deletes the user's values of this key and of all keys below it.
    void DeleteKey();

private:
    std::optional<QString> Find(const QString& name) const;
    template <class Change>
    void Update(Change change);

    QString m_key;
    TIniFile m_installed;
    TIniFile m_user;
};

} // namespace tessara
