#include "platform/core/StringList.h"

#include "platform/core/Errors.h"

#include <numeric>

namespace tessara {

TSafeStringList::TSafeStringList(QStringList lines)
    : m_lines(std::move(lines)), m_objects(m_lines.size()) {}

const QString& TSafeStringList::operator[](int index) const {
    CheckIndex(index, Count());
    return m_lines[index];
}

const std::any& TSafeStringList::Object(int index) const {
    CheckIndex(index, Count());
    return m_objects[index];
}

int TSafeStringList::IndexOf(QStringView line) const {
    const int first = m_sorted ? LowerBound(line) : 0;
    const int end = m_sorted ? std::min(first + 1, Count()) : Count();
    for (int i = first; i < end; ++i) {
        if (SameText(m_lines[i], line))
            return i;
    }
    return -1;
}

int TSafeStringList::Add(const QString& line, std::any object) {
    const int index = m_sorted ? LowerBound(line) : Count();
    const bool duplicate = index < Count() && SameText(m_lines.at(index), line);
    if (duplicate && m_duplicates == Duplicates::Error)
        throw Exception(u"Строка \"%1\" уже есть в списке"_s.arg(line));
    if (!duplicate || m_duplicates == Duplicates::Accept)
        Store(index, line, std::move(object));
    return index;
}

void TSafeStringList::Insert(int index, const QString& line, std::any object) {
    RequireUnsorted();
    CheckIndex(index, Count() + 1);
    Store(index, line, std::move(object));
}

void TSafeStringList::SetLine(int index, const QString& line) {
    RequireUnsorted();
    CheckIndex(index, Count());
    m_lines[index] = line;
    Changed();
}

void TSafeStringList::Move(int from, int to) {
    RequireUnsorted();
    CheckIndex(from, Count());
    CheckIndex(to, Count());
    std::any object = std::move(m_objects[from]);
    m_objects.erase(m_objects.begin() + from);
    Store(to, m_lines.takeAt(from), std::move(object));
}

void TSafeStringList::SetObject(int index, std::any object) {
    CheckIndex(index, Count());
    m_objects[index] = std::move(object);
    Changed();
}

void TSafeStringList::Delete(int index) {
    CheckIndex(index, Count());
    m_lines.removeAt(index);
    m_objects.erase(m_objects.begin() + index);
    Changed();
}

void TSafeStringList::Clear() {
    if (!IsEmpty())
        SetLines({});
}

void TSafeStringList::SetLines(const QStringList& lines) {
    TSafeStringList filled;
    filled.m_sorted = m_sorted;
    filled.m_duplicates = m_duplicates;
    for (const QString& line : lines)
        filled.Add(line);
    m_lines = std::move(filled.m_lines);
    m_objects = std::move(filled.m_objects);
    Changed();
}

int TSafeStringList::IndexOfName(QStringView name) const {
    for (int i = 0; i < Count(); ++i) {
        const QStringView line = m_lines[i];
        if (line.indexOf(u'=') == name.size() && SameText(line.first(name.size()), name))
            return i;
    }
    return -1;
}

QString TSafeStringList::Value(QStringView name) const {
    const int index = IndexOfName(name);
    return index < 0 ? QString() : GetValuePart(m_lines[index]);
}

void TSafeStringList::SetValue(const QString& name, const QString& value) {
    const int index = IndexOfName(name);
    const QString line = name + u'=' + value;
    if (index >= 0 && !value.isEmpty() && !m_sorted)
        return SetLine(index, line);
    BeginUpdate();
    if (index >= 0)
        Delete(index);
    if (!value.isEmpty())
        Add(line);
    EndUpdate();
}

void TSafeStringList::SetSorted(bool sorted) {
    if (!std::exchange(m_sorted, sorted) && sorted)
        Sort();
}

void TSafeStringList::Sort() {
    std::vector<int> order(Count());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, TextLess(), [&](int i) { return QStringView(m_lines.at(i)); });
    const QStringList lines = m_lines;
    std::vector<std::any> objects = std::exchange(m_objects, {});
    for (int i = 0; i < Count(); ++i) {
        m_lines[i] = lines[order[i]];
        m_objects.push_back(std::move(objects[order[i]]));
    }
    Changed();
}

void TSafeStringList::EndUpdate() {
    if (--m_updateDepth == 0 && m_changePending)
        Changed();
}

int TSafeStringList::LowerBound(QStringView line) const {
    return static_cast<int>(std::lower_bound(begin(), end(), line, TextLess()) - begin());
}

void TSafeStringList::Store(int index, const QString& line, std::any object) {
    m_lines.insert(index, line);
    m_objects.insert(m_objects.begin() + index, std::move(object));
    Changed();
}

void TSafeStringList::RequireUnsorted() const {
    if (m_sorted)
        throw Exception(u"Операция недопустима для отсортированного списка"_s);
}

void TSafeStringList::Changed() {
    m_changePending = m_updateDepth > 0;
    if (!m_changePending)
        Fire(OnChange);
}

TSafeStringList CreateSortedStringList() {
    TSafeStringList list;
    list.SetSorted(true);
    return list;
}

std::optional<TSafeStringList> CommaTextToList(QStringView text) {
    if (text.isEmpty())
        return std::nullopt;
    return TSafeStringList(FromCommaText(text));
}

} // namespace tessara
