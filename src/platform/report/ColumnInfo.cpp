#include "platform/report/ColumnInfo.h"

#include "platform/report/ColumnList.h"
#include "platform/report/Values.h"

namespace tessara::report {

TColumnInfo::TColumnInfo(TColumnData data, Ref<TVariables> properties)
    : m_data(std::move(data)), m_properties(std::move(properties)) {}

Ref<TColumnInfo> TColumnInfo::Clone() const {
    return MakeRef<TColumnInfo>(m_data, TVariables::CopyOf(m_properties));
}

void TColumnInfo::Assign(const Ref<IColumnInfoX>& source) {
    const Ref copy = Own<TColumnInfo>(source).Clone();
    SetName(copy->Name());
    SetFieldName(copy->FieldName());
    SetReference(copy->Reference());
    m_data = std::move(copy->m_data);
    m_properties->Swap(*copy->m_properties);
}

void TColumnInfo::SetKey(TColumnKey key, const QString& value) {
    if (m_list)
        m_list->Rekey(*this, key, value);
    m_data.*key = value;
}

} // namespace tessara::report
