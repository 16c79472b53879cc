#pragma once

#include "platform/api/ReportScripts.h"
#include "platform/com/ComObject.h"

namespace tessara::report {

class TFuncInfo final : public TAutoObject<IFuncInfo, IFuncPredefine> {
public:
    int Kind() const override { return m_kind; }
    void SetKind(int value) override { m_kind = value; }
    Ref<ITableInfoX> Columns() const override { return m_columns; }
    void SetColumns(const Ref<ITableInfoX>& value) override { m_columns = value; }
    void Predefine(ulx::TLibrary& library) const override;

private:
    int m_kind = ScriptKind::Other;
    Ref<ITableInfoX> m_columns;
};

} // namespace tessara::report
