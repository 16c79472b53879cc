#pragma once

#include "platform/workbook/Workbook.h"
#include "support/Sandbox.h"

namespace tessara::workbook {

inline void PrintTo(const TCellRange& range, std::ostream* out) {
    *out << TReference::Absolute(range).Text().toStdString();
}

/// "B2:C3"
inline TCellRange Range(QStringView text) {
    qsizetype position = 0;
    return TReference::Read(text, position).value().range;
}

inline TCellPos At(QStringView text) {
    return Range(text).TopLeft();
}

inline void SetMask(TSheet& sheet, QStringView range, const QString& mask) {
    sheet.SetFormat(Range(range), {.numberFormat = mask});
}

} // namespace tessara::workbook
