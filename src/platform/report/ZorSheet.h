#pragma once

#include "platform/api/ReportSheet.h"
#include "platform/com/ComObject.h"
#include "platform/report/Lists.h"

namespace tessara::report {

class TZorSheet final : public TAutoObject<IZorSheet> {
public:
    void Swap(TZorSheet& other) { m_strata.swap(other.m_strata); }

    int Count() const override { return static_cast<int>(m_strata.size()); }
    Ref<IZorStratum> Item(int index) const override { return ItemAt(m_strata, index); }
    Ref<IZorStratum> Add(const QString& name) override;
    void Clear() override { m_strata.clear(); }
    void Assign(const Ref<IZorSheet>& source) override;

private:
    std::vector<Ref<IZorStratum>> m_strata;
};

} // namespace tessara::report
