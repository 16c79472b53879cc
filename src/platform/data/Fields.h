#pragma once

#include "platform/data/Field.h"

#include <QHash>

namespace tessara {

/// The fields of a data set, in order. Names ignore letter case.
class TFields {
public:
    int Count() const { return int(m_fields.size()); }
    /// Raises for an index out of range.
    TField& operator[](int index) const;
    auto begin() const { return m_fields.begin(); }
    auto end() const { return m_fields.end(); }
    int IndexOf(const TField& field) const;

    TField* Find(const QString& name) const;
    TField& ByName(const QString& name) const;
    /// The fields that a list such as "ID;Name" names; raises for a name that is no field.
    std::vector<TField*> List(const QString& names) const;
    /// As List, but an empty list stands for all fields.
    std::vector<TField*> ListOrAll(const QString& names) const;
    QStringList Names() const;

    /// Raises for a name that is empty or belongs to a field other than `field`.
    void CheckName(const TField& field, const QString& name) const;
    void Add(TField& field);
    void Remove(TField& field);
    void Move(TField& field, int index);
    /// To be called after a field was renamed.
    void Reindex();

private:
    void Index(TField& field);

    std::vector<TField*> m_fields;
    QHash<QString, TField*> m_byName; ///< As written and case-folded: the first spares a folding.
};

/// The trimmed, non-empty names of a list separated by ";" or ",".
QStringList SplitFieldNames(const QString& names);

} // namespace tessara
