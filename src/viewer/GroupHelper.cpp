#include "viewer/GroupHelper.h"

#include "platform/data/DataSet.h"
#include "platform/data/TreeState.h"
#include "platform/grid/ColumnKinds.h"
#include "platform/grid/CoolGrid.h"
#include "platform/values/FloatFormat.h"

#include <QApplication>
#include <QKeyEvent>

namespace tessara::viewer {
namespace {

constexpr QStringView CountFormat = u"Записей: %s";
constexpr QStringView SumFormat = u",0.00";

quint32 StoredWord(const TField& field, int position) {
    const TCell cell = field.Column()->Get(field.DataSet()->IndexedRows().At(position));
    const auto* value = std::get_if<qint64>(&cell);
    return value ? static_cast<quint32>(*value) : 0;
}

quint32 GroupRowWord(int level) {
    quint32 word = MakeTreeState(level, NodeState::Closed);
    EncodeTreeState(word, TreePart::Flags, 1);
    EncodeTreeState(word, TreePart::Visible, level == 0 ? 1 : 0);
    return word;
}

/// A grouped value as it is compared: null stands for the field type's empty value.
Variant GroupValue(const TField& field) {
    if (!field.IsNull())
        return field.Value();
    switch (field.StorageKind()) {
    case TStorageKind::Integer:
        return field.DataType() == TFieldType::Boolean ? Variant(false) : Variant(0);
    case TStorageKind::Float:
        return 0.0;
    default:
        return QString();
    }
}

bool IsFraction(const TField* field) {
    return field &&
           (field->DataType() == TFieldType::Float || field->DataType() == TFieldType::Currency ||
            field->DataType() == TFieldType::BCD);
}

bool IsText(const TField* field) {
    return field && field->StorageKind() == TStorageKind::Text;
}

/// Puts a value for "%s" into a total's format, leaving every other character as it stands.
QString FillFormat(const QString& format, const QString& value) {
    QString text = format;
    return text.replace(u"%s"_s, value);
}

} // namespace

/// One total of a group caption, with its value at each level.
struct TGroupHelper::TTotal {
    TGroupKind kind;
    QString prefix; ///< Taken as it stands.
    QString format; ///< "%s" stands for the value.
    const TField* field;
    std::vector<Variant> values;
};

/// A group row to be added: a copy of its group's first record.
struct TGroupHelper::TPendingGroup {
    int level;
    std::vector<TCell> cells;
    QString caption;
};

TGroupHelper::TGroupHelper(TCoolGrid& grid) : m_grid(grid), m_dataSet(*grid.DataSet()) {
    m_state = m_dataSet.FindField(StateFieldName.toString());
    if (!m_state) {
        m_state = &m_dataSet.AddField(StateFieldName.toString(), TFieldType::Integer);
        m_state->setObjectName(m_dataSet.objectName() + StateFieldName.toString());
        m_state->SetDisplayLabel(u" "_s);
        m_state->SetAlignment(TFieldAlignment::Left);
    }
    m_note = m_dataSet.FindField(NoteFieldName.toString());
    if (!m_note) {
        m_note = &m_dataSet.AddField(NoteFieldName.toString(), TFieldType::String, 4096);
        m_note->setObjectName(m_dataSet.objectName() + NoteFieldName.toString());
        m_note->SetDisplayLabel({});
    }
    m_tree =
        &grid.Columns().Add<TNodeColumn>({.name = grid.objectName() + StateFieldName.toString(),
                                          .fieldName = StateFieldName.toString(),
                                          .caption = QString(),
                                          .width = 40});
    m_tree->SetOptions((m_tree->Options() & ~coEditing) | coHidden | coNoCopy);
    m_tree->SetTotal(gkCount, CountFormat.toString());
    m_tree->ChangeTitle().options = toGroupTree;
    m_tree->SetColor(QApplication::palette().button().color());
    m_tree->OnGetLevel = [this] {
        return IsGrouped() ? GetTreeState(*m_state, TreePart::Level) : 0;
    };
    m_tree->OnGetNodeState = [this] {
        return IsGrouped() ? TNodeState(GetTreeState(*m_state, TreePart::NodeState)) : nsNone;
    };
    m_tree->OnSetNodeState = [this](TNodeState state) { SetNodeState(*m_state, quint8(state)); };
    m_tree->OnGetText = [this] {
        const bool caption =
            IsGroupRecord() && GetTreeState(*m_state, TreePart::Level) < m_grouped.size();
        return caption ? m_note->AsString() : QString();
    };
    grid.OnMergeRecord = [this] { return IsGrouped() && IsGroupRecord(); };
    grid.OnGroupByColumns = [this](const QStringList& grouped, const QString& sort) {
        GroupChanged(grouped, sort);
    };
    grid.OnWalkRecord = [this](const TRecordVisitor& visit) {
        return IsGrouped() && IsGroupRecord() ? WalkGroup(visit) : visit();
    };
    grid.OnKeyDown = [this](const QKeyEvent& event) {
        return event.modifiers() == Qt::NoModifier && KeyDown(event.key());
    };
    grid.OnModifyQuery = [this](TModifyKind, bool& allow) {
        if (IsGrouped() && IsGroupRecord())
            allow = false;
    };
    // A record posted while grouped is a visible data row; its groups are built anew around it.
    m_dataSet.BeforePost = [this] {
        if (IsGrouped() && !IsGroupRecord())
            m_state->SetAsInteger(static_cast<int>(MakeTreeState(int(m_grouped.size()))));
    };
    m_dataSet.AfterPost = [this] {
        if (IsGrouped() && !m_regrouping && !IsGroupRecord())
            RegroupKeeping(m_dataSet.Bookmark());
    };
    m_dataSet.AfterDelete = [this] {
        if (IsGrouped() && !m_regrouping)
            RegroupKeeping(m_dataSet.Bookmark());
    };
    m_dataSet.OnFilterRecord = [this](bool& accept) {
        accept = m_showAll || !IsGrouped() || GetTreeState(*m_state, TreePart::Visible) == 1;
    };
}

TGroupHelper::~TGroupHelper() {
    m_dataSet.OnFilterRecord = nullptr;
    m_dataSet.BeforePost = nullptr;
    m_dataSet.AfterPost = nullptr;
    m_dataSet.AfterDelete = nullptr;
    m_grid.OnMergeRecord = nullptr;
    m_grid.OnGroupByColumns = nullptr;
    m_grid.OnWalkRecord = nullptr;
    m_grid.OnKeyDown = nullptr;
    m_grid.OnModifyQuery = nullptr;
}

void TGroupHelper::PrepareColumns() {
    for (TGridColumn* column : QList(m_grid.Columns().Items())) {
        if (column == m_tree)
            continue;
        if (column->Field() == m_state || column->Field() == m_note) {
            m_grid.Columns().Delete(*column);
            continue;
        }
        column->ChangeTitle().options |= toGroupable;
    }
    m_grid.Columns().Move(*m_tree, 0);
}

bool TGroupHelper::IsGroupRecord() const {
    return IsGroupRow(*m_state);
}

QString TGroupHelper::SortKey(const QString& asked) const {
    if (!IsGrouped())
        return asked;
    QString key = m_grouped.join(u';') + u';' + StateFieldName.toString();
    return asked.isEmpty() ? key : key + u';' + asked;
}

std::vector<TField*> TGroupHelper::DataFields() const {
    std::vector<TField*> fields;
    for (TField* field : m_dataSet.Fields())
        if (field != m_state && field != m_note)
            fields.push_back(field);
    return fields;
}

void TGroupHelper::ForEachDataRecord(const std::function<void()>& visit) const {
    m_dataSet.CheckBrowseMode();
    m_showAll = true;
    const auto restore = qScopeGuard([this] { m_showAll = false; });
    const int count = m_dataSet.IndexedRows().Count();
    for (int position = 0; position < count; ++position) {
        const TBookmark bookmark = m_dataSet.IndexedBookmark(position);
        if (IsGroupRowState(StoredWord(*m_state, position)) || !m_dataSet.Selects(bookmark))
            continue;
        const TRecordPeek peek = TRecordPeek::AtBookmark(m_dataSet, bookmark);
        visit();
    }
}

void TGroupHelper::GroupChanged(QStringList grouped, QString sort) {
    m_dataSet.CheckBrowseMode();
    const bool outer = !std::exchange(m_regrouping, true);
    const auto done = qScopeGuard([this, outer] {
        if (outer)
            m_regrouping = false;
    });
    if (IsGrouped())
        RememberOpenGroups();
    RemoveGroupRows();
    m_grouped.clear();
    m_groupFields.clear();
    for (const QString& name : grouped) {
        if (TField* field = m_dataSet.FindField(name);
            field && m_groupFields.size() < MaxTreeLevel) {
            m_grouped.append(field->FieldName());
            m_groupFields.push_back(field);
        }
    }
    m_sort = sort;
    if (IsGrouped()) {
        m_dataSet.SetIndexFieldNames(SortKey(sort));
        Regroup();
        m_tree->SetOption(coHidden, false);
        m_grid.Columns().Move(*m_tree, 0);
        m_tree->SetFixed(true);
        ReopenGroups();
    } else {
        m_tree->SetFixed(false);
        m_tree->SetOption(coHidden, true);
        if (m_dataSet.Filter().isEmpty())
            m_dataSet.SetFiltered(false);
        m_dataSet.SetIndexFieldNames(sort);
        m_openGroups.clear();
    }
    m_dataSet.First();
}

void TGroupHelper::RemoveGroupRows() {
    std::vector<TBookmark> groupRows;
    const int count = m_dataSet.IndexedRows().Count();
    for (int position = 0; position < count; ++position)
        if (IsGroupRowState(StoredWord(*m_state, position)))
            groupRows.push_back(m_dataSet.IndexedBookmark(position));
    if (groupRows.empty())
        return;
    m_showAll = true;
    const auto restore = qScopeGuard([this] { m_showAll = false; });
    const TUpdateScope update(m_dataSet);
    m_dataSet.Refresh();
    for (const TBookmark bookmark : groupRows)
        if (m_dataSet.TryGotoBookmark(bookmark))
            m_dataSet.Delete();
}

std::vector<TGroupHelper::TTotal> TGroupHelper::MakeTotals() const {
    std::vector<TTotal> totals;
    for (const TGridColumn* column : m_grid.Columns()) {
        if (column->TotalKind() == gkList)
            continue;
        const TField* field = column == m_tree ? nullptr : column->Field();
        if (column != m_tree && !field)
            continue;
        TTotal total{column->TotalKind(),
                     {},
                     column->TotalFormat(),
                     field,
                     std::vector<Variant>(m_grouped.size())};
        if (total.format.isEmpty()) {
            total.prefix = column->Caption();
            total.format = IsText(field) ? u": \"%s\""_s : u": %s"_s;
        }
        totals.push_back(std::move(total));
    }
    return totals;
}

namespace {

void AddToTotal(TGroupKind kind, const TField* field, Variant& value) {
    switch (kind) {
    case gkCount:
        value = value.ToInt64() + 1;
        return;
    case gkAvg:
    case gkSum:
        if (IsText(field)) {
            const QString text = field->AsString();
            value = value.IsEmpty() ? Variant(text) : Variant(value.ToString() + u", "_s + text);
        } else if (field->StorageKind() == TStorageKind::Integer && kind == gkSum) {
            value = value.ToInt64() + (field->IsNull() ? 0 : field->Value().ToInt64());
        } else {
            value = value.ToDouble() + (field->IsNull() ? 0.0 : field->Value().ToDouble());
        }
        return;
    case gkMax:
    case gkMin: {
        const Variant own = field->IsNull() ? Variant(0) : field->Value();
        if (value.IsEmpty() ||
            (kind == gkMax ? own.ToDouble() > value.ToDouble() : own.ToDouble() < value.ToDouble()))
            value = own;
        return;
    }
    case gkList:
        return;
    }
}

QString TotalText(TGroupKind kind, const TField* field, const Variant& value, int rows) {
    if (kind == gkAvg)
        return FormatFloat(SumFormat, rows > 0 ? value.ToDouble() / rows : 0.0);
    if (kind != gkCount && IsFraction(field))
        return FormatFloat(SumFormat, value.ToDouble());
    return value.IsEmpty() ? (kind == gkCount ? u"0"_s : QString()) : value.ToString();
}

} // namespace

void TGroupHelper::Regroup() {
    const auto levels = static_cast<int>(m_groupFields.size());
    std::vector<TTotal> totals = MakeTotals();
    std::vector<int> rowCounts(levels, 0);
    std::vector<TPendingGroup> pending;
    std::vector<size_t> openGroup(levels, 0);
    std::vector<Variant> previous(levels);
    const std::vector<TField*> dataFields = DataFields();
    std::vector<QString> titles;
    for (const TField* field : m_groupFields) {
        const TGridColumn* column = m_grid.Columns().ColumnByFieldName(field->FieldName());
        titles.push_back(column ? column->Caption() : field->DisplayLabel());
    }

    const auto closeGroup = [&](int level) {
        TPendingGroup& group = pending[openGroup[level]];
        QString text;
        for (TTotal& total : totals) {
            const bool grouped =
                total.field && std::find(m_groupFields.begin(), m_groupFields.begin() + level + 1,
                                         total.field) != m_groupFields.begin() + level + 1;
            if (grouped)
                continue;
            const QString value =
                total.prefix +
                FillFormat(total.format, TotalText(total.kind, total.field, total.values[level],
                                                   rowCounts[level]));
            text = text.isEmpty() ? value : text + u"; "_s + value;
            total.values[level] = Variant();
        }
        if (!text.isEmpty())
            group.caption = u"%1 (%2)"_s.arg(group.caption, text);
        rowCounts[level] = 0;
    };

    TField& state = *m_state;
    const int count = m_dataSet.IndexedRows().Count();
    bool first = true;
    m_showAll = true;
    const auto restore = qScopeGuard([this] { m_showAll = false; });
    for (int position = 0; position < count; ++position) {
        const TBookmark bookmark = m_dataSet.IndexedBookmark(position);
        if (!m_dataSet.Selects(bookmark))
            continue;
        const TRecordPeek peek = TRecordPeek::AtBookmark(m_dataSet, bookmark);
        int changed = first ? 0 : levels;
        for (int level = 0; level < levels && changed == levels; ++level)
            if (!(GroupValue(*m_groupFields[level]) == previous[level]))
                changed = level;
        if (!first)
            for (int level = levels - 1; level >= changed; --level)
                closeGroup(level);
        for (int level = changed; level < levels; ++level) {
            TPendingGroup group{level, {}, {}};
            group.cells.reserve(dataFields.size());
            for (const TField* field : dataFields)
                group.cells.push_back(field->Cell());
            group.caption = u"%1: %2"_s.arg(titles[level], m_groupFields[level]->DisplayText());
            openGroup[level] = pending.size();
            pending.push_back(std::move(group));
            previous[level] = GroupValue(*m_groupFields[level]);
        }
        first = false;
        for (int level = 0; level < levels; ++level) {
            ++rowCounts[level];
            for (TTotal& total : totals)
                AddToTotal(total.kind, total.field, total.values[level]);
        }
        quint32 word = MakeTreeState(levels, NodeState::Leaf);
        EncodeTreeState(word, TreePart::Visible, 0);
        state.Storage()->Set(m_dataSet.IndexedRows().At(position), qint64(qint32(word)));
    }
    if (!first)
        for (int level = levels - 1; level >= 0; --level)
            closeGroup(level);

    TField* id = m_dataSet.FindField(u"ID"_s);
    size_t next = 0;
    m_dataSet.LoadRecords([&] {
        if (next == pending.size())
            return false;
        const TPendingGroup& group = pending[next++];
        for (size_t i = 0; i < dataFields.size(); ++i)
            dataFields[i]->SetCell(group.cells[i]);
        if (id)
            id->SetCell({});
        state.SetAsInteger(static_cast<int>(GroupRowWord(group.level)));
        m_note->SetAsString(group.caption);
        return true;
    });
    m_showAll = false;
    m_dataSet.Refresh();
    m_dataSet.SetFiltered(true);
}

QString TGroupHelper::GroupKey(int level) const {
    QString key = QString::number(level);
    for (const TField* field : m_groupFields)
        key += u'\x1f' + GroupValue(*field).ToString();
    return key;
}

void TGroupHelper::RememberOpenGroups() {
    m_openGroups.clear();
    const int count = m_dataSet.IndexedRows().Count();
    for (int position = 0; position < count; ++position) {
        const quint32 word = StoredWord(*m_state, position);
        if (!IsGroupRowState(word) || DecodeTreeState(word, TreePart::NodeState) != NodeState::Open)
            continue;
        const TRecordPeek peek =
            TRecordPeek::AtBookmark(m_dataSet, m_dataSet.IndexedBookmark(position));
        m_openGroups.insert(GroupKey(DecodeTreeState(word, TreePart::Level)), true);
    }
}

void TGroupHelper::ReopenGroups() {
    if (m_openGroups.isEmpty())
        return;
    std::vector<bool> openAt(m_grouped.size(), false);
    const int count = m_dataSet.IndexedRows().Count();
    bool changed = false;
    for (int position = 0; position < count; ++position) {
        const quint32 word = StoredWord(*m_state, position);
        if (!IsGroupRowState(word))
            continue;
        const int level = DecodeTreeState(word, TreePart::Level);
        if (level >= static_cast<int>(openAt.size()))
            continue;
        bool open = DecodeTreeState(word, TreePart::NodeState) == NodeState::Open;
        if (!open && (level == 0 || openAt[level - 1])) {
            const TRecordPeek peek =
                TRecordPeek::AtBookmark(m_dataSet, m_dataSet.IndexedBookmark(position));
            if (m_openGroups.contains(GroupKey(level))) {
                ToggleTreeNode(*m_state, position, true);
                open = changed = true;
            }
        }
        openAt[level] = open;
    }
    if (changed)
        m_dataSet.Refresh();
}

void TGroupHelper::RegroupKeeping(TBookmark record) {
    // Data rows keep their bookmarks; only group rows are made anew.
    const int id = record;
    GroupChanged(m_grouped, m_sort);
    if (!m_dataSet.BookmarkValid(id)) {
        const int position = m_dataSet.IndexedPosition(id);
        if (position >= 0)
            OpenAbove(position);
    }
    m_dataSet.Refresh();
    m_dataSet.TryGotoBookmark(id);
}

void TGroupHelper::OpenAbove(int position) {
    // The group rows above a record, from the top level down, are opened for it.
    const int level = DecodeTreeState(StoredWord(*m_state, position), TreePart::Level);
    std::vector<int> parents(level, -1);
    for (int at = position - 1, wanted = level - 1; at >= 0 && wanted >= 0; --at) {
        const quint32 word = StoredWord(*m_state, at);
        if (IsGroupRowState(word) && DecodeTreeState(word, TreePart::Level) == wanted)
            parents[wanted--] = at;
    }
    for (const int parent : parents)
        if (parent >= 0 &&
            DecodeTreeState(StoredWord(*m_state, parent), TreePart::NodeState) != NodeState::Open)
            ToggleTreeNode(*m_state, parent, true);
}

bool TGroupHelper::WalkGroup(const std::function<bool()>& visit) const {
    const int level = GetTreeState(*m_state, TreePart::Level);
    const int start = m_dataSet.IndexedPosition(m_dataSet.Bookmark());
    m_showAll = true;
    const auto restore = qScopeGuard([this] { m_showAll = false; });
    const int count = m_dataSet.IndexedRows().Count();
    for (int position = start + 1; position < count; ++position) {
        const quint32 word = StoredWord(*m_state, position);
        if (DecodeTreeState(word, TreePart::Level) <= level)
            break;
        const TBookmark bookmark = m_dataSet.IndexedBookmark(position);
        if (!m_dataSet.Selects(bookmark))
            continue;
        const bool selected = m_grid.Selection().Contains(bookmark);
        if (IsGroupRowState(word)) {
            if (!selected)
                continue;
            // The grid reaches the rows of a selected nested group through that group row.
            const int nested = DecodeTreeState(word, TreePart::Level);
            while (position + 1 < count &&
                   DecodeTreeState(StoredWord(*m_state, position + 1), TreePart::Level) > nested)
                ++position;
            continue;
        }
        if (selected)
            continue;
        const TRecordPeek peek = TRecordPeek::AtBookmark(m_dataSet, bookmark);
        if (!visit())
            return false;
    }
    return true;
}

bool TGroupHelper::KeyDown(int key) {
    if ((key != Qt::Key_Left && key != Qt::Key_Right) || !IsGrouped() || !IsGroupRecord())
        return false;
    const quint8 state = GetTreeState(*m_state, TreePart::NodeState);
    if (key == Qt::Key_Left && state == NodeState::Open)
        SetNodeState(*m_state, NodeState::Closed);
    else if (key == Qt::Key_Right && state == NodeState::Closed)
        SetNodeState(*m_state, NodeState::Open);
    return true;
}

void TGroupHelper::Notify(int code) {
    if (!IsGrouped())
        return;
    if (code == gnBeforeReorder) {
        m_savedPosition = m_dataSet.Bookmark();
        RememberOpenGroups();
    } else if (code == gnAfterFilter || code == gnAfterSort) {
        ReopenGroups();
        m_dataSet.TryGotoBookmark(m_savedPosition);
    }
}

} // namespace tessara::viewer
