#pragma once

#include "platform/com/rtti/ClassInfo.h"

/// The 32-bit numbers that scripts hold in place of addresses. 0 is no object; an object keeps its
/// handle for life, and a handle is never given out again.
namespace tessara {

int HandleOf(QObject* object);
/// Null for 0. Raises EInvalidCast for a handle that is unknown or stale, and for an object that
/// is not of the class `className`.
QObject* ObjectFromHandle(int handle, QStringView className = u"TObject");

int HandleOf(const TClassInfo& info);
/// Null for 0; raises EInvalidCast for any other number that is no class's handle.
const TClassInfo* ClassFromHandle(int handle);

} // namespace tessara
