#pragma once

#include "platform/core/Errors.h"
#include "platform/core/Unknown.h"

namespace tessara::viewer {

/// The launchers ask the object for its interface once more before they fill their window, and
/// refuse with the window's own text when it no longer answers.
template <class I>
Ref<I> AskAgain(const Ref<IUnknown>& object, const QString& refusal) {
    const Ref<I> asked = As<I>(object);
    if (!asked)
        throw Exception(refusal);
    return asked;
}

} // namespace tessara::viewer
