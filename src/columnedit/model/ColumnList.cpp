#include "columnedit/model/ColumnList.h"

#include "columnedit/model/MultiSearch.h"
#include "columnedit/model/ToolFunctions.h"
#include "platform/com/Activation.h"
#include "platform/core/Text.h"
#include "platform/core/Xml.h"
#include "platform/data/RecordPeek.h"

namespace tessara::columnedit {
namespace {

const QString ChangedSuffix = u"_Изменено"_s;
constexpr int NameSize = 100;

template <class Call, class... Args>
void Raise(const Call& call, Args&&... args) {
    if (call)
        call(std::forward<Args>(args)...);
}

class TQuiet {
public:
    explicit TQuiet(TDataSet& set) : m_set(set) { set.DisableControls(); }
    ~TQuiet() { m_set.EnableControls(); }
    TQuiet(const TQuiet&) = delete;
    TQuiet& operator=(const TQuiet&) = delete;

private:
    TDataSet& m_set;
};

} // namespace

TColumnList::TColumnList(TEditorModes& modes, TColumnEvents& events)
    : m_modes(modes), m_events(events), m_fields(m_set) {
    m_set.setObjectName(u"ssCols"_s);
    m_set.OnNewRecord = [this] { ssColsNewRecord(); };
    m_set.BeforeOperation = [this](TOperation operation) {
        if (operation == TOperation::Post)
            ssColsCheckOperation();
    };
    const auto stale = [this](TOperation operation) {
        if (operation == TOperation::Post || operation == TOperation::Delete ||
            operation == TOperation::Open || operation == TOperation::Close)
            m_ids.clear();
    };
    m_set.AfterOperation = stale;
    m_set.OnFilterRecord = [this](bool& accept) { accept = ssColsFilterRecord(); };
}

TColumnCopy TColumnList::Copy() const {
    return {m_modes.enabled, m_modes.defaultTemplate, m_modes.project, m_styles,
            [this] { return ColumnIndex(); }};
}

void TColumnList::Close() {
    m_set.Close();
    m_newCounter = 0;
    m_autoNameCounter = 0;
    m_filterKind = FilterKind::All;
    m_filterValue = {};
    m_ids.clear();
}

void TColumnList::LoadColumns() {
    const TQuiet quiet(m_set);
    Close();
    if (!m_table)
        return;
    m_set.Open();
    m_set.SetFiltered(true);
    m_loading = true;
    m_loadedNames.clear();
    try {
        for (const Ref<IColumnInfoX>& column : m_table->Items())
            AddColumn(column, false);
    } catch (...) {
        m_loading = false;
        m_loadedNames.clear();
        throw;
    }
    m_loading = false;
    m_loadedNames.clear();
    m_set.First();
}

void TColumnList::WriteColumns() {
    if (!m_set.Active() || !m_table)
        return;
    m_set.CheckBrowseMode();
    const TQuiet quiet(m_set);
    const TBookmark current = m_set.Bookmark();
    m_set.SetFiltered(false);
    const auto restore = qScopeGuard([&] {
        m_set.SetFiltered(true);
        m_set.TryGotoBookmark(current);
    });
    m_table->DeleteAll();
    const TColumnCopy copy = Copy();
    int position = 0;
    TColumnCopy positioned = copy;
    positioned.columnIndex = [&position] { return position; };
    std::vector<std::pair<Ref<IColumnInfoX>, int>> formulas;
    for (m_set.First(); !m_set.Eof(); m_set.Next(), ++position) {
        const Ref<IColumnInfoX> column = m_table->Add();
        positioned.WriteColumn(m_fields, column);
        if (column->Kind() == ColumnKind::Formula)
            formulas.emplace_back(column, position);
        if (m_set.RecNo() >= m_set.RecordCount())
            break;
    }
    for (const auto& [column, index] : formulas)
        column->Properties()->SetValue(u"_References"_s, m_events.formulaReferences
                                                             ? m_events.formulaReferences(index)
                                                             : QString());
}

void TColumnList::AddColumn(const Ref<IColumnInfoX>& column, bool perProject) {
    m_set.CheckBrowseMode();
    m_set.Append();
    const QString name = column->Name();
    if (!name.trimmed().isEmpty())
        m_fields.Name.SetValue(name);
    const TColumnCopy copy = Copy();
    copy.ReadColumn(column, m_fields, perProject);
    if (m_modes.enabled.IsPropEnabled(prEDSFieldName) &&
        m_fields.EDSFieldName.AsString().isEmpty() &&
        !m_fields.InterfaceFieldName.AsString().isEmpty()) {
        m_set.Edit();
        m_fields.EDSFieldName.SetValue(m_fields.InterfaceFieldName.Value());
        m_set.Post();
    }
    // Loading compares too, so that what differs from the base shows before it is visited.
    Raise(m_events.compare);
}

void TColumnList::WriteColumnTo(const Ref<ITableInfoX>& table) {
    Copy().WriteColumn(m_fields, table->Add());
}

const std::vector<int>& TColumnList::Ids() const {
    if (m_ids.empty() && m_set.Active()) {
        m_set.ForEachStoredRecord([this] { m_ids.push_back(m_fields.ID.AsInteger()); });
        std::sort(m_ids.begin(), m_ids.end());
    }
    return m_ids;
}

int TColumnList::Count() const {
    return static_cast<int>(Ids().size());
}

int TColumnList::ColumnIndex() const {
    if (!m_set.Active() || m_set.IsEmpty())
        return 0;
    Ids();
    const int id = m_fields.ID.AsInteger();
    return static_cast<int>(std::lower_bound(m_ids.begin(), m_ids.end(), id) - m_ids.begin());
}

bool TColumnList::GotoID(int id) {
    return m_set.Locate(u"ID"_s, id);
}

void TColumnList::PlaceAt(int position) {
    const TBookmark added = m_set.Bookmark();
    Unfiltered([&] {
        std::vector<TBookmark> order;
        m_set.ForEachRecord([&] { order.push_back(m_set.Bookmark()); });
        int next = 0;
        for (TBookmark record : order) {
            const int id = record == added ? position : (next == position ? ++next : next);
            if (record != added)
                ++next;
            m_set.GotoBookmark(record);
            if (m_fields.ID.AsInteger() != id) {
                m_set.Edit();
                m_fields.ID.SetValue(id);
                m_set.Post();
            }
        }
    });
    m_set.TryGotoBookmark(added);
    Raise(m_events.setProperty, prColTitle, m_fields.Caption.Value(), position);
    Raise(m_events.setProperty, prStyle, m_fields.TextFormat.Value(), position);
    Raise(m_events.afterChangeCol, position);
}

void TColumnList::Resort() {
    if (m_set.Active())
        m_set.Refresh();
}

void TColumnList::Unfiltered(const std::function<void()>& work) {
    const TQuiet quiet(m_set);
    m_set.CheckBrowseMode();
    const TBookmark current = m_set.IsEmpty() ? NoBookmark : m_set.Bookmark();
    const bool filtered = m_set.Filtered();
    m_set.SetFiltered(false);
    const auto restore = qScopeGuard([&] {
        m_set.SetFiltered(filtered);
        if (current != NoBookmark)
            m_set.TryGotoBookmark(current);
    });
    work();
}

void TColumnList::ssColsNewRecord() {
    const TColumnRecords& f = m_fields;
    const TEnabledProperties& enabled = m_modes.enabled;
    ++m_newCounter;
    f.ID.SetValue(m_newCounter);
    f.KitColLevel.SetValue(0);
    f.Name.SetValue(u"Колонка_%1"_s.arg(m_newCounter));
    f.Caption.SetValue(f.Name.Value());
    f.SaveToXML.SetValue(true);
    f.ColumnType.SetValue(ColType::Formula);
    if (enabled.IsPropEnabled(prStyle) && m_clm)
        f.Style.SetValue(NamedText(m_clm, u"ScriptStyle"_s));
    f.EnumColumnType.SetValue(-1);
    f.Type.SetValue(FieldType::Standard);
    if (enabled.IsPropEnabled({prChartColumnType, prControlColumnType, prMRField})) {
        f.ColumnType.SetValue(m_modes.defaultTemplate ? ColType::Field : ColType::Computed);
        if (enabled.IsPropEnabled(prMRField))
            f.Required.SetValue(2);
        if (enabled.IsPropEnabled(prControlColumnType)) {
            f.EnumGroup.SetValue(-1);
            f.Group.SetValue(ColumnGroup::None);
            f.EnumOffset.SetValue(-1);
            f.HighDigit.SetValue(0);
            if (m_filterKind == FilterKind::SumGroup) {
                f.Offset.SetValue(m_filterValue.ToInt());
                f.Group.SetValue(ColumnGroup::Sum);
            } else if (m_filterKind == FilterKind::SumType) {
                f.CtrlTotal.SetValue(m_filterValue.ToInt());
                f.Group.SetValue(ColumnGroup::Sum);
            }
        }
        if (enabled.IsPropEnabled(prChartColumnType)) {
            f.EnumGroup.SetValue(-1);
            f.Group.SetValue(ColumnGroup::Sum);
        }
    }
    if (f.ColumnType.AsInteger() == ColType::Computed && !m_loading)
        GiveAutomaticFieldName();
}

void TColumnList::ssColsCheckOperation() {
    TField& name = m_fields.Name;
    if (m_loading) {
        // A loaded column posted again, as the comparison with the base does, is no new name.
        if (m_set.State() != TDataSetState::Insert)
            return;
        QString text = name.AsString();
        while (m_loadedNames.contains(FoldCase(text)) &&
               text.size() + ChangedSuffix.size() <= NameSize)
            text += ChangedSuffix;
        if (text != name.AsString())
            name.SetValue(text);
        m_loadedNames.insert(FoldCase(text));
        return;
    }
    while (!IsUniqueValue({&name}) && name.AsString().size() + ChangedSuffix.size() <= NameSize)
        name.SetValue(name.AsString() + ChangedSuffix);
}

void TColumnList::Modified() const {
    Raise(m_events.modified);
}

bool TColumnList::NewColumn() {
    const int position = m_set.IsEmpty() ? 0 : ColumnIndex() + 1;
    bool added = false;
    Unfiltered([&] {
        if (m_events.insertCol && !m_events.insertCol(position))
            return;
        Modified();
        m_set.Append();
        m_fields.ColumnType.SetValue(ColType::Computed);
        ApplyComputedDefaults();
        m_set.Post();
        PlaceAt(position);
        Resort();
        added = true;
    });
    if (added)
        GotoID(position);
    return added;
}

void TColumnList::ApplyComputedDefaults() {
    const TColumnRecords& f = m_fields;
    f.EnumGroup.SetValue(-1);
    f.Group.SetValue(ColumnGroup::None);
    f.EnumOffset.Clear();
    f.HighDigit.Clear();
    f.Offset.SetValue(0);
    f.EnumColumnType.SetValue(-1);
    f.Required.SetValue(1);
    f.Type.SetValue(FieldType::Standard);
    f.UpperResult.SetValue(1);
    f.ValueType.SetValue(0);
    f.Sort.SetValue(0);
    f.Calc.SetValue(0);
    f.Visibility.SetValue(0);
    f.ChangeField.SetValue(0);
    GiveAutomaticFieldName();
}

void TColumnList::GiveAutomaticFieldName() {
    for (int attempt = 0; attempt < 100000; ++attempt) {
        ++m_autoNameCounter;
        try {
            SetFieldName(u"Calc%1"_s.arg(m_autoNameCounter), true);
            return;
        } catch (const Exception&) {
        }
    }
}

void TColumnList::SetFieldName(const QString& name, bool automatic) {
    if (name.trimmed().isEmpty())
        throw Exception(u"Имя поля не может быть пустым"_s);
    if (!automatic)
        Raise(m_events.beforeReadClm);
    const TColumnRecords& f = m_fields;
    if (f.ColumnType.AsInteger() != ColType::Field && m_clm && m_clm->IndexOfField(name) >= 0)
        throw Exception(u"Это имя имеет физическое поле"_s);
    const bool inserting = m_set.State() == TDataSetState::Insert;
    const TBookmark current = inserting || m_set.IsEmpty() ? NoBookmark : m_set.Bookmark();
    QString failure;
    bool storeWithMessage = false;
    m_set.ForEachStoredRecord([&] {
        if (!failure.isEmpty() || storeWithMessage)
            return;
        if (current != NoBookmark && m_set.Bookmark() == current)
            return;
        if (!SameText(f.FieldName.AsString(), name))
            return;
        const int type = f.ColumnType.AsInteger();
        if (type == ColType::Query)
            failure = u"Имя поля из запроса должно быть уникальным"_s;
        else if (m_modes.enabled.IsPropEnabled(prControlFieldName))
            storeWithMessage = true;
        else if (type != ColType::Field)
            failure = u"Имя вычислимого поля должно быть уникальным"_s;
    });
    if (!failure.isEmpty())
        throw Exception(failure);
    if (storeWithMessage && automatic)
        throw Exception(u"Имя вычислимого поля должно быть уникальным"_s);
    const bool browsing = !m_set.IsEditing();
    if (browsing)
        m_set.Edit();
    f.FieldName.SetValue(name);
    if (browsing)
        m_set.Post();
    if (storeWithMessage) {
        Raise(m_events.showError, u"Имя вычислимого поля должно быть уникальным"_s);
        return;
    }
    if (!automatic)
        Modified();
}

bool TColumnList::MoveColumn(int id, bool up) {
    if (!GotoID(id))
        return false;
    const TBookmark moved = m_set.Bookmark();
    const int oldIndex = ColumnIndex();
    const int row = m_set.RowIndex();
    const int neighbourRow = up ? row - 1 : row + 1;
    if (neighbourRow < 0 || neighbourRow >= m_set.RecordCount())
        return false;
    const TBookmark neighbour = m_set.BookmarkAt(neighbourRow);
    m_set.GotoBookmark(neighbour);
    const int otherId = m_fields.ID.AsInteger();
    {
        const TQuiet quiet(m_set);
        m_set.Edit();
        m_fields.ID.SetValue(id);
        m_set.Post();
        m_set.GotoBookmark(moved);
        m_set.Edit();
        m_fields.ID.SetValue(otherId);
        m_set.Post();
        m_set.GotoBookmark(moved);
    }
    Modified();
    const int newIndex = ColumnIndex();
    Raise(m_events.moveCol, oldIndex, newIndex);
    Resort();
    m_set.TryGotoBookmark(moved);
    return true;
}

std::vector<int> TColumnList::IdsInOrder(const QList<TBookmark>& records) const {
    std::vector<int> ids;
    for (TBookmark record : records) {
        const TRecordPeek peek = TRecordPeek::AtBookmark(m_set, record);
        ids.push_back(m_fields.ID.AsInteger());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void TColumnList::MoveColumns(std::vector<int> ids, bool up) {
    std::sort(ids.begin(), ids.end());
    if (!up)
        std::reverse(ids.begin(), ids.end());
    for (int id : ids)
        if (!MoveColumn(id, up))
            break;
    Raise(m_events.afterChangeCol, ColumnIndex());
}

bool TColumnList::BaseHolds(const QString& ref) const {
    return m_baseColumns && !ref.isEmpty() && m_baseColumns->IndexOf(ref) >= 0;
}

bool TColumnList::DeleteColumn(int id, QStringList* complexReferences) {
    if (m_set.IsEmpty() || !GotoID(id))
        return false;
    const TColumnRecords& f = m_fields;
    const int index = ColumnIndex();
    if (m_modes.derive && BaseHolds(f.Ref.AsString())) {
        m_set.Edit();
        f.Visibility.SetValue(ColumnVisibility::Unused);
        f.Required.SetValue(
            (f.Required.AsInteger() & ~(ColumnRequired::AlwaysOutput | ColumnRequired::CalcField)) |
            ColumnRequired::Hidden);
        m_set.Post();
        Raise(m_events.hideColumn, index, true);
    } else {
        Raise(m_events.deleteCol, index);
        Modified();
        if (complexReferences && f.ColumnType.AsInteger() == ColType::Computed &&
            f.IsComplexField.AsBoolean())
            *complexReferences << FromCommaText(f.References.AsString());
        m_set.Delete();
    }
    Raise(m_events.afterChangeCol, ColumnIndex());
    return true;
}

void TColumnList::SetHidden(bool hidden) {
    const TColumnRecords& f = m_fields;
    Modified();
    m_set.Edit();
    const int required = f.Required.AsInteger();
    f.Required.SetValue(hidden ? required | ColumnRequired::Hidden
                               : required & ~ColumnRequired::Hidden);
    m_set.Post();
    Raise(m_events.hideColumn, ColumnIndex(), hidden);
}

QString TColumnList::InvalidNameText() {
    return u"Недопустимое имя колонки"_s;
}

void TColumnList::ssColsNameSetText(const QString& name) {
    if (!IsValidIdentifier(name))
        throw Exception(InvalidNameText());
    if (name.contains(u"__Ref__"_s))
        throw Exception(
            u"Недопустимое сочетание символов \"%1\" в имени колонки"_s.arg(u"__Ref__"_s));
    const TColumnRecords& f = m_fields;
    const QString old = f.Name.AsString();
    if (old == name)
        return;
    const bool browsing = !m_set.IsEditing();
    if (browsing)
        m_set.Edit();
    if (old == f.Caption.AsString())
        f.Caption.SetValue(name);
    f.Name.SetValue(name);
    if (browsing)
        m_set.Post();
    Raise(m_events.setProperty, prColumnName, ToCommaText({name}), ColumnIndex());
    Modified();
}

void TColumnList::SetFilter(int kind, const Variant& value) {
    m_filterKind = kind;
    m_filterValue = value;
    if (m_set.Active())
        m_set.Refresh();
}

bool TColumnList::ssColsFilterRecord() const {
    const TColumnRecords& f = m_fields;
    const bool sum = f.Group.AsInteger() == ColumnGroup::Sum && !f.Group.IsNull();
    bool pass = true;
    switch (m_filterKind) {
    case FilterKind::NoGroup:
        pass = !sum;
        break;
    case FilterKind::SumGroup:
        pass = sum && f.Offset.AsInteger() == m_filterValue.ToInt();
        break;
    case FilterKind::Class:
        pass = ColumnClass(f) == m_filterValue.ToInt();
        break;
    case FilterKind::NoAlgorithm:
        pass = f.Category.AsString().isEmpty();
        break;
    case FilterKind::Algorithm:
        pass = f.Category.AsString() == m_filterValue.ToString();
        break;
    case FilterKind::SumType:
        pass = sum && f.CtrlTotal.AsInteger() == m_filterValue.ToInt();
        break;
    default:
        break;
    }
    if (m_modes.derive && BaseHolds(f.Ref.AsString()))
        pass = pass && f.Visibility.AsInteger() != ColumnVisibility::Unused;
    return pass;
}

QStringList TColumnList::Algorithms() const {
    QStringList names;
    if (!m_set.Active())
        return names;
    m_set.ForEachStoredRecord([&] {
        const QString category = m_fields.Category.AsString();
        if (!category.isEmpty() && m_fields.ColumnType.AsInteger() != ColType::Query)
            names << category;
    });
    names.sort();
    names.removeDuplicates();
    return names;
}

void RewriteAsTheEditorDoes(const Ref<ITableInfoX>& table, TxEnumTmplTypes kind) {
    const std::optional<TKindSettings> settings = KindSettings(kind);
    if (!settings || !table)
        return;
    TEditorModes modes;
    modes.enabled.SetProperties(settings->properties);
    TColumnEvents events;
    TColumnList columns(modes, events);
    columns.SetTable(table);
    columns.LoadColumns();
    columns.WriteColumns();
}

namespace {

QString ColumnMarkup(const Ref<IColumnInfoX>& column) {
    const Ref<ITableInfoX> alone = CreateObject<ITableInfoX>(CLSID_TableInfo);
    alone->Add()->Assign(column);
    TXmlDocument document(u"Columns"_s);
    alone->SaveToXML(document.Root());
    return document.Root().Markup();
}

} // namespace

void KeepUneditedColumns(const Ref<ITableInfoX>& read, const Ref<ITableInfoX>& written,
                         TxEnumTmplTypes kind) {
    if (!read || !written || read->Count() == 0)
        return;
    const Ref<ITableInfoX> rewritten = read->Clone();
    RewriteAsTheEditorDoes(rewritten, kind);
    for (const Ref<IColumnInfoX>& column : written->Items()) {
        const Ref<IColumnInfoX> asRead = read->Find(column->Name());
        const Ref<IColumnInfoX> asWritten = rewritten->Find(column->Name());
        if (asRead && asWritten && ColumnMarkup(asWritten) == ColumnMarkup(column))
            column->Assign(asRead);
    }
}

} // namespace tessara::columnedit
