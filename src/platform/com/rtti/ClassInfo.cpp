#include "platform/com/rtti/ClassInfo.h"

#include "platform/com/rtti/Published.h"

#include <atomic>
#include <typeindex>

namespace tessara {
namespace {

struct TRegistry {
    QHash<QString, const TClassInfo*> byName;
    /// Answers that ClassOf has given since the last class came or went.
    std::unordered_map<std::type_index, const TClassInfo*> byType;
    /// Changes whenever a class comes or goes, so that a parent found before can be trusted.
    std::atomic<quint64> generation{1};
};

TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

int Depth(const TClassInfo* info) {
    int depth = 0;
    for (; info; info = info->Parent())
        ++depth;
    return depth;
}

const TClassInfo* FindDeepestClass(const QObject& object) {
    const TClassInfo* best = nullptr;
    for (const TClassInfo* info : std::as_const(Registry().byName)) {
        if (info->IsInstance(object) && Depth(info) > Depth(best))
            best = info;
    }
    return best;
}

const TClassInfo ObjectClass{{[](const QObject&) { return true; }}, u"TObject", u""};
const TClassInfo PersistentClass{Binding<TPersistent>(), u"TPersistent", u"TObject"};
const TClassInfo CollectionClass{Binding<TCollection>(), u"TCollection", u"TPersistent"};
const TClassInfo StringsClass{Binding<TStrings>(), u"TStrings", u"TPersistent"};
const TClassInfo ComponentClass{
    {&IsComponent, Binding<QObject>().construct},
    u"TComponent",
    u"TPersistent",
    {
        Published<QObject>(u"Name", &QObject::objectName,
                           [](QObject& object, const QString& name) { object.setObjectName(name); })
            .NotStored(),
        Published<QObject>(
            u"Tag", [](QObject& object) { return object.property("Tag").toInt(); },
            [](QObject& object, int tag) { object.setProperty("Tag", tag); })
            .Default(0),
    }};

} // namespace

TClassInfo::TClassInfo(TClassBinding binding, const char16_t* name, const char16_t* parentName,
                       std::vector<TPropInfo> properties, std::vector<TPublishedMethod> methods)
    : m_binding(binding), m_name(QString::fromUtf16(name)),
      m_parentName(QString::fromUtf16(parentName)), m_parentKey(FoldCase(m_parentName)),
      m_methods(std::move(methods)) {
    for (const TPropInfo& property : properties)
        m_properties.insert(FoldCase(property.name), property);
    Registry().byName.insert(FoldCase(m_name), this);
    Registry().byType.clear();
    ++Registry().generation;
}

TClassInfo::~TClassInfo() {
    if (FindClass(m_name) == this)
        Registry().byName.remove(FoldCase(m_name));
    Registry().byType.clear();
    ++Registry().generation;
}

const TClassInfo* TClassInfo::Parent() const {
    // Property lookups walk the ancestors for every name: the parent is looked up by its name
    // once, and again only after the set of classes has changed.
    const quint64 generation = Registry().generation.load(std::memory_order_acquire);
    if (m_parentGeneration.load(std::memory_order_acquire) == generation)
        return m_parent.load(std::memory_order_relaxed);
    const TClassInfo* parent = Registry().byName.value(m_parentKey);
    m_parent.store(parent, std::memory_order_relaxed);
    m_parentGeneration.store(generation, std::memory_order_release);
    return parent;
}

bool TClassInfo::InheritsFrom(QStringView name) const {
    return SameText(m_name, name) || (Parent() && Parent()->InheritsFrom(name));
}

bool TClassInfo::HasTypeInfo() const {
    return this != &ObjectClass && this != &PersistentClass;
}

const TPropInfo* TClassInfo::FindProperty(const QString& name) const {
    return FindFoldedProperty(FoldCase(name));
}

const TPropInfo* TClassInfo::FindFoldedProperty(const QString& key) const {
    for (const TClassInfo* info = this; info; info = info->Parent()) {
        if (const auto found = info->m_properties.constFind(key);
            found != info->m_properties.cend())
            return &*found;
    }
    return nullptr;
}

const TPublishedMethod* TClassInfo::FindMethod(QStringView name) const {
    for (const TPublishedMethod& method : m_methods) {
        if (SameText(method.name, name))
            return &method;
    }
    return Parent() ? Parent()->FindMethod(name) : nullptr;
}

std::unique_ptr<QObject> TClassInfo::Create() const {
    if (!m_binding.construct)
        throw Exception(u"Нельзя создать объект класса \"%1\""_s.arg(m_name));
    return std::unique_ptr<QObject>(m_binding.construct());
}

const TClassInfo& ClassOf(const QObject& object) {
    const TClassInfo*& info = Registry().byType[typeid(object)];
    if (!info)
        info = FindDeepestClass(object);
    return *info;
}

const TClassInfo* FindClass(const QString& name) {
    return Registry().byName.value(FoldCase(name));
}

} // namespace tessara
