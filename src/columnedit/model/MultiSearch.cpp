#include "columnedit/model/MultiSearch.h"

#include "platform/core/Text.h"
#include "platform/data/RecordPeek.h"

#include <cmath>

namespace tessara::columnedit {
namespace {

bool IsText(const TField& field) {
    return field.DataType() == TFieldType::String || field.DataType() == TFieldType::Memo ||
           field.DataType() == TFieldType::WideString;
}

bool SameValue(const TField& field, const Variant& a, const Variant& b) {
    if (a.IsNull() || a.IsEmpty() || b.IsNull() || b.IsEmpty())
        return (a.IsNull() || a.IsEmpty()) == (b.IsNull() || b.IsEmpty());
    return IsText(field) ? SameText(a.ToString(), b.ToString()) : a == b;
}

} // namespace

bool IsUniqueValue(const std::vector<TField*>& fields) {
    if (fields.empty())
        return true;
    const TDataSet& table = *fields.front()->DataSet();
    std::vector<Variant> values;
    for (const TField* field : fields)
        values.push_back(field->Value());
    const bool inserting = table.State() == TDataSetState::Insert;
    const TBookmark current = inserting ? NoBookmark : table.Bookmark();
    bool unique = true;
    table.ForEachStoredRecord([&] {
        // A record deleted in the cached updates is no longer one of the table's.
        if (!unique || (!inserting && table.Bookmark() == current) ||
            table.UpdateStatus() == TUpdateStatus::Deleted)
            return;
        bool same = true;
        for (size_t index = 0; index < fields.size() && same; ++index)
            same = SameValue(*fields[index], fields[index]->Value(), values[index]);
        unique = !same;
    });
    return unique;
}

void TMultiItem::SetCondition(const Variant& condition) {
    if (!m_table)
        throw Exception(u"Таблица для поиска не задана"_s);
    if (!condition.IsArray() || condition.Items().size() < 2) {
        m_field = nullptr;
        return;
    }
    const auto& parts = condition.Items();
    m_field = &m_table->FieldByName(parts[0].ToString());
    m_value = parts[1];
    const TFieldType type = m_field->DataType();
    const int defaultOptions = IsText(*m_field)                                           ? 3
                               : type == TFieldType::Integer || type == TFieldType::Float ? 1
                                                                                          : 2;
    m_options = parts.size() > 2 && parts[2].HasValue() ? parts[2].ToInt() : defaultOptions;
    m_operation = parts.size() > 3 && parts[3].HasValue() ? parts[3].ToInt() : 0;
}

bool TMultiItem::Compare(const Variant& recordValue, const Variant& searchValue) const {
    const bool text = m_field && IsText(*m_field);
    const auto fold = [&](const Variant& value) {
        return text && !(m_options & SearchOption::KeepCase) ? FoldCase(value.ToString())
                                                             : value.ToString();
    };
    if (m_operation == 0 || m_operation == 5) {
        bool equal;
        if (text || (m_options & SearchOption::Contains))
            equal = (m_options & SearchOption::Contains)
                        ? fold(recordValue).contains(fold(searchValue))
                        : fold(recordValue) == fold(searchValue);
        else
            equal = recordValue == searchValue;
        return m_operation == 0 ? equal : !equal;
    }
    int order;
    if (text)
        order = fold(recordValue).compare(fold(searchValue));
    else {
        const double a = recordValue.ToDouble();
        const double b = searchValue.ToDouble();
        order = a < b ? -1 : a > b ? 1 : 0;
    }
    switch (m_operation) {
    case 1:
        return order < 0;
    case 2:
        return order <= 0;
    case 3:
        return order > 0;
    case 4:
        return order >= 0;
    default:
        throw Exception(u"TMultiSearch: Операция сравнения не определена"_s);
    }
}

bool TMultiItem::MatchesOne(const Variant& recordValue, const Variant& searchValue) const {
    if (m_options & SearchOption::Fuzzy) {
        if (m_percentage < 0 || m_percentage > 99)
            return true;
        const QString pattern = NormalizeForFuzzy(searchValue.ToString());
        const int distance =
            std::max(1, static_cast<int>(std::lround(pattern.size() * m_percentage / 100.0)));
        return FuzzyContains(NormalizeForFuzzy(recordValue.ToString()), pattern, distance);
    }
    return Compare(recordValue, searchValue);
}

bool TMultiItem::Matches(const Variant& recordValue) const {
    if (recordValue.IsNull() || recordValue.IsEmpty())
        return (m_options & SearchOption::EmptyMatches) != 0;
    if (m_value.IsArray()) {
        bool result = m_operation == 5;
        for (const Variant& item : m_value.Items()) {
            const bool equal =
                m_operation == 5 ? !Compare(recordValue, item) : Compare(recordValue, item);
            if (equal)
                return m_operation != 5;
        }
        return result;
    }
    return MatchesOne(recordValue, m_value);
}

bool TMultiItem::MatchesRecord() const {
    if (!m_field)
        return true;
    try {
        const TFieldType type = m_field->DataType();
        Variant value;
        if (m_options & SearchOption::DisplayText)
            value = m_field->DisplayText();
        else if (type == TFieldType::Date || type == TFieldType::DateTime)
            value = m_field->IsNull() ? Variant::Null() : Variant(m_field->Text());
        else
            value = m_field->Value();
        if (m_value.IsNull())
            return value.IsNull() || ((m_options & SearchOption::NullMatchesEmpty) &&
                                      IsText(*m_field) && value.ToString().isEmpty());
        if (!m_value.IsArray() && m_value.ToString().isEmpty())
            return value.ToString().isEmpty() || Matches(value);
        return Matches(value);
    } catch (const std::exception&) {
        return false;
    }
}

void TMultiSearch::SetTable(TDataSet* table) {
    m_table = table;
    m_items.clear();
}

void TMultiSearch::SetConditions(const Variant& conditions) {
    m_items.clear();
    if (!conditions.IsArray())
        return;
    for (const Variant& condition : conditions.Items()) {
        m_items.emplace_back(m_table);
        m_items.back().SetCondition(condition);
    }
}

bool TMultiSearch::RecordMatches() const {
    bool any = false;
    for (const TMultiItem& item : m_items) {
        if (!item.Field())
            continue;
        any = true;
        if (!item.MatchesRecord())
            return false;
    }
    return any;
}

bool TMultiSearch::Find(bool fromStart) {
    if (!m_table || !m_table->Active())
        return false;
    const TUpdateScope quiet(*m_table);
    if (fromStart || m_table->Eof() || m_table->RecNo() >= m_table->RecordCount())
        m_table->First();
    else
        m_table->Next();
    while (!m_table->Eof()) {
        if (RecordMatches())
            return true;
        if (m_table->RecNo() >= m_table->RecordCount())
            break;
        m_table->Next();
    }
    return false;
}

QString NormalizeForFuzzy(const QString& text) {
    QString result;
    bool blank = false;
    for (QChar c : text.toUpper()) {
        if (c == u'Ё')
            c = u'Е';
        else if (c == u'Й')
            c = u'И';
        const char16_t u = c.unicode();
        const bool kept =
            (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 0x0410 && u <= 0x042F);
        if (kept) {
            result += c;
            blank = false;
        } else if (!blank) {
            result += u' ';
            blank = true;
        }
    }
    return result;
}

bool FuzzyContains(const QString& text, const QString& pattern, int distance) {
    const int m = static_cast<int>(pattern.size());
    if (m <= distance)
        return true;
    const int n = static_cast<int>(text.size());
    // Optimal string alignment distance, with a free start anywhere in the text.
    std::vector<std::vector<int>> d(m + 1, std::vector<int>(n + 1, 0));
    for (int i = 0; i <= m; ++i)
        d[i][0] = i;
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) {
            const int cost = pattern[i - 1] == text[j - 1] ? 0 : 1;
            int best = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && pattern[i - 1] == text[j - 2] && pattern[i - 2] == text[j - 1])
                best = std::min(best, d[i - 2][j - 2] + 1);
            d[i][j] = best;
        }
    for (int j = 0; j <= n; ++j)
        if (d[m][j] <= distance)
            return true;
    return false;
}

} // namespace tessara::columnedit
