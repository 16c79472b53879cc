#include "viewer/model/CollectionPath.h"

#include "platform/core/Errors.h"

namespace tessara::viewer {

Ref<IVariables> CollectionAtPath(const Ref<IVariables>& root, const QStringList& path) {
    Ref<IVariables> collection = root;
    for (const QString& name : path) {
        const Variant value = collection->Value(name);
        collection = value.IsObject() ? As<IVariables>(value.ToObject()) : nullptr;
        if (!collection)
            break;
    }
    if (!collection)
        throw Exception(u"Не могу записать данные в коллекцию"_s);
    return collection;
}

Variant GetPathValue(const Ref<IVariables>& root, const QStringList& path) {
    if (path.isEmpty())
        return {};
    return CollectionAtPath(root, path.mid(0, path.size() - 1))->Value(path.last());
}

void SetPathValue(const Ref<IVariables>& root, const QStringList& path, const Variant& value) {
    if (path.isEmpty())
        throw Exception(u"Не могу записать данные в коллекцию"_s);
    CollectionAtPath(root, path.mid(0, path.size() - 1))->SetValue(path.last(), value);
}

QString PathKeyText(const QStringList& path) {
    return path.join(u'.');
}

} // namespace tessara::viewer
