#pragma once

#include "host/registry/Item.h"
#include "platform/api/ScriptProperties.h"
#include "platform/com/ComObject.h"

namespace tessara::host {

/// The server-side registry in an SQLite file. The properties of a script are the parameters of
/// its entry.
class TRegistry : public Implements<TComObject, IRegistry, IScriptPropertyProvider> {
public:
    Ref<IRegistryKey> Key(const QString& user) override;
    QStringList Users() override;
    void DeleteUser(const QString& user) override;
    QStringList Info() override;

    void StartTransaction() override { Database()->StartTransaction(); }
    void StartReading() override { Database()->StartTransaction(true); }
    void Commit() override { Database()->Commit(); }
    void Rollback() override { Database()->Rollback(); }

    Ref<IScriptProperties> Properties(IRegistryEntry& entry) override;

protected:
    /// False when there is no such file. After any failure the object has no store.
    bool OpenStore(const QString& fileName);

private:
    const std::shared_ptr<TDatabase>& Database();

    std::shared_ptr<TDatabase> m_database;
    bool m_storeChosen = false;
};

class TFileRegistry : public Implements<TRegistry, IRegistryFile> {
public:
    bool Open(const QString& fileName) override { return OpenStore(fileName); }
};

/// SQLite has no users or passwords, so only the first line of the connection text counts.
class TDatabaseRegistry : public Implements<TRegistry, IRegistryDatabase> {
public:
    bool Connect(const QString& connectionText) override;
    QString ErrorText() const override { return m_errorText; }

private:
    QString m_errorText;
};

} // namespace tessara::host
