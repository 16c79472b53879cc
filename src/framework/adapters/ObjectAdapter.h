#pragma once

#include "framework/adapters/AdapterInterfaces.h"
#include "platform/com/rtti/Persistent.h"
#include "platform/core/Xml.h"

#include <QPointer>

/// Adapters: the automation objects through which scripts reach the program's own objects.
///
/// An adapter wraps one object and forwards calls to it. It notices when the object is destroyed,
/// whatever the object is, and from then on is an adapter over nothing: properties read as empty
/// and members that need the object fail with NilObjectMessage. An adapter made by the factory
/// for a component is that component's adapter, and is given out again while it lives.
namespace tessara {

inline const QString NilObjectMessage =
    u"Компонент не был создан, либо уже уничтожен (адаптер поверх nil-объекта)"_s;

class TObjectAdapter;

/// What the factory knows of an adapter class.
struct TAdapterClass {
    /// The class of objects it serves, and that class's ancestors, nearest first.
    QStringList served;
    bool (*serves)(const QObject& object);
    Ref<TObjectAdapter> (*create)(const Ref<IUnknown>& parent, bool owned, QObject* object);

    bool Serves(const QString& className) const { return served.contains(className); }
};

/// The base of every adapter: IVCLObject over any object.
class TObjectAdapter : public TEventedAutoObject<IVCLObject, IVCLComObject> {
public:
    template <class Adapter>
    static TAdapterClass ClassFor(QStringList served, bool (*serves)(const QObject&)) {
        return {std::move(served), serves,
                [](const Ref<IUnknown>& parent, bool owned, QObject* object) {
                    return Construct<Adapter>(parent, owned, object);
                }};
    }
    /// An adapter of class `Adapter` over `object`, which the adapter destroys when `owned`.
    template <class Adapter>
    static Ref<TObjectAdapter> Construct(const Ref<IUnknown>& parent, bool owned, QObject* object) {
        Ref<TObjectAdapter> adapter = MakeRef<Adapter>();
        adapter->m_parent = parent;
        adapter->SetObject(object);
        if (owned)
            adapter->FreeOnRelease();
        return adapter;
    }

    int GetObject() override;
    Ref<IUnknown> Parent() override { return m_parent; }
    Variant GetProperty(const QString& name) override;
    void SetProperty(const QString& name, const Variant& value) override;
    int ModuleHandle() override;
    int ReturnNil() override { return 0; }
    void Free() override;
    Ref<IVCLObject> Component(const QString& nameOrIndex) override;
    bool InheritsFrom(int classRef) override;
    QString ClassName() override;
    bool ClassIs(const QString& className) override;
    Ref<IDispatch> CreateNew(const Ref<IUnknown>& parent) override;
    void LoadFromXML(const QString& fileName, int options) override;
    void LoadFromElement(const QString& element, int options) override;
    void SaveToXML(const QString& fileName, int options) override;
    void SaveToElement(QString& element, int options) override;
    QObject* Wrapped() const override { return m_object; }

    void FreeOnRelease() override { m_owned = true; }
    bool Owned() const { return m_owned; }
    void SetParent(Ref<IUnknown> parent) { m_parent = std::move(parent); }

    TObjectAdapter() = default;

protected:
    ~TObjectAdapter() override;

    virtual void SetObject(QObject* object) { m_object = object; }
    /// Raises NilObjectMessage once the object is gone.
    QObject& CheckObject() const;
    /// The object as a `T`; a gone object, or one of another class, raises NilObjectMessage.
    template <class T>
    T& Object() const {
        if (auto* object = dynamic_cast<T*>(m_object.data()))
            return *object;
        throw Exception(NilObjectMessage);
    }
    /// Called before an owned object is destroyed; what it raises is ignored.
    virtual void BeforeFree() {}
    /// A name that does not reach a property; answers whether it was one.
    virtual bool SetPseudoProperty(const QString& /*name*/, const Variant& /*value*/) {
        return false;
    }
    virtual void LoadElement(XmlElement element, int options);
    virtual void SaveElement(XmlElement element, int options);
    /// This adapter, as scripts see it.
    Ref<IDispatch> Self() { return this; }
    /// Destroys the object if the adapter owns it.
    void DestroyOwned();

private:
    QPointer<QObject> m_object;
    Ref<IUnknown> m_parent;
    bool m_owned = false;
};

/// The adapter of a component. The first adapter made for a component is its own; the factory
/// gives it out again for as long as it lives.
class TComponentAdapter : public TObjectAdapter {
public:
    void FreeOnRelease() override;
    bool Registered() const { return m_registered; }

    TComponentAdapter() = default;

protected:
    ~TComponentAdapter() override;
    void SetObject(QObject* object) override;

private:
    bool m_registered = false;
};

/// The lines of a string-list property for scripts.
class TStringsAdapter : public TAutoObject<IStrings> {
public:
    explicit TStringsAdapter(TStrings& strings) : m_strings(&strings) {}
    /// Over lines of its own.
    explicit TStringsAdapter(QStringList lines);

    int Count() override { return int(Lines().size()); }
    QString Item(int index) override;
    void SetItem(int index, const QString& text) override;
    int Add(const QString& text) override;
    void Insert(int index, const QString& text) override;
    void Delete(int index) override;
    void Clear() override { Write({}); }
    int IndexOf(const QString& text) override;
    QString Text() override;
    void SetText(const QString& text) override;
    QString CommaText() override;
    void SetCommaText(const QString& text) override;
    QStringList Lines() override;

private:
    TStrings& Strings() const;
    void Write(const QStringList& lines);

    std::unique_ptr<TStrings> m_own;
    QPointer<TStrings> m_strings;
};

/// A string list of the program's own, for scripts.
Ref<IStrings> MakeStrings(QStringList lines = {});

// The factory

/// Answers the index at which the class was placed: before every class that serves an ancestor
/// of its own.
int RegisterAdapterClass(const TAdapterClass& adapterClass);
int RegisterAdapterClasses(std::initializer_list<TAdapterClass> classes);
/// The first registered class that serves the object; null when none does.
const TAdapterClass* FindAdapterClass(const QObject& object);
/// The order in which the factory tries the classes, by the class each serves.
QStringList AdapterClassOrder();

/// Null for null. A string-list part gets a TStringsAdapter; a component that has an adapter gets
/// that one, whatever `parent` and `owned` say; anything else a new adapter.
Ref<IUnknown> CreateAdapter(QObject* object, const Ref<IUnknown>& parent = {}, bool owned = false);
Ref<IUnknown> GetComponentAdapter(const Ref<IUnknown>& parent, QObject* object, bool owned = false);
Ref<IVCLObject> GetVCLObjectAdapter(const Ref<IUnknown>& parent, QObject* object,
                                    bool owned = false);
Ref<IAbstractDataSet> GetDataSetAdapter(const Ref<IUnknown>& parent, QObject* dataSet,
                                        bool owned = false);
/// The adapter of `object` as `I`, made by the factory; null when there is none.
template <class I>
Ref<I> AdapterAs(QObject* object, const Ref<IUnknown>& parent = {}, bool owned = false) {
    return As<I>(CreateAdapter(object, parent, owned));
}

// Objects behind interfaces

/// Raises "Объект не совместим с классом " and the name unless `intf` is an adapter of an object
/// of that class.
void CheckAdapterClass(IUnknown* intf, const QString& className);
bool AdapterInheritsFrom(IUnknown* intf, const QString& className);
/// Null for an interface that is no adapter; an adapter of another class raises.
QObject* AdaptedObject(IUnknown* intf, const QString& className);
/// As AdaptedObject, and cast to `T`.
template <class T>
T* AdaptedAs(IUnknown* intf, const QString& className) {
    return dynamic_cast<T*>(AdaptedObject(intf, className));
}
/// An adapter's object, or an object made for the occasion (`created`): a string list from an
/// IStrings. Null otherwise.
QObject* ObjectFromInterface(IUnknown* intf, std::unique_ptr<QObject>& created,
                             const QString& requiredClass = {});

[[noreturn]] void RaiseIncompatible(const QString& className);

/// The object that `Assign` copies from. The source must adapt a persistent object, and that
/// object must be a `T`; otherwise "Объект не совместим с классом " and the name is raised.
template <class T>
T& AssignSource(const Ref<IUnknown>& source, const QString& className) {
    CheckAdapterClass(source.Get(), u"TPersistent"_s);
    auto* other = dynamic_cast<T*>(As<IVCLObject>(source)->Wrapped());
    if (!other)
        RaiseIncompatible(className);
    return *other;
}

} // namespace tessara
