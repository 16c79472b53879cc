#include "host/execulx/ViewerFunctions.h"

#include "framework/adapters/ObjectAdapter.h"
#include "framework/model/SharedHelpers.h"
#include "platform/api/DataCache.h"
#include "platform/com/Activation.h"
#include "platform/data/StaticSet.h"
#include "platform/ulx/Library.h"

#include <QApplication>

namespace tessara::host {
namespace {

Variant ShowObject(const ulx::TCall& call) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw Exception(u"Показать объект нельзя: у сеанса нет экрана"_s);
    const Variant& object = call.Arguments.at(0);
    if (object.IsObject())
        ShowInDebugViewer(object.ToObject());
    return {};
}

Variant NewStaticSet(const ulx::TCall&) {
    // The adapter owns the set, which lives as long as the script holds it.
    return As<IDispatch>(GetDataSetAdapter(nullptr, new TStaticSet, true));
}

Variant CreateNamedObject(const ulx::TCall& call) {
    const QString name = call.Arguments.at(0).ToString();
    const Ref<IUnknown> object = CreateOleObject(name);
    if (const Ref<IDispatch> dispatch = As<IDispatch>(object))
        return dispatch;
    return Variant::Unknown(object);
}

Variant CachedData(const ulx::TCall& call) {
    const Ref<ICacheManager> manager = CreateObject<ICacheManager>(
        CLASS_DataCacheManager, u"Не могу создать менеджер кэша данных"_s);
    const Ref<ICacheDataWrapper> wrapper =
        manager->Cache(call.Arguments.at(0).ToString())->Wrapper(call.Arguments.at(1).ToString());
    return As<IDispatch>(wrapper);
}

} // namespace

void DeclareViewerFunctions(ulx::TLibrary& library) {
    library.AddFunction(u"ПоказатьОбъект(Значение: БезТипа)"_s,
                        u"Показывает объект в окне просмотра объектов"_s, ShowObject);
    library.AddFunction(u"НовыйНаборДанных: БезТипа"_s, u"Создает пустой набор данных"_s,
                        NewStaticSet);
    library.AddFunction(u"СоздатьОбъект(Имя: Строка): БезТипа"_s,
                        u"Создает объект по программному идентификатору класса"_s,
                        CreateNamedObject);
    library.AddFunction(u"ДанныеКэша(Таблица, Фильтр: Строка): БезТипа"_s,
                        u"Данные таблицы из кэша данных, отобранные фильтром (пустой - все)"_s,
                        CachedData);
}

} // namespace tessara::host
