#pragma once

#include "platform/com/TypeInfo.h"
#include "platform/ulx/Signature.h"

namespace tessara::ulx {

/// The members of an interface in the words of the language, for TLibrary::AddType. A property is
/// listed once.
std::vector<TSignature> DescribeMembers(const TInterfaceInfo& table);

} // namespace tessara::ulx
