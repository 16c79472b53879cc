#include "platform/data/RowList.h"

#include <algorithm>
#include <utility>

namespace tessara {

namespace {

constexpr int RunLength = 512;

int OffsetOf(const std::vector<TRow>& rows, TRow row) {
    const auto found = rows.back() == row ? rows.end() - 1 : std::ranges::find(rows, row);
    return int(found - rows.begin());
}

} // namespace

bool TRowList::Contains(TRow row) const {
    return row >= 0 && row < std::ssize(m_runOf) && m_runOf[row];
}

TRow TRowList::At(int position) const {
    const int run = RunAt(position);
    return m_runs[run]->rows[position - m_starts[run]];
}

int TRowList::IndexOf(TRow row) const {
    if (!Contains(row))
        return -1;
    const TRun& run = *m_runOf[row];
    return m_starts[run.index] + OffsetOf(run.rows, row);
}

std::vector<TRow> TRowList::ToVector() const {
    std::vector<TRow> rows;
    rows.reserve(m_count);
    for (const auto& run : m_runs)
        rows.insert(rows.end(), run->rows.begin(), run->rows.end());
    return rows;
}

void TRowList::Append(TRow row) {
    const bool full = m_runs.empty() || std::ssize(m_runs.back()->rows) >= RunLength;
    TRun& run = full ? AddRun(int(m_runs.size()), m_count) : *m_runs.back();
    run.rows.push_back(row);
    Adopt(run, row);
    ++m_count;
}

void TRowList::Insert(int position, TRow row) {
    if (position >= m_count)
        return Append(row);
    TRun& run = *m_runs[RunAt(position)];
    run.rows.insert(run.rows.begin() + (position - m_starts[run.index]), row);
    Adopt(run, row);
    ShiftAfter(run, 1);
    if (std::ssize(run.rows) >= 2 * RunLength)
        Split(run);
}

void TRowList::Remove(TRow row) {
    if (!Contains(row))
        return;
    TRun& run = *std::exchange(m_runOf[row], nullptr);
    run.rows.erase(run.rows.begin() + OffsetOf(run.rows, row));
    ShiftAfter(run, -1);
    if (run.rows.empty()) {
        const int index = run.index;
        m_runs.erase(m_runs.begin() + index);
        m_starts.erase(m_starts.begin() + index);
        Renumber(index);
    }
}

void TRowList::Assign(const std::vector<TRow>& rows) {
    for (const auto& run : m_runs)
        for (const TRow row : run->rows)
            m_runOf[row] = nullptr;
    m_runs.clear();
    m_starts.clear();
    m_count = 0;
    for (const TRow row : rows)
        Append(row);
}

int TRowList::RunAt(int position) const {
    // Until rows are inserted or removed in the middle, every run has the same length.
    const int guess = position / RunLength;
    if (guess < std::ssize(m_runs) && position >= m_starts[guess] &&
        position - m_starts[guess] < std::ssize(m_runs[guess]->rows))
        return guess;
    return int(std::ranges::upper_bound(m_starts, position) - m_starts.begin()) - 1;
}

TRowList::TRun& TRowList::AddRun(int index, int start) {
    m_runs.insert(m_runs.begin() + index, std::make_unique<TRun>());
    m_starts.insert(m_starts.begin() + index, start);
    Renumber(index);
    return *m_runs[index];
}

void TRowList::Adopt(TRun& run, TRow row) {
    if (row >= std::ssize(m_runOf))
        m_runOf.resize(std::max<size_t>(row + 1, m_runOf.size() * 3 / 2));
    m_runOf[row] = &run;
}

void TRowList::Split(TRun& run) {
    TRun& tail = AddRun(run.index + 1, m_starts[run.index] + RunLength);
    tail.rows.assign(run.rows.begin() + RunLength, run.rows.end());
    run.rows.resize(RunLength);
    for (const TRow row : tail.rows)
        m_runOf[row] = &tail;
}

void TRowList::Renumber(int firstRun) {
    for (int index = firstRun; index < std::ssize(m_runs); ++index)
        m_runs[index]->index = index;
}

void TRowList::ShiftAfter(const TRun& run, int delta) {
    for (size_t index = run.index + 1; index < m_starts.size(); ++index)
        m_starts[index] += delta;
    m_count += delta;
}

} // namespace tessara
