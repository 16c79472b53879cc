#include "reportadmin/model/ReportConfig.h"

#include "framework/model/SharedHelpers.h"
#include "platform/core/Errors.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"

#include <map>
#include <unordered_map>

namespace tessara::reportadmin {

const QStringList StoredFields{u"CLS"_s,      u"Name"_s,        u"Params"_s,
                               u"Template"_s, u"Generation"_s,  u"Options"_s,
                               u"Note"_s,     u"OptionsPath"_s, u"ControlType"_s};

namespace {

/// The fields copied between the stored table and the report tables: all but the code.
const QStringList CopiedFields = StoredFields.mid(1);

template <class Field>
TField& Add(TStaticSet& set, const QString& name, const QString& label = {}, int size = 0) {
    TField& field = set.AddField<Field>(name, size);
    if (!label.isEmpty())
        field.SetDisplayLabel(label);
    return field;
}

void AddStored(TStaticSet& set, bool withCode) {
    if (withCode)
        Add<TIntegerField>(set, u"CLS"_s, u"Класс элемента"_s);
    Add<TStringField>(set, u"Name"_s, u"Имя элемента"_s, 255);
    Add<TMemoField>(set, u"Params"_s, u"Параметры"_s);
    Add<TStringField>(set, u"Template"_s, u"Шаблон"_s, 255);
    Add<TStringField>(set, u"Generation"_s, u"Формирование данных"_s, 100);
    Add<TIntegerField>(set, u"Options"_s, u"Динамика"_s);
    Add<TMemoField>(set, u"Note"_s, u"Примечание"_s);
    Add<TStringField>(set, u"OptionsPath"_s, {}, 255);
    Add<TIntegerField>(set, u"ControlType"_s, u"Тип контроля"_s);
}

/// Disables the events of insertion, editing and deletion for as long as it lives.
class TSilenced {
public:
    explicit TSilenced(TDataSet& set) : m_set(set) { m_set.DisableEvents(Kinds); }
    ~TSilenced() { m_set.EnableEvents(Kinds); }
    Q_DISABLE_COPY_MOVE(TSilenced)

private:
    static inline const std::vector<TOperation> Kinds{TOperation::Insert, TOperation::Edit,
                                                      TOperation::Delete};
    TDataSet& m_set;
};

using TStoredRow = std::vector<Variant>;

/// A deleted record stays shown until the apply, and its code is free again.
std::function<bool()> NotDeleted(const TStaticSet& set) {
    return [&set] { return set.UpdateStatus() != TUpdateStatus::Deleted; };
}

qint64 AsId(const Variant& value) {
    return value.HasValue() ? value.ToInt64() : 0;
}

} // namespace

TReportConfig::TReportConfig() {
    ssReports.setObjectName(u"ssReports"_s);
    ssCaption.setObjectName(u"ssCaption"_s);
    ssDetail.setObjectName(u"ssDetail"_s);
    DefineFields();
    DefineRules();
    dsCaption.SetDataSet(&ssCaption);
    dsDetail.SetDataSet(&ssDetail);
    ssDetail.SetMasterSource(&dsCaption);
    ssDetail.SetMasterFields(u"CLS"_s);
    for (TStaticSet* set : {&ssCaption, &ssDetail})
        set->SetUpdateRecordTypes(rtUnmodified | rtModified | rtInserted | rtDeleted);
}

void TReportConfig::DefineFields() {
    AddStored(ssReports, true);
    ssReports.KeyFieldNames = u"CLS"_s;

    auto& code = Add<TClsField>(ssCaption, u"CLS"_s, u"Класс элемента"_s);
    code.SetEditMask(m_codeMask);
    AddStored(ssCaption, false);
    Add<TIntegerField>(ssCaption, u"DetailRecordCount"_s, u"Количество записей в детализации"_s);
    Add<TIntegerField>(ssCaption, u"FictiveRecord"_s);
    TField& baseId = Add<TIntegerField>(ssCaption, u"ID"_s);
    baseId.SetFieldKind(TFieldKind::Calculated);
    ssCaption.OnCalcFields = [this, &baseId] {
        const TField& cls = ssCaption[u"CLS"_s];
        baseId.SetValue(cls.IsNull() ? Variant() : Variant(BaseId(cls.AsInteger())));
    };
    ssCaption.SetIndexFieldNames(u"CLS"_s);

    Add<TIntegerField>(ssDetail, u"CLS"_s).SetVisible(false);
    Add<TStringField>(ssDetail, u"Name"_s, u"Наименование"_s, 255);
    auto& subCode = static_cast<TClsField&>(Add<TClsField>(ssDetail, u"SubCLS"_s, u"Код"_s));
    subCode.ClsType = 47;
    subCode.Links = u"TypeOperation"_s;
    subCode.SetEditMask(u"99"_s);
    Add<TIntegerField>(ssDetail, u"Options"_s, u"Доступна"_s);
    Add<TStringField>(ssDetail, u"Template"_s, u"Шаблон"_s, 255);
    Add<TStringField>(ssDetail, u"Generation"_s, u"Формирование данных"_s, 100);
    Add<TMemoField>(ssDetail, u"Note"_s, u"Дополнительная информация"_s);
    Add<TMemoField>(ssDetail, u"Params"_s, u"Параметры"_s);
    Add<TStringField>(ssDetail, u"OptionsPath"_s, {}, 255);
    Add<TIntegerField>(ssDetail, u"ControlType"_s, u"Тип контроля"_s);
    TField& subId = Add<TIntegerField>(ssDetail, u"ID"_s);
    subId.SetFieldKind(TFieldKind::Calculated);
    ssDetail.OnCalcFields = [this, &subId] {
        const TField& cls = ssDetail[u"CLS"_s];
        const TField& sub = ssDetail[u"SubCLS"_s];
        subId.SetValue(cls.IsNull() ? Variant() : Variant(SubId(cls.AsInteger(), sub.AsInteger())));
    };
    ssDetail.SetIndexFieldNames(u"CLS;SubCLS"_s);
}

void TReportConfig::SetCodeMask(const QString& mask) {
    m_codeMask = mask;
    ssCaption[u"CLS"_s].SetEditMask(mask);
}

void TReportConfig::DefineRules() {
    ssCaption.BeforePost = [this] { CaptionPosting(); };
    ssCaption.BeforeDelete = [this] { CaptionDeleting(); };
    ssDetail.BeforePost = [this] { DetailPosting(); };
    ssDetail.OnNewRecord = [this] { DetailNew(); };
}

void TReportConfig::CaptionPosting() {
    if (m_building)
        return;
    TField& code = ssCaption[u"CLS"_s];
    const bool isNew = ssCaption.State() == TDataSetState::Insert;
    const Variant old = code.OldValue();
    const bool changed = !isNew && old != code.Value();
    if (code.IsNull())
        throw Exception(u"Поле \"%1\" должно быть определено"_s.arg(code.DisplayLabel()));
    if (isNew || changed) {
        if (IsSystem(code.AsInteger()))
            throw Exception(u"Код элемента \"%1\" является системным"_s.arg(code.AsInteger()));
        if (changed && !SubCodesOf(AsId(old)).empty())
            throw Exception(u"Элемент имеет подэлементы"_s);
    }
    ssCaption[u"FictiveRecord"_s].SetValue(0);
    if (!IsRecordUnique({&code}, NotDeleted(ssCaption)))
        throw Exception(u"Значение поля \"%1\" должно быть уникальным"_s.arg(code.DisplayLabel()));
}

void TReportConfig::DetailPosting() {
    if (m_building)
        return;
    TField& subCode = ssDetail[u"SubCLS"_s];
    if (!subCode.IsNull() && subCode.AsInteger() == 0)
        throw Exception(u"Элемент не может иметь код 0"_s);
    if (!subCode.IsNull())
        CheckSubCode(subCode.AsInteger());
    TField& name = ssDetail[u"Name"_s];
    TField& code = ssDetail[u"CLS"_s];
    for (TField* field : {&name, &subCode, &code})
        if (field->IsNull() || (field == &name && name.AsString().trimmed().isEmpty()))
            throw Exception(u"Поле \"%1\" должно быть определено"_s.arg(field->DisplayLabel()));
    if (!IsRecordUnique({&name}, NotDeleted(ssDetail)))
        throw Exception(u"Значение поля \"%1\" должно быть уникальным"_s.arg(name.DisplayLabel()));
    if (!IsRecordUnique({&subCode, &code}, NotDeleted(ssDetail)))
        throw Exception(
            u"Значение поля \"%1\" должно быть уникальным"_s.arg(subCode.DisplayLabel()));
}

std::set<int> TReportConfig::SubCodesOf(qint64 code) const {
    std::set<int> used;
    const TField& cls = ssDetail[u"CLS"_s];
    const TField& sub = ssDetail[u"SubCLS"_s];
    ssDetail.ForEachStoredRecord([&] {
        if (ssDetail.UpdateStatus() != TUpdateStatus::Deleted && !cls.IsNull() &&
            cls.AsInteger() == code && !sub.IsNull())
            used.insert(sub.AsInteger());
    });
    return used;
}

void TReportConfig::DetailNew() {
    if (m_building || BulkInsert)
        return;
    if (ssCaption.IsEmpty() || ssCaption[u"CLS"_s].IsNull())
        throw Exception(u"Нет базового элемента"_s);
    const qint64 code = ssCaption[u"CLS"_s].AsInteger();
    for (const QString& name :
         {u"Name"_s, u"Template"_s, u"Generation"_s, u"Note"_s, u"Params"_s, u"OptionsPath"_s})
        ssDetail[name].SetValue(ssCaption[name].Value());
    ssDetail[u"CLS"_s].SetValue(code);
    ssDetail[u"SubCLS"_s].SetValue(NextSubCode(SubCodesOf(code)));
}

void TReportConfig::CaptionDeleting() {
    if (m_building)
        return;
    const TField& code = ssCaption[u"CLS"_s];
    if (!code.IsNull() && IsSystem(code.AsInteger()))
        throw Exception(u"Нельзя удалить запись с системным кодом"_s);
    // Its sub-reports go first; deleted ones stay shown, so they are collected beforehand.
    const TSilenced silenced(ssDetail);
    std::vector<TBookmark> shown;
    ssDetail.ForEachRecord([&] {
        if (ssDetail.UpdateStatus() != TUpdateStatus::Deleted)
            shown.push_back(ssDetail.Bookmark());
    });
    for (const TBookmark bookmark : shown) {
        ssDetail.GotoBookmark(bookmark);
        ssDetail.Delete();
    }
}

bool TReportConfig::CanModifyCell(const TStaticSet& set, int tag, bool enabledColumn) const {
    if (tag == ReportOption::Dynamic &&
        set[u"Template"_s].AsString().endsWith(u".cld"_s, Qt::CaseInsensitive))
        return false;
    if (enabledColumn)
        return true;
    const TField& code = ssCaption[u"CLS"_s];
    return ssCaption.IsEmpty() || code.IsNull() || !IsSystem(code.AsInteger());
}

void TReportConfig::Load(IPathManager& paths, const columnedit::TLoadProgress& progress) {
    ssReports.Close();
    ssReports.Open();
    try {
        columnedit::LoadSectionStaticSetProgress(&paths, ssReports, PathStream::Reports, progress);
    } catch (const EAbort&) {
        ssReports.Close();
        throw;
    } catch (const Exception& error) {
        ssReports.Close();
        throw Exception(u"Ошибка загрузки конфигурации отчетов: "_s + error.Message());
    } catch (...) {
        ssReports.Close();
        throw;
    }
    ssReports.SetIndexFieldNames(u"CLS"_s);
}

void TReportConfig::Close() {
    for (TStaticSet* set : {&ssReports, &ssCaption, &ssDetail})
        set->Close();
}

void TReportConfig::Build() {
    struct TBase {
        qint64 code;
        TStoredRow values;
        int details = 0;
        bool fictive = false;
    };
    std::vector<TBase> bases;
    std::vector<std::pair<qint64, TStoredRow>> details;
    const TField& id = ssReports[u"CLS"_s];
    std::vector<const TField*> copied;
    for (const QString& name : CopiedFields)
        copied.push_back(&ssReports[name]);
    const auto values = [&] {
        TStoredRow row;
        for (const TField* field : copied)
            row.push_back(field->Value());
        return row;
    };
    // One pass in identifier order; a sub-report whose base is missing gets a made-up one.
    ssReports.ForEachRecord([&] {
        const qint64 identifier = id.AsInteger();
        const qint64 code = CodeOfId(identifier);
        if (IsBaseId(identifier)) {
            bases.push_back({code, values()});
        } else {
            if (bases.empty() || bases.back().code != code) {
                TStoredRow made(CopiedFields.size());
                made[0] = ssReports[u"Name"_s].Value();
                bases.push_back({code, std::move(made), 0, true});
            }
            ++bases.back().details;
            details.emplace_back(identifier, values());
        }
    });

    m_building = true;
    const auto fill = [](TStaticSet& set, const auto& rows, const auto& write) {
        const TUpdateScope update(set);
        const TSilenced silenced(set);
        set.Close();
        set.Open();
        set.SetCachedUpdates(false);
        std::vector<TField*> fields;
        for (const QString& name : CopiedFields)
            fields.push_back(&set[name]);
        auto row = rows.begin();
        set.LoadRecords([&] {
            if (row == rows.end())
                return false;
            write(*row++, fields);
            return true;
        });
        set.SetCachedUpdates(true);
        set.First();
    };
    try {
        fill(ssCaption, bases, [this](const TBase& base, const std::vector<TField*>& fields) {
            ssCaption[u"CLS"_s].SetValue(base.code);
            for (size_t i = 0; i < fields.size(); ++i)
                fields[i]->SetValue(base.values[i]);
            ssCaption[u"DetailRecordCount"_s].SetValue(base.details);
            ssCaption[u"FictiveRecord"_s].SetValue(base.fictive ? 1 : 0);
        });
        const TMasterDetached allShown(ssDetail);
        fill(ssDetail, details, [this](const auto& detail, const std::vector<TField*>& fields) {
            ssDetail[u"CLS"_s].SetValue(CodeOfId(detail.first));
            ssDetail[u"SubCLS"_s].SetValue(SubCodeOfId(detail.first));
            for (size_t i = 0; i < fields.size(); ++i)
                fields[i]->SetValue(detail.second[i]);
        });
    } catch (...) {
        m_building = false;
        throw;
    }
    m_building = false;
    ssCaption.First();
}

bool TReportConfig::UpdatesPending() const {
    return ssCaption.UpdatesPending() || ssDetail.UpdatesPending() || ssCaption.IsEditing() ||
           ssDetail.IsEditing();
}

void TReportConfig::Cancel() {
    for (TStaticSet* set : {&ssDetail, &ssCaption}) {
        if (!set->Active())
            continue;
        set->Cancel();
        set->CancelUpdates();
    }
}

TIdPairs TReportConfig::Apply(IPathManager& paths) {
    paths.PrepareApply();
    for (TStaticSet* set : {&ssCaption, &ssDetail})
        if (set->IsEditing())
            set->Post();

    // The stored records by identifier, each with the stored fields in order.
    std::map<qint64, TStoredRow> stored;
    {
        Load(paths);
        std::vector<const TField*> fields;
        for (const QString& name : StoredFields)
            fields.push_back(&ssReports[name]);
        ssReports.ForEachRecord([&] {
            TStoredRow row;
            for (const TField* field : fields)
                row.push_back(field->Value());
            stored[AsId(row[0])] = std::move(row);
        });
    }

    TIdPairs pairs;
    const auto addPair = [&pairs](qint64 oldId, qint64 newId) {
        if (oldId != newId)
            pairs.emplace_back(int(oldId), int(newId));
    };
    struct TWrite {
        qint64 id;
        TStoredRow row;
    };
    std::vector<TWrite> writes;
    std::unordered_map<qint64, int> baseOptions;
    const auto rowOf = [](const TStaticSet& set, qint64 id) {
        TStoredRow row{Variant(id)};
        for (const QString& name : CopiedFields)
            row.push_back(set[name].Value());
        return row;
    };

    // Removals first, for every table, then the writes: a record written for a new identifier
    // must survive the removal of an old identifier that equals it.
    const TField& code = ssCaption[u"CLS"_s];
    ssCaption.ForEachStoredRecord(
        [&] { baseOptions[code.AsInteger()] = ssCaption[u"Options"_s].AsInteger(); });
    ssCaption.ForEachChange([&] {
        const TUpdateStatus status = ssCaption.UpdateStatus();
        const qint64 oldId = BaseId(AsId(code.CacheValue()));
        const qint64 newId = BaseId(code.AsInteger());
        if (status == TUpdateStatus::Deleted) {
            stored.erase(oldId);
            return;
        }
        if (status == TUpdateStatus::Modified && oldId != newId) {
            stored.erase(oldId);
            if (oldId != 0)
                addPair(oldId, newId);
        }
        writes.push_back({newId, rowOf(ssCaption, newId)});
    });
    {
        const TMasterDetached allShown(ssDetail);
        const TField& cls = ssDetail[u"CLS"_s];
        const TField& sub = ssDetail[u"SubCLS"_s];
        ssDetail.ForEachChange([&] {
            const TUpdateStatus status = ssDetail.UpdateStatus();
            const qint64 oldId = SubId(AsId(cls.CacheValue()), int(AsId(sub.CacheValue())));
            const qint64 newId = SubId(cls.AsInteger(), sub.AsInteger());
            if (status == TUpdateStatus::Deleted) {
                stored.erase(oldId);
                return;
            }
            if (status == TUpdateStatus::Modified && oldId != newId) {
                stored.erase(oldId);
                if (AsId(cls.CacheValue()) != 0)
                    addPair(oldId, newId);
            }
            TStoredRow row = rowOf(ssDetail, newId);
            const auto base = baseOptions.find(cls.AsInteger());
            row[5] = SubReportOptions(base == baseOptions.end() ? 0 : base->second,
                                      ssDetail[u"Options"_s].AsInteger());
            writes.push_back({newId, std::move(row)});
        });
    }
    for (TWrite& write : writes)
        stored[write.id] = std::move(write.row);

    // Every sub-report takes the bits of its base, and keeps its own.
    qint64 lastBase = -1;
    int lastOptions = 0;
    for (auto& [identifier, row] : stored) {
        if (IsBaseId(identifier)) {
            lastBase = identifier;
            lastOptions = row[5].HasValue() ? row[5].ToInt() : 0;
        } else if (BaseId(CodeOfId(identifier)) == lastBase) {
            row[5] = SubReportOptions(lastOptions, row[5].HasValue() ? row[5].ToInt() : 0);
        }
    }

    {
        const TUpdateScope update(ssReports);
        ssReports.Close();
        ssReports.Open();
        ssReports.SetIndexFieldNames({});
        for (const auto& [identifier, row] : stored)
            ssReports.AppendRecord(row);
    }
    try {
        columnedit::SaveSectionStaticSet(paths, ssReports, PathStream::Reports);
    } catch (...) {
        ssReports.Close();
        throw;
    }
    ssReports.SetIndexFieldNames(u"CLS"_s);
    Build();
    ssReports.Close();
    return pairs;
}

} // namespace tessara::reportadmin

namespace tessara::reportadmin {

int TReportConfig::ReplaceGeneration(const QString& from, const QString& to) {
    if (!ssCaption.Active() || from.isEmpty())
        return 0;
    const Variant current = ssCaption.IsEmpty() ? Variant() : ssCaption[u"CLS"_s].Value();
    const Variant currentSub = ssDetail.IsEmpty() ? Variant() : ssDetail[u"SubCLS"_s].Value();
    // Only the script's name changes: the editing rules have nothing to say about it.
    const bool building = std::exchange(m_building, true);
    int changed = 0;
    const auto replace = [&](TStaticSet& set) {
        TField& generation = set[u"Generation"_s];
        for (set.First(); !set.Eof(); set.Next()) {
            if (set.UpdateStatus() == TUpdateStatus::Deleted ||
                generation.AsString().compare(from, Qt::CaseInsensitive) != 0)
                continue;
            set.Edit();
            if (to.isEmpty())
                generation.Clear();
            else
                generation.SetValue(to);
            set.Post();
            ++changed;
        }
    };
    try {
        if (ssCaption.IsEditing())
            ssCaption.Post();
        if (ssDetail.IsEditing())
            ssDetail.Post();
        replace(ssCaption);
        {
            const TMasterDetached all(ssDetail);
            replace(ssDetail);
        }
    } catch (...) {
        m_building = building;
        throw;
    }
    m_building = building;
    if (current.HasValue())
        ssCaption.Locate(u"CLS"_s, current);
    if (currentSub.HasValue())
        ssDetail.Locate(u"SubCLS"_s, currentSub);
    return changed;
}

} // namespace tessara::reportadmin
