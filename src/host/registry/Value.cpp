#include "host/registry/Value.h"

#include "platform/core/Encoding.h"
#include "platform/core/Variant.h"

namespace tessara::host {
namespace {

template <class Number>
QByteArray Encoded(Number value) {
    TStream stream;
    stream.Write<Number>(value);
    return stream.Bytes();
}

/// A value's type can be changed apart from its bytes, so there may be too few of them.
template <class Number>
Number Decoded(const QByteArray& bytes) {
    return TStream(bytes.leftJustified(sizeof(Number), '\0')).Read<Number>();
}

Variant ValueOf(const TItem::TContent& content) {
    switch (content.Type) {
    case RegType::Integer:
        return Decoded<qint32>(content.Data);
    case RegType::Float:
        return Decoded<double>(content.Data);
    case RegType::Boolean:
        return Decoded<qint16>(content.Data) != 0;
    default:
        return content.Data.isEmpty() ? Variant() : FromWin1251(content.Data);
    }
}

bool IsTextType(int type) {
    return type == RegType::Program || type == RegType::FileName || type == RegType::Layout;
}

} // namespace

void TRegistryValue::SetData(const QByteArray& bytes, std::optional<int> type) {
    m_item.Write(type, bytes);
}

QString TRegistryValue::AsString() const {
    return ValueOf(m_item.Read()).ToString();
}

void TRegistryValue::SetAsString(const QString& value) {
    const int type = DataType();
    m_item.Write(IsTextType(type) ? type : RegType::String, ToWin1251(value));
}

int TRegistryValue::AsInteger() const {
    return ValueOf(m_item.Read()).ToInt();
}

void TRegistryValue::SetAsInteger(int value) {
    m_item.Write(RegType::Integer, Encoded<qint32>(value));
}

bool TRegistryValue::AsBoolean() const {
    return ValueOf(m_item.Read()).ToBool();
}

void TRegistryValue::SetAsBoolean(bool value) {
    m_item.Write(RegType::Boolean, Encoded<qint16>(value ? -1 : 0));
}

Variant TRegistryValue::Value() const {
    return ValueOf(m_item.Read());
}

Ref<IRegistryValue> TRegistryEntry::Param(const QString& name) const {
    return MakeRef<TRegistryValue>(m_registry, m_item.Child(TItemKind::Param, name));
}

} // namespace tessara::host
