#include "host/script/ScriptEngine.h"

#include "platform/api/ReportTemplates.h"
#include "platform/com/Activation.h"
#include "platform/ulx/MemberTables.h"

namespace tessara::host {
namespace {

Variant CreateTemplates(const ulx::TCall&) {
    return CreateObject<IDispatch>(CLSID_Templates, u"Не могу создать объект шаблонов."_s);
}

/// Described once and copied for each compile.
const ulx::TLibrary& ReportTypes() {
    static const auto library = [] {
        auto types = std::make_unique<ulx::TLibrary>();
        for (const auto table : {IVariables::Members, IColumnInfoX::Members, ITableInfoX::Members,
                                 ITableListX::Members, ITempParamsX::Members, IZorIndex::Members,
                                 IZorSheet::Members, IZorStratum::Members, IZorTemplate::Members,
                                 IZorTemplates::Members, IZorViewer::Members})
            types->AddType(table().Name(), ulx::DescribeMembers(table()));
        types->AddType(u"ITemplates"_s, ulx::DescribeMembers(IZorTemplates::Members()));
        return types;
    }();
    return *library;
}

std::vector<std::function<void(ulx::TLibrary&)>>& Extensions() {
    static std::vector<std::function<void(ulx::TLibrary&)>> extensions;
    return extensions;
}

} // namespace

void TScriptEngine::AddExtension(std::function<void(ulx::TLibrary&)> declare) {
    Extensions().push_back(std::move(declare));
}

ulx::TQuickCPU TScriptEngine::MakeCompiler() {
    ulx::TQuickCPU compiler;
    compiler.OnInclude = [this](const ulx::TLexeme& directive, const ulx::TModule& includer) {
        return m_modules.Find(directive.Text, includer);
    };
    compiler.OnRegisterFunctions = [this](ulx::TLibrary& library) { DeclareNames(library); };
    return compiler;
}

std::shared_ptr<const ulx::TProgram> TScriptEngine::Compile(const ulx::TModule& script) {
    ulx::TQuickCPU compiler = MakeCompiler();
    compiler.Compile(script.Text, script.Name);
    return compiler.Program();
}

void TScriptEngine::DeclareNames(ulx::TLibrary& library) const {
    for (const ulx::TSymbol& type : ReportTypes().Types())
        library.AddType(type.Name, type.Members);
    library.AddFunction(u"CreateTemplates: ITemplates"_s, u"Создает пустой шаблон"_s,
                        CreateTemplates);
    for (const auto& declare : Extensions())
        declare(library);
    for (const auto& entry : m_values)
        library.AddConstant(entry.first, entry.second);
}

} // namespace tessara::host
