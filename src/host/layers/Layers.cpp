#include "host/layers/Layers.h"

#include "platform/com/Activation.h"
#include "platform/core/Installation.h"
#include "platform/core/Text.h"
#include "platform/data/OleQueryManager.h"

#include <QDir>

namespace tessara::host {
namespace {

/// A layer's templates: one page whose columns are the fields of the layer.
QString LayerTemplates(const QStringList& fields, const QString& project) {
    const Ref<IZorTemplates> templates = CreateObject<IZorTemplates>(CLSID_Templates);
    const Ref<ITableInfoX> table = templates->Add()->TableInfo();
    table->Properties()->SetValue(u"Project"_s, project);
    for (const QString& field : fields) {
        const QStringList parts = field.split(u':');
        const Ref<IColumnInfoX> column = table->Add();
        column->SetName(parts[0]);
        column->SetFieldName(parts[0]);
        column->SetCaption(parts.value(1));
        column->SetKind(ColumnKind::Standard);
        column->SetValueType(parts.value(2) == u"s"_s ? ColumnValueType::String
                                                      : ColumnValueType::Fraction);
    }
    return templates->Text();
}

} // namespace

QString LayerStorePath(const QString& serverName) {
    return QDir(UserDataFolder()).absoluteFilePath(serverName);
}

void SeedLayers(TQueryManager& store) {
    if (store.Select(u"SELECT name FROM sqlite_master WHERE name = 'Layers'"_s)->RecordCount())
        return;
    store.Transact([&] {
        store.Execute(
            u"CREATE TABLE Layers (Name TEXT NOT NULL, Alias TEXT PRIMARY KEY, Templates TEXT)"_s);
        const auto add = [&](const QString& name, const QString& alias, const QStringList& fields) {
            store.Execute(u"INSERT INTO Layers VALUES (?, ?, ?)"_s,
                          {name, alias, LayerTemplates(fields, u"Зеп"_s)});
        };
        add(u"Бюджет"_s, u"BUDGET"_s,
            {u"KBK:Код бюджетной классификации:s"_s, u"PLAN:План"_s, u"FACT:Исполнение"_s});
        add(u"Кадры"_s, u"STAFF"_s,
            {u"FIO:Фамилия, имя, отчество:s"_s, u"POST:Должность:s"_s, u"SALARY:Оклад"_s});
        add(u"Склад"_s, u"STORE"_s, {u"ITEM:Наименование:s"_s, u"QTY:Количество"_s});
    });
}

void TLayerConnection::Open() {
    QString server;
    for (const QString& line : SplitLines(m_params))
        if (SameText(GetNamePart(line).trimmed(), u"SERVER NAME"_s))
            server = GetValuePart(line).trimmed();
    if (server.isEmpty())
        throw Exception(u"Не задана база данных слоев"_s);
    m_store.Connect(LayerStorePath(server));
    SeedLayers(m_store);
}

Ref<IAppServer> TLayerConnection::AppServer() {
    return Ref<IAppServer>(this);
}

Ref<IQueryManager> TLayerConnection::QueryManager() {
    if (!m_store.Connected())
        throw Exception(u"Соединение с базой данных слоев не открыто"_s);
    return m_store.Interface();
}

void TLayersManager::Connect(const Ref<IUnknown>& project) {
    const Ref<IAppServer> server = As<IAppServer>(project);
    if (!server)
        throw Exception(u"Проект не дает доступа к базе данных слоев"_s, HResult::NoInterface);
    m_queries = server->QueryManager();
}

int TLayersManager::IndexOfAlias(const QString& alias) {
    if (!m_queries)
        return -1;
    TOleQueryManager queries;
    queries.SetInterface(m_queries);
    const auto layers = queries.Select(u"SELECT Alias FROM Layers ORDER BY Name"_s);
    int index = 0;
    for (layers->First(); !layers->Eof(); layers->Next(), ++index)
        if (SameText(layers->Fields()[0].AsString(), alias))
            return index;
    return -1;
}

QString TLayersManager::LayerText(int index) {
    TOleQueryManager queries;
    queries.SetInterface(m_queries);
    const auto layers = queries.Select(u"SELECT Templates FROM Layers ORDER BY Name"_s);
    if (index < 0 || index >= layers->RecordCount())
        throw Exception(u"Нет слоя с номером %1"_s.arg(index), HResult::BadIndex);
    layers->SetRecNo(index + 1);
    return layers->Fields()[0].AsString();
}

void TCommonFunctions::FillTemplates(const Ref<ILayersManager>& layers, int index,
                                     const Ref<IZorTemplates>& target) {
    target->SetText(layers->LayerText(index));
}

Ref<IVariables> TCachesFactory::Cache(const QString& name) {
    Ref<IVariables>& cache = m_caches[FoldCase(name)];
    if (!cache)
        cache = CreateObject<IVariables>(
            CLSID_Variables,
            u"Не могу получить вспомогательный объект.\r\nЗарегистрируйте Tessara.ocx."_s);
    return cache;
}

} // namespace tessara::host
