#pragma once

#include "host/store/HostStore.h"
#include "platform/api/InterfaceObject.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ComObject.h"

namespace tessara::host {

/// The host's interface object: the fields of an interface, as the configuration section of
/// interface fields keeps them (a class code and a field name on each row).
class THostInterfaceObject : public Implements<TComObject, IInterfaceObject> {
public:
    explicit THostInterfaceObject(std::shared_ptr<TDatabase> database);

    void SetInterface(const QString& code) override;
    Ref<IInterfaceFields> Fields() override;

private:
    THostData m_data;
    QStringList m_fields;
};

/// The factory of the class, whose objects read the host's store.
Ref<TClassFactory> InterfaceObjectFactory(std::shared_ptr<TDatabase> database);

} // namespace tessara::host
