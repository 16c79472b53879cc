#pragma once

#include "platform/api/UlxDebugger.h"
#include "platform/com/ComObject.h"

namespace tessara::debugger {

/// A queued request: its code and its parameter stream.
class TUlxCommandData : public TAutoObject<IUlxCommandData> {
public:
    TUlxCommandData(int id, Ref<IUnknown> params) : m_id(id), m_params(std::move(params)) {}

    int Id() override { return m_id; }
    void SetId(int id) override { m_id = id; }
    Ref<IUnknown> GetParams() override { return m_params; }

private:
    int m_id;
    Ref<IUnknown> m_params;
};

} // namespace tessara::debugger
