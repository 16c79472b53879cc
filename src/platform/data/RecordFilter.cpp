#include "platform/data/RecordFilter.h"

namespace tessara {

namespace {

TValRec OperandOf(const TField* field) {
    if (!field || field->IsNull())
        return {};
    const TStorageKind kind = field->StorageKind();
    const bool isNumber = kind == TStorageKind::Integer || kind == TStorageKind::Float;
    return isNumber ? TValRec(field->AsFloat()) : TValRec(field->AsString());
}

} // namespace

void TRecordFilter::CheckNames(const TFields& fields) const {
    for (const QString& name : m_expression.Names())
        fields.ByName(name);
}

TValRec TRecordFilter::Evaluate(const TFields& fields) const {
    return m_expression.Evaluate(
        [&](int index) { return OperandOf(fields.Find(m_expression.Names()[index])); });
}

bool TRecordFilter::Accepts(const TFields& fields) const {
    return m_expression.IsEmpty() || Evaluate(fields).IsTrue();
}

} // namespace tessara
