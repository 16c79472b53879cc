#pragma once

#include "platform/core/Guid.h"

/// Which file serves which class. The installed table is written by `tessara_classes` in CMake;
/// the user's entries, made by registration, lie over it for as long as their files exist.
namespace tessara {

enum class ServerKind { Library, Program };

struct TClassEntry {
    Guid classId;
    QString progId;
    ServerKind kind = ServerKind::Library;
    QString file;
    /// What the class is, for people who look at the registration; may be empty.
    QString description;
};

std::optional<TClassEntry> FindClassEntry(const Guid& classId);
/// Ignores letter case.
std::optional<Guid> ClassIdFromProgId(const QString& progId);

void RegisterClass(const TClassEntry& entry);
void UnregisterClass(const TClassEntry& entry);

} // namespace tessara
