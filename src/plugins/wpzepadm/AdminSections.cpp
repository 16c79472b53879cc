#include "plugins/wpzepadm/AdminSections.h"

namespace tessara::wpzepadm {
namespace {

using enum TAdminCall::TMember;

const QString TemplateFilter =
    u"Файлы шаблонов (*.XLC)|*.xlc|Файлы шаблонов для данных (*.sts)|*.sts|"
    u"Файлы настроек полей (*.clx)|*.clx|Все файлы (*.*)|*.*"_s;
const QString ControlFilter = u"Файлы шаблонов контроля (*.xlm)|*.xlm|Все файлы (*.*)|*.*"_s;
const QString GenerationFilter = u"Файлы шаблонов генераций (*.tmf)|*.tmf|Все файлы (*.*)|*.*"_s;

/// The documents' calls; the kinds built on them may leave the option columns alone.
std::vector<TAdminCall> DocsCalls(bool dropOptions) {
    std::vector<TAdminCall> calls{{HideFields, u"Params"_s}};
    if (dropOptions)
        calls.push_back({SetOptions, 0});
    calls.insert(calls.end(),
                 {{ItemName, u"документ"_s}, {Filter, TemplateFilter}, {DefaultExt, u"XLC"_s}});
    return calls;
}

std::vector<TAdminCall> Joined(std::vector<TAdminCall> first, std::vector<TAdminCall> then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

} // namespace

void Replay(IReportAdm& admin, const std::vector<TAdminCall>& calls) {
    for (const TAdminCall& call : calls) {
        switch (call.Member) {
        case HideFields:
            admin.HideFields(call.Value.ToString());
            break;
        case SetOptions:
            admin.SetOptions(static_cast<int>(call.Value.ToInt64()));
            break;
        case HideColumns:
            admin.HideColumns(call.Value.ToString());
            break;
        case ItemName:
            admin.SetItemName(call.Value.ToString());
            break;
        case Filter:
            admin.SetFilter(call.Value.ToString());
            break;
        case DefaultExt:
            admin.SetDefaultExt(call.Value.ToString());
            break;
        case PathButton:
            admin.SetPathButtonVisibility(call.Value.ToBool());
            break;
        }
    }
}

const TAdminSetup& ReportsSetup() {
    static const TAdminSetup setup{
        {{SetOptions, 0x00010001}, {Filter, TemplateFilter}, {DefaultExt, u"XLC"_s}},
        u"99.99.99"_s,
        u"00****"_s};
    return setup;
}

const TAdminSetup& DocsSetup() {
    static const TAdminSetup setup{DocsCalls(true), u"9999.99"_s, u"0000**"_s};
    return setup;
}

const TAdminSetup& CtrlSetup() {
    static const TAdminSetup setup{{{HideFields, u"Params"_s},
                                    {SetOptions, static_cast<int>(0xFFFEFF0E)},
                                    {HideColumns, u"cgRegOptions"_s},
                                    {ItemName, u"контроль"_s},
                                    {Filter, ControlFilter},
                                    {DefaultExt, u"XLM"_s}},
                                   u"99.99.99"_s,
                                   u"0000**"_s};
    return setup;
}

const TAdminSetup& ImportSetup() {
    static const TAdminSetup setup{Joined(DocsCalls(true), {{HideFields, u"Params"_s},
                                                            {SetOptions, 0},
                                                            {ItemName, u"импорт"_s},
                                                            {PathButton, false}}),
                                   u"99.99.99"_s, u"****00"_s};
    return setup;
}

const TAdminSetup& ExportSetup() {
    static const TAdminSetup setup{Joined(DocsCalls(true), {{HideFields, u"Params"_s},
                                                            {SetOptions, 0},
                                                            {ItemName, u"экспорт"_s},
                                                            {PathButton, false}}),
                                   u"99.99.99"_s, u"****00"_s};
    return setup;
}

const TAdminSetup& GenSetup() {
    // The documents' SetOptions(0) would destroy the option columns that this kind keeps.
    static const TAdminSetup setup{
        Joined(DocsCalls(false), {{HideFields, u"Params"_s},
                                  {PathButton, false},
                                  {SetOptions, static_cast<int>(0xFFFE7FFE)},
                                  {ItemName, u"генерации"_s},
                                  {Filter, GenerationFilter},
                                  {DefaultExt, u"tmf"_s},
                                  {PathButton, false}}),
        u"99.99.99"_s, u"****00"_s};
    return setup;
}

TZepRevAdm::TZepRevAdm(QString className, const TAdminSetup& setup)
    : TZepContainerObj(std::move(className)), m_setup(setup) {}

void TZepRevAdm::Init(const Variant& params) {
    TZepContainerObj::Init(params);
    if (const Ref<IReportAdm> admin = As<IReportAdm>(EmbeddedModule())) {
        ConfigureAdmin(*admin);
        SetAdminMasks(*admin);
    }
}

void TZepRevAdm::ConfigureAdmin(IReportAdm& admin) {
    Replay(admin, m_setup.Configure);
}

void TZepRevAdm::SetAdminMasks(IReportAdm& admin) {
    admin.SetCLSMask(m_setup.Mask, m_setup.UserMask);
}

TZepDocsAdm::TZepDocsAdm(QString className, const TAdminSetup& setup, const TPatherCodes& codes)
    : TZepRevAdm(std::move(className), setup), m_codes(codes) {}

void* TZepDocsAdm::QueryProjectInterface(const Guid& iid) {
    if (void* own = QueryInterface(iid))
        return own;
    if (iid == IPathManager::Iid)
        return GetPather().QueryInterface(iid);
    return Project() ? Project()->QueryInterface(iid) : nullptr;
}

Ref<IPathManager> TZepDocsAdm::CreatePather() {
    return wpzepadm::CreatePather(m_codes);
}

IPathManager& TZepDocsAdm::GetPather() {
    if (!m_pather) {
        m_pather = CreatePather();
        if (const Ref<IProjectModule> module = As<IProjectModule>(m_pather)) {
            module->SetProject(Project());
            module->SetHost(Project());
        }
    }
    return *m_pather;
}

void TZepDocsAdm::Done(const Variant& params) {
    if (const Ref<IProjectModule> module = As<IProjectModule>(m_pather)) {
        module->SetHost(nullptr);
        module->SetProject(nullptr);
        module->Execute(ModuleAction::Done, {});
    }
    m_pather = nullptr;
    TZepRevAdm::Done(params);
}

} // namespace tessara::wpzepadm
