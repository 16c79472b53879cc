#pragma once

#include <QStringList>

/// A variant's criteria: the comma text of criterion names, each alone (required) or with "Не"
/// in front (negated).
namespace tessara::areaeditor {

enum TCritState : int { csNotUsed = 0, csRequired = 1, csNegated = 2 };

/// The criterion names of a document type from its value names: trimmed, ".ulx" (any case)
/// removed, sorted.
QStringList CriteriaNames(const QStringList& valueNames);
/// Every item is a name of `names` or "НЕ" (any case) and such a name.
bool CriteriaValid(const QString& criteria, const QStringList& names);
/// The state of each of `names` in the comma text `criteria`.
std::vector<TCritState> CriteriaStates(const QStringList& names, const QStringList& criteria);
/// The comma text of the states: required names and "Не" + negated names, in list order.
QString CriteriaText(const QStringList& names, const std::vector<TCritState>& states);
/// Not used, required, negated, not used again.
inline TCritState NextState(TCritState state) {
    return TCritState((state + 1) % 3);
}

} // namespace tessara::areaeditor
