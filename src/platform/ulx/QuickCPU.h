#pragma once

#include "platform/ulx/CaretContext.h"
#include "platform/ulx/Help.h"
#include "platform/ulx/ScriptErrors.h"

namespace tessara::ulx {

/// The Ulx compiler. Set its hooks, then compile; docs/ulx.md describes the language.
class TQuickCPU : public TCompilerHooks {
public:
    /// Stops at the first error, which goes to OnCompileMessage and then to OnError. Answers false
    /// when that handler returns; without one, raises ECompileError. An empty text compiles.
    /// `moduleName` is what the include hook and run-time errors call the text.
    bool Compile(const QString& text, const QString& moduleName = {});

    /// What the last Compile() made, or had made when it failed; null before the first.
    const std::shared_ptr<const TProgram>& Program() const { return m_program; }

    /// Compiles the text before the caret without reporting anything, passing over unknown names
    /// and missing modules. Program() stays as it is.
    TCaretContext Inspect(const QString& prefix, const QString& moduleName = {}) const;

    /// The help on everything that `text` can use, as far as the text compiles.
    std::vector<THelpTopic> GenerateHelp(const QString& text, const QString& moduleName = {}) const;

private:
    std::shared_ptr<const TProgram> m_program;
};

/// The text of a new program around `body`. It has a header only with a module name;
/// `parameters` are then written into its brackets.
QString BuildUlxCode(const QString& moduleName = {}, const QString& parameters = {},
                     const QString& body = {});

} // namespace tessara::ulx
