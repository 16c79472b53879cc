#include "platform/grid/Totals.h"

#include "platform/data/Field.h"

namespace tessara {
namespace {

bool IsLess(const Variant& a, const Variant& b) {
    return a.IsString() ? CompareText(a.ToString(), b.ToString()) < 0 : a.ToDouble() < b.ToDouble();
}

} // namespace

void TTotal::Add(const TField& field) {
    if (field.IsNull())
        return;
    ++m_count;
    const bool isText = field.StorageKind() == TStorageKind::Text;
    if (m_kind == gkList || (m_kind == gkSum && isText)) {
        if (const QString text = field.AsString(); !m_seen.contains(text)) {
            m_seen.insert(text);
            m_texts.append(text);
        }
    } else if (m_kind == gkSum || m_kind == gkAvg) {
        m_sum += field.AsFloat();
    } else if (m_kind != gkCount) {
        const Variant value = field.Value();
        if (m_extreme.IsNull() ||
            (m_kind == gkMin ? IsLess(value, m_extreme) : IsLess(m_extreme, value)))
            m_extreme = value;
    }
}

Variant TTotal::Result() const {
    switch (m_kind) {
    case gkCount:
        return m_count;
    case gkAvg:
        return m_count > 0 ? Variant(m_sum / m_count) : Variant::Null();
    case gkMax:
    case gkMin:
        return m_extreme;
    default:
        return m_kind == gkSum && m_texts.isEmpty() ? Variant(m_sum)
                                                    : Variant(ToCommaText(m_texts));
    }
}

} // namespace tessara
