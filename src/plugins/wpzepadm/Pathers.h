#pragma once

#include "framework/model/IntfUnkModule.h"
#include "platform/api/CommandTarget.h"
#include "platform/api/HostServices.h"

#include <optional>
#include <vector>

namespace tessara::wpzepadm {

/// One code moved to another.
struct TCodeMove {
    int From;
    int To;
};

/// How a pather moves the report kind's codes to those of its own template kind. A code that no
/// table names goes to the host unchanged.
struct TPatherCodes {
    QString ClassName;
    /// GetObject answers null for these, without asking the host.
    bool NoNegativeObjects = false;
    std::vector<int> NoObjects;
    /// GetObject(1) answers the pather's own ICommandTarget, and the dereference provider is
    /// reached through the host's object 1.
    bool CommandTarget = false;
    std::vector<TCodeMove> GetPaths;
    /// Appended to the host's answer for GetPath(0).
    QString RootSuffix;
    /// GetPath(400) answered by the pather itself.
    std::optional<QString> DynamicSettings;
    std::vector<TCodeMove> SetPaths;
    /// SetPath(0) is refused with this text when it is set.
    QString RootRefusal;
    std::vector<TCodeMove> Streams;
    std::vector<TCodeMove> ScriptKinds;
};

/// The code tables of the five template kinds.
const TPatherCodes& DocsPatherCodes();
const TPatherCodes& CtrlPatherCodes();
const TPatherCodes& ImportPatherCodes();
const TPatherCodes& ExportPatherCodes();
const TPatherCodes& GenPatherCodes();

/// A path manager in front of the host's: it moves the codes of the report kind to those of one
/// template kind and forwards the request. Its project is the host project; without one, or when
/// that has no path manager, every member succeeds with empty outputs.
class TCustomPather : public Implements<TIntfUnkModule, IPathManager> {
public:
    explicit TCustomPather(const TPatherCodes& codes);

    void* QueryInterface(const Guid& iid) override;

    Ref<IUnknown> GetObject(int code) override;
    /// The host's objects cannot be replaced through a pather.
    void SetObject(int, const Ref<IUnknown>&) override {}
    QString GetPath(int code) override;
    void SetPath(int code, const QString& path) override;
    void PrepareApply() override;
    int State() override;
    Ref<IUnknown> GetStream(int code, bool& found) override;
    void SetStream(int code, const Ref<IUnknown>& stream, bool& done) override;
    bool ScriptAction(int action, int kind, const QString& name, const Variant& params) override;

    /// The path manager of the host project, asked for again after a failed query.
    Ref<IPathManager> HostPaths();

protected:
    void ProjectChanged() override { m_hostPaths = nullptr; }
    /// An interface that the pather does not implement itself: only the progress display and, for
    /// the documents, the dereference provider.
    void* QueryFallback(const Guid& iid);

private:
    class TCommandTarget;

    const TPatherCodes& m_codes;
    Ref<IPathManager> m_hostPaths;
    std::unique_ptr<TCommandTarget> m_commands;
    /// Keeps what QueryFallback answered alive for as long as the pather.
    Ref<IUnknown> m_fallback;
};

/// A pather of one template kind.
Ref<IPathManager> CreatePather(const TPatherCodes& codes);

} // namespace tessara::wpzepadm
