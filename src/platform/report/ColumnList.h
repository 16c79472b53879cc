#pragma once

#include "platform/report/ColumnInfo.h"

#include <QList>
#include <QMultiHash>

namespace tessara::report {

/// The columns of a set with their indexes. An index is built by the first search for its key and
/// kept up to date from then on, so searching and adding by turns stays linear.
class TColumnList {
public:
    TColumnList() = default;
    TColumnList(const TColumnList&) = delete;
    TColumnList& operator=(const TColumnList&) = delete;
    ~TColumnList() { Clear(); }

    auto begin() const { return m_columns.begin(); }
    auto end() const { return m_columns.end(); }
    int Count() const { return static_cast<int>(m_columns.size()); }
    const Ref<TColumnInfo>& At(int index) const { return ItemAt(m_columns, index); }

    /// The column must belong to no list.
    const Ref<TColumnInfo>& Append(Ref<TColumnInfo> column);
    void Delete(int index);
    void Exchange(int first, int second);
    void Clear();
    /// Replaces the columns with those of `source`, which is left empty.
    void Take(TColumnList& source);

    /// The positions of the columns whose key is `text` ignoring case, in no particular order.
    std::vector<int> FindAll(TColumnKey key, const QString& text) const;
    int FindFirst(TColumnKey key, const QString& text) const;
    /// A column tells its list before one of its keys changes.
    void Rekey(TColumnInfo& column, TColumnKey key, const QString& text);

private:
    struct TIndex {
        void Add(const QString& text, TColumnInfo* column);

        TColumnKey key;
        QMultiHash<QString, TColumnInfo*> columns = {};
    };

    const TIndex& IndexFor(TColumnKey key) const;

    QList<Ref<TColumnInfo>> m_columns;
    mutable std::vector<TIndex> m_indexes;
    /// This many columns at the front know their position.
    mutable int m_numbered = 0;
};

} // namespace tessara::report
