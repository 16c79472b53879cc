#pragma once

#include "platform/core/Event.h"
#include "platform/ulx/Lexeme.h"
#include "platform/ulx/StandardLibrary.h"

namespace tessara::ulx {

/// What the compiler asks of its host and tells it. All are optional.
struct TCompilerHooks {
    /// Finds the module that a directive of `includer` names; `directive.Text` is that name.
    /// Nothing, or an exception, is a compile error. A module that is already in is skipped.
    std::function<std::optional<TModule>(const TLexeme& directive, const TModule& includer)>
        OnInclude;
    /// Asked at each use of a value, function or type that is declared nowhere. True accepts the
    /// name in any role, and compiling goes on.
    std::function<bool(const TLexeme& name)> OnUnknownName;
    /// Declares the host's types, functions and values, at the start of every compile.
    Event<TLibrary&> OnRegisterFunctions;
    /// Lists the system constants, at the start of every compile.
    Event<const TConstantSink&> OnSystemConstants = EnumSystemConstants;
    /// Gets every error, warning and hint.
    Event<TCompileMessageKind, const QString&, const TLexeme&> OnCompileMessage;
    /// Gets the error that ends a compile, after OnCompileMessage. It may raise.
    Event<const QString&, const TLexeme&> OnError;
};

} // namespace tessara::ulx
