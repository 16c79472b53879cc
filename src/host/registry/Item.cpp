#include "host/registry/Item.h"

#include "platform/core/Convert.h"
#include "platform/core/Encoding.h"
#include "platform/core/Installation.h"

#include <unordered_set>

namespace tessara::host {
namespace {

/// The largest data that a read ahead holds.
constexpr int ReadAheadBytes = 64 * 1024;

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
    child.StartAt(*this);
    child.m_steps.push_back(Step(kind, name));
    return child;
}

void TItem::StartAt(const TItem& parent) {
    // Outside a transaction the generation costs a statement: the walk starts at the top there.
    if (!m_database->InTransaction() || parent.m_id == 0)
        return;
    const int generation = m_database->Generation();
    if (parent.m_generationAtId != generation)
        return;
    m_baseId = parent.m_id;
    m_baseIndex = m_steps.size();
    m_baseGeneration = generation;
}

TItem TItem::NodeAt(const QString& path) const {
    TItem node(m_database);
    node.m_steps = WalkSteps();
    node.StartAt(*this);
    for (const QString& name : path.split(u'\\', Qt::SkipEmptyParts)) {
        const bool isRoot = node.Kind() == TItemKind::Branch && SameText(name, u"%root%");
        node.m_steps.push_back(Step(TItemKind::Node, isRoot ? RegistryRootName.toString() : name));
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

TItem::TStep TItem::Step(TItemKind kind, const QString& name) {
    return {kind, name, Folded(name)};
}

int TItem::Find() const {
    // Nothing was renamed, deleted or rolled back since the item was found.
    const int generation = m_database->Generation();
    if (m_id != 0 && m_generationAtId == generation)
        return m_id;
    // Nor was anything written since it was found missing.
    const std::pair stamp{generation, m_database->Changes()};
    if (m_id == 0 && m_missingAt == stamp)
        return 0;
    if (m_id != 0 && m_rollbacksAtId == m_database->Rollbacks() &&
        m_database->QueryInt(u"SELECT id FROM items WHERE id = ?"_s, {m_id}) != 0)
        return Remember(m_id, generation);
    // The parent that the item was made from leads the way while nothing was renamed since.
    const bool based = m_baseId != 0 && m_baseGeneration == generation;
    int id = based ? m_baseId : 0;
    size_t index = based ? m_baseIndex : 0;
    for (; index < m_steps.size(); ++index) {
        const int found = ChildId(id, m_steps[index]);
        if (found == 0)
            break;
        id = found;
    }
    if (index < m_steps.size()) {
        m_missingAt = stamp;
        m_missingParent = id;
        m_missingIndex = index;
        id = 0;
    }
    m_walkedAt = id != 0 ? generation : 0;
    return Remember(id, generation);
}

int TItem::Ensure() {
    return Create(std::nullopt, std::nullopt);
}

int TItem::Create(std::optional<int> type, const std::optional<QByteArray>& data) {
    if (const int known = Find())
        return known;
    // The steps that exist lead to the first missing one, which Find has just seen; only several
    // new items need a transaction of their own, one is a single statement.
    const bool missing = m_missingAt == std::pair(m_database->Generation(), m_database->Changes());
    int id = missing ? m_missingParent : 0;
    const size_t first = missing ? m_missingIndex : m_steps.size();
    const auto insertRest = [&] {
        for (size_t i = first; i < m_steps.size(); ++i) {
            const bool last = i + 1 == m_steps.size();
            id = Insert(id, m_steps[i], last ? type : std::nullopt, last ? data : std::nullopt);
        }
    };
    if (first + 1 == m_steps.size())
        insertRest();
    else
        InTransaction(*m_database, insertRest);
    const int generation = m_database->Generation();
    m_walkedAt = generation;
    return Remember(id, generation);
}

QStringList TItem::Names() const {
    QStringList names;
    // Found by its own steps, and nothing renamed since: they hold the stored names.
    const bool walked = Find() != 0 && m_walkedAt == m_database->Generation();
    for (const TStep& step : walked ? m_steps : CurrentSteps())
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
            {name, Folded(name), UserName(), m_database->Moment(), id});
        m_database->NoteChange();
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
    const int id = Find();
    // A missing item holds nothing; ids start at one, so no row can answer for it.
    if (id == 0)
        return TContent();
    if (const TContent* known = m_database->KnownContent(id))
        return *known;
    const std::tuple stamp{id, m_database->Generation(), m_database->Changes()};
    if (m_content && m_contentStamp == stamp)
        return *m_content;
    const auto rows = m_database->Query(u"SELECT type, data FROM items WHERE id = ?"_s, {id});
    m_content = rows.empty() ? TContent() : TContent{rows[0][0].toInt(), rows[0][1].toByteArray()};
    m_contentStamp = stamp;
    return *m_content;
}

void TItem::Write(std::optional<int> type, const std::optional<QByteArray>& data) {
    const int id = Find();
    if (id == 0) {
        Create(type, data);
        return;
    }
    QString sql = u"UPDATE items SET update_user = ?, update_date = ?"_s;
    QVariantList values{UserName(), m_database->Moment()};
    if (type) {
        sql += u", type = ?"_s;
        values << *type;
    }
    if (data) {
        sql += u", data = ?"_s;
        values << *data;
    }
    m_database->Query(sql + u" WHERE id = ?"_s, values << id);
    m_database->NoteChange();
}

QStringList TItem::ChildNames(TItemKind kind) const {
    const int id = Find();
    if (const QStringList* known = m_database->KnownChildren(id, int(kind)))
        return *known;
    if (kind == TItemKind::Entry && m_database->InTransaction())
        return ReadEntriesAhead(id);
    QStringList names;
    // The children are looked at next, mostly: they are known from here on.
    const QString sql =
        u"SELECT id, name, folded FROM items WHERE parent = ? AND kind = ? ORDER BY id"_s;
    for (const TSqlRow& row : m_database->Query(sql, {id, int(kind)})) {
        names << row[1].toString();
        m_database->RememberId(id, int(kind), row[2].toString(), row[0].toInt(), names.last());
    }
    return names;
}

/// Whoever lists the values of a node in a transaction goes through them next, mostly with their
/// parameters: two statements read all of them.
QStringList TItem::ReadEntriesAhead(int node) const {
    m_database->ForgetReadAhead();
    QStringList names;
    const int entry = int(TItemKind::Entry);
    const int param = int(TItemKind::Param);
    const auto remember = [this](int parent, int kind, const TSqlCursor& row) {
        const int id = row.Int(1);
        const QString name = row.Text(2);
        m_database->RememberId(parent, kind, row.Text(3), id, name);
        // Big data is read when it is asked for, so that a node of big values does not sit in
        // memory whole.
        if (row.Int(5) <= ReadAheadBytes)
            m_database->RememberContent(id, {row.Int(4), row.Value(6).toByteArray()});
        return std::pair(id, name);
    };
    std::map<int, QStringList> params;
    m_database->ForEachRow(
        u"SELECT parent, id, name, folded, type, length(data), "
        u"CASE WHEN length(data) <= ? THEN data END FROM items WHERE parent = ? AND kind = ? "
        u"ORDER BY id"_s,
        {ReadAheadBytes, node, entry}, [&](const TSqlCursor& row) {
            const auto [id, name] = remember(node, entry, row);
            names << name;
            params[id];
        });
    m_database->ForEachRow(
        u"SELECT parent, id, name, folded, type, length(data), "
        u"CASE WHEN length(data) <= ? THEN data END FROM items WHERE kind = ? AND parent IN "
        u"(SELECT id FROM items WHERE parent = ? AND kind = ?) ORDER BY parent, id"_s,
        {ReadAheadBytes, param, node, entry}, [&](const TSqlCursor& row) {
            const int owner = row.Int(0);
            params[owner] << remember(owner, param, row).second;
        });
    for (auto& [owner, list] : params)
        m_database->RememberChildren(owner, param, std::move(list));
    m_database->RememberChildren(node, entry, names);
    return names;
}

std::vector<TSqlRow> TItem::EntryRows() const {
    return m_database->Query(
        u"SELECT id, parent, name, type, data FROM items WHERE parent = ? AND kind = ? ORDER BY id"_s,
        {Find(), int(TItemKind::Entry)});
}

std::vector<TRegistryNodeRow> TItem::NodeRows() const {
    // One pass over the nodes of every branch in the order of their identifiers, in which a
    // parent comes before its children: a node belongs here when its parent does.
    const int top = Find();
    std::vector<TRegistryNodeRow> rows;
    if (top == 0)
        return rows;
    std::unordered_set<int> kept;
    const auto visit = [&](const TSqlCursor& row) {
        const int parent = row.Int(1);
        if (parent != top && !kept.contains(parent))
            return;
        kept.insert(row.Int(0));
        rows.push_back({row.Int(0), row.Text(2), parent == top ? 0 : parent});
    };
    m_database->ForEachRow(u"SELECT id, parent, name FROM items WHERE kind = ? ORDER BY id"_s,
                           {int(TItemKind::Node)}, visit);
    return rows;
}

int TItem::ChildId(int parent, TStep& step) const {
    const QString& folded = step.Folded;
    if (const TDatabase::TKnown* known = m_database->KnownId(parent, int(step.Kind), folded)) {
        if (known->Id != 0)
            step.Name = known->Name;
        return known->Id;
    }
    const auto rows = m_database->Query(
        u"SELECT id, name FROM items WHERE parent = ? AND kind = ? AND folded = ?"_s,
        {parent, int(step.Kind), folded});
    const int id = rows.empty() ? 0 : rows.front()[0].toInt();
    if (id != 0)
        step.Name = rows.front()[1].toString();
    m_database->RememberId(parent, int(step.Kind), folded, id, step.Name);
    return id;
}

int TItem::Insert(int parent, const TStep& step, std::optional<int> type,
                  const std::optional<QByteArray>& data) {
    CheckName(step.Kind, step.Name);
    const QString user = UserName();
    const double now = m_database->Moment();
    const QString& folded = step.Folded;
    m_database->Query(uR"(
        INSERT INTO items (parent, kind, name, folded, type, data,
                           create_user, update_user, create_date, update_date)
        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"_s,
                      {parent, int(step.Kind), step.Name, folded, type.value_or(0),
                       data ? QVariant(*data) : QVariant(), user, user, now, now});
    const int id = m_database->LastInsertId();
    m_database->RememberId(parent, int(step.Kind), folded, id, step.Name);
    m_database->RememberNew(id);
    m_database->NoteChange();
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
        steps.push_back(Step(TItemKind(row[0].toInt()), row[1].toString()));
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
