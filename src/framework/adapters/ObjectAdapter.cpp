#include "framework/adapters/ObjectAdapter.h"

#include "framework/model/qvTypInfo.h"
#include "platform/com/rtti/Handles.h"
#include "platform/core/Files.h"

namespace tessara {
namespace {

/// Ties each component to the adapter that is its own, and forgets the tie when either goes.
class TComponentManager : public QObject {
public:
    TComponentAdapter* LinkOf(const QObject* component) const { return m_links.value(component); }
    void RegisterComponentAdapter(QObject* component, TComponentAdapter* adapter) {
        m_links.insert(component, adapter);
        connect(component, &QObject::destroyed, this, &TComponentManager::Notification,
                Qt::UniqueConnection);
    }
    void UnregisterComponentAdapter(const QObject* component, const TComponentAdapter* adapter) {
        if (m_links.value(component) == adapter)
            m_links.remove(component);
    }

private:
    /// The component is going: it has no adapter of its own any more.
    void Notification(QObject* component) { m_links.remove(component); }

    QHash<const QObject*, TComponentAdapter*> m_links;
};

TComponentManager& Manager() {
    static TComponentManager manager;
    return manager;
}

std::vector<TAdapterClass>& Registry() {
    static std::vector<TAdapterClass> registry;
    return registry;
}

/// A part that its holder keeps using, such as a font, a string list or a parameter list, or a
/// component without an owner, such as a grid's own data source: it lives as long as its holder
/// and only the holder may destroy it.
bool IsFixedPart(const QObject& object) {
    if (object.objectName().startsWith(u'.'))
        return true;
    return IsComponent(object) ? !object.parent() : !!dynamic_cast<const TCollection*>(&object);
}

XmlElement ElementOf(const TXmlDocument& document) {
    if (!document.Root())
        throw EXML(u"Ошибка при загрузке XML. Нет корневого элемента"_s);
    return document.Root();
}

/// The first element of that name in document order, at any depth.
XmlElement FindElement(XmlElement root, const QString& name) {
    std::vector<XmlElement> pending{root};
    while (!pending.empty()) {
        const XmlElement element = pending.back();
        pending.pop_back();
        if (element.Is(name))
            return element;
        std::vector<XmlElement> children;
        for (const XmlElement child : element.Children())
            children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return {};
}

} // namespace

void RaiseIncompatible(const QString& className) {
    throw Exception(u"Объект не совместим с классом "_s + className, HResult::InvalidArgument);
}

// TObjectAdapter

TObjectAdapter::~TObjectAdapter() {
    DestroyOwned();
}

void TObjectAdapter::DestroyOwned() {
    if (!m_owned || !m_object)
        return;
    try {
        BeforeFree();
    } catch (const std::exception&) { // freeing goes on whatever closing the object raised
    }
    delete m_object.data();
}

QObject& TObjectAdapter::CheckObject() const {
    if (!m_object)
        throw Exception(NilObjectMessage);
    return *m_object;
}

int TObjectAdapter::GetObject() {
    return HandleOf(m_object);
}

Variant TObjectAdapter::GetProperty(const QString& name) {
    QObject* object = m_object;
    const TPropInfo* property = object ? FindPropInfo(object, name) : nullptr;
    if (!property)
        return {};
    if (property->kind == PropKind::Class) {
        if (!property->getObject)
            return {};
        const Ref<IUnknown> adapter = CreateAdapter(property->getObject(*object));
        if (const Ref<IDispatch> dispatch = As<IDispatch>(adapter))
            return dispatch;
        return Variant::Unknown(adapter);
    }
    return GetPropAsVariant(object, property);
}

void TObjectAdapter::SetProperty(const QString& name, const Variant& value) {
    if (SetPseudoProperty(name, value))
        return;
    QObject* object = m_object;
    const TPropInfo* property = object ? FindPropInfo(object, name) : nullptr;
    if (!property)
        return;
    if (property->kind != PropKind::Class || value.IsString())
        return SetPropFromVariant(object, property, value);
    if (!property->setObject)
        RaiseReadOnlyProperty(property->name);
    if (!value.HasValue())
        return property->setObject(*object, nullptr);
    if (value.IsObject()) {
        std::unique_ptr<QObject> created;
        QObject* source = ObjectFromInterface(value.ToObject().Get(), created, property->typeName);
        return property->setObject(*object, source);
    }
    // A number is a handle, which must name a live object of the property's class.
    property->setObject(*object, ObjectFromHandle(value.ToInt(), property->typeName));
}

int TObjectAdapter::ModuleHandle() {
    return HandleOf(&Manager());
}

void TObjectAdapter::Free() {
    if (!m_object)
        return;
    if (IsFixedPart(*m_object) && !m_owned) {
        throw Exception(
            u"Объект «%1» принадлежит программе и не может быть уничтожен"_s.arg(ClassName()));
    }
    try {
        BeforeFree();
    } catch (const std::exception&) { // freeing goes on whatever closing the object raised
    }
    delete std::exchange(m_object, nullptr).data();
}

Ref<IVCLObject> TObjectAdapter::Component(const QString& nameOrIndex) {
    if (!m_object || !IsComponent(*m_object))
        return {};
    QList<QObject*> owned;
    for (QObject* child : m_object->children()) {
        if (IsComponent(*child))
            owned << child;
    }
    const int index = VarToIntDef(nameOrIndex, -1);
    QObject* found = nullptr;
    if (index == -1) {
        const auto named = std::ranges::find_if(
            owned, [&](QObject* child) { return SameText(child->objectName(), nameOrIndex); });
        found = named != owned.end() ? *named : nullptr;
    } else if (index >= 0 && index < owned.size()) {
        found = owned[index];
    }
    return AdapterAs<IVCLObject>(found);
}

bool TObjectAdapter::InheritsFrom(int classRef) {
    const TClassInfo* info = ClassFromHandle(classRef);
    return m_object && info && ClassOf(*m_object).InheritsFrom(info->Name());
}

QString TObjectAdapter::ClassName() {
    return m_object ? ClassOf(*m_object).Name() : QString();
}

bool TObjectAdapter::ClassIs(const QString& className) {
    return m_object && ClassOf(*m_object).InheritsFrom(className);
}

Ref<IDispatch> TObjectAdapter::CreateNew(const Ref<IUnknown>& parent) {
    if (!m_object || !IsComponent(*m_object))
        return {};
    std::unique_ptr<QObject> created = ClassOf(*m_object).Create();
    return AdapterAs<IDispatch>(created.release(), parent, true);
}

void TObjectAdapter::LoadFromXML(const QString& fileName, int options) {
    TXmlDocument document;
    try {
        document = TXmlDocument::Load(fileName);
    } catch (const Exception& error) {
        throw EXML(u"Ошибка при загрузке XML. "_s + error.Message());
    }
    const QString className = ClassName();
    const XmlElement element = FindElement(ElementOf(document), className);
    if (!element)
        throw EXML(u"Элемент с именем "_s + className + u" не найден."_s);
    LoadElement(element, options);
}

void TObjectAdapter::LoadFromElement(const QString& element, int options) {
    LoadElement(ElementOf(TXmlDocument::FromText(element)), options);
}

void TObjectAdapter::SaveToXML(const QString& fileName, int options) {
    TXmlDocument document(ClassName());
    SaveElement(document.Root(), options);
    SaveFile(fileName, document.ToBytes());
}

void TObjectAdapter::SaveToElement(QString& element, int options) {
    TXmlDocument document =
        element.trimmed().isEmpty() ? TXmlDocument(ClassName()) : TXmlDocument::FromText(element);
    SaveElement(ElementOf(document), options);
    element = document.Root().Markup(false);
}

void TObjectAdapter::LoadElement(XmlElement, int) {
    throw Exception(u"Метод не реализован"_s, HResult::NotImplemented);
}

void TObjectAdapter::SaveElement(XmlElement, int) {
    throw Exception(u"Метод не реализован"_s, HResult::NotImplemented);
}

// TComponentAdapter

TComponentAdapter::~TComponentAdapter() {
    if (m_registered && Wrapped())
        Manager().UnregisterComponentAdapter(Wrapped(), this);
    DestroyOwned();
}

void TComponentAdapter::SetObject(QObject* object) {
    if (object && !IsComponent(*object))
        throw EInvalidCast();
    if (Wrapped() && m_registered)
        Manager().UnregisterComponentAdapter(Wrapped(), this);
    TObjectAdapter::SetObject(object);
    m_registered = object && !Manager().LinkOf(object);
    if (m_registered)
        Manager().RegisterComponentAdapter(object, this);
}

void TComponentAdapter::FreeOnRelease() {
    if (m_registered)
        TObjectAdapter::FreeOnRelease();
}

// TStringsAdapter

TStrings& TStringsAdapter::Strings() const {
    if (!m_strings)
        throw Exception(NilObjectMessage);
    return *m_strings;
}

QStringList TStringsAdapter::Lines() {
    return Strings().Lines();
}

void TStringsAdapter::Write(const QStringList& lines) {
    Strings().SetLines(lines);
}

QString TStringsAdapter::Item(int index) {
    const QStringList lines = Lines();
    CheckIndex(index, lines.size());
    return lines[index];
}

void TStringsAdapter::SetItem(int index, const QString& text) {
    QStringList lines = Lines();
    CheckIndex(index, lines.size());
    lines[index] = text;
    Write(lines);
}

int TStringsAdapter::Add(const QString& text) {
    QStringList lines = Lines();
    lines << text;
    Write(lines);
    return int(lines.size()) - 1;
}

void TStringsAdapter::Insert(int index, const QString& text) {
    QStringList lines = Lines();
    CheckIndex(index, lines.size() + 1);
    lines.insert(index, text);
    Write(lines);
}

void TStringsAdapter::Delete(int index) {
    QStringList lines = Lines();
    CheckIndex(index, lines.size());
    lines.removeAt(index);
    Write(lines);
}

int TStringsAdapter::IndexOf(const QString& text) {
    const QStringList lines = Lines();
    const auto found =
        std::ranges::find_if(lines, [&](const QString& line) { return SameText(line, text); });
    return found == lines.end() ? -1 : int(found - lines.begin());
}

QString TStringsAdapter::Text() {
    const QStringList lines = Lines();
    return lines.isEmpty() ? QString() : lines.join(u"\r\n"_s) + u"\r\n"_s;
}

void TStringsAdapter::SetText(const QString& text) {
    QStringList lines = QString(text).replace(u"\r\n"_s, u"\n"_s).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    Write(lines);
}

QString TStringsAdapter::CommaText() {
    return ToCommaText(Lines());
}

void TStringsAdapter::SetCommaText(const QString& text) {
    Write(FromCommaText(text));
}

TStringsAdapter::TStringsAdapter(QStringList lines) {
    auto kept = std::make_shared<QStringList>(std::move(lines));
    m_own = std::make_unique<TStrings>([kept] { return *kept; },
                                       [kept](const QStringList& to) { *kept = to; });
    m_strings = m_own.get();
}

Ref<IStrings> MakeStrings(QStringList lines) {
    return MakeRef<TStringsAdapter>(std::move(lines));
}

// The factory

int RegisterAdapterClass(const TAdapterClass& adapterClass) {
    auto& registry = Registry();
    const auto general = std::ranges::find_if(registry, [&](const TAdapterClass& registered) {
        return adapterClass.Serves(registered.served.front());
    });
    return int(registry.insert(general, adapterClass) - registry.begin());
}

int RegisterAdapterClasses(std::initializer_list<TAdapterClass> classes) {
    for (const TAdapterClass& adapterClass : classes)
        RegisterAdapterClass(adapterClass);
    return int(classes.size());
}

const TAdapterClass* FindAdapterClass(const QObject& object) {
    for (const TAdapterClass& adapterClass : Registry()) {
        if (adapterClass.serves(object))
            return &adapterClass;
    }
    return nullptr;
}

QStringList AdapterClassOrder() {
    QStringList order;
    for (const TAdapterClass& adapterClass : Registry())
        order << adapterClass.served.front();
    return order;
}

Ref<IUnknown> CreateAdapter(QObject* object, const Ref<IUnknown>& parent, bool owned) {
    if (!object)
        return {};
    if (auto* strings = dynamic_cast<TStrings*>(object))
        return MakeRef<TStringsAdapter>(*strings);
    if (TComponentAdapter* existing = Manager().LinkOf(object))
        return static_cast<IVCLObject*>(existing);
    if (const TAdapterClass* adapterClass = FindAdapterClass(*object))
        return static_cast<IVCLObject*>(adapterClass->create(parent, owned, object).Get());
    return {};
}

Ref<IUnknown> GetComponentAdapter(const Ref<IUnknown>& parent, QObject* object, bool owned) {
    return CreateAdapter(object, parent, owned);
}

Ref<IVCLObject> GetVCLObjectAdapter(const Ref<IUnknown>& parent, QObject* object, bool owned) {
    return As<IVCLObject>(CreateAdapter(object, parent, owned));
}

Ref<IAbstractDataSet> GetDataSetAdapter(const Ref<IUnknown>& parent, QObject* dataSet, bool owned) {
    return As<IAbstractDataSet>(CreateAdapter(dataSet, parent, owned));
}

// Objects behind interfaces

bool AdapterInheritsFrom(IUnknown* intf, const QString& className) {
    const Ref<IVCLObject> adapter = As<IVCLObject>(intf);
    return adapter && adapter->ClassIs(className);
}

void CheckAdapterClass(IUnknown* intf, const QString& className) {
    if (!AdapterInheritsFrom(intf, className))
        RaiseIncompatible(className);
}

QObject* AdaptedObject(IUnknown* intf, const QString& className) {
    const Ref<IVCLObject> adapter = As<IVCLObject>(intf);
    if (!adapter)
        return nullptr;
    CheckAdapterClass(intf, className);
    return adapter->Wrapped();
}

QObject* ObjectFromInterface(IUnknown* intf, std::unique_ptr<QObject>& created,
                             const QString& requiredClass) {
    if (const Ref<IVCLObject> adapter = As<IVCLObject>(intf)) {
        if (!requiredClass.isEmpty())
            CheckAdapterClass(intf, requiredClass);
        return adapter->Wrapped();
    }
    if (const Ref<IStrings> strings = As<IStrings>(intf)) {
        auto lines = std::make_shared<QStringList>(strings->Lines());
        created = std::make_unique<TStrings>([lines] { return *lines; },
                                             [lines](const QStringList& to) { *lines = to; });
        return created.get();
    }
    return nullptr;
}

} // namespace tessara
