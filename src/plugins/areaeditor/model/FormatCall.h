#pragma once

#include "plugins/areaeditor/model/FunctionTable.h"

#include <optional>

/// Calls in format strings: "{" + name, "|" before each argument, and "}". A macro reference is
/// "{" + name + "}". Arguments may hold calls of their own, whose "|" and "}" belong to them.
namespace tessara::areaeditor {

enum class TCallKind { Function, Macro };

struct TFormatCall {
    TCallKind Kind = TCallKind::Function;
    /// Trimmed; for a function, as the function table writes it once resolved.
    QString Name;
    /// Offset of the "{".
    qsizetype Start = 0;
    /// Offset after the closing "}"; -1 when no "}" closes the call.
    qsizetype End = -1;
    /// The arguments of a function call, nested calls whole.
    QStringList Args;

    bool Closed() const { return End >= 0; }
};

/// The call whose "{" is the nearest one before `caret` (an offset into `text`), wherever the
/// caret stands after it; nothing when there is no "{" or its name is ended by neither "|" nor
/// "}".
std::optional<TFormatCall> ReadCallAt(QStringView text, qsizetype caret);

/// The call as the editors offer it: a macro of `macros`, or a function of `table` whose call a
/// "}" closes, its name then spelt as the table has it. Nothing for any other name.
std::optional<TFormatCall> EditableCallAt(QStringView text, qsizetype caret,
                                          const QStringList& macros,
                                          const TFunctionsDescriptions& table);

/// "{" + name, "|" + each value, "}".
QString BuildCall(const QString& name, const QStringList& values);

} // namespace tessara::areaeditor
