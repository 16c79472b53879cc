#pragma once

#include "platform/core/Errors.h"

#include <algorithm>
#include <vector>

namespace tessara::report {

/// The item at `index`; raises EListError when there is none.
template <class List>
auto& ItemAt(List& list, int index) {
    CheckIndex(index, std::ssize(list));
    return list[index];
}

/// The position of the first item that satisfies `matches`, or -1.
template <class List, class Predicate>
int IndexWhere(const List& list, Predicate matches) {
    const auto found = std::ranges::find_if(list, matches);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

} // namespace tessara::report
