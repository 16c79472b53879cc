#pragma once

#include "host/registry/ItemObject.h"
#include "platform/core/Variant.h"

namespace tessara::host {

/// A parameter, and the base of an entry.
class TRegistryValue : public TItemObject<IRegistryValue> {
public:
    using TItemObject::TItemObject;

    int DataType() const override { return m_item.Read().Type; }
    void SetDataType(int type) override { m_item.Write(type, std::nullopt); }
    QByteArray Data() const override { return m_item.Read().Data; }
    void SetData(const QByteArray& bytes, std::optional<int> type) override;

    QString AsString() const override;
    void SetAsString(const QString& value) override;
    int AsInteger() const override;
    void SetAsInteger(int value) override;
    bool AsBoolean() const override;
    void SetAsBoolean(bool value) override;

    /// A number as a number, a Boolean as one, anything else as text; empty when there are no
    /// bytes.
    Variant Value() const;
};

class TRegistryEntry : public Implements<TRegistryValue, IRegistryEntry> {
public:
    using Implements::Implements;

    QStringList ParamNames() const override { return m_item.ChildNames(TItemKind::Param); }
    Ref<IRegistryValue> Param(const QString& name) const override;
};

} // namespace tessara::host
