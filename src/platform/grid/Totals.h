#pragma once

#include "platform/core/Variant.h"
#include "platform/grid/GridTypes.h"

#include <QSet>

namespace tessara {

class TField;

/// An aggregate that is fed one record at a time. Nulls do not count.
class TTotal {
public:
    explicit TTotal(TGroupKind kind) : m_kind(kind) {}

    /// Takes the value that the field answers with now.
    void Add(const TField& field);
    /// Null for the average, the least and the greatest of no values. `gkList`, and `gkSum` of
    /// texts, give the different values as comma text.
    Variant Result() const;

private:
    TGroupKind m_kind;
    int m_count = 0;
    double m_sum = 0;
    Variant m_extreme = Variant::Null();
    QStringList m_texts;
    QSet<QString> m_seen;
};

} // namespace tessara
