#pragma once

#include "platform/core/Errors.h"
#include "platform/core/Variant.h"

namespace tessara::report {

/// This library's object behind an interface; raises for null and for a foreign object.
template <class Class, class Interface>
Class& Own(const Ref<Interface>& object) {
    auto* own = dynamic_cast<Class*>(object.Get());
    if (!own)
        throw EInvalidCast();
    return *own;
}

/// Counts one level of a walk into nested values, and raises where there are too many: that is
/// how a collection that holds itself is found.
class TNestingLevel {
public:
    TNestingLevel();
    ~TNestingLevel();
    TNestingLevel(const TNestingLevel&) = delete;
    TNestingLevel& operator=(const TNestingLevel&) = delete;
};

/// The value with copies of the collections, column sets, styles and streams in it.
Variant CopyValue(const Variant& value);

} // namespace tessara::report
