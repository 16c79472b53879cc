#include "viewer/model/SSCompare.h"

#include "platform/data/FieldClasses.h"
#include "platform/data/RecordPeek.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tessara::viewer {
namespace {

/// Numbers closer than this are equal.
constexpr double Tolerance = 0.005;

/// How the values of a compared field are told apart.
enum class TValueKind {
    Tolerant, ///< numbers, equal within the tolerance
    Exact,    ///< numbers that stand for dates, flags and large integers
    Text,
    Bytes,
};

TValueKind KindOf(const TField& field) {
    switch (field.StorageKind()) {
    case TStorageKind::Text:
        return TValueKind::Text;
    case TStorageKind::Bytes:
        return TValueKind::Bytes;
    case TStorageKind::Integer:
    case TStorageKind::Float:
        break;
    }
    switch (field.DataType()) {
    case TFieldType::Smallint:
    case TFieldType::Integer:
    case TFieldType::Word:
    case TFieldType::AutoInc:
    case TFieldType::Float:
    case TFieldType::Currency:
        return TValueKind::Tolerant;
    default:
        return TValueKind::Exact;
    }
}

/// Integer-like fields are compared first, floating-point ones next: cheap tests decide most rows.
int TypeGroup(TFieldType type) {
    switch (type) {
    case TFieldType::Smallint:
    case TFieldType::Integer:
    case TFieldType::Word:
    case TFieldType::Boolean:
        return 0;
    case TFieldType::Float:
    case TFieldType::Currency:
        return 1;
    default:
        return 2;
    }
}

bool IsReserved(const QString& name) {
    return SameText(name, SourceNumberField) || SameText(name, MarkField);
}

template <class T>
int Order(const T& a, const T& b) {
    return (b < a) - (a < b);
}

} // namespace

/// The values of the compared fields of one copy, column by column, in the objects' order.
struct TSSCompare::TSide {
    struct TColumn {
        TValueKind kind;
        std::vector<char> nulls;
        std::vector<double> numbers;
        std::vector<QString> texts;
        std::vector<QByteArray> bytes;
    };

    TSide(const TDataSet& copy, const QStringList& names) {
        std::vector<const TField*> fields;
        for (const QString& name : names) {
            fields.push_back(&copy.FieldByName(name));
            columns.push_back({KindOf(*fields.back()), {}, {}, {}, {}});
        }
        rows = copy.RowCount();
        // The copies are neither sorted nor filtered: their stored rows stand in the objects'
        // order.
        const TRowList& stored = copy.IndexedRows();
        for (size_t i = 0; i < fields.size(); ++i) {
            TColumn& column = columns[i];
            const TStoreColumn& values = *fields[i]->Column();
            column.nulls.reserve(rows);
            if (column.kind == TValueKind::Text)
                column.texts.reserve(rows);
            else if (column.kind == TValueKind::Bytes)
                column.bytes.reserve(rows);
            else
                column.numbers.reserve(rows);
            for (int row = 0; row < rows; ++row)
                Take(column, values.Get(stored.At(row)));
        }
    }

    static void Take(TColumn& column, const TCell& cell) {
        column.nulls.push_back(IsNullCell(cell));
        switch (column.kind) {
        case TValueKind::Tolerant:
        case TValueKind::Exact:
            column.numbers.push_back(std::holds_alternative<qint64>(cell)
                                         ? double(std::get<qint64>(cell))
                                     : std::holds_alternative<double>(cell) ? std::get<double>(cell)
                                                                            : 0.0);
            break;
        case TValueKind::Text:
            column.texts.push_back(std::holds_alternative<QString>(cell) ? std::get<QString>(cell)
                                                                         : QString());
            break;
        case TValueKind::Bytes:
            column.bytes.push_back(std::holds_alternative<QByteArray>(cell)
                                       ? std::get<QByteArray>(cell)
                                       : QByteArray());
            break;
        }
    }

    /// The comparison of the merge: left value `i` against right value `j`, -1, 0 or 1. A null
    /// right number counts as 0; an empty text equals null; otherwise null comes before any value.
    static int Compare(const TColumn& left, int i, const TColumn& right, int j) {
        const bool leftNull = left.nulls[i];
        const bool rightNull = right.nulls[j];
        if (leftNull && rightNull)
            return 0;
        if (leftNull)
            return -1;
        switch (left.kind) {
        case TValueKind::Tolerant: {
            const double a = left.numbers[i];
            const double b = rightNull ? 0.0 : right.numbers[j];
            if (std::abs(a - b) <= Tolerance)
                return 0;
            return a > b ? 1 : -1;
        }
        case TValueKind::Exact:
            return rightNull ? 1 : Order(left.numbers[i], right.numbers[j]);
        case TValueKind::Text: {
            const int order = CompareStr(left.texts[i], rightNull ? QString() : right.texts[j]);
            return (order > 0) - (order < 0);
        }
        case TValueKind::Bytes:
            return rightNull ? 1 : Order(left.bytes[i], right.bytes[j]);
        }
        return 0;
    }

    /// The order of the sort, without tolerance: nulls first.
    static int Rank(const TColumn& column, int i, int j) {
        if (column.nulls[i] || column.nulls[j])
            return column.nulls[j] - column.nulls[i];
        switch (column.kind) {
        case TValueKind::Tolerant:
        case TValueKind::Exact:
            return Order(column.numbers[i], column.numbers[j]);
        case TValueKind::Text: {
            const int order = CompareStr(column.texts[i], column.texts[j]);
            return (order > 0) - (order < 0);
        }
        case TValueKind::Bytes:
            return Order(column.bytes[i], column.bytes[j]);
        }
        return 0;
    }

    static int CompareRows(const TSide& left, int i, const TSide& right, int j) {
        for (size_t c = 0; c < left.columns.size(); ++c)
            if (const int order = Compare(left.columns[c], i, right.columns[c], j))
                return order;
        return 0;
    }

    /// The source numbers, stably sorted by the compared values.
    std::vector<int> Sorted() const {
        std::vector<int> order(rows);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            for (const TColumn& column : columns)
                if (const int rank = Rank(column, a, b))
                    return rank < 0;
            return false;
        });
        return order;
    }

    std::vector<TColumn> columns;
    int rows = 0;
};

namespace {

/// For each left source number, the source numbers of the equal right rows; groups of equal left
/// rows share their list.
struct TEqualLists {
    std::vector<int> listOf; ///< -1 when the row has no equal partner
    std::vector<std::vector<int>> lists;

    const std::vector<int>* Of(int leftRow) const {
        const int list = listOf[leftRow];
        return list < 0 ? nullptr : &lists[list];
    }
};

/// `compare` takes a left and a right source number, `compareLeft` two left ones.
template <class CompareRows, class CompareLeft>
TEqualLists MergeSorted(const std::vector<int>& left, const std::vector<int>& right,
                        const CompareRows& compare, const CompareLeft& compareLeft) {
    TEqualLists result{std::vector<int>(left.size(), -1), {}};
    const int leftCount = int(left.size());
    const int rightCount = int(right.size());
    int l = 0;
    int r = 0;
    int groupStart = 0;
    int groupEnd = -1;
    std::vector<int> found;
    const auto closeGroup = [&] {
        if (found.empty())
            return;
        const int list = int(result.lists.size());
        result.lists.push_back(std::move(found));
        found.clear();
        for (int k = groupStart; k <= groupEnd; ++k)
            result.listOf[left[k]] = list;
    };
    const auto takeGroup = [&] {
        groupStart = l;
        groupEnd = l;
        while (groupEnd + 1 < leftCount && compareLeft(left[groupEnd + 1], left[groupStart]) == 0)
            ++groupEnd;
        l = groupEnd + 1;
    };
    // Appends the right rows equal to the group; answers the last comparison.
    const auto collect = [&] {
        int order = compare(left[groupEnd], right[r]);
        while (order == 0) {
            found.push_back(right[r]);
            if (++r == rightCount)
                break;
            order = compare(left[groupEnd], right[r]);
        }
        return order;
    };
    if (leftCount > 0 && rightCount > 0) {
        takeGroup();
        bool leftOut = false;
        while (r < rightCount) {
            if (collect() < 0) {
                if (l >= leftCount) {
                    leftOut = true;
                    break;
                }
                closeGroup();
                takeGroup();
            } else if (r < rightCount) {
                ++r;
            }
        }
        if (leftOut)
            collect();
        closeGroup();
    }
    return result;
}

struct TRun {
    int length = 0;
    int left = 0;
    int right = 0;
};

/// The longest run of consecutive left rows in [l1, l2] that equal consecutive right rows in
/// [r1, r2], one for one; the first found wins among runs of one length. Stops at `bound`.
TRun LongestRun(const TEqualLists& equal, int l1, int l2, int r1, int r2, int bound) {
    TRun best;
    std::vector<std::pair<int, int>> previous; // (right row, length of the run ending there)
    std::vector<std::pair<int, int>> current;
    for (int i = l1; i <= l2; ++i) {
        const std::vector<int>* list = equal.Of(i);
        current.clear();
        if (list) {
            std::sort(previous.begin(), previous.end());
            for (const int j : *list) {
                if (j < r1 || j > r2)
                    continue;
                const auto before =
                    std::lower_bound(previous.begin(), previous.end(), std::pair{j - 1, 0});
                const int length =
                    before != previous.end() && before->first == j - 1 ? before->second + 1 : 1;
                current.emplace_back(j, length);
                if (length > best.length) {
                    best = {length, i - length + 1, j - length + 1};
                    if (best.length == bound)
                        return best;
                }
            }
        }
        previous.swap(current);
    }
    return best;
}

void Mark(std::vector<int>& marks, int from, int to, int mark) {
    from = std::max(from, 0);
    to = std::min(to, int(marks.size()) - 1);
    for (int k = from; k <= to; ++k)
        marks[k] = mark;
}

/// Marks the rows between the runs; an explicit stack, as alternating runs nest as deep as the
/// table is long.
void MatchRuns(const TEqualLists& equal, std::vector<int>& leftMarks,
               std::vector<int>& rightMarks) {
    struct TRange {
        int l1, l2, r1, r2, bound;
    };
    std::vector<TRange> pending{{0, int(leftMarks.size()) - 1, 0, int(rightMarks.size()) - 1,
                                 int(std::max(leftMarks.size(), rightMarks.size()))}};
    while (!pending.empty()) {
        const TRange range = pending.back();
        pending.pop_back();
        if (range.l1 > range.l2) {
            Mark(rightMarks, range.r1, range.r2, dmRightOnly);
            continue;
        }
        if (range.r1 > range.r2) {
            Mark(leftMarks, range.l1, range.l2, dmLeftOnly);
            continue;
        }
        const TRun run = LongestRun(equal, range.l1, range.l2, range.r1, range.r2, range.bound);
        if (run.length == 0) {
            Mark(leftMarks, range.l1, range.l2, dmChanged);
            Mark(rightMarks, range.r1, range.r2, dmChanged);
            continue;
        }
        pending.push_back(
            {run.left + run.length, range.l2, run.right + run.length, range.r2, run.length});
        pending.push_back({range.l1, run.left - 1, range.r1, run.right - 1, run.length});
    }
}

} // namespace

TSSCompare::TSSCompare(TTableReader reader) : m_reader(std::move(reader)) {}

TSSCompare::~TSSCompare() = default;

void TSSCompare::Load(IUnknown* object, TStaticSet& copy) {
    copy.Close();
    copy.SetIndexFieldNames({});
    const TTableData table = object ? m_reader(object) : TTableData{};
    const TDataSet* reader = table.data;
    copy.DestroyFields();
    std::vector<std::pair<TField*, const TField*>> pairs;
    if (reader) {
        for (const TField* field : reader->Fields()) {
            // The data's own field of a reserved name would clash with the one added below.
            if (IsReserved(field->FieldName()))
                continue;
            pairs.emplace_back(&copy.AddField(TFieldDef::Of(*field).Create(), field->FieldName()),
                               field);
        }
    }
    TField& number = copy.AddField(SourceNumberField.toString(), TFieldType::Integer);
    TField& mark = copy.AddField(MarkField.toString(), TFieldType::Integer);
    copy.Open();
    if (reader) {
        const int count = reader->RowCount();
        int row = -1;
        copy.LoadRecords([&] {
            if (++row >= count)
                return false;
            const TRecordPeek peek(*reader, row);
            for (const auto& [to, from] : pairs)
                to->SetCell(from->Cell());
            number.SetCell(qint64(row));
            mark.SetCell(qint64(dmEqual));
            return true;
        });
    }
    copy.First();
}

bool TSSCompare::MatchFields(const QString& notCompared) {
    QSet<QString> skipped;
    for (const QString& name : FromCommaText(notCompared))
        skipped.insert(FoldCase(name));
    const auto excluded = [&](const QString& name) {
        return IsReserved(name) || skipped.contains(FoldCase(name));
    };
    m_leftOnly.clear();
    m_rightOnly.clear();
    QStringList groups[3];
    for (const TField* field : m_leftData.Fields()) {
        const QString& name = field->FieldName();
        if (excluded(name))
            continue;
        const TField* partner = m_rightData.FindField(name);
        if (!partner || partner->DataType() != field->DataType())
            m_leftOnly.append(name);
        else
            groups[TypeGroup(field->DataType())].append(name);
    }
    m_compared = groups[0] + groups[1] + groups[2];
    QSet<QString> compared;
    for (const QString& name : m_compared)
        compared.insert(FoldCase(name));
    for (const TField* field : m_rightData.Fields()) {
        const QString& name = field->FieldName();
        if (!excluded(name) && !compared.contains(FoldCase(name)))
            m_rightOnly.append(name);
    }
    return m_leftOnly.isEmpty() && m_rightOnly.isEmpty();
}

void TSSCompare::LoadBoth(IUnknown* first, IUnknown* second, const QString& notCompared) {
    Load(first, m_leftData);
    Load(second, m_rightData);
    MatchFields(notCompared);
    m_left = std::make_unique<TSide>(m_leftData, m_compared);
    m_right = std::make_unique<TSide>(m_rightData, m_compared);
}

bool TSSCompare::CompareEqual(IUnknown* first, IUnknown* second, const QString& notCompared) {
    Load(first, m_leftData);
    Load(second, m_rightData);
    if (!MatchFields(notCompared) || m_leftData.RowCount() != m_rightData.RowCount())
        return false;
    const TSide left(m_leftData, m_compared);
    const TSide right(m_rightData, m_compared);
    for (int row = 0; row < left.rows; ++row)
        if (TSide::CompareRows(left, row, right, row) != 0)
            return false;
    return true;
}

void TSSCompare::WriteMarks(TStaticSet& copy, const std::vector<int>& marks) {
    TStoreColumn* column = copy.FieldByName(MarkField.toString()).Storage();
    for (int row = 0; row < int(marks.size()); ++row)
        column->Set(copy.IndexedRows().At(row), qint64(marks[row]));
    copy.Refresh();
    copy.First();
}

void TSSCompare::MarkRowByRow(IUnknown* first, IUnknown* second, const QString& notCompared) {
    LoadBoth(first, second, notCompared);
    std::vector<int> leftMarks(m_left->rows, dmLeftOnly);
    std::vector<int> rightMarks(m_right->rows, dmRightOnly);
    const int common = std::min(m_left->rows, m_right->rows);
    for (int row = 0; row < common; ++row) {
        const int mark = TSide::CompareRows(*m_left, row, *m_right, row) ? dmChanged : dmEqual;
        leftMarks[row] = rightMarks[row] = mark;
    }
    WriteMarks(m_leftData, leftMarks);
    WriteMarks(m_rightData, rightMarks);
    m_left.reset();
    m_right.reset();
}

void TSSCompare::MarkSorted(IUnknown* first, IUnknown* second, const QString& notCompared) {
    LoadBoth(first, second, notCompared);
    const TSide& left = *m_left;
    const TSide& right = *m_right;
    const TEqualLists equal = MergeSorted(
        left.Sorted(), right.Sorted(),
        [&](int leftRow, int rightRow) {
            return TSide::CompareRows(left, leftRow, right, rightRow);
        },
        [&](int one, int other) { return TSide::CompareRows(left, one, left, other); });
    std::vector<int> leftMarks(left.rows, dmEqual);
    std::vector<int> rightMarks(right.rows, dmEqual);
    MatchRuns(equal, leftMarks, rightMarks);
    WriteMarks(m_leftData, leftMarks);
    WriteMarks(m_rightData, rightMarks);
    m_left.reset();
    m_right.reset();
}

bool DataSetsEqual(const TTableReader& reader, IUnknown* first, IUnknown* second,
                   const QString& notCompared) {
    TSSCompare comparer(reader);
    return comparer.CompareEqual(first, second, notCompared);
}

} // namespace tessara::viewer
