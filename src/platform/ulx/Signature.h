#pragma once

#include <QString>

#include <vector>

namespace tessara::ulx {

struct TParameter {
    QString Name;
    QString TypeName;
};

/// How a function, a member of an object or a value is used, in the words of the language.
struct TSignature {
    QString Name;
    std::vector<TParameter> Parameters;
    /// The type of the result or value; empty when there is none.
    QString TypeName;

    /// Reads the form that Prompt() writes; raises ECompileError for any other text.
    static TSignature Parse(const QString& prompt);

    /// "Знач: Дробное; Знаков: Целое"
    QString ParameterList() const;
    /// "Округлить(Знач: Дробное; Знаков: Целое): Дробное"
    QString Prompt() const;
};

} // namespace tessara::ulx
