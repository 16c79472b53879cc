#pragma once

#include "host/registry/Database.h"
#include "platform/api/Dereference.h"
#include "platform/com/ComObject.h"

/// The host's dereference codes, kept in a small SQLite file of the user: a stand-in for the
/// client's own mapper and its dialog.
namespace tessara::host {

/// The file of the codes, seeded with a few when it is new.
std::shared_ptr<TDatabase> DereferenceStore();

class TDereferenceMapper : public Implements<TComObject, IDereferenceMapper> {
public:
    /// Refuses to exist when the store lists no codes.
    TDereferenceMapper();

    QString Codes() override;
    QString Description(const QString& code) override;

private:
    std::shared_ptr<TDatabase> m_store;
};

class TDereferenceDialog : public Implements<TComObject, IDereferenceDialog> {
public:
    bool Edit(bool& named, QString& code, int& stage, const QString& codes,
              const Ref<IDereferenceMapper>& mapper) override;
    QString AllDereferences(const Ref<IDereferenceMapper>& mapper) override;
};

} // namespace tessara::host
