#pragma once

#include "platform/core/Variant.h"
#include "platform/ulx/Signature.h"

#include <functional>
#include <optional>

namespace tessara::ulx {

struct TRoutine;

/// The text of a program or of a library that it includes.
struct TModule {
    /// Tells modules apart, ignoring case: a full path, where there is one.
    QString Name;
    QString Text;
};

/// Where a declaration or a statement starts.
struct TPlace {
    /// Null for what the host declares.
    const TModule* Module = nullptr;
    /// Line index, from 0.
    int Line = 0;
    /// Index of the first character in the module's text.
    int Index = 0;
};

/// What a value is converted to when it is assigned.
enum class TValueType : quint8 { Any, Integer, Float, String, Object };

/// What a function of the host is called with.
struct TCall {
    std::vector<Variant> Arguments;
    /// How many arguments the calling function or program was given itself.
    int CallerArgumentCount = 0;
    /// The error that the latest `попытка` ended with.
    std::optional<QString> LastError;
};

using TNativeFunction = std::function<Variant(const TCall&)>;

enum class TSymbolKind : quint8 {
    // Declared by a script.
    Parameter,
    Variable,
    Constant,
    Function,
    // Declared by the host.
    SystemConstant,
    NativeFunction,
    /// A predeclared name such as a column.
    HostValue,
    Type,
    /// Declared nowhere, yet accepted by the unknown-name hook.
    Unknown,
};

/// Whatever a name stands for.
struct TSymbol : TSignature {
    TSymbolKind Kind = TSymbolKind::Unknown;
    TValueType ValueType = TValueType::Any;
    TPlace Place;
    QString Help;
    /// A function's code; for a parameter, variable or constant, the routine that holds it.
    const TRoutine* Routine = nullptr;
    /// Where that routine keeps the value.
    int Slot = 0;
    /// Gives the value of what the host declares. Without it the name compiles but cannot run.
    TNativeFunction Native;
    /// What is known of a type's members. It feeds completion and never fails a compile.
    std::vector<TSignature> Members;

    bool IsVariable() const {
        return Kind == TSymbolKind::Parameter || Kind == TSymbolKind::Variable;
    }
    bool IsFunction() const {
        return Kind == TSymbolKind::Function || Kind == TSymbolKind::NativeFunction;
    }
    /// The kind as a Russian word, for hints.
    QString KindName() const;
    const TSignature* FindMember(QStringView name) const;
};

} // namespace tessara::ulx
