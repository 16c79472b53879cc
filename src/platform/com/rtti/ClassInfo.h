#pragma once

#include "platform/com/rtti/Persistent.h"
#include "platform/com/rtti/PropInfo.h"

#include <QHash>

#include <memory>

namespace tessara {

/// What ties a class table to its C++ class.
struct TClassBinding {
    bool (*isInstance)(const QObject& object);
    /// Null for a class that cannot be created by name.
    QObject* (*construct)();
};

template <class T>
TClassBinding Binding() {
    TClassBinding binding{[](const QObject& object) { return !!dynamic_cast<const T*>(&object); }};
    if constexpr (std::is_default_constructible_v<T>)
        binding.construct = []() -> QObject* { return new T; };
    return binding;
}

/// The table of a class: its name, its published properties and its constructor. Define one as a
/// constant at namespace level, in any library that the class's users link; it is known for as
/// long as it exists. The roots are "TObject", "TPersistent", "TComponent" (with Name and Tag),
/// "TCollection" and "TStrings".
class TClassInfo {
public:
    TClassInfo(TClassBinding binding, const char16_t* name, const char16_t* parentName,
               std::vector<TPropInfo> properties = {}, std::vector<TPublishedMethod> methods = {});
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;
    ~TClassInfo();

    const QString& Name() const { return m_name; }
    const TClassInfo* Parent() const;
    /// Whether this is the class of that name or descends from it.
    bool InheritsFrom(QStringView name) const;
    bool IsInstance(const QObject& object) const { return m_binding.isInstance(object); }
    /// False for the two roots that stand in for a class without a table.
    bool HasTypeInfo() const;

    /// These ignore case and look through the ancestors too; null when there is none.
    const TPropInfo* FindProperty(const QString& name) const;
    /// The same, for a name already folded with FoldCase.
    const TPropInfo* FindFoldedProperty(const QString& key) const;
    const TPublishedMethod* FindMethod(QStringView name) const;

    /// A new object without an owner; raises for an abstract class.
    std::unique_ptr<QObject> Create() const;

private:
    TClassBinding m_binding;
    QString m_name;
    QString m_parentName;
    QString m_parentKey;
    mutable std::atomic<const TClassInfo*> m_parent{nullptr};
    mutable std::atomic<quint64> m_parentGeneration{0};
    QHash<QString, TPropInfo> m_properties;
    std::vector<TPublishedMethod> m_methods;
};

/// The table of the object's class, or of its nearest ancestor that has one.
const TClassInfo& ClassOf(const QObject& object);
/// Ignores case; null when there is none.
const TClassInfo* FindClass(const QString& name);

} // namespace tessara
