#include "platform/com/rtti/Handles.h"

#include "platform/core/Errors.h"

namespace tessara {
namespace {

/// Far above the small numbers that a script may pass by mistake.
constexpr int FirstHandle = 0x10000;

/// It receives the objects' destruction notices, so those end when it does.
struct THandleTable : QObject {
    QHash<const QObject*, int> objectHandles;
    QHash<int, QObject*> objects;
    QHash<QString, int> classHandles;
    int next = FirstHandle;

    int NewHandle() {
        if (next == std::numeric_limits<int>::max())
            throw Exception(u"Исчерпаны ссылки на объекты"_s, HResult::OutOfMemory);
        return next++;
    }
};

THandleTable& Table() {
    static THandleTable table;
    return table;
}

} // namespace

int HandleOf(QObject* object) {
    THandleTable& table = Table();
    if (!object || table.objectHandles.contains(object))
        return table.objectHandles.value(object);
    const int handle = table.NewHandle();
    table.objectHandles.insert(object, handle);
    table.objects.insert(handle, object);
    QObject::connect(object, &QObject::destroyed, &table,
                     [&table, handle] { table.objectHandles.remove(table.objects.take(handle)); });
    return handle;
}

QObject* ObjectFromHandle(int handle, QStringView className) {
    if (handle == 0)
        return nullptr;
    QObject* object = Table().objects.value(handle);
    if (!object || !ClassOf(*object).InheritsFrom(className))
        throw EInvalidCast();
    return object;
}

int HandleOf(const TClassInfo& info) {
    int& handle = Table().classHandles[info.Name()];
    if (handle == 0)
        handle = Table().NewHandle();
    return handle;
}

const TClassInfo* ClassFromHandle(int handle) {
    const TClassInfo* info = FindClass(Table().classHandles.key(handle));
    if (!info && handle != 0)
        throw EInvalidCast();
    return info;
}

} // namespace tessara
