#pragma once

#include "platform/core/Guid.h"

namespace tessara::test {

/// A small decorated section of the test plug-in SampleSection.so (in the build tree's tests/):
/// its menu has an item of every kind, and it has buttons and status panels.
inline constexpr Guid CLASS_SampleSection = "{4E2B7BF1-93C5-4D18-B6F2-0A7C15D9E301}";

} // namespace tessara::test
