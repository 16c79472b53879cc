#pragma once

#include "platform/api/ProjectModule.h"
#include "platform/api/Registry.h"
#include "platform/api/ReportValues.h"
#include "platform/core/Stream.h"

/// Services of the host that its objects ask their provider for, besides the registry.
namespace tessara {

inline constexpr Guid CLASS_CachesFactory = "{3F7A9C23-8D24-4B6E-A153-2E9C47D0B8F6}";

/// Codes of the objects that the host's path manager holds.
namespace PathObject {
enum : int {
    Dynamic = -2,    ///< IDynamic
    Dereference = 1, ///< the dereference provider: IDereference, IDereferenceInfo
    Params = 2,      ///< IParamsCollection
    Progress = 3,    ///< IDispProgress
    Registry = 6,    ///< IRegistry
};
}

/// Codes of the host's strings.
namespace PathCode {
enum : int {
    TemplateRoot = 0,
    AlgorithmLimits = 1,
    UserRights = 2,
    ExportedConfigurations = 3, ///< a registry folder and entry name: "folder\entry"
    ScriptFolders = 100,        ///< 100 + script kind: the registry folder of that kind
    RegistryRoot = 202,         ///< what "%root%" stands for
    DynamicSettings = 400,
};
}

/// Codes of the host's streams (packed tables).
namespace PathStream {
enum : int {
    Reports = 0,
    Controls = 2,
    Documents = 4,
    Imports = 7,
    Exports = 8,
    Generations = 13,
    Scenarios = 18
};
}

/// The host's store of strings, packed-table streams and service objects, by numeric code. What a
/// code means is the caller's; a code that was never set reads as empty.
class IPathManager : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D24-8D24-4B6E-A153-2E9C47D0B8F6}";

    /// Null for a code that holds nothing.
    virtual Ref<IUnknown> GetObject(int code) = 0;
    /// Replaces the object of a code for as long as the host runs; null removes it.
    virtual void SetObject(int code, const Ref<IUnknown>& object) = 0;
    virtual QString GetPath(int code) = 0;
    virtual void SetPath(int code, const QString& path) = 0;
    /// Called before the report configuration is applied; a failure stops the apply.
    virtual void PrepareApply() = 0;
    /// Reserved; the host answers 0.
    virtual int State() = 0;
    /// An IStream with the packed table of `code`. `found` is set when the host keeps the code.
    virtual Ref<IUnknown> GetStream(int code, bool& found) = 0;
    /// Stores an IStream (read from its start) under `code`; `done` is set when it was stored.
    virtual void SetStream(int code, const Ref<IUnknown>& stream, bool& done) = 0;
    /// Action 2 opens the script `name` of the registry folder of string 100 + `kind` in the
    /// host's script editor. Answers whether the action was done.
    virtual bool ScriptAction(int action, int kind, const QString& name, const Variant& params) = 0;
};

/// The host's configuration: numbered sections, each one packed table.
class IConfigStore : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D27-8D24-4B6E-A153-2E9C47D0B8F6}";

    /// The packed table of `section`, `version` -1 being the current one. A section never written
    /// gives an empty stream, which reads as an empty table.
    virtual Ref<IStream> ReadSection(int section, int version = -1) = 0;
    /// Stores the stream, read from its start, as the section's table.
    virtual void WriteSection(int section, const Ref<IStream>& data) = 0;
    /// Transactions nest, as the registry's do: only the outermost commit stores, and a rollback
    /// at any depth drops everything written since the outermost start. See InTransaction().
    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};

/// The host's progress display.
class IDispProgress : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D28-8D24-4B6E-A153-2E9C47D0B8F6}";

    virtual void Start(const QString& caption) = 0;
    virtual void SetCaption(const QString& caption) = 0;
    /// 0 to 100; values outside are held at the ends.
    virtual void SetPercent(int percent) = 0;
    virtual void End() = 0;
};

/// One general report parameter.
struct TReportParam {
    QString Name;
    QString Id;
    int Level = 0; ///< 0 for a top item
};

/// The general report parameters, in tree order: each item followed by its descendants.
class IParamsCollection : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D29-8D24-4B6E-A153-2E9C47D0B8F6}";

    virtual int Count() = 0;
    /// Raises for an index outside 0 to Count() - 1.
    virtual TReportParam Item(int index) = 0;
};

/// The dynamic settings of reports.
class IDynamic : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D2A-8D24-4B6E-A153-2E9C47D0B8F6}";

    /// The settings text of a report identifier under a dynamic-settings value (path-manager
    /// string 400); empty when the report has none.
    virtual QString Text(int reportId, const Variant& value) = 0;
};

/// Gives the host's configurator objects by interface.
class IUnkConfigurator : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D2B-8D24-4B6E-A153-2E9C47D0B8F6}";

    /// The object that answers `iid`, such as IDereference; null when there is none.
    virtual Ref<IUnknown> Configurator(const Guid& iid) = 0;
};

/// Named caches that live as long as the factory: a script keeps values in one between runs.
class ICachesFactory : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D25-8D24-4B6E-A153-2E9C47D0B8F6}";
    /// The cache of that name, created empty on first use; names compare ignoring case.
    virtual Ref<IVariables> Cache(const QString& name) = 0;
    /// Empties and forgets every cache.
    virtual void Clear() = 0;
};

/// Who is logged in, for objects that work without a login of their own.
class IZepLogin : public Extends<IProjectModule> {
public:
    static constexpr Guid Iid = "{3F7A9D26-8D24-4B6E-A153-2E9C47D0B8F6}";
    /// 0: logged in.
    virtual int LoginState() = 0;
    /// The value of the login under `name`; empty for a name it does not hold.
    virtual Variant LoginValue(const QString& name) = 0;
};

} // namespace tessara
