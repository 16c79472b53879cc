#pragma once

#include <memory>
#include <vector>

namespace tessara {

/// The place of a record in a TRelation.
using TRow = int;
inline constexpr TRow NoRow = -1;

/// A sequence of distinct rows in which inserting, removing and finding a row all stay cheap at a
/// million rows. The rows are kept in short runs, and each row remembers its run.
class TRowList {
public:
    int Count() const { return m_count; }
    bool Contains(TRow row) const;
    /// The row at a 0-based position, which must be inside the list.
    TRow At(int position) const;
    /// -1 when the row is not in the list.
    int IndexOf(TRow row) const;
    std::vector<TRow> ToVector() const;

    void Append(TRow row);
    void Insert(int position, TRow row);
    /// Does nothing when the row is not in the list.
    void Remove(TRow row);
    void Assign(const std::vector<TRow>& rows);

    /// The first position whose row fails `isBefore`; the rows that pass must all come first.
    template <class Predicate>
    int PartitionPoint(Predicate isBefore) const {
        int low = 0;
        int high = m_count;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (isBefore(At(middle)))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

private:
    struct TRun {
        int index = 0; ///< In m_runs and m_starts.
        std::vector<TRow> rows;
    };

    int RunAt(int position) const;
    TRun& AddRun(int index, int start);
    void Adopt(TRun& run, TRow row);
    void Split(TRun& run);
    void Renumber(int firstRun);
    void ShiftAfter(const TRun& run, int delta);

    std::vector<std::unique_ptr<TRun>> m_runs; ///< None is empty.
    std::vector<int> m_starts;                 ///< The position of each run's first row.
    std::vector<TRun*> m_runOf;                ///< By row.
    int m_count = 0;
};

} // namespace tessara
