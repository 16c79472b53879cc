#include "platform/com/Dispatch.h"

namespace tessara {

DispId RequireMember(IDispatch& object, const QString& name) {
    if (const auto id = object.FindMember(name))
        return *id;
    throw Exception(u"Объект не поддерживает метод или свойство \"%1\""_s.arg(name),
                    HResult::UnknownName);
}

Variant CallByName(IDispatch& object, const QString& name, std::vector<Variant> arguments) {
    return object.Invoke(RequireMember(object, name), InvokeKind::MethodOrGet, arguments);
}

void PutByName(IDispatch& object, const QString& name, Variant value,
               std::vector<Variant> indexes) {
    indexes.push_back(std::move(value));
    object.Invoke(RequireMember(object, name), InvokeKind::Put, indexes);
}

void RaiseMemberNotFound() {
    throw Exception(u"Объект не поддерживает этот метод или свойство"_s, HResult::MemberNotFound);
}

void RaiseReadOnlyProperty(const QString& name) {
    throw Exception(u"Свойство \"%1\" доступно только для чтения"_s.arg(name),
                    HResult::MemberNotFound);
}

} // namespace tessara
