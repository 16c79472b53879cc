#include "platform/report/TableInfo.h"

#include "platform/report/ColumnUse.h"
#include "platform/report/TableXml.h"
#include "platform/report/Values.h"
#include "platform/report/ZorStyle.h"

#include <set>

namespace tessara::report {

void TTableInfo::Take(TTableInfo& source) {
    m_data = std::move(source.m_data);
    m_columns.Take(source.m_columns);
    m_properties->Swap(*source.m_properties);
    m_style = std::move(source.m_style);
}

std::vector<Ref<IColumnInfoX>> TTableInfo::Items() const {
    return {m_columns.begin(), m_columns.end()};
}

int TTableInfo::IndexOf(const QString& name) const {
    return m_columns.FindFirst(&TColumnData::name, name);
}

int TTableInfo::IndexOfField(const QString& fieldName) const {
    return m_columns.FindFirst(&TColumnData::fieldName, fieldName);
}

int TTableInfo::IndexOfReference(const QString& reference) const {
    return m_columns.FindFirst(&TColumnData::reference, reference);
}

QString TTableInfo::Algorithms() const {
    std::set<QString, TextLess> names;
    for (const Ref<TColumnInfo>& column : m_columns) {
        // The category of a query column is the name of its query.
        if (!column->Category().isEmpty() && column->CalcKind() != ColumnCalc::Query)
            names.insert(column->Category());
    }
    return ToCommaText({names.begin(), names.end()});
}

void TTableInfo::ComputeReferences() {
    TColumnUse(*this).StoreReferences();
}

void TTableInfo::RequiredOutput(const Ref<IVariables>& columns) const {
    TVariables& answer = Own<TVariables>(columns);
    answer.Swap(*TColumnUse(*this).RequiredOutput(answer));
}

void TTableInfo::Assign(const Ref<ITableInfoX>& source) {
    Take(Own<TTableInfo>(Own<TTableInfo>(source).Clone()));
}

Ref<ITableInfoX> TTableInfo::Clone() const {
    const Ref copy = MakeRef<TTableInfo>();
    copy->m_data = m_data;
    copy->m_properties = TVariables::CopyOf(m_properties);
    copy->m_style = TZorStyle::CopyOf(m_style);
    for (const Ref<TColumnInfo>& column : m_columns)
        copy->m_columns.Append(column->Clone());
    return copy;
}

void TTableInfo::SaveOverrides(XmlElement element, const Ref<ITableInfoX>& base) const {
    WriteTable(element, *this, base);
}

void TTableInfo::LoadOverrides(XmlElement element, const Ref<ITableInfoX>& base) {
    Take(*ReadTable(element, base));
}

} // namespace tessara::report
