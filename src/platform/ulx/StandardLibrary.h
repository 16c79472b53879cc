#pragma once

#include "platform/ulx/Library.h"

namespace tessara::ulx {

/// What comparisons and the logical operators yield: `Истина` and `Ложь`.
inline Variant TruthValue(bool holds) {
    return holds ? -1 : 0;
}

using TConstantSink = std::function<void(const QString& name, const Variant& value)>;

/// Calls `add` for each system constant of the language.
void EnumSystemConstants(const TConstantSink& add);

/// Declares what every script may use besides those: `true` and `false`, the built-in functions,
/// and the names of the host's object types, so that scripts compile where the host is absent.
void DeclareStandardNames(TLibrary& library);

/// The prompts of the built-in functions.
QStringList StandardPrompts();

} // namespace tessara::ulx
