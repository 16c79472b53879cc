#include "platform/data/DataSet.h"

#include "platform/core/Log.h"
#include "platform/data/FieldClasses.h"
#include "platform/data/RecordSearch.h"
#include "platform/data/RecordTools.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace tessara {

namespace {

constexpr TDataSetState Inactive = TDataSetState::Inactive;
constexpr TDataSetState Browse = TDataSetState::Browse;

unsigned BitOf(TOperation operation) {
    return unsigned(operation) < 32 ? 1u << unsigned(operation) : 0;
}

} // namespace

TDataSet::TDataSet(QObject* owner)
    : QObject(owner), m_buffer([this] { Calculate(); }),
      m_view(m_relation, m_fields, m_buffer,
             {.isShown = [this](TRow row) { return IsShown(row); },
              .accepts =
                  [this] {
                      bool accept = true;
                      Fire(OnFilterRecord, accept);
                      return accept;
                  }}) {}

TDataSet::~TDataSet() {
    static_cast<TDataSetEvents&>(*this) = {};
    m_notifier.DisconnectSources();
    for (TField* field : m_fields) {
        field->m_dataSet = nullptr;
        field->m_column = nullptr;
    }
}

// Fields

TField& TDataSet::AddField(std::unique_ptr<TField> field, const QString& name, int size) {
    field->SetFieldName(name);
    if (size > 0)
        field->SetSize(size);
    field->SetDataSet(this);
    field->setParent(this);
    return *field.release();
}

TField& TDataSet::AddField(const QString& name, TFieldType type, int size) {
    return AddField(NewField(type), name, size);
}

void TDataSet::DestroyFields() {
    Close();
    while (FieldCount() > 0) {
        TField& field = m_fields[FieldCount() - 1];
        // A field without an owner is a variable or a member of somebody's.
        if (field.parent())
            delete &field;
        else
            DetachField(field);
    }
}

void TDataSet::AttachField(TField& field) {
    field.m_dataSet = this;
    field.m_column = &m_relation.AddColumn(field.StorageKind());
    m_fields.Add(field);
    m_buffer.ForgetCalculated();
    m_notifier.Reset();
}

void TDataSet::DetachField(TField& field) {
    m_fields.Remove(field);
    if (m_view.Forget(*field.m_column))
        m_position = m_view.Visible().IndexOf(m_buffer.Current());
    m_relation.RemoveColumn(*field.m_column);
    field.m_dataSet = nullptr;
    field.m_column = nullptr;
    m_notifier.Reset();
}

void TDataSet::FieldChanged(TField& field) {
    m_modified = true;
    m_buffer.ForgetCalculated();
    m_notifier.Changed(dcRecord, &field);
}

void TDataSet::Calculate() {
    for (TField* field : m_fields)
        if (field->FieldKind() != TFieldKind::Data)
            field->SetValue(field->Calculate());
    if (!IsSilenced(TOperation::Calculate))
        Fire(OnCalcFields);
}

// State

void TDataSet::SetActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

void TDataSet::Open() {
    if (Active())
        return;
    FireBefore(TOperation::Open, BeforeOpen);
    {
        const TUpdateScope update(*this);
        m_state = Browse;
        auto undo = qScopeGuard([this] {
            m_state = Inactive;
            DropRows();
        });
        m_view.Rebuild();
        InternalOpen();
        undo.dismiss();
        Rewind();
        m_notifier.Reset();
        m_notifier.Changed(dcState);
    }
    FireAfter(TOperation::Open, AfterOpen);
}

void TDataSet::Close() {
    if (!Active())
        return;
    FireBefore(TOperation::Close, BeforeClose);
    m_state = Inactive;
    DropRows();
    m_notifier.Reset();
    m_notifier.Changed(dcState);
    FireAfter(TOperation::Close, AfterClose);
}

void TDataSet::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    m_notifier.Changed(dcState);
}

bool TDataSet::CanModify() const {
    bool allow = Active() && !m_readOnly;
    if (allow)
        Fire(OnModifyQuery, allow);
    return allow;
}

void TDataSet::CheckActive() const {
    if (!Active())
        throw EDatabaseError(u"Операция невозможна: набор данных закрыт"_s);
}

void TDataSet::SetState(TDataSetState state) {
    m_state = state;
    m_modified = false;
    const bool usesEditRow = state == TDataSetState::Edit || state == TDataSetState::SetKey;
    m_buffer.SetEditRow(usesEditRow                      ? TRelation::EditRow
                        : state == TDataSetState::Insert ? m_buffer.Current()
                                                         : NoRow);
}

void TDataSet::DropRows() {
    SetState(Active() ? Browse : Inactive);
    m_relation.Clear();
    m_lastAutoInc = 0;
    RowsCleared();
    m_view.Rebuild();
    SetPosition(0);
}

// Cursor

int TDataSet::RecordCount() const {
    return RowCount() - (m_state == TDataSetState::Insert ? 1 : 0);
}

void TDataSet::First() {
    Scroll([] { return 0; });
    m_bof = true;
}

void TDataSet::Last() {
    Scroll([this] { return RowCount() - 1; });
    m_eof = true;
}

int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    const int from = m_position;
    const qint64 wanted = qint64(from) + distance;
    Scroll([&] { return int(std::clamp<qint64>(wanted, 0, RowCount())); });
    m_bof = wanted < 0;
    m_eof = wanted >= RowCount();
    return m_position - from;
}

void TDataSet::SetRecNo(int recNo) {
    Scroll([recNo] { return std::max(recNo, 1) - 1; });
}

int TDataSet::RowIndex() const {
    return m_buffer.IsPeeking() ? m_view.Visible().IndexOf(m_buffer.Record()) : m_position;
}

TBookmark TDataSet::BookmarkAt(int row) const {
    return m_relation.BookmarkOf(m_view.RowAt(row));
}

int TDataSet::RowOfBookmark(TBookmark bookmark) const {
    return m_view.Visible().IndexOf(m_relation.RowOf(bookmark));
}

TBookmark TDataSet::Bookmark() const {
    return m_relation.BookmarkOf(m_buffer.Record());
}

void TDataSet::GotoBookmark(TBookmark bookmark) {
    if (!TryGotoBookmark(bookmark))
        throw EDatabaseError(u"Запись не найдена"_s);
}

bool TDataSet::TryGotoBookmark(TBookmark bookmark) {
    if (!BookmarkValid(bookmark))
        return false;
    Scroll([&] { return BookmarkValid(bookmark) ? RowOfBookmark(bookmark) : m_position; });
    return BookmarkValid(bookmark);
}

void TDataSet::SetPosition(int position) {
    m_position = std::min(std::max(position, 0), RowCount() - 1);
    m_buffer.SetCurrent(m_view.RowAt(m_position));
    m_bof = m_eof = false;
}

void TDataSet::Scroll(const std::function<int()>& target) {
    CheckBrowseMode();
    const TRow destination = m_view.RowAt(std::min(target(), RowCount() - 1));
    if (destination == m_buffer.Current())
        return SetPosition(m_position);
    FireBefore(TOperation::Leave);
    CheckBrowseMode();
    SetPosition(target());
    m_notifier.Changed(dcScroll);
    FireAfter(TOperation::Leave);
}

void TDataSet::Rewind() {
    SetPosition(0);
    m_bof = true;
    m_notifier.Changed(dcScroll);
}

void TDataSet::Resync(TDataChanges changes) {
    const TRow before = m_buffer.Current();
    const int position = m_view.Visible().IndexOf(before);
    SetPosition(position >= 0 ? position : m_position);
    m_notifier.Changed(m_buffer.Current() == before ? changes : changes | dcScroll);
}

// Walks and searches

void TDataSet::ForEachRecord(const std::function<void()>& visit) const {
    FindRecord([&] {
        visit();
        return false;
    });
}

bool TDataSet::Selects(TBookmark bookmark) const {
    const TRow row = m_relation.RowOf(bookmark);
    return row != NoRow && IsShown(row) && m_view.Selects(row);
}

void TDataSet::ForEachStoredRecord(const std::function<void()>& visit) const {
    const TRowList& records = m_relation.Records();
    for (int i = 0; i < records.Count(); ++i) {
        const TRecordPeek peek = m_buffer.Peek(records.At(i));
        visit();
    }
}

TBookmark TDataSet::FindRecord(const std::function<bool()>& matches) const {
    for (int row = 0; row < RowCount(); ++row) {
        const TRecordPeek peek(*this, row);
        if (matches())
            return Bookmark();
    }
    return NoBookmark;
}

bool TDataSet::Locate(const QString& keyFields, const Variant& keyValues, TLocateOptions options) {
    CheckBrowseMode();
    return TryGotoBookmark(BookmarkAt(LocateIndex(keyFields, keyValues, options)));
}

int TDataSet::LocateIndex(const QString& keyFields, const Variant& keyValues,
                          TLocateOptions options) const {
    CheckActive();
    return TRecordSearch(*this, m_fields.List(keyFields), ValueList(keyValues), options).Find();
}

Variant TDataSet::Lookup(const QString& keyFields, const Variant& keyValues,
                         const QString& resultFields) const {
    const int row = LocateIndex(keyFields, keyValues);
    const TRecordPeek peek(*this, row);
    return row < 0 ? Variant::Null() : FieldValues(*this, resultFields);
}

bool TDataSet::FindAccepted(int from, int step) {
    CheckBrowseMode();
    for (int row = from; row >= 0 && row < RowCount(); row += step)
        if (m_view.PassesFilter(m_view.RowAt(row)))
            return TryGotoBookmark(BookmarkAt(row));
    return false;
}

// Editing

void TDataSet::CheckCanModify() const {
    if (!CanModify())
        throw EDatabaseError(u"Набор данных доступен только для чтения"_s);
}

void TDataSet::Edit() {
    if (IsEditing())
        return;
    if (IsEmpty())
        return Insert();
    CheckBrowseMode();
    CheckCanModify();
    if (UpdateStatus() == TUpdateStatus::Deleted)
        throw EDatabaseError(u"Удалённую запись нельзя изменить"_s);
    FireBefore(TOperation::Edit, BeforeEdit);
    if (m_state != Browse || IsEmpty())
        return;
    m_relation.CopyRow(m_buffer.Current(), TRelation::EditRow);
    SetState(TDataSetState::Edit);
    m_notifier.Changed(dcState);
    FireAfter(TOperation::Edit, AfterEdit);
}

void TDataSet::Insert() {
    BeginInsert(false);
}

void TDataSet::Append() {
    BeginInsert(true);
}

void TDataSet::BeginInsert(bool atEnd) {
    CheckBrowseMode();
    CheckCanModify();
    if (!IsEmpty())
        FireBefore(TOperation::Leave);
    FireBefore(TOperation::Insert, BeforeInsert);
    CheckBrowseMode();

    m_rowBeforeInsert = m_buffer.Current();
    m_insertBefore = atEnd ? NoRow : m_rowBeforeInsert;
    const int position = m_insertBefore == NoRow ? RowCount() : m_position;
    m_view.ShowAt(position, m_relation.NewRow());
    SetPosition(position);
    SetState(TDataSetState::Insert);
    {
        const TUpdateScope update(*this);
        m_notifier.Changed(dcState | dcRows | dcScroll);
        auto undo = qScopeGuard([this] { AbandonEdit(); });
        NumberAutomatically();
        InitRecord();
        Fire(OnNewRecord);
        undo.dismiss();
        m_modified = false;
    }
    FireAfter(TOperation::Insert, AfterInsert);
}

void TDataSet::NumberAutomatically() {
    const TRow row = m_buffer.ActiveRow();
    for (TField* field : m_fields) {
        if (field->DataType() != TFieldType::AutoInc)
            continue;
        if (field->m_column->IsNull(row))
            field->m_column->Set(row, ++m_lastAutoInc);
        m_lastAutoInc = std::max(m_lastAutoInc, std::get<qint64>(field->m_column->Get(row)));
    }
}

void TDataSet::Post() {
    if (!IsEditing())
        throw EDatabaseError(u"Набор данных не находится в режиме редактирования или вставки"_s);
    if (m_posting)
        throw EDatabaseError(u"Нельзя уйти с записи, пока она сохраняется"_s);
    m_notifier.UpdateData();
    if (!IsEditing())
        return;
    {
        const QScopedValueRollback posting(m_posting, true);
        FireBefore(TOperation::Post, BeforePost);
        if (!IsEditing())
            return;
        StoreWithRetries();
    }
    Resync(dcState | dcData);
    FireAfter(TOperation::Post, AfterPost);
}

void TDataSet::StoreWithRetries() {
    while (IsEditing()) {
        try {
            return Store();
        } catch (const EDatabaseError& error) {
            TDataAction action = TDataAction::Fail;
            Fire(OnPostError, error.Message(), action);
            if (action == TDataAction::Abort)
                throw EAbort();
            if (action != TDataAction::Retry)
                throw;
        }
    }
}

void TDataSet::Store() {
    const bool isNew = m_state == TDataSetState::Insert;
    const TRow row = m_buffer.Current();
    NumberAutomatically();
    CheckRequiredFields();
    if (!m_view.Index().Segments().empty())
        m_buffer.Calculate();
    const bool selected = m_view.Selects(row);
    Storing(row, isNew);

    TRowList& records = m_relation.Records();
    if (isNew)
        records.Insert(m_insertBefore == NoRow ? records.Count() : records.IndexOf(m_insertBefore),
                       row);
    else
        m_relation.CopyRow(TRelation::EditRow, row);
    SetState(Browse);
    m_view.Place(row, isNew, m_keepSorted, selected && IsShown(row));
}

void TDataSet::CheckRequiredFields() const {
    for (const TField* field : m_fields)
        if (field->Required() && field->FieldKind() == TFieldKind::Data && field->IsNull())
            throw EDatabaseError(u"Поле \"%1\" должно быть заполнено"_s.arg(field->DisplayLabel()));
}

void TDataSet::Cancel() {
    if (!IsEditing())
        return;
    FireBefore(TOperation::Cancel, BeforeCancel);
    const bool wasNew = m_state == TDataSetState::Insert;
    AbandonEdit();
    m_notifier.Changed(wasNew ? dcState | dcRows | dcScroll : dcState | dcRecord);
    FireAfter(TOperation::Cancel, AfterCancel);
}

void TDataSet::AbandonEdit() {
    if (m_state == TDataSetState::Insert) {
        RemoveRow(m_buffer.Current());
        SetPosition(m_view.Visible().IndexOf(m_rowBeforeInsert));
    }
    if (Active())
        SetState(Browse);
}

void TDataSet::Delete() {
    CheckActive();
    if (m_state == TDataSetState::Insert)
        return Cancel();
    if (IsEmpty())
        throw EDatabaseError(u"Операция невозможна: набор данных пуст"_s);
    CheckCanModify();
    const TRow row = m_buffer.Current();
    FireBefore(TOperation::Delete, BeforeDelete);
    if (!m_relation.Records().Contains(row))
        return;
    AbandonEdit();
    if (Deleting(row))
        RemoveRow(row);
    else if (!IsShown(row))
        m_view.Hide(row);
    Resync(dcState | dcData);
    FireAfter(TOperation::Delete, AfterDelete);
}

void TDataSet::RemoveRow(TRow row) {
    m_view.Remove(row);
    m_relation.Records().Remove(row);
    m_relation.ClearRow(row);
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (m_state == TDataSetState::SetKey)
        SetState(Browse);
    if (IsEditing() && !m_posting)
        m_notifier.UpdateData();
    if (IsEditing() && (m_modified || m_posting))
        Post();
    else
        Cancel();
}

void TDataSet::AppendRecord(const std::vector<Variant>& values) {
    AddRecord(*this, values, true);
}

void TDataSet::LoadRecords(const std::function<bool()>& fill, TUpdateStatus status) {
    CheckBrowseMode();
    std::vector<TRow> rows;
    auto undo = qScopeGuard([&] {
        for (const TRow row : rows)
            m_relation.ClearRow(row);
    });
    for (bool more = true; more;) {
        const TRecordPeek peek = m_buffer.Peek(rows.emplace_back(m_relation.NewRow()), true);
        if ((more = fill()))
            NumberAutomatically();
    }
    undo.dismiss();
    rows.pop_back();
    for (const TRow row : rows) {
        m_relation.Records().Append(row);
        Loaded(row, status);
    }
    m_view.Rebuild();
    Resync(dcData);
}

void TDataSet::Clear() {
    DropRows();
    if (Active())
        m_notifier.Changed(dcState | dcData | dcScroll);
}

// Order and filter

void TDataSet::SetIndexFieldNames(const QString& names) {
    if (Active())
        for (const TIndexField& entry : ParseIndexFields(names))
            FieldByName(entry.name);
    ChangeView([&](TViewSettings& view) { view.indexFieldNames = names; }, true);
}

void TDataSet::SetFilter(const QString& filter) {
    const TRecordFilter compiled(filter);
    if (Active())
        compiled.CheckNames(m_fields);
    ChangeView([&](TViewSettings& view) { view.filter = compiled; });
}

void TDataSet::SetFiltered(bool filtered) {
    if (filtered || Filtered())
        ChangeView([&](TViewSettings& view) { view.filtered = filtered; });
}

void TDataSet::Refresh() {
    CheckBrowseMode();
    FireBefore(TOperation::Refresh);
    ChangeView([](TViewSettings&) {}, true);
    FireAfter(TOperation::Refresh);
}

void TDataSet::ChangeView(const std::function<void(TViewSettings&)>& change, bool sort) {
    if (Active())
        CheckBrowseMode();
    TViewSettings settings = m_view.Settings();
    change(settings);
    m_buffer.ForgetCalculated();
    m_view.Apply(std::move(settings), sort);
    m_position = Active() ? 0 : -1;
    if (Active())
        Resync(dcRows);
}

// Events

void TDataSet::DisableEvents(const std::vector<TOperation>& operations) {
    for (const TOperation operation : operations)
        m_silenced |= BitOf(operation);
}

void TDataSet::EnableEvents(const std::vector<TOperation>& operations) {
    for (const TOperation operation : operations)
        m_silenced &= ~BitOf(operation);
    m_buffer.ForgetCalculated();
}

bool TDataSet::IsSilenced(TOperation operation) const {
    return m_silenced & BitOf(operation);
}

void TDataSet::FireBefore(TOperation operation, const Event<>& own) {
    if (IsSilenced(operation))
        return;
    Fire(own);
    Fire(BeforeOperation, operation);
}

void TDataSet::FireAfter(TOperation operation, const Event<>& own) {
    if (IsSilenced(operation))
        return;
    Fire(own);
    Fire(AfterOperation, operation);
}

TUpdateScope::~TUpdateScope() noexcept(false) {
    try {
        m_dataSet.EnableControls();
    } catch (const std::exception& error) {
        if (std::uncaught_exceptions() == m_exceptions)
            throw;
        AppLog().Error(ErrorText(error));
    }
}

} // namespace tessara
