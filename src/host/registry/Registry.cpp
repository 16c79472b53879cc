#include "host/registry/Registry.h"

#include "host/registry/Key.h"
#include "host/registry/Seed.h"
#include "host/registry/Value.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"

#include <QHash>

namespace tessara::host {
namespace {

QString StorePath(const QString& fileName) {
    return LocatePath(fileName, UserDataFolder());
}

TItem Branch(const std::shared_ptr<TDatabase>& database, const QString& user = {}) {
    return TItem(database).Child(TItemKind::Branch, user);
}

/// Programs that start at once take turns here, and only the first finds the file empty.
void SetUp(const std::shared_ptr<TDatabase>& database) {
    InTransaction(*database, [&] {
        if (TItem::CreateTable(*database))
            SeedLibraries(Branch(database));
    });
}

/// What the parameters of an entry held when they were asked for.
class TScriptProperties : public Implements<TSafeInterfacedObject, IScriptProperties> {
public:
    void Add(const QString& name, Variant value) {
        m_names << name;
        m_values.insert(FoldCase(name), std::move(value));
    }
    QStringList Names() const override { return m_names; }
    Variant Value(const QString& name) const override { return m_values.value(FoldCase(name)); }

private:
    QStringList m_names;
    QHash<QString, Variant> m_values;
};

} // namespace

Ref<IScriptProperties> TRegistry::Properties(IRegistryEntry& entry) {
    if (!entry.Exists())
        return nullptr;
    const QStringList names = entry.ParamNames();
    if (names.isEmpty())
        return nullptr;
    const auto properties = MakeRef<TScriptProperties>();
    for (const QString& name : names) {
        const Ref<IRegistryValue> param = entry.Param(name);
        const auto* ours = dynamic_cast<const TRegistryValue*>(param.Get());
        properties->Add(name, ours ? ours->Value() : Variant(param->AsString()));
    }
    return properties;
}

Ref<IRegistryKey> TRegistry::Key(const QString& user) {
    return MakeRef<TRegistryKey>(Ref<IRegistry>(this), Branch(Database(), user));
}

QStringList TRegistry::Users() {
    QStringList users = TItem(Database()).ChildNames(TItemKind::Branch);
    users.removeAll(QString());
    return users;
}

void TRegistry::DeleteUser(const QString& user) {
    if (user.isEmpty())
        throw Exception(u"Системные данные удалению не подлежат"_s);
    Branch(Database(), user).Delete();
}

QStringList TRegistry::Info() {
    const QString version = Database()->Query(u"SELECT sqlite_version()"_s)[0][0].toString();
    return {u"Файл="_s + Database()->Path(), u"База данных=SQLite "_s + version,
            u"Пользователь="_s + UserName()};
}

bool TRegistry::OpenStore(const QString& fileName) {
    m_storeChosen = true;
    m_database.reset();
    const QString path = StorePath(fileName);
    if (!FileExists(path) && path != StorePath(UserRegistryFile.toString()))
        return false;
    const auto database = std::make_shared<TDatabase>(path);
    if (!TItem::HasTable(*database))
        SetUp(database);
    m_database = database;
    return true;
}

const std::shared_ptr<TDatabase>& TRegistry::Database() {
    if (!m_storeChosen)
        OpenStore(UserRegistryFile.toString());
    if (!m_database)
        throw Exception(u"Нет подключения к реестру"_s);
    return m_database;
}

bool TDatabaseRegistry::Connect(const QString& connectionText) {
    const QString fileName = GetValuePart(SplitLines(connectionText).value(0)).trimmed();
    try {
        const bool found = OpenStore(fileName);
        m_errorText = found ? QString() : u"База данных \"%1\" не найдена"_s.arg(fileName);
    } catch (const Exception& error) {
        m_errorText = error.Message();
    }
    return m_errorText.isEmpty();
}

} // namespace tessara::host
