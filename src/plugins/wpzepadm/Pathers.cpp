#include "plugins/wpzepadm/Pathers.h"

#include "platform/api/Dereference.h"
#include "platform/core/Errors.h"

#include <algorithm>

namespace tessara::wpzepadm {
namespace {

int Moved(const std::vector<TCodeMove>& table, int code) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [code](const TCodeMove& move) { return move.From == code; });
    return found == table.end() ? code : found->To;
}

} // namespace

// The tables, one column of each kind.

const TPatherCodes& DocsPatherCodes() {
    static const TPatherCodes codes{
        .ClassName = u"TDocsPather"_s,
        .NoNegativeObjects = true,
        .NoObjects = {2},
        .CommandTarget = true,
        .GetPaths = {{3, 5}, {101, 105}},
        .RootSuffix = u"\\Документы"_s,
        .SetPaths = {{101, 105}},
        .RootRefusal = u"Нельзя изменить путь к печатным документам.\r\n"
                       u"Путь к документам получается через путь к шаблонам отчетов."_s,
        .Streams = {{0, 4}, {1, 5}},
        .ScriptKinds = {{1, 5}},
    };
    return codes;
}

const TPatherCodes& CtrlPatherCodes() {
    static const TPatherCodes codes{
        .ClassName = u"TCtrlPather"_s,
        .NoObjects = {-1, 1, 2},
        .GetPaths = {{0, 302}, {3, 4}, {101, 103}, {102, 104}},
        .DynamicSettings = u"4"_s,
        .SetPaths = {{0, 302}, {101, 103}},
        .Streams = {{0, 2}, {1, 6}},
        .ScriptKinds = {{1, 3}, {2, 4}},
    };
    return codes;
}

const TPatherCodes& ImportPatherCodes() {
    static const TPatherCodes codes{
        .ClassName = u"TImportPather"_s,
        .NoNegativeObjects = true,
        .NoObjects = {1, 2},
        .GetPaths = {{0, 308}, {3, 6}, {101, 107}},
        .SetPaths = {{101, 107}},
        .RootRefusal = u"Нельзя изменить путь к шаблонам импорта.\r\n"
                       u"Путь к шаблонам импорта получается через путь к шаблонам отчетов."_s,
        .Streams = {{0, 7}, {1, 9}},
        .ScriptKinds = {{1, 7}},
    };
    return codes;
}

const TPatherCodes& ExportPatherCodes() {
    static const TPatherCodes codes{
        .ClassName = u"TExportPather"_s,
        .NoNegativeObjects = true,
        .NoObjects = {1, 2},
        .GetPaths = {{0, 307}, {3, 7}, {101, 106}},
        .SetPaths = {{101, 106}},
        .RootRefusal = u"Нельзя изменить путь к шаблонам экспорта.\r\n"
                       u"Путь к шаблонам экспорта получается через путь к шаблонам отчетов."_s,
        .Streams = {{0, 8}, {1, 10}},
        .ScriptKinds = {{1, 6}},
    };
    return codes;
}

const TPatherCodes& GenPatherCodes() {
    static const TPatherCodes codes{
        .ClassName = u"TGenPather"_s,
        .NoObjects = {-1, 1, 2},
        .GetPaths = {{0, 310}, {3, 9}, {101, 110}, {102, 111}},
        .DynamicSettings = u"3"_s,
        .SetPaths = {{0, 310}, {101, 110}},
        .Streams = {{0, 13}, {1, 14}},
        .ScriptKinds = {{1, 10}, {2, 11}},
    };
    return codes;
}

/// The documents pather's commands. Queries through it see only the pather's own interfaces.
class TCustomPather::TCommandTarget final : public ICommandTarget {
public:
    explicit TCommandTarget(TCustomPather& pather) : m_pather(pather) {}
    ~TCommandTarget() override = default;

    void* QueryInterface(const Guid& iid) override {
        if (iid == ICommandTarget::Iid)
            return static_cast<ICommandTarget*>(this);
        return m_pather.Implements::QueryInterface(iid);
    }
    int AddRef() override { return m_pather.AddRef(); }
    int Release() override { return m_pather.Release(); }

    bool SupportsCommand(int command, int) override { return command == 5 || command == 6; }
    int ExecCommand(int command, int param) override { return ExecCommandEx(command, param, {}); }
    int ExecCommandEx(int command, int param, const Ref<IUnknown>&) override {
        switch (command) {
        case 5:
            return param;
        case 6:
            return 0;
        default:
            return -1;
        }
    }

private:
    TCustomPather& m_pather;
};

TCustomPather::TCustomPather(const TPatherCodes& codes)
    : Implements(codes.ClassName), m_codes(codes) {
    if (codes.CommandTarget)
        m_commands = std::make_unique<TCommandTarget>(*this);
}

void* TCustomPather::QueryInterface(const Guid& iid) {
    if (void* own = Implements::QueryInterface(iid))
        return own;
    return QueryFallback(iid);
}

void* TCustomPather::QueryFallback(const Guid& iid) {
    Ref<IUnknown> object;
    if (iid == IDispProgress::Iid)
        object = GetObject(PathObject::Progress);
    else if (iid == IDereference::Iid && m_codes.CommandTarget && HostPaths())
        object = HostPaths()->GetObject(PathObject::Dereference);
    void* answer = object ? object->QueryInterface(iid) : nullptr;
    if (answer)
        m_fallback = object;
    return answer;
}

Ref<IPathManager> TCustomPather::HostPaths() {
    if (!m_hostPaths && GetProject())
        m_hostPaths = As<IPathManager>(GetProject());
    return m_hostPaths;
}

Ref<IUnknown> TCustomPather::GetObject(int code) {
    if ((code < 0 && m_codes.NoNegativeObjects) ||
        std::ranges::find(m_codes.NoObjects, code) != m_codes.NoObjects.end())
        return nullptr;
    if (code == PathObject::Dereference && m_commands)
        return Ref<IUnknown>(static_cast<ICommandTarget*>(m_commands.get()));
    const Ref<IPathManager> host = HostPaths();
    return host ? host->GetObject(code) : nullptr;
}

QString TCustomPather::GetPath(int code) {
    if (code == PathCode::DynamicSettings && m_codes.DynamicSettings)
        return *m_codes.DynamicSettings;
    const Ref<IPathManager> host = HostPaths();
    QString path = host ? host->GetPath(Moved(m_codes.GetPaths, code)) : QString();
    if (code == PathCode::TemplateRoot)
        path += m_codes.RootSuffix;
    return path;
}

void TCustomPather::SetPath(int code, const QString& path) {
    if (code == PathCode::TemplateRoot && !m_codes.RootRefusal.isEmpty())
        throw Exception(m_codes.RootRefusal);
    if (const Ref<IPathManager> host = HostPaths())
        host->SetPath(Moved(m_codes.SetPaths, code), path);
}

void TCustomPather::PrepareApply() {
    if (const Ref<IPathManager> host = HostPaths())
        host->PrepareApply();
}

int TCustomPather::State() {
    const Ref<IPathManager> host = HostPaths();
    return host ? host->State() : 0;
}

Ref<IUnknown> TCustomPather::GetStream(int code, bool& found) {
    // Without a host nothing is kept, and the caller must not read a success.
    found = false;
    const Ref<IPathManager> host = HostPaths();
    return host ? host->GetStream(Moved(m_codes.Streams, code), found) : nullptr;
}

void TCustomPather::SetStream(int code, const Ref<IUnknown>& stream, bool& done) {
    done = false;
    if (const Ref<IPathManager> host = HostPaths())
        host->SetStream(Moved(m_codes.Streams, code), stream, done);
}

bool TCustomPather::ScriptAction(int action, int kind, const QString& name, const Variant& params) {
    const Ref<IPathManager> host = HostPaths();
    return host && host->ScriptAction(action, Moved(m_codes.ScriptKinds, kind), name, params);
}

Ref<IPathManager> CreatePather(const TPatherCodes& codes) {
    return MakeRef<TCustomPather>(codes);
}

} // namespace tessara::wpzepadm
