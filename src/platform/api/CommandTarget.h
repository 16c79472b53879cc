#pragma once

#include "platform/core/Unknown.h"

namespace tessara {

/// Numbered commands that an object carries out for whoever holds it. Template windows and the
/// documents' path manager answer it.
class ICommandTarget : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{4E2B7C10-93C5-4D18-B6F2-0A7C15D9E301}";

    virtual bool SupportsCommand(int command, int reserved) = 0;
    virtual int ExecCommand(int command, int param) = 0;
    virtual int ExecCommandEx(int command, int param, const Ref<IUnknown>& data) = 0;
};

} // namespace tessara
