#include "platform/ulx/QuickCPU.h"

#include "platform/ulx/ModuleParser.h"

namespace tessara::ulx {
namespace {

struct TCompileResult {
    std::shared_ptr<TProgram> Program;
    TParsePosition Position;
    std::optional<ECompileError> Error;
};

void DeclareHostNames(TLibrary& library, const TCompilerHooks& hooks) {
    const TConstantSink addConstant = [&](const QString& name, const Variant& value) {
        library.AddConstant(name, value);
    };
    Fire(hooks.OnSystemConstants, addConstant);
    DeclareStandardNames(library);
    Fire(hooks.OnRegisterFunctions, library);
}

TCompileResult CompileModule(TModule source, const TCompilerHooks& hooks) {
    TCompileResult result{std::make_shared<TProgram>()};
    TProgram& program = *result.Program;
    DeclareHostNames(program.Library, hooks);
    const TModule& module = program.Modules.emplace_back(std::move(source));
    TResolver names(program, program.Externals, hooks);
    try {
        TModuleParser(program, module, names, hooks).ReadProgram();
    } catch (const ECompileError& error) {
        result.Error = error;
    }
    program.ExternalUses = std::move(names.ExternalUses);
    result.Position = std::move(names.Position);
    return result;
}

TCompilerHooks Forgiving(const TCompilerHooks& hooks) {
    TCompilerHooks forgiving = hooks;
    forgiving.OnCompileMessage = nullptr;
    forgiving.OnUnknownName = [](const TLexeme&) { return true; };
    forgiving.OnInclude = [&hooks](const TLexeme& directive, const TModule& includer) {
        const auto found = hooks.OnInclude ? hooks.OnInclude(directive, includer) : std::nullopt;
        return found.value_or(TModule{directive.Text});
    };
    return forgiving;
}

} // namespace

bool TQuickCPU::Compile(const QString& text, const QString& moduleName) {
    const TCompileResult result = CompileModule({moduleName, text}, *this);
    m_program = result.Program;
    if (!result.Error)
        return true;
    const ECompileError& error = *result.Error;
    Fire(OnCompileMessage, cmdError, error.Message(), error.Lexeme());
    if (!OnError)
        throw error;
    Fire(OnError, error.Message(), error.Lexeme());
    return false;
}

TCaretContext TQuickCPU::Inspect(const QString& prefix, const QString& moduleName) const {
    TCompileResult result = CompileModule({moduleName, prefix}, Forgiving(*this));
    return {std::move(result.Program), std::move(result.Position), !result.Error};
}

std::vector<THelpTopic> TQuickCPU::GenerateHelp(const QString& text,
                                                const QString& moduleName) const {
    return HelpTopics(Inspect(text, moduleName).Program());
}

QString BuildUlxCode(const QString& moduleName, const QString& parameters, const QString& body) {
    QStringList lines;
    if (!moduleName.isEmpty())
        lines << moduleName + (parameters.isEmpty() ? QString() : u'(' + parameters + u')') + u';';
    lines << KeywordText(TKeyword::Begin) << SplitLines(body) << KeywordText(TKeyword::End) + u'.';
    return lines.join(LineBreak);
}

} // namespace tessara::ulx
