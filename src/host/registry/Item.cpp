#include "host/registry/Item.h"

#include "platform/core/Convert.h"
#include "platform/core/Encoding.h"
#include "platform/core/Installation.h"

namespace tessara::host {
namespace {

/// Marks a database as a registry.
constexpr int ApplicationId = 0x54524547;

const QString ItemsTable = uR"(
    CREATE TABLE items (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        parent INTEGER NOT NULL,
        kind INTEGER NOT NULL,
        name TEXT,
        folded TEXT NOT NULL,
        type INTEGER NOT NULL DEFAULT 0,
        data BLOB,
        create_user TEXT, update_user TEXT, create_date REAL, update_date REAL,
        UNIQUE (parent, kind, folded)))"_s;

/// Qt binds a null string as NULL, which equals nothing.
QString Folded(const QString& name) {
    return name.isEmpty() ? u""_s : FoldCase(name);
}

/// Names travel in paths and in packed tables, which hold Windows-1251.
void CheckName(TItemKind kind, const QString& name) {
    const bool unfit = (name.isEmpty() && kind != TItemKind::Branch) ||
                       name.size() > TItem::LongestName ||
                       (kind == TItemKind::Node && name.contains(u'\\'));
    if (unfit || !IsWin1251(name))
        throw Exception(u"Недопустимое имя \"%1\""_s.arg(name), HResult::InvalidArgument);
}

} // namespace

bool TItem::HasTable(TDatabase& database) {
    return database.QueryInt(u"PRAGMA application_id"_s) == ApplicationId;
}

bool TItem::CreateTable(TDatabase& database) {
    if (HasTable(database))
        return false;
    if (database.QueryInt(u"SELECT count(*) FROM sqlite_master"_s) != 0)
        throw Exception(u"Файл \"%1\" не является реестром"_s.arg(database.Path()));
    database.Query(ItemsTable);
    database.Query(u"PRAGMA application_id = %1"_s.arg(ApplicationId));
    return true;
}

TItem TItem::Child(TItemKind kind, const QString& name) const {
    TItem child(m_database);
    child.m_steps = WalkSteps();
    child.m_steps.push_back({kind, name});
    return child;
}

TItem TItem::NodeAt(const QString& path) const {
    TItem node(m_database);
    node.m_steps = WalkSteps();
    for (const QString& name : path.split(u'\\', Qt::SkipEmptyParts)) {
        const bool isRoot = node.Kind() == TItemKind::Branch && SameText(name, u"%root%");
        node.m_steps.push_back({TItemKind::Node, isRoot ? RegistryRootName.toString() : name});
    }
    return node;
}

TItem TItem::Parent() const {
    TItem parent(m_database);
    parent.m_steps = WalkSteps();
    parent.m_steps.pop_back();
    return parent;
}

std::optional<TItem> TItem::ItemById(int id) const {
    TItem item(m_database);
    item.m_steps = StepsTo(id);
    return item.m_steps.empty() ? std::nullopt : std::optional(item);
}

int TItem::Find() const {
    // Nothing was renamed, deleted or rolled back since the item was found.
    const int generation = m_database->Generation();
    if (m_id != 0 && m_generationAtId == generation)
        return m_id;
    if (m_id != 0 && m_rollbacksAtId == m_database->Rollbacks() &&
        m_database->QueryInt(u"SELECT id FROM items WHERE id = ?"_s, {m_id}) != 0)
        return Remember(m_id, generation);
    int id = 0;
    for (const TStep& step : m_steps) {
        id = ChildId(id, step);
        if (id == 0)
            break;
    }
    m_walkedAt = id != 0 ? generation : 0;
    return Remember(id, generation);
}

int TItem::Ensure() {
    if (const int known = Find())
        return known;
    int id = 0;
    int generation = 0;
    InTransaction(*m_database, [&] {
        for (const TStep& step : m_steps) {
            const int existing = ChildId(id, step);
            id = existing != 0 ? existing : Insert(id, step);
        }
        generation = m_database->Generation();
    });
    return Remember(id, generation);
}

QStringList TItem::Names() const {
    QStringList names;
    for (const TStep& step : CurrentSteps())
        names << step.Name;
    return names;
}

void TItem::Rename(const QString& name) {
    CheckName(Kind(), name);
    InTransaction(*m_database, [&] {
        const int id = Ensure();
        const int sibling = Parent().Child(Kind(), name).Find();
        if (sibling != 0 && sibling != id)
            throw Exception(u"Имя \"%1\" уже используется"_s.arg(name));
        m_database->Query(
            u"UPDATE items SET name = ?, folded = ?, update_user = ?, update_date = ? WHERE id = ?"_s,
            {name, Folded(name), UserName(), Now(), id});
        m_database->ForgetIds();
    });
    m_steps = CurrentSteps();
}

bool TItem::Delete() {
    const int id = Find();
    if (id == 0)
        return false;
    m_steps = CurrentSteps();
    m_database->Query(uR"(
        WITH RECURSIVE doomed(id) AS (
            SELECT ? UNION SELECT items.id FROM items JOIN doomed ON items.parent = doomed.id)
        DELETE FROM items WHERE id IN doomed)"_s,
                      {id});
    m_database->ForgetIds();
    return true;
}

std::optional<TRegistryAudit> TItem::Audit() const {
    const auto rows = m_database->Query(
        u"SELECT create_user, update_user, create_date, update_date FROM items WHERE id = ?"_s,
        {Find()});
    if (rows.empty())
        return std::nullopt;
    const TSqlRow& row = rows.front();
    return {{row[0].toString(), row[1].toString(), row[2].toDouble(), row[3].toDouble()}};
}

TItem::TContent TItem::Read() const {
    const auto rows = m_database->Query(u"SELECT type, data FROM items WHERE id = ?"_s, {Find()});
    return rows.empty() ? TContent() : TContent{rows[0][0].toInt(), rows[0][1].toByteArray()};
}

void TItem::Write(std::optional<int> type, const std::optional<QByteArray>& data) {
    InTransaction(*m_database, [&] {
        const int id = Ensure();
        m_database->Query(u"UPDATE items SET update_user = ?, update_date = ? WHERE id = ?"_s,
                          {UserName(), Now(), id});
        if (type)
            m_database->Query(u"UPDATE items SET type = ? WHERE id = ?"_s, {*type, id});
        if (data)
            m_database->Query(u"UPDATE items SET data = ? WHERE id = ?"_s, {*data, id});
    });
}

QStringList TItem::ChildNames(TItemKind kind) const {
    QStringList names;
    const QString sql = u"SELECT name FROM items WHERE parent = ? AND kind = ? ORDER BY id"_s;
    for (const TSqlRow& row : m_database->Query(sql, {Find(), int(kind)}))
        names << row.front().toString();
    return names;
}

std::vector<TSqlRow> TItem::EntryRows() const {
    return m_database->Query(
        u"SELECT id, parent, name, type, data FROM items WHERE parent = ? AND kind = ? ORDER BY id"_s,
        {Find(), int(TItemKind::Entry)});
}

std::vector<TSqlRow> TItem::NodeRows() const {
    const int kind = int(TItemKind::Node);
    return m_database->Query(uR"(
        WITH RECURSIVE nodes(id, name, parent) AS (
            SELECT id, name, 0 FROM items WHERE parent = ? AND kind = ?
            UNION SELECT items.id, items.name, items.parent
                FROM items JOIN nodes ON items.parent = nodes.id AND items.kind = ?)
        SELECT * FROM nodes ORDER BY id)"_s,
                             {Find(), kind, kind});
}

int TItem::ChildId(int parent, const TStep& step) const {
    const QString folded = Folded(step.Name);
    if (const int known = m_database->KnownId(parent, int(step.Kind), folded))
        return known;
    const int id =
        m_database->QueryInt(u"SELECT id FROM items WHERE parent = ? AND kind = ? AND folded = ?"_s,
                             {parent, int(step.Kind), folded});
    m_database->RememberId(parent, int(step.Kind), folded, id);
    return id;
}

int TItem::Insert(int parent, const TStep& step) {
    CheckName(step.Kind, step.Name);
    const QString user = UserName();
    const double now = Now();
    const QString folded = Folded(step.Name);
    const int id =
        m_database->QueryInt(uR"(
        INSERT INTO items (parent, kind, name, folded,
                           create_user, update_user, create_date, update_date)
        VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id)"_s,
                             {parent, int(step.Kind), step.Name, folded, user, user, now, now});
    m_database->RememberId(parent, int(step.Kind), folded, id);
    return id;
}

/// A parent is always older than its child, which also ends the walk in a damaged file.
std::vector<TItem::TStep> TItem::StepsTo(int id) const {
    const auto rows = m_database->Query(uR"(
        WITH RECURSIVE line(id, parent, kind, name) AS (
            SELECT id, parent, kind, name FROM items WHERE id = ?
            UNION ALL SELECT items.id, items.parent, items.kind, items.name
                FROM items JOIN line ON items.id = line.parent AND items.id < line.id)
        SELECT kind, name FROM line ORDER BY id)"_s,
                                        {id});
    std::vector<TStep> steps;
    for (const TSqlRow& row : rows)
        steps.push_back({TItemKind(row[0].toInt()), row[1].toString()});
    return steps;
}

std::vector<TItem::TStep> TItem::CurrentSteps() const {
    std::vector<TStep> stored = StepsTo(Find());
    return stored.empty() ? m_steps : stored;
}

std::vector<TItem::TStep> TItem::WalkSteps() const {
    // Found by its own steps, and nothing renamed since: they lead where the stored names do.
    if (Find() != 0 && m_walkedAt == m_database->Generation())
        return m_steps;
    return CurrentSteps();
}

int TItem::Remember(int id, int generation) const {
    m_rollbacksAtId = m_database->Rollbacks();
    m_generationAtId = generation;
    return m_id = id;
}

} // namespace tessara::host
