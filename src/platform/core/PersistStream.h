#pragma once

#include "platform/core/Guid.h"
#include "platform/core/Stream.h"

namespace tessara {

/// Saves itself into a stream, as a packed table or as raw bytes.
class IPersistStream : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{00000109-0000-0000-C000-000000000046}";

    virtual Guid GetClassID() = 0;
    virtual void Load(const Ref<IStream>& stream) = 0;
    virtual void Save(const Ref<IStream>& stream, bool clearDirty) = 0;
    virtual qint64 GetSizeMax() = 0;
};

class IPersistStreamInit : public Extends<IPersistStream> {
public:
    static constexpr Guid Iid = "{7FD52380-4E07-101B-AE2D-08002B2EC713}";

    /// Starts anew, empty.
    virtual void InitNew() = 0;
};

} // namespace tessara
