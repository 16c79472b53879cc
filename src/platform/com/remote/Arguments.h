#pragma once

#include "platform/core/Stream.h"
#include "platform/core/Variant.h"

#include <QVarLengthArray>

#include <span>

/// Carries what a call did to its arguments back to the caller: new values of those passed by
/// reference, and new contents and positions of streams.
namespace tessara::remote {

/// The arguments as the callee received them.
class TArgumentSnapshot {
public:
    explicit TArgumentSnapshot(std::span<const Variant> arguments);

    /// Appends three values for each change: the argument's index, then either empty and the new
    /// value, or a stream's position and, unless they are the same, its bytes.
    void CollectChanges(std::span<const Variant> arguments, std::vector<Variant>& changes) const;

private:
    struct TEntry {
        Variant value;
        Ref<IStream> stream;
        TStream data;
    };
    /// Most calls take a few arguments: these need no allocation.
    QVarLengthArray<TEntry, 4> m_entries;
};

void ApplyChanges(std::span<const Variant> changes, std::span<Variant> arguments);

} // namespace tessara::remote
