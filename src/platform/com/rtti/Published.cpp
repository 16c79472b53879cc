#include "platform/com/rtti/Published.h"

namespace tessara::detail {

void BindLines(TPropInfo& info, std::function<QStringList(QObject&)> get,
               std::function<void(QObject&, const QStringList&)> set) {
    info.kind = PropKind::Class;
    info.typeName = u"TStrings"_s;
    const auto write = [set, name = info.name](QObject& owner, const QStringList& lines) {
        if (!set)
            RaiseReadOnlyProperty(name);
        set(owner, lines);
    };
    info.getObject = [get, write, name = info.name](QObject& owner) {
        return PartOf(owner, name, [&] {
            return new TStrings(std::bind_front(get, std::ref(owner)),
                                std::bind_front(write, std::ref(owner)));
        });
    };
    info.setObject = [write](QObject& owner, QObject* object) {
        const auto* strings = dynamic_cast<TStrings*>(object);
        if (object && !strings)
            throw EInvalidCast();
        write(owner, strings ? strings->Lines() : QStringList());
    };
}

void BindStringList(TPropInfo& info, std::function<TSafeStringList&(QObject&)> get) {
    BindLines(
        info, [get](QObject& owner) { return get(owner).Lines(); },
        [get](QObject& owner, const QStringList& lines) { get(owner).SetLines(lines); });
}

} // namespace tessara::detail
