#pragma once

#include <QString>

namespace tessara::workbook {

/// A worksheet function of the file format, whether we evaluate it or not.
struct TFunctionInfo {
    static constexpr int MaxArgs = 30;

    quint16 id;
    QStringView name;
    int minArgs;
    int maxArgs = minArgs;

    bool Accepts(int argCount) const { return minArgs <= argCount && argCount <= maxArgs; }
    bool TakesList() const { return maxArgs == MaxArgs; }
};

/// Null for an unknown function.
const TFunctionInfo* FindFunction(quint16 id);
const TFunctionInfo* FindFunction(QStringView name);

} // namespace tessara::workbook
