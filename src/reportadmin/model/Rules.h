#pragma once

#include "platform/core/Text.h"

#include <vector>

namespace tessara::reportadmin {

/// A user's right: the position of a role in the list of role names.
struct TUserRule {
    QString name;
    int right = 0;
    bool operator==(const TUserRule&) const = default;
};

/// The rules string "name=right,..." as a comma text: sorted by name, one entry for each name
/// ignoring case (with the right of its first entry), none for an empty name. A right that is not
/// a number reads as 2.
std::vector<TUserRule> ParseRules(const QString& text);
/// The rules string of `rules`, in their order; empty for none.
QString FormatRules(const std::vector<TUserRule>& rules);

} // namespace tessara::reportadmin
