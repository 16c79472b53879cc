#include "host/execulx/ViewerFunctions.h"

#include "framework/adapters/ObjectAdapter.h"
#include "framework/adapters/StaticSetAdapter.h"
#include "framework/model/SharedHelpers.h"
#include "platform/api/DataCache.h"
#include "platform/api/UlxShow.h"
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

Ref<IUlxShow> Viewer() {
    const Ref<IUlxShow> viewer = As<IUlxShow>(CreateObject(CLASS_UlxShow));
    if (!viewer)
        throw Exception(u"Не могу создать окно просмотра объектов\r\nЗарегистрируйте UlxShow"_s);
    return viewer;
}

Ref<IUnknown> ObjectArgument(const ulx::TCall& call, int index) {
    const Variant& value = call.Arguments.at(index);
    return value.IsObject() ? value.ToObject() : Ref<IUnknown>();
}

Variant DataEqual(const ulx::TCall& call) {
    return Viewer()->IsEqualExcept(ObjectArgument(call, 0), ObjectArgument(call, 1),
                                   call.Arguments.at(2).ToString());
}

Variant ShowDifferences(const ulx::TCall& call) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw Exception(u"Показать отличия нельзя: у сеанса нет экрана"_s);
    Viewer()->ShowDifferencesExcept(ObjectArgument(call, 0), ObjectArgument(call, 1),
                                    call.Arguments.at(2).ToInt(), call.Arguments.at(3).ToString());
    return {};
}

Variant ReadTable(const ulx::TCall& call) {
    return As<IDispatch>(StaticSetFromFile(call.Arguments.at(0).ToString()));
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
    library.AddFunction(u"ДанныеРавны(Первые, Вторые: БезТипа; Кроме: Строка): БезТипа"_s,
                        u"Равны ли данные двух наборов, кроме полей, перечисленных через запятую"_s,
                        DataEqual);
    library.AddFunction(
        u"ПоказатьОтличия(Первые, Вторые: БезТипа; ПоКлючу: Целое; Кроме: Строка)"_s,
        u"Показывает отличия двух наборов данных: по содержимому строк (ПоКлючу не 0) или "
        "строку за строкой"_s,
        ShowDifferences);
    library.AddFunction(u"ПрочитатьТаблицу(Файл: Строка): БезТипа"_s,
                        u"Набор данных, прочитанный из файла таблицы (.dst)"_s, ReadTable);
}

} // namespace tessara::host
