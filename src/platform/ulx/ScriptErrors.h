#pragma once

#include "platform/core/Errors.h"
#include "platform/ulx/Lexeme.h"

namespace tessara::ulx {

/// A script does not compile. A fault inside an included module points at the directive.
class ECompileError : public Exception {
public:
    ECompileError(QString message, TLexeme lexeme)
        : Exception(std::move(message)), m_lexeme(std::move(lexeme)) {}

    const TLexeme& Lexeme() const { return m_lexeme; }

private:
    TLexeme m_lexeme;
};

/// A running script failed and did not handle it.
class EScriptError : public Exception {
public:
    EScriptError(QString message, QString module, int line)
        : Exception(std::move(message)), m_module(std::move(module)), m_line(line) {}

    /// The name of the module that holds the failed statement.
    const QString& Module() const { return m_module; }
    /// Line index, from 0.
    int Line() const { return m_line; }

private:
    QString m_module;
    int m_line;
};

/// An error as it is told to somebody who does not see the text: "Строка 3: …".
inline QString ErrorAtLine(int lineIndex, const QString& message) {
    return u"Строка %1: %2"_s.arg(QString::number(lineIndex + 1), message);
}

} // namespace tessara::ulx
