#include "platform/com/ComObject.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/TypeInfo.h"

namespace tessara {

TComObject::TComObject() = default;

TComObject::~TComObject() {
    if (m_factory)
        m_factory->CountObject(false);
}

std::optional<DispId> TDispatchObject::FindMember(const QString& name) {
    const TInterfaceInfo* info = TypeInfo();
    return info ? info->FindMember(name) : std::nullopt;
}

Variant TDispatchObject::Invoke(DispId id, InvokeKind kind, std::span<Variant> arguments) {
    const TInterfaceInfo* info = TypeInfo();
    if (!info)
        RaiseMemberNotFound();
    return info->Invoke(*this, id, kind, arguments);
}

} // namespace tessara
