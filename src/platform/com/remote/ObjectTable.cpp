#include "platform/com/remote/ObjectTable.h"

#include "platform/com/remote/Connection.h"
#include "platform/com/remote/RemoteObject.h"

namespace tessara::remote {

int TObjectTable::Export(const Ref<IUnknown>& object) {
    const Ref<IUnknown> identity = As<IUnknown>(object);
    int& number = m_numbers[identity.Get()];
    if (number == 0) {
        number = ++m_lastNumber;
        m_exports.insert(number, {identity});
    }
    ++m_exports[number].mentions;
    return number;
}

Ref<IUnknown> TObjectTable::Exported(int number) const {
    if (Ref<IUnknown> object = m_exports.value(number).object)
        return object;
    throw EStreamError(u"Неизвестный объект %1"_s.arg(number));
}

void TObjectTable::Release(int number, int mentions) {
    // Destroyed last, when the table is in order again: a destructor may make calls.
    const Ref<IUnknown> object = Exported(number);
    if ((m_exports[number].mentions -= mentions) > 0)
        return;
    m_numbers.remove(object.Get());
    m_exports.remove(number);
}

void TObjectTable::ReleaseAll() {
    m_numbers.clear();
    std::exchange(m_exports, {});
}

Ref<IUnknown> TObjectTable::Import(int number, bool isDispatch) {
    Ref<TRemoteObject> object = m_imports.value(number);
    if (!object) {
        object = MakeRef<TRemoteObject>(m_connection.shared_from_this(), number, isDispatch);
        m_imports.insert(number, object.Get());
    }
    object->CountMention();
    return object;
}

std::optional<int> TObjectTable::ImportedNumber(IUnknown& object) const {
    const TRemoteObject* remote = TRemoteObject::From(&object);
    if (remote && &remote->Connection() == &m_connection)
        return remote->Number();
    return std::nullopt;
}

} // namespace tessara::remote
