#pragma once

#include "platform/data/DataSet.h"

#include <vector>

namespace tessara::columnedit {

/// False when another record of the table has the same values in all these fields. Texts compare
/// ignoring case. While the table inserts, every stored record counts as another; a record deleted
/// in the cached updates does not count.
bool IsUniqueValue(const std::vector<TField*>& fields);

/// Options of a search condition.
namespace SearchOption {
enum : int {
    Contains = 0x01,
    EmptyMatches = 0x02,
    KeepCase = 0x04,
    DisplayText = 0x08,
    Fuzzy = 0x10,
    NullMatchesEmpty = 0x20,
};
}

/// One condition: a field, a value (or an array, any of whose items will do), options and an
/// operation: 0 equal, 1 less, 2 less or equal, 3 greater, 4 greater or equal, 5 not equal.
class TMultiItem {
public:
    explicit TMultiItem(TDataSet* table) : m_table(table) {}

    /// An array of the field name, the value, and optionally the options and the operation;
    /// anything else clears the condition.
    void SetCondition(const Variant& condition);
    TField* Field() const { return m_field; }

    bool Matches(const Variant& recordValue) const;
    /// Tests the record that the table answers for.
    bool MatchesRecord() const;

private:
    bool MatchesOne(const Variant& recordValue, const Variant& searchValue) const;
    bool Compare(const Variant& recordValue, const Variant& searchValue) const;

    TDataSet* m_table;
    TField* m_field = nullptr;
    Variant m_value;
    int m_options = 0;
    int m_operation = 0;
    int m_percentage = 12;
};

/// A search for the next record that meets all conditions.
class TMultiSearch {
public:
    void SetTable(TDataSet* table);
    /// An array of conditions, each as TMultiItem::SetCondition takes it.
    void SetConditions(const Variant& conditions);
    std::vector<TMultiItem>& Items() { return m_items; }

    /// Moves to the first match from the start, or from the record after the current one (from
    /// the first when the current one is the last); false when none matches.
    bool Find(bool fromStart);
    bool RecordMatches() const;

private:
    TDataSet* m_table = nullptr;
    std::vector<TMultiItem> m_items;
};

/// Whether `pattern` matches some stretch of `text` within `distance` edits: insertions,
/// deletions, substitutions and swaps of neighbours.
bool FuzzyContains(const QString& text, const QString& pattern, int distance);
/// Upper case, digits and letters only; Ё as Е, Й as И; other characters as single blanks.
QString NormalizeForFuzzy(const QString& text);

} // namespace tessara::columnedit
