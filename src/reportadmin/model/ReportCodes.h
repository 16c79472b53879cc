#pragma once

#include "platform/core/Text.h"

#include <set>

/// Report identifiers, codes and option bits of the report administrator.
namespace tessara::reportadmin {

/// A base report's identifier is its code × 100; a sub-report adds its sub-code, 1 to 99.
constexpr qint64 BaseId(qint64 code) {
    return code * 100;
}
constexpr qint64 SubId(qint64 code, int subCode) {
    return code * 100 + subCode;
}
constexpr bool IsBaseId(qint64 id) {
    return id % 100 == 0;
}
constexpr qint64 CodeOfId(qint64 id) {
    return id / 100;
}
constexpr int SubCodeOfId(qint64 id) {
    return int(id % 100);
}

inline constexpr int MaxSubCode = 99;

/// Option bits of a report.
namespace ReportOption {
enum : int {
    Enabled = 1,
    PreControl = 2,
    PostControl = 4,
    RegControl = 8,
    Required = 16,
    NotRequired = 32,
    Check = 64,
    NotCheck = 128,
    NotAudit = 0x8000,
    Dynamic = 0x10000,
    /// The bits that a sub-report keeps of its own; every other comes from its base.
    OwnOfSubReport = Enabled | NotAudit | Dynamic,
    /// The tag of the control-type column.
    ControlType = 0x20000,
};
}

/// The options after the user sets or clears `bit`: the forced and the warning variants exclude
/// each other.
int ChangeOption(int options, int bit, bool on);
/// A sub-report's stored options: its own bits and every other bit of its base.
constexpr int SubReportOptions(int baseOptions, int ownOptions) {
    return (baseOptions & ~ReportOption::OwnOfSubReport) |
           (ownOptions & ReportOption::OwnOfSubReport);
}

inline const QString DefaultUserMask = u"00****"_s;
inline const QString MakerUserMask = u"******"_s;
inline const QString DefaultCodeMask = u"99.99.99"_s;

/// Whether a code is the system's by the user mask: a digit of the mask is one that a user code
/// has there, "X" a place where any digit but 0 makes a user code, anything else is free.
bool IsSystemCode(qint64 code, const QString& userMask);

/// The sub-code for a new sub-report of a base whose sub-reports use `used`: one above the highest
/// while that stays within 99, otherwise the lowest free one. Raises when all 99 are used.
int NextSubCode(const std::set<int>& used);
/// Raises "Элемент не может иметь код %d" for a sub-code outside 1 to 99.
void CheckSubCode(int subCode);

/// The caption of a list of items: "отчет" gives "Отчеты", "контроль" "Контроли".
QString PluralCaption(const QString& itemName);

} // namespace tessara::reportadmin
