#pragma once

#include "host/registry/Database.h"
#include "platform/api/Dereference.h"
#include "platform/api/HostQueryManager.h"
#include "platform/api/ScriptHost.h"
#include "platform/com/ComObject.h"

/// The host's dereference codes: a stand-in for the client's own mapper and its dialog. The codes
/// live on the application server of the provider the mapper is connected to, and without one in
/// a small SQLite file of the user.
namespace tessara::host {

/// The file of the codes, seeded with a few when it is new.
std::shared_ptr<TDatabase> DereferenceStore();

/// Also the host's dereference provider, which answers its own information.
class TDereferenceMapper
    : public Implements<TComObject, IDereferenceMapper, IDereference, IServiceClient> {
public:
    /// Refuses to exist when the store lists no codes.
    TDereferenceMapper();

    QString Codes() override;
    /// A code, or a dotted path of the tree.
    QString Description(const QString& code) override;
    /// The tree is kept in the user's file only.
    QString Names(const QString& path) override;
    Ref<IDereferenceInfo> Info() override { return this; }
    /// A provider that gives the server's queries moves the codes there, into its table "Codes",
    /// which is made with the first few codes when it is missing. When the server cannot keep
    /// them, and after a disconnection, the user's own file answers.
    void SetServiceProvider(const Ref<IUnknown>& provider) override;

private:
    std::shared_ptr<TDatabase> m_store;
    Ref<IQueryManager> m_server;
};

class TDereferenceDialog : public Implements<TComObject, IDereferenceDialog> {
public:
    bool Edit(bool& named, QString& code, int& stage, const QString& codes,
              const Ref<IDereferenceMapper>& mapper) override;
    QString AllDereferences(const Ref<IDereferenceMapper>& mapper) override;
};

} // namespace tessara::host
