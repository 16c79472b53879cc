#pragma once

#include "platform/core/Event.h"
#include "platform/core/Text.h"

#include <any>
#include <optional>
#include <vector>

namespace tessara {

/// Lines with an object each, optionally sorted, with name=value access and change notices.
/// Searches ignore case. Where none of that is needed, use QStringList and Text.h.
class TSafeStringList {
public:
    enum class Duplicates { Ignore, Accept, Error };

    TSafeStringList() = default;
    explicit TSafeStringList(QStringList lines);

    int Count() const { return static_cast<int>(m_lines.size()); }
    bool IsEmpty() const { return m_lines.isEmpty(); }
    const QString& operator[](int index) const;
    const std::any& Object(int index) const;
    const QStringList& Lines() const { return m_lines; }
    auto begin() const { return m_lines.begin(); }
    auto end() const { return m_lines.end(); }
    /// -1 when absent; a binary search in a sorted list.
    int IndexOf(QStringView line) const;
    bool Contains(QStringView line) const { return IndexOf(line) >= 0; }

    /// Answers the line's index.
    int Add(const QString& line, std::any object = {});
    /// Insert, SetLine and Move raise in a sorted list.
    void Insert(int index, const QString& line, std::any object = {});
    void SetLine(int index, const QString& line);
    void Move(int from, int to);
    void SetObject(int index, std::any object);
    void Delete(int index);
    void Clear();
    void SetLines(const QStringList& lines);

    QString Text() const { return JoinLines(m_lines); }
    void SetText(QStringView text) { SetLines(SplitLines(text)); }
    QString CommaText() const { return ToCommaText(m_lines); }
    void SetCommaText(QStringView text) { SetLines(FromCommaText(text)); }

    int IndexOfName(QStringView name) const;
    QString Value(QStringView name) const;
    /// An empty value deletes the line.
    void SetValue(const QString& name, const QString& value);

    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted);
    void SetDuplicates(Duplicates duplicates) { m_duplicates = duplicates; }
    void Sort();

    /// Changes between the two calls, which nest, give one OnChange at the end.
    void BeginUpdate() { ++m_updateDepth; }
    void EndUpdate();

    Event<> OnChange;

private:
    int LowerBound(QStringView line) const;
    void Store(int index, const QString& line, std::any object);
    void RequireUnsorted() const;
    void Changed();

    QStringList m_lines;
    std::vector<std::any> m_objects;
    Duplicates m_duplicates = Duplicates::Ignore;
    bool m_sorted = false;
    bool m_changePending = false;
    int m_updateDepth = 0;
};

/// A sorted list that ignores duplicates.
TSafeStringList CreateSortedStringList();
/// No list for an empty text.
std::optional<TSafeStringList> CommaTextToList(QStringView text);

} // namespace tessara
