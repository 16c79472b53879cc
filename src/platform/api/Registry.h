#pragma once

#include "platform/core/Stream.h"

#include <QStringList>

#include <optional>

/// The host's server-side registry: a tree of nodes, each holding named, typed values. Names are
/// compared ignoring case. Opening a node, value or parameter creates nothing: it comes into
/// being, with its missing parents, when it is first written or its identifier is read.
namespace tessara {

/// Answers IRegistry and IRegistryFile.
inline constexpr Guid CLSID_FileRegistry = "{3C5A8E01-7B14-4F6D-A2C9-51D0E84B7A20}";
/// Answers IRegistry and IRegistryDatabase.
inline constexpr Guid CLSID_DatabaseRegistry = "{3C5A8E02-7B14-4F6D-A2C9-51D0E84B7A20}";

/// The user's own store, which is created on first use. A registry object that was never opened or
/// connected works on it. A relative name, like this one, lies in UserDataFolder().
inline constexpr QStringView UserRegistryFile = u"Registry.sqlite";

/// The top-level node that "%root%" at the start of a path stands for.
inline constexpr QStringView RegistryRootName = u"Зеп";

/// The type codes of values. Others may be stored; their data are plain bytes.
namespace RegType {
enum : int {
    None,
    Integer, ///< 4 bytes
    Float,   ///< 8 bytes
    String,  ///< Windows-1251, as are Program, FileName and Layout
    Boolean, ///< 2 bytes, 0 or -1
    Binary,
    Table, ///< a packed table
    Program,
    FileName,
    Layout,
};
}

/// Times are day numbers.
struct TRegistryAudit {
    QString CreateUser;
    QString UpdateUser;
    double CreateDate = 0;
    double UpdateDate = 0;
};

/// What nodes, values and parameters have in common.
class IRegistryItem : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3C5A8F01-7B14-4F6D-A2C9-51D0E84B7A20}";

    virtual bool Exists() const = 0;
    /// Creates the item when it is missing. Identifiers are above 0 and survive renaming.
    virtual int Id() = 0;
    virtual QString Name() const = 0;
    /// Raises when a sibling has that name.
    virtual void SetName(const QString& name) = 0;
    /// Nothing for a missing item.
    virtual std::optional<TRegistryAudit> Audit() const = 0;
    /// Deletes the item with all that it holds; answers whether it existed.
    virtual bool Delete() = 0;
};

/// Typed data: a value, or a parameter of one. A missing one reads as empty, 0 and false.
class IRegistryValue : public Extends<IRegistryItem> {
public:
    static constexpr Guid Iid = "{3C5A8F02-7B14-4F6D-A2C9-51D0E84B7A20}";

    /// A RegType. Setting it leaves the bytes as they are.
    virtual int DataType() const = 0;
    virtual void SetDataType(int type) = 0;
    virtual QByteArray Data() const = 0;
    /// Keeps the type unless one is given.
    virtual void SetData(const QByteArray& bytes, std::optional<int> type = {}) = 0;

    /// The readers convert between numbers, Booleans and texts. The writers set the type; a text
    /// leaves it alone when it already is one of the text types.
    virtual QString AsString() const = 0;
    virtual void SetAsString(const QString& value) = 0;
    virtual int AsInteger() const = 0;
    virtual void SetAsInteger(int value) = 0;
    virtual bool AsBoolean() const = 0;
    virtual void SetAsBoolean(bool value) = 0;
};

/// A value of a node.
class IRegistryEntry : public Extends<IRegistryValue> {
public:
    static constexpr Guid Iid = "{3C5A8F03-7B14-4F6D-A2C9-51D0E84B7A20}";

    virtual QStringList ParamNames() const = 0;
    virtual Ref<IRegistryValue> Param(const QString& name) const = 0;
};

/// Lists of names come in the order in which the items were created.
class IRegistryNode : public Extends<IRegistryItem> {
public:
    static constexpr Guid Iid = "{3C5A8F04-7B14-4F6D-A2C9-51D0E84B7A20}";

    /// The names from the top level down, joined by backslashes.
    virtual QString Path() const = 0;
    /// Null for a top-level node.
    virtual Ref<IRegistryNode> Parent() const = 0;
    virtual QStringList ChildNames() const = 0;
    /// A descendant, by its path below this node.
    virtual Ref<IRegistryNode> OpenNode(const QString& path) const = 0;

    virtual QStringList EntryNames() const = 0;
    virtual Ref<IRegistryEntry> Entry(const QString& name) const = 0;
    /// Null when the node has no such value.
    virtual Ref<IRegistryEntry> EntryById(int id) const = 0;
    /// A packed table of ID, NodeID, Name, DataType and Info, the value's bytes.
    virtual Ref<IStream> EntryTable() const = 0;
};

/// A node of a branch as NodeRows lists it.
struct TRegistryNodeRow {
    int Id = 0;
    QString Name;
    int ParentId = 0; ///< 0 at the top level
};

/// One branch of the registry: the shared data, or those of one user.
class IRegistryKey : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3C5A8F05-7B14-4F6D-A2C9-51D0E84B7A20}";

    virtual Ref<IRegistryNode> OpenNode(const QString& path) const = 0;
    /// Null when the branch has no such node.
    virtual Ref<IRegistryNode> NodeById(int id) const = 0;
    virtual QStringList TopNames() const = 0;
    /// A packed table of ID, Name and ParentID, which is 0 at the top level.
    virtual Ref<IStream> NodeTable() const = 0;
    /// The same nodes, parents before their children, for a reader in the same process.
    virtual std::vector<TRegistryNodeRow> NodeRows() const = 0;
    /// Makes sure that the store can still be read. Nothing is cached, so every answer is current.
    virtual void Refresh() = 0;
};

class IRegistry : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3C5A8F06-7B14-4F6D-A2C9-51D0E84B7A20}";

    /// The main branch, or the one of a user.
    virtual Ref<IRegistryKey> Key(const QString& user = {}) = 0;
    /// The users that have a branch.
    virtual QStringList Users() = 0;
    virtual void DeleteUser(const QString& user) = 0;
    /// Facts about the connection, as name=value lines.
    virtual QStringList Info() = 0;

    /// Transactions nest. Outside one, each write is stored at once. See InTransaction().
    virtual void StartTransaction() = 0;
    /// A transaction that reads from one state of the store, which no other program changes
    /// until it ends with Commit or Rollback; it keeps nobody from reading. See WhileReading().
    virtual void StartReading() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};

class IRegistryFile : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3C5A8F07-7B14-4F6D-A2C9-51D0E84B7A20}";

    /// False when there is no such file; raises for a file that is no registry.
    virtual bool Open(const QString& fileName) = 0;
};

class IRegistryDatabase : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3C5A8F08-7B14-4F6D-A2C9-51D0E84B7A20}";

    /// `connectionText` is name=value lines, the first of which names the database. On failure
    /// answers false and sets ErrorText().
    virtual bool Connect(const QString& connectionText) = 0;
    virtual QString ErrorText() const = 0;
};

/// Commits the transaction that the caller started when `work` returns, else rolls it back.
template <class Store, class Work>
void EndTransaction(Store& registry, Work&& work) {
    try {
        work();
    } catch (...) {
        registry.Rollback();
        throw;
    }
    registry.Commit();
}

/// Stores all that `change` writes, or none of it when it raises.
template <class Store, class Change>
void InTransaction(Store& registry, Change&& change) {
    registry.StartTransaction();
    EndTransaction(registry, change);
}

/// Answers all that `read` asks from one state of the store.
template <class Store, class Read>
void WhileReading(Store& registry, Read&& read) {
    registry.StartReading();
    EndTransaction(registry, read);
}

} // namespace tessara
