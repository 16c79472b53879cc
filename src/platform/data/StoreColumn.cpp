#include "platform/data/StoreColumn.h"

#include "platform/core/Text.h"

#include <algorithm>
#include <span>

namespace tessara {

namespace {

template <class T>
int CompareValues(const T& a, const T& b) {
    return a < b ? -1 : b < a;
}

int CompareValues(QStringView a, QStringView b) {
    return CompareText(a, b);
}

/// A value in the form that is cheapest to move and compare.
template <class T>
T SortKey(const T& value) {
    return value;
}

QStringView SortKey(const QString& text) {
    return text;
}

template <class T>
class TTypedColumn final : public TStoreColumn {
public:
    bool IsNull(TRow row) const override { return row >= std::ssize(m_filled) || !m_filled[row]; }

    TCell Get(TRow row) const override { return IsNull(row) ? TCell() : TCell(m_values[row]); }

    void Set(TRow row, TCell&& cell) override {
        const bool filled = !IsNullCell(cell);
        if (row >= std::ssize(m_filled)) {
            if (!filled)
                return;
            Grow(row);
        }
        m_values[row] = filled ? std::get<T>(std::move(cell)) : T();
        m_filled[row] = filled;
    }

    void Clear() override {
        m_values = std::vector<T>();
        m_filled = std::vector<char>();
    }

    int Compare(TRow row, const TCell& cell) const override {
        if (IsNull(row) || IsNullCell(cell))
            return int(!IsNull(row)) - int(!IsNullCell(cell));
        return CompareValues(SortKey(m_values[row]), SortKey(std::get<T>(cell)));
    }

    void StableSort(std::vector<TRow>& rows, bool descending) const override {
        const auto tail = std::ranges::stable_partition(
            rows, [&](TRow row) { return IsNull(row) != descending; });
        SortFilled(descending ? std::span(rows.begin(), tail.begin()) : std::span(tail),
                   descending);
    }

private:
    void Grow(TRow row) {
        const size_t size = std::max<size_t>(row + 1, m_filled.size() * 3 / 2);
        m_values.reserve(size);
        m_values.resize(size);
        m_filled.resize(size);
    }

    void SortFilled(std::span<TRow> rows, bool descending) const {
        if constexpr (std::is_same_v<T, QString>) {
            SortTexts(rows, descending);
            return;
        }
        std::vector<std::pair<decltype(SortKey(T())), TRow>> keyed;
        keyed.reserve(rows.size());
        for (const TRow row : rows)
            keyed.emplace_back(SortKey(m_values[row]), row);
        std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
            const int order = CompareValues(a.first, b.first);
            return descending ? order > 0 : order < 0;
        });
        std::ranges::transform(keyed, rows.begin(), [](const auto& entry) { return entry.second; });
    }

    /// Texts are sorted by their keys, the first four units of each packed into one number.
    void SortTexts(std::span<TRow> rows, bool descending) const {
        struct Keyed {
            quint64 head;
            size_t from;
            size_t length;
            TRow row;
        };
        std::u16string keys;
        std::vector<Keyed> keyed;
        keyed.reserve(rows.size());
        for (const TRow row : rows) {
            const size_t from = keys.size();
            AppendTextKey(m_values[row], keys);
            quint64 head = 0;
            for (size_t i = 0; i < 4; ++i)
                head = head << 16 | (from + i < keys.size() ? keys[from + i] : 0);
            keyed.push_back({head, from, keys.size() - from, row});
        }
        const std::u16string_view all = keys;
        const auto order = [&](const Keyed& a, const Keyed& b) {
            if (a.head != b.head)
                return a.head < b.head ? -1 : 1;
            return all.substr(a.from, a.length).compare(all.substr(b.from, b.length));
        };
        std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
            const int compared = order(a, b);
            return descending ? compared > 0 : compared < 0;
        });
        std::ranges::transform(keyed, rows.begin(), [](const Keyed& entry) { return entry.row; });
    }

    std::vector<T> m_values;
    std::vector<char> m_filled;
};

} // namespace

std::unique_ptr<TStoreColumn> TStoreColumn::Create(TStorageKind kind) {
    switch (kind) {
    case TStorageKind::Integer:
        return std::make_unique<TTypedColumn<qint64>>();
    case TStorageKind::Float:
        return std::make_unique<TTypedColumn<double>>();
    case TStorageKind::Text:
        return std::make_unique<TTypedColumn<QString>>();
    case TStorageKind::Bytes:
        break;
    }
    return std::make_unique<TTypedColumn<QByteArray>>();
}

} // namespace tessara
