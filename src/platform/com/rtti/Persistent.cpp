#include "platform/com/rtti/Persistent.h"

#include "platform/core/Text.h"

namespace tessara {

bool IsComponent(const QObject& object) {
    return !dynamic_cast<const TPersistent*>(&object);
}

QObject* PartOf(QObject& owner, const QString& name, const std::function<TPersistent*()>& make) {
    // No component's name starts with a dot.
    const QString partName = u'.' + name;
    QObject* part = owner.findChild<QObject*>(partName, Qt::FindDirectChildrenOnly);
    if (!part) {
        part = make();
        part->setObjectName(partName);
        part->setParent(&owner);
    }
    return part;
}

} // namespace tessara
