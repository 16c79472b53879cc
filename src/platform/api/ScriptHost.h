#pragma once

#include "platform/core/Variant.h"

/// The host's script server, and the scripts that are handed to it.
namespace tessara {

/// Answers IUlxServer, IUlxEnvironment and IServiceClient.
inline constexpr Guid CLSID_UlxServer = "{3C5A8E03-7B14-4F6D-A2C9-51D0E84B7A20}";
/// The object that the server is given as its value "Project".
inline constexpr Guid CLSID_UlxProject = "{3C5A8E04-7B14-4F6D-A2C9-51D0E84B7A20}";
/// Answers IUlxScriptExecutor and IServiceClient.
inline constexpr Guid CLSID_UlxScriptExecutor = "{3C5A8E05-7B14-4F6D-A2C9-51D0E84B7A20}";

/// One script, wherever it is kept.
class IUlxProgram : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3C5A8F11-7B14-4F6D-A2C9-51D0E84B7A20}";

    /// The identifier of the record or value that holds it.
    virtual int Kind() = 0;
    /// Reserved; 0.
    virtual int Flags() = 0;
    virtual QString GetName() = 0;
    virtual void SetName(const QString& name) = 0;
    virtual QString GetText() = 0;
    virtual void SetText(const QString& text) = 0;
    virtual QString GetFullName() = 0;
    virtual bool GetReadOnly() = 0;
};

enum class UlxAction { Compile = 1, Edit = 2 };

class IUlxServer : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3C5A8F12-7B14-4F6D-A2C9-51D0E84B7A20}";

    /// Forgets the programs and the libraries that it has seen.
    virtual void Reset() = 0;
    /// A compile error is raised, its text naming the line.
    virtual void Execute(UlxAction action, const Ref<IUlxProgram>& program) = 0;
};

/// Runs a script of the host's registry. Answers IUlxServer, the server that it runs in.
class IUlxScriptExecutor : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3C5A8F16-7B14-4F6D-A2C9-51D0E84B7A20}";

    /// Chooses the program value `name` of the registry folder, "%root%" allowed at its start.
    virtual void SetScript(const QString& folder, const QString& name) = 0;
    /// Forgets the arguments and the result of the last run.
    virtual void Clear() = 0;
    /// An array, one item for each argument of the script's main routine; a single value is one.
    virtual void SetParams(const Variant& params) = 0;
    /// True runs the program, false opens it in the host's script editor. A script's error
    /// raises, naming its line. Answers 1 when the run ended.
    virtual int Run(bool execute) = 0;
    /// What the script sees as its value "Object" while it runs; null when none.
    virtual Ref<IUnknown> GetCurrentObject() = 0;
    virtual void SetCurrentObject(const Ref<IUnknown>& object) = 0;
};

/// The named values that scripts of a server see.
class IUlxEnvironment : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3C5A8F13-7B14-4F6D-A2C9-51D0E84B7A20}";

    virtual void SetValue(const QString& name, const Variant& value) = 0;
};

/// An object of the host that asks its owner for services, such as IRegistry.
class IServiceClient : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3C5A8F14-7B14-4F6D-A2C9-51D0E84B7A20}";

    /// The object keeps the provider and queries it when in need; null disconnects it.
    virtual void SetServiceProvider(const Ref<IUnknown>& provider) = 0;
};

} // namespace tessara
