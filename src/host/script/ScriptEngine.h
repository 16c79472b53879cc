#pragma once

#include "host/script/ModuleFinder.h"
#include "platform/core/uUnderObjects.h"
#include "platform/ulx/QuickCPU.h"

#include <map>

namespace tessara::host {

/// Ties the compiler to the host: its modules, functions, types and named values.
class TScriptEngine : public TSafeObject {
public:
    TModuleFinder& Modules() { return m_modules; }
    /// Makes `name` a predeclared value of the scripts compiled from now on.
    void SetValue(const QString& name, const Variant& value) { m_values[name] = value; }

    /// A compiler with the host's hooks set; it must not outlive the engine.
    ulx::TQuickCPU MakeCompiler();
    /// Raises ECompileError.
    std::shared_ptr<const ulx::TProgram> Compile(const ulx::TModule& script);

    /// Declares more names for every script of the process, such as the functions that need the
    /// program's windows.
    static void AddExtension(std::function<void(ulx::TLibrary&)> declare);

private:
    void DeclareNames(ulx::TLibrary& library) const;

    TModuleFinder m_modules;
    std::map<QString, Variant, TextLess> m_values;
};

} // namespace tessara::host
