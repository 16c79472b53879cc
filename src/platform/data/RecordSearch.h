#pragma once

#include "platform/data/DataSet.h"

namespace tessara {

/// One search for the first shown record whose fields have certain values.
class TRecordSearch {
public:
    TRecordSearch(const TDataSet& dataSet, std::vector<TField*> fields,
                  const std::vector<Variant>& values, TLocateOptions options);

    /// The record's row, looking from row `from` on; -1 when there is none.
    int Find(int from = 0) const;

private:
    TKeyRange IndexRange() const;
    bool Matches(TRow row) const;
    bool Matches(const TCell& cell, const TCell& key) const;

    const TDataSet& m_dataSet;
    std::vector<TField*> m_fields;
    TKey m_key;
    TLocateOptions m_options;
};

/// The items of an array, or else the value alone.
std::vector<Variant> ValueList(const Variant& values);

} // namespace tessara
