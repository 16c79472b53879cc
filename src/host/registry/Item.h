#pragma once

#include "host/registry/Database.h"
#include "platform/api/Registry.h"

namespace tessara::host {

/// A branch holds nodes, a node holds nodes and entries, an entry holds parameters.
enum class TItemKind { Branch, Node, Entry, Param };

/// The place of one item of the store, which need not exist. Once found, the item is followed by
/// its identifier, so it is not lost when it or a parent is renamed.
class TItem {
public:
    static constexpr int LongestName = 255;

    static bool HasTable(TDatabase& database);
    /// Gives a new database the table of items; false when it has one. Raises when the database
    /// holds something else.
    static bool CreateTable(TDatabase& database);
    /// The parent of all branches.
    explicit TItem(std::shared_ptr<TDatabase> database) : m_database(std::move(database)) {}

    TItem Child(TItemKind kind, const QString& name) const;
    /// The node at a backslash path below this item.
    TItem NodeAt(const QString& path) const;
    TItem Parent() const;
    std::optional<TItem> ItemById(int id) const;

    /// The identifier; 0 when the item is missing.
    int Find() const;
    /// The identifier; creates the item and its parents when they are missing.
    int Ensure();
    /// The names from the branch down, as they are stored.
    QStringList Names() const;
    TItemKind Kind() const { return m_steps.back().Kind; }

    void Rename(const QString& name);
    bool Delete();
    std::optional<TRegistryAudit> Audit() const;

    using TContent = TDatabase::TContent;
    TContent Read() const;
    /// Leaves alone what is not given.
    void Write(std::optional<int> type, const std::optional<QByteArray>& data);

    QStringList ChildNames(TItemKind kind) const;
    /// id, parent, name, type and data of each entry.
    std::vector<TSqlRow> EntryRows() const;
    /// id, name and parent, which is 0 for a child, of each node below; parents come first.
    std::vector<TRegistryNodeRow> NodeRows() const;

private:
    struct TStep {
        TItemKind Kind;
        QString Name;
        QString Folded;
    };
    static TStep Step(TItemKind kind, const QString& name);

    QStringList ReadEntriesAhead(int node) const;
    /// Also gives the step the stored name of the item it finds.
    int ChildId(int parent, TStep& step) const;
    int Insert(int parent, const TStep& step, std::optional<int> type,
               const std::optional<QByteArray>& data);
    /// Lets the walk start below `parent`, whose steps this item's begin with.
    void StartAt(const TItem& parent);
    /// Ensure, with the type and data of the item when it is made.
    int Create(std::optional<int> type, const std::optional<QByteArray>& data);
    std::vector<TStep> StepsTo(int id) const;
    std::vector<TStep> CurrentSteps() const;
    /// The steps that lead to this item: its own while they are known to, else the stored ones.
    std::vector<TStep> WalkSteps() const;
    /// Keeps the identifier as confirmed at `generation`.
    int Remember(int id, int generation) const;

    std::shared_ptr<TDatabase> m_database;
    /// Once found by walking them, they hold the stored names.
    mutable std::vector<TStep> m_steps;
    mutable int m_id = 0;
    mutable int m_rollbacksAtId = 0;
    /// The database's generation when the identifier was last confirmed, and when the item was
    /// last found by walking its own steps.
    mutable int m_generationAtId = 0;
    mutable int m_walkedAt = 0;
    /// When the item was last found missing, by generation and changes, and where: the last
    /// step that exists and the index of the first that does not.
    mutable std::pair<int, int> m_missingAt{-1, -1};
    /// The identifier of the first m_baseIndex steps, known at m_baseGeneration.
    int m_baseId = 0;
    size_t m_baseIndex = 0;
    int m_baseGeneration = 0;
    mutable int m_missingParent = 0;
    mutable size_t m_missingIndex = 0;
    /// What Read found, for the identifier, generation and changes of then.
    mutable std::optional<TContent> m_content;
    mutable std::tuple<int, int, int> m_contentStamp;
};

} // namespace tessara::host
