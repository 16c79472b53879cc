#pragma once

#include "platform/com/remote/Socket.h"
#include "platform/core/Unknown.h"

namespace tessara::remote {

/// Starts `program` with the switch -Embedding and asks it for an object of the class.
Ref<IUnknown> CreateInNewProgram(const QString& program, const Guid& classId);
/// Starts `program` with the switch -Embedding and does not wait for it: the connection answers
/// CreateInStartedProgram once the program has started. Dropped unused, it ends the program.
TSocket StartProgram(const QString& program);
/// Asks a program that StartProgram started for an object of the class.
Ref<IUnknown> CreateInStartedProgram(TSocket socket, const QString& program, const Guid& classId);
/// Null when no running program has published the class.
Ref<IUnknown> CreateInRunningProgram(const Guid& classId);

/// In a program started by CreateInNewProgram, the connection to its client; only once.
TSocket TakeInheritedSocket();

} // namespace tessara::remote
