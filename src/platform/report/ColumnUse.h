#pragma once

#include "platform/report/TableInfo.h"

#include <QSet>

namespace tessara::report {

/// Which columns of a set use which, as the set is when this object is made.
class TColumnUse {
public:
    explicit TColumnUse(const TTableInfo& table);

    void StoreReferences() const;
    /// The new required flags by column name; for all columns when `asked` is empty.
    Ref<TVariables> RequiredOutput(const IVariables& asked) const;

private:
    std::vector<int> ReferencesOf(const TColumnInfo& column) const;
    QString NamesOf(const std::vector<int>& positions) const;
    /// The folded words of all scripts and filters that make no references.
    QSet<QString> OtherMentions() const;
    int RequiredFlags(int position, const QSet<QString>& mentions) const;

    const TTableInfo& m_table;
    const TColumnList& m_columns;
    /// For each column, the positions of the columns that it refers to, and that refer to it.
    std::vector<std::vector<int>> m_references;
    std::vector<std::vector<int>> m_referrers;
};

} // namespace tessara::report
