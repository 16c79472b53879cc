#include "platform/data/StaticSet.h"

#include "platform/data/RecordSearch.h"

namespace tessara {

namespace {

void DropRange(TViewSettings& view) {
    view.rangeFieldNames.clear();
    view.low.clear();
    view.high.clear();
}

} // namespace

TStaticSet::TStaticSet(QObject* owner) : TDataSet(owner) {
    const auto follow = [this] { FollowMaster(); };
    m_master.OnReset = m_master.OnScrolled = m_master.OnDataChanged = follow;
    m_master.OnRecordChanged = [follow](TField*) { follow(); };
}

void TStaticSet::Reopen() {
    Close();
    Open();
}

void TStaticSet::Reset() {
    const TUpdateScope update(*this);
    Clear();
    ResetView();
}

QString TStaticSet::GetParam(const QString& name) const {
    const TParam* param = Params().FindParam(name);
    return param ? param->Value.ToString() : QString();
}

// Numbering

void TStaticSet::SetNumberFields(const QString& names) {
    m_numberFields = names;
    m_lastNumber.reset();
}

int TStaticSet::NextNumber() {
    if (!m_lastNumber) {
        m_lastNumber = 0;
        ForEachStoredRecord([this] { NoteNumbers(); });
    }
    return Variant(qint64(*m_lastNumber) + 1).ToInt();
}

void TStaticSet::NoteNumbers() {
    if (m_lastNumber)
        for (const TField* field : Fields().List(m_numberFields))
            m_lastNumber = std::max(*m_lastNumber, field->AsInteger());
}

// Keys and ranges

bool TStaticSet::FindKey(const std::vector<Variant>& values) {
    CheckBrowseMode();
    return TryGotoBookmark(BookmarkAt(FindKeyIndex(values)));
}

int TStaticSet::FindKeyIndex(const std::vector<Variant>& values) const {
    return TRecordSearch(*this, KeyFields(values.size()), values, {}).Find();
}

std::vector<TField*> TStaticSet::KeyFields(size_t count) const {
    CheckActive();
    std::vector<TField*> fields = View().IndexFields();
    if (fields.size() < std::max<size_t>(count, 1))
        throw EDatabaseError(u"В индексе набора данных меньше полей, чем значений в ключе"_s);
    fields.resize(count);
    return fields;
}

bool TStaticSet::LocateNext(const QString& keyFields, const Variant& keyValues,
                            TLocateOptions options, bool wrap) {
    CheckBrowseMode();
    const TRecordSearch search(*this, Fields().List(keyFields), ValueList(keyValues), options);
    const int row = search.Find(RowIndex() + 1);
    return TryGotoBookmark(BookmarkAt(row < 0 && wrap ? search.Find() : row));
}

void TStaticSet::SetRange(const std::vector<Variant>& low, const std::vector<Variant>& high) {
    const size_t count = KeyFields(std::max(low.size(), high.size())).size();
    LimitTo(SplitFieldNames(IndexFieldNames()).mid(0, count).join(u';'), low, high);
}

void TStaticSet::LimitTo(const QString& fieldNames, const std::vector<Variant>& low,
                         const std::vector<Variant>& high) {
    const TUpdateScope update(*this);
    ChangeView([&](TViewSettings& view) {
        view.rangeFieldNames = fieldNames;
        view.low = low;
        view.high = high;
    });
    Rewind();
}

void TStaticSet::CancelRange() {
    if (IsRanged())
        ChangeView(DropRange);
}

void TStaticSet::EditRangeEnd(std::vector<Variant>& end) {
    TakeRangeEnd();
    CheckBrowseMode();
    Relation().ClearRow(TRelation::EditRow);
    SetState(TDataSetState::SetKey);
    m_editedRangeEnd = &end;
}

void TStaticSet::TakeRangeEnd() {
    if (State() != TDataSetState::SetKey)
        return;
    std::vector<Variant>& end = *m_editedRangeEnd;
    end.clear();
    for (const TField* field : View().IndexFields())
        end.push_back(field->Value());
    while (!end.empty() && end.back().IsNull())
        end.pop_back();
}

void TStaticSet::ApplyRange() {
    TakeRangeEnd();
    SetRange(std::exchange(m_pendingLow, {}), std::exchange(m_pendingHigh, {}));
}

void TStaticSet::PushView() {
    m_savedViews.emplace_back(View().Settings(), Bookmark());
}

void TStaticSet::PopView() {
    if (m_savedViews.empty())
        throw EDatabaseError(u"Нет сохранённого вида набора данных"_s);
    const auto saved = m_savedViews.back();
    const TUpdateScope update(*this);
    ChangeView([&](TViewSettings& view) { view = saved.first; });
    m_savedViews.pop_back();
    TryGotoBookmark(saved.second);
}

void TStaticSet::ResetView() {
    ChangeView([](TViewSettings& view) { view = {}; });
}

// Master and detail

void TStaticSet::SetMasterSource(TDataSource* source) {
    for (const TDataSource* link = source; link;) {
        if (link->DataSet() == this)
            throw EDatabaseError(u"Набор данных не может быть подчинён самому себе"_s);
        const auto* master = dynamic_cast<const TStaticSet*>(link->DataSet());
        link = master ? master->MasterSource() : nullptr;
    }
    if (ActiveMaster())
        CancelRange();
    ChooseDetailFields();
    m_master.SetDataSource(source);
}

void TStaticSet::SetMasterFields(const QString& names) {
    if (ActiveMaster())
        CancelRange();
    m_masterFields = names;
    ChooseDetailFields();
    FollowMaster();
}

const TDataSet* TStaticSet::ActiveMaster() const {
    return Active() && m_master.Active() && !m_masterFields.isEmpty() ? m_master.DataSet()
                                                                      : nullptr;
}

void TStaticSet::ChooseDetailFields() {
    const QStringList index = SplitFieldNames(IndexFieldNames());
    const qsizetype count = SplitFieldNames(m_masterFields).size();
    m_detailFields = index.size() >= count ? index.mid(0, count).join(u';') : m_masterFields;
}

void TStaticSet::FollowMaster() {
    const TDataSet* master = ActiveMaster();
    if (!master)
        return;
    std::vector<Variant> values;
    for (const QString& name : SplitFieldNames(m_masterFields)) {
        const TField* field = master->FindField(name);
        values.push_back(field ? field->Value() : Variant::Null());
    }
    if (View().Settings().rangeFieldNames != m_detailFields || View().Settings().low != values)
        LimitTo(m_detailFields, values, values);
}

// Cached updates

void TStaticSet::SetCachedUpdates(bool cached) {
    if (!cached && UpdatesPending())
        CommitUpdates();
    m_cachedUpdates = cached;
}

void TStaticSet::SetUpdateRecordTypes(TUpdateRecordTypes types) {
    ChangeView([&](TViewSettings&) { m_recordTypes = types; });
}

void TStaticSet::SetUpdateStatus(TUpdateStatus status) {
    CheckIndex(int(status), int(TUpdateStatus::Deleted) + 1);
    CheckBrowseMode();
    const TRow row = Buffer().Current();
    if (row == NoRow)
        return;
    m_log.SetStatus(row, status);
    if (!IsShown(row))
        View().Hide(row);
    Resync(dcRows);
}

int TStaticSet::ChangeCount(TUpdateStatus status) const {
    return int(std::ranges::count_if(m_log.Rows(), [&](TRow row) {
        return status == TUpdateStatus::Unmodified || m_log.Status(row) == status;
    }));
}

void TStaticSet::ForEachChange(const std::function<void()>& visit) const {
    for (const TRow row : m_log.Rows()) {
        const TRecordPeek peek = Buffer().Peek(row);
        visit();
    }
}

TDataSet& TStaticSet::DeltaSet(bool oldValues) {
    std::vector<std::vector<Variant>> records;
    ForEachChange([&] {
        std::vector<Variant>& record = records.emplace_back();
        for (const TField* field : Fields())
            record.push_back(oldValues ? field->CacheValue() : field->Value());
    });
    if (!m_delta)
        m_delta = std::make_unique<TDataSet>();
    AssignFields(*m_delta, *this);
    m_delta->Open();
    LoadValues(*m_delta, records);
    return *m_delta;
}

int TStaticSet::ApplyUpdates() {
    CheckBrowseMode();
    FireBefore(TOperation::ApplyUpdates);
    const int total = ChangeCount();
    int done = 0;
    const auto send = [&] {
        if (!m_sql.Send(UpdateStatus())) {
            throw EDatabaseError(
                u"В сценарии SQL нет секции [%1]"_s.arg(SwapDataIdents[size_t(UpdateStatus())]));
        }
        Fire(OnApplyProgress, ++done, total);
    };
    if (QueryManager())
        m_sql.Apply([&] { ForEachChange(send); });
    FireAfter(TOperation::ApplyUpdates);
    return total;
}

void TStaticSet::CommitUpdates() {
    CheckBrowseMode();
    for (const TRow row : m_log.Rows()) {
        const bool isDeleted = m_log.Status(row) == TUpdateStatus::Deleted;
        m_log.SetStatus(row, TUpdateStatus::Unmodified);
        if (isDeleted)
            RemoveRow(row);
    }
    Rebuild(dcRows | dcState);
}

void TStaticSet::CancelUpdates() {
    CheckActive();
    Cancel();
    FireBefore(TOperation::CancelUpdates);
    Cancel();
    for (const TRow row : m_log.Rows())
        Revert(row);
    Rebuild(dcData | dcState);
    FireAfter(TOperation::CancelUpdates);
}

void TStaticSet::RevertRecord() {
    CheckActive();
    const bool wasStored = State() != TDataSetState::Insert;
    Cancel();
    if (wasStored && m_log.Status(Buffer().Current()) != TUpdateStatus::Unmodified) {
        Revert(Buffer().Current());
        Rebuild(dcData | dcState);
    }
}

void TStaticSet::Revert(TRow row) {
    const bool isInserted = m_log.Status(row) == TUpdateStatus::Inserted;
    m_log.Revert(row);
    if (isInserted)
        RemoveRow(row);
}

void TStaticSet::Rebuild(TDataChanges changes) {
    Buffer().ForgetCalculated();
    View().Rebuild();
    Resync(changes);
}

// The database

void TStaticSet::RefreshRecord(bool marked) {
    CheckBrowseMode();
    std::set<TRow> rows = marked ? std::exchange(m_refreshList, {}) : std::set<TRow>();
    rows.insert(Buffer().Current());
    for (const TRow row : rows)
        if (Relation().Records().Contains(row))
            Reread(row);
    Rebuild(dcData);
}

void TStaticSet::Reread(TRow row) {
    const TRecordPeek peek = Buffer().Peek(row, true);
    const std::unique_ptr<TDataSet> fresh = m_sql.Reread();
    if (!fresh || fresh->IsEmpty())
        return;
    for (const TField* source : fresh->Fields())
        if (TField* field = FindField(source->FieldName()))
            field->SetValue(source->Value());
    m_log.SetStatus(row, TUpdateStatus::Unmodified);
}

int TStaticSet::RefreshMark(bool mark) {
    if (mark && !IsEmpty())
        m_refreshList.insert(Buffer().Current());
    else
        m_refreshList.erase(Buffer().Current());
    return int(m_refreshList.size());
}

// What TDataSet asks

void TStaticSet::InternalOpen() {
    m_sql.Load();
    ChooseDetailFields();
    FollowMaster();
}

void TStaticSet::RowsCleared() {
    m_log.Clear();
    m_refreshList.clear();
    m_lastNumber.reset();
    if (!Active()) {
        TViewSettings view = View().Settings();
        DropRange(view);
        View().Apply(std::move(view), true);
    }
}

void TStaticSet::InitRecord() {
    if (ActiveMaster()) {
        const std::vector<Variant> values = View().Settings().low;
        const std::vector<TIndexField> fields = ParseIndexFields(m_detailFields);
        for (size_t i = 0; i < std::min(values.size(), fields.size()); ++i)
            FieldByName(fields[i].name).SetValue(values[i]);
    }
    if (!m_numberFields.isEmpty()) {
        const auto handler = OnNextNumber;
        const int number = handler ? handler() : NextNumber();
        for (TField* field : Fields().List(m_numberFields))
            field->SetAsInteger(number);
    }
}

void TStaticSet::Storing(TRow row, bool isNew) {
    NoteNumbers();
    if (!m_cachedUpdates)
        m_sql.Send(isNew ? TUpdateStatus::Inserted : TUpdateStatus::Modified);
    else if (isNew)
        m_log.SetStatus(row, TUpdateStatus::Inserted);
    else
        m_log.Modifying(row);
}

void TStaticSet::Loaded(TRow row, TUpdateStatus status) {
    m_lastNumber.reset();
    if (status != TUpdateStatus::Unmodified)
        m_log.SetStatus(row, status);
}

bool TStaticSet::Deleting(TRow row) {
    const bool isKept = m_cachedUpdates && m_log.Status(row) != TUpdateStatus::Inserted;
    if (!m_cachedUpdates) {
        const TRecordPeek peek = Buffer().Peek(row);
        m_sql.Send(TUpdateStatus::Deleted);
    }
    m_log.SetStatus(row, isKept ? TUpdateStatus::Deleted : TUpdateStatus::Unmodified);
    return !isKept;
}

bool TStaticSet::IsShown(TRow row) const {
    return m_recordTypes.testFlag(TUpdateRecordType(1 << int(m_log.Status(row))));
}

} // namespace tessara
