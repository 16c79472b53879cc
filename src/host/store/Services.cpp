#include "host/store/Services.h"

#include "framework/model/RegistryProgram.h"
#include "platform/api/Registry.h"
#include "platform/com/Activation.h"

namespace tessara::host {

TConfigStore::TConfigStore(std::shared_ptr<TDatabase> database) : m_data(std::move(database)) {}

Ref<IStream> TConfigStore::ReadSection(int section, int version) {
    if (version != -1)
        throw Exception(u"Раздел конфигурации %1 хранится только в текущей версии"_s.arg(section),
                        HResult::InvalidArgument);
    return MakeStream(m_data.Section(section).value_or(QByteArray()));
}

void TConfigStore::WriteSection(int section, const Ref<IStream>& data) {
    m_data.SetSection(section, StreamBytes(data));
}

TParamsCollection::TParamsCollection(std::shared_ptr<TDatabase> database) {
    for (const TSqlRow& row :
         database->Query(u"SELECT Name, Id, Level FROM ReportParams ORDER BY Ord"_s))
        m_items.push_back({row[0].toString(), row[1].toString(), row[2].toInt()});
}

TReportParam TParamsCollection::Item(int index) {
    if (index < 0 || index >= Count())
        throw Exception(u"Нет параметра с номером %1"_s.arg(index), HResult::BadIndex);
    return m_items[size_t(index)];
}

QString TDynamic::Text(int reportId, const Variant& value) {
    return m_data.DynamicText(reportId, value.ToString());
}

void TDynamic::SetText(int reportId, const Variant& value, const QString& text) {
    m_data.SetDynamicText(reportId, value.ToString(), text);
}

TPathManager::TPathManager(std::shared_ptr<TDatabase> database)
    : m_database(database), m_data(std::move(database)) {}

Ref<IUnknown> TPathManager::GetObject(int code) {
    const auto held = m_objects.find(code);
    if (held != m_objects.end())
        return held->second;
    Ref<IUnknown> made = MakeObject(code);
    if (made)
        m_objects[code] = made;
    return made;
}

void TPathManager::SetObject(int code, const Ref<IUnknown>& object) {
    m_objects[code] = object;
}

Ref<IUnknown> TPathManager::MakeObject(int code) {
    switch (code) {
    case PathObject::Registry:
        return CreateObject(CLSID_FileRegistry);
    case PathObject::Dereference:
        return CreateObject(CLASS_DereferenceMapper);
    case PathObject::Params:
        return MakeRef<TParamsCollection>(m_database);
    case PathObject::Dynamic:
        return MakeRef<TDynamic>(m_database);
    default:
        return nullptr;
    }
}

QString TPathManager::GetPath(int code) {
    return m_data.String(code).value_or(QString());
}

void TPathManager::SetPath(int code, const QString& path) {
    m_data.SetString(code, path);
}

Ref<IUnknown> TPathManager::GetStream(int code, bool& found) {
    const std::optional<QByteArray> data = m_data.Stream(code);
    found = data.has_value();
    return found ? MakeStream(*data) : nullptr;
}

void TPathManager::SetStream(int code, const Ref<IUnknown>& stream, bool& done) {
    m_data.SetStream(code, StreamBytes(stream));
    done = true;
}

bool TPathManager::ScriptAction(int action, int kind, const QString& name, const Variant&) {
    if (action != EditScript)
        return false;
    const QString folder = GetPath(PathCode::ScriptFolders + kind);
    if (folder.isEmpty())
        throw Exception(u"Не задана папка скриптов вида %1"_s.arg(kind), HResult::InvalidArgument);
    const Ref<IRegistry> registry = As<IRegistry>(GetObject(PathObject::Registry));
    if (!registry)
        throw Exception(u"Нет реестра сервера"_s);
    const Ref<IRegistryNode> node = registry->Key()->OpenNode(folder);
    if (!node->Entry(name)->Exists())
        throw Exception(u"В папке \"%1\" нет скрипта \"%2\""_s.arg(folder, name),
                        HResult::InvalidArgument);
    ScriptServer()->Execute(UlxAction::Edit, MakeRef<TRegistryProgram>(node, name));
    return true;
}

Ref<IUlxServer> TPathManager::ScriptServer() {
    return CreateObject<IUlxServer>(
        CLSID_UlxServer, u"Не могу создать сервер скриптов.\r\nЗарегистрируйте UlxServer."_s);
}

} // namespace tessara::host
