#include "plugins/tuneedit/model/TuneConfig.h"

#include "platform/core/Errors.h"
#include "platform/data/NumericFields.h"
#include "platform/data/PackedTable.h"
#include "platform/data/TextFields.h"

namespace tessara::tuneedit {
namespace {

/// Write order: what others point at goes first.
constexpr int WriteOrder[] = {ConfigSection::Objects,  ConfigSection::Places,
                              ConfigSection::AutoLoad, ConfigSection::Entries,
                              ConfigSection::Pages,    ConfigSection::WorkPlaces};

template <class Field>
TField& Add(TStaticSet& set, const QString& name, const QString& label = {}, int size = 0) {
    TField& field = set.AddField<Field>(name, size);
    if (!label.isEmpty())
        field.SetDisplayLabel(label);
    return field;
}

TField& AddLookup(TStaticSet& set, const QString& name, const QString& keyField, TStaticSet& source,
                  const QString& label) {
    TField& field = Add<TStringField>(set, name, label, 100);
    field.SetFieldKind(TFieldKind::Lookup);
    field.SetLookup(keyField, source, u"ID"_s, u"Name"_s);
    return field;
}

/// The stored fields in a packed-table mapping, which leaves out the looked-up ones.
QString DataFieldMapping(const TDataSet& set) {
    QStringList names;
    for (const TField* field : set.Fields())
        if (field->FieldKind() == TFieldKind::Data)
            names << field->FieldName();
    return names.join(u", ");
}

/// Deletes the shown records for which `matches` holds.
void DeleteShown(TStaticSet& set, const std::function<bool()>& matches) {
    for (TBookmark found; (found = set.FindRecord(matches)) != NoBookmark;) {
        set.GotoBookmark(found);
        set.Delete();
    }
}

bool FieldIs(const TStaticSet& set, const QString& name, int value) {
    const TField& field = set.FieldByName(name);
    return !field.IsNull() && field.AsInteger() == value;
}

} // namespace

QString PositionText(const Variant& objectType, const Variant& position) {
    if (objectType.IsNull() || objectType.IsEmpty())
        return {};
    return IsPlaced(objectType.ToInt()) ? position.ToString() : u"(не видим)"_s;
}

void WithAllRecords(TStaticSet& set, const std::function<void()>& work) {
    TDataSource* master = set.MasterSource();
    if (!master) {
        work();
        return;
    }
    set.SetMasterSource(nullptr);
    const auto follow = [&] {
        set.SetMasterSource(master);
        set.SetMasterFields(set.MasterFields());
    };
    try {
        work();
    } catch (...) {
        follow();
        throw;
    }
    follow();
}

TTuneConfig::TTuneConfig() {
    ssWorkPlaces.setObjectName(u"ssWorkPlaces"_s);
    ssPages.setObjectName(u"ssPages"_s);
    ssObjects.setObjectName(u"ssObjects"_s);
    ssPlaces.setObjectName(u"ssPlaces"_s);
    ssEntry.setObjectName(u"ssEntry"_s);
    ssAuto.setObjectName(u"ssAuto"_s);
    m_tables = {{&ssObjects, ConfigSection::Objects},       {&ssPlaces, ConfigSection::Places},
                {&ssWorkPlaces, ConfigSection::WorkPlaces}, {&ssPages, ConfigSection::Pages},
                {&ssEntry, ConfigSection::Entries},         {&ssAuto, ConfigSection::AutoLoad}};
    DefineFields();
    DefineEvents();
    dsWorkPlaces.SetDataSet(&ssWorkPlaces);
    dsPages.SetDataSet(&ssPages);
    dsPlaces.SetDataSet(&ssPlaces);
    dsObjects.SetDataSet(&ssObjects);
    ssPages.SetMasterSource(&dsWorkPlaces);
    ssPages.SetMasterFields(u"ID"_s);
    ssEntry.SetMasterSource(&dsPages);
    ssEntry.SetMasterFields(u"ID"_s);
    for (TTable& table : m_tables)
        table.set->Open();
}

std::vector<TStaticSet*> TTuneConfig::Tables() {
    std::vector<TStaticSet*> tables;
    for (const TTable& table : m_tables)
        tables.push_back(table.set);
    return tables;
}

void TTuneConfig::DefineFields() {
    Add<TIntegerField>(ssWorkPlaces, u"ID"_s);
    Add<TStringField>(ssWorkPlaces, u"Name"_s, u"Название места"_s, 100);
    Add<TIntegerField>(ssWorkPlaces, u"Image"_s);
    Add<TIntegerField>(ssWorkPlaces, u"OrderNum"_s, u"№ п/п"_s);
    ssWorkPlaces.SetIndexFieldNames(u"OrderNum;ID"_s);

    Add<TIntegerField>(ssPages, u"ID"_s);
    Add<TStringField>(ssPages, u"Name"_s, u"Название страницы"_s, 100);
    Add<TIntegerField>(ssPages, u"Image"_s);
    Add<TIntegerField>(ssPages, u"RecordIndex"_s);
    Add<TIntegerField>(ssPages, u"MapID"_s, u"Раскладка"_s).SetRequired(true);
    Add<TBooleanField>(ssPages, u"OnlyAdmin"_s, u"Только для администратора"_s);
    Add<TIntegerField>(ssPages, u"OrderNum"_s, u"№ п/п"_s);
    AddLookup(ssPages, u"MapName"_s, u"MapID"_s, ssPlaces, u"Раскладка"_s);
    ssPages.SetIndexFieldNames(u"RecordIndex;OrderNum;ID"_s);

    Add<TIntegerField>(ssObjects, u"ID"_s);
    Add<TStringField>(ssObjects, u"Guid"_s, u"CLSID объекта"_s, 50);
    Add<TStringField>(ssObjects, u"Name"_s, u"Название"_s, 100);
    TField& type = Add<TIntegerField>(ssObjects, u"Type"_s, u"Тип объекта"_s);
    type.SetAlignment(TFieldAlignment::Left);
    type.OnGetText = [](QString& text, bool) {
        bool number = false;
        const int index = text.toInt(&number);
        if (number && index >= 0 && index < int(ObjectTypeNames.size()))
            text = ObjectTypeNames[index].toString();
    };
    type.OnSetText = [&type](const QString& text) {
        const auto name = std::ranges::find(ObjectTypeNames, QStringView(text).trimmed());
        if (name != ObjectTypeNames.end())
            type.SetValue(int(name - ObjectTypeNames.begin()));
        else
            type.SetDefaultText(text);
    };
    Add<TStringField>(ssObjects, u"Cls"_s, u"Код"_s, 20);
    Add<TStringField>(ssObjects, u"Param"_s, u"Параметр"_s, 255);
    Add<TStringField>(ssObjects, u"SharedParam"_s, u"Параметр ограничение"_s, 255);
    ssObjects.SetIndexFieldNames(u"Name"_s);

    Add<TIntegerField>(ssPlaces, u"ID"_s);
    Add<TStringField>(ssPlaces, u"Name"_s, u"Название раскладки"_s, 100);
    Add<TMemoField>(ssPlaces, u"Definition"_s);

    Add<TIntegerField>(ssEntry, u"ID"_s);
    Add<TIntegerField>(ssEntry, u"RecordIndex"_s);
    Add<TIntegerField>(ssEntry, u"Position"_s, u"Положение"_s).SetRequired(true);
    Add<TIntegerField>(ssEntry, u"ObjectID"_s, u"Объект"_s).SetRequired(true);
    Add<TStringField>(ssEntry, u"ReportName"_s, u"Отчет"_s, 100);
    AddLookup(ssEntry, u"ObjectName"_s, u"ObjectID"_s, ssObjects, u"Объект"_s);
    ssEntry.SetIndexFieldNames(u"RecordIndex"_s);

    Add<TIntegerField>(ssAuto, u"ID"_s);
    Add<TStringField>(ssAuto, u"Comment"_s, u"Комментарий"_s, 100);
    Add<TStringField>(ssAuto, u"Class"_s, u"CLSID объекта"_s, 50);
    Add<TStringField>(ssAuto, u"IID"_s, {}, 50);
    Add<TStringField>(ssAuto, u"Alias"_s, u"Алиас IID"_s, 50);
    Add<TBooleanField>(ssAuto, u"Primary"_s, u"Первичный"_s);
}

void TTuneConfig::DefineEvents() {
    ssWorkPlaces.OnNewRecord = [this] { ssWorkPlaces[u"Image"_s].SetValue(-1); };
    // A new page or entry belongs to its master's record, which must have its ID by then.
    ssPages.BeforeInsert = [this] { ssWorkPlaces.CheckBrowseMode(); };
    ssEntry.BeforeInsert = [this] { ssPages.CheckBrowseMode(); };
    ssPages.OnNewRecord = [this] {
        ssPages[u"RecordIndex"_s].SetValue(ssWorkPlaces[u"ID"_s].Value());
        ssPages[u"Image"_s].SetValue(-1);
    };
    ssEntry.OnNewRecord = [this] { ssEntry[u"RecordIndex"_s].SetValue(ssPages[u"ID"_s].Value()); };
    ssPlaces.OnNewRecord = [this] { ssPlaces[u"Name"_s].SetValue(u"Новая раскладка"_s); };
    ssObjects.OnNewRecord = [this] { ssObjects[u"Type"_s].SetValue(int(TObjectType::Section)); };

    for (TTable& table : m_tables)
        table.set->BeforePost = [this, &table] { Posting(table); };

    ssObjects.BeforeDelete = [this] { DeleteObject(); };
    ssPlaces.BeforeDelete = [this] { DeletePlace(); };
    // A workplace takes its pages along, and a page its entries, without a question.
    ssWorkPlaces.BeforeDelete = [this] { DeleteShown(ssPages, [] { return true; }); };
    ssPages.BeforeDelete = [this] { DeleteShown(ssEntry, [] { return true; }); };
}

Variant TTuneConfig::EntryObjectType() const {
    const TField& object = ssEntry[u"ObjectID"_s];
    if (object.IsNull())
        return Variant::Null();
    return ssObjects.Lookup(u"ID"_s, object.Value(), u"Type"_s);
}

void TTuneConfig::Posting(TTable& table) {
    if (m_loading)
        return;
    TField& id = (*table.set)[u"ID"_s];
    if (id.IsNull())
        id.SetValue(table.nextId++);
    if (table.set == &ssEntry)
        SetEntryPosition();
}

void TTuneConfig::SetEntryPosition() {
    // A typed position survives the post; a new entry, or one whose object became visible, gets
    // the first place; an object without a place on the page gets -1.
    TField& position = ssEntry[u"Position"_s];
    const Variant type = EntryObjectType();
    if (!type.HasValue() || !IsPlaced(type.ToInt()))
        position.SetValue(-1);
    else if (position.IsNull() || position.AsInteger() == -1)
        position.SetValue(1);
}

void TTuneConfig::DeleteObject() {
    const int id = ssObjects[u"ID"_s].AsInteger();
    const auto refersToIt = [&] { return FieldIs(ssEntry, u"ObjectID"_s, id); };
    WithAllRecords(ssEntry, [&] {
        if (ssEntry.FindRecord(refersToIt) == NoBookmark)
            return;
        if (!OnConfirm ||
            !OnConfirm(u"Удаляемый объект используется на одной из страниц, удалить все?"_s))
            throw EAbort();
        DeleteShown(ssEntry, refersToIt);
    });
}

void TTuneConfig::DeletePlace() {
    const int id = ssPlaces[u"ID"_s].AsInteger();
    const auto usesIt = [&] { return FieldIs(ssPages, u"MapID"_s, id); };
    WithAllRecords(ssPages, [&] {
        if (ssPages.FindRecord(usesIt) == NoBookmark)
            return;
        if (!OnConfirm ||
            !OnConfirm(u"Удаляемая раскладка используется на одной из страниц, удалить все?"_s))
            throw EAbort();
        DeleteShown(ssPages, usesIt);
    });
}

void TTuneConfig::LoadData(IConfigStore& store) {
    m_loading = true;
    ssPages.SetMasterSource(nullptr);
    ssEntry.SetMasterSource(nullptr);
    const auto restore = [this] {
        ssPages.SetMasterSource(&dsWorkPlaces);
        ssPages.SetMasterFields(u"ID"_s);
        ssEntry.SetMasterSource(&dsPages);
        ssEntry.SetMasterFields(u"ID"_s);
        m_loading = false;
    };
    try {
        for (TTable& table : m_tables)
            LoadTable(store, table);
    } catch (const EAbort&) {
        restore();
        throw;
    } catch (const std::exception&) {
        restore();
        throw Exception(
            u"TTuneEditort.ConfigEnum: не удаётся получить информацию из конфигуратора"_s);
    }
    restore();
    for (TTable& table : m_tables)
        table.set->First();
    m_loaded = true;
}

void TTuneConfig::LoadTable(IConfigStore& store, TTable& table) {
    TStaticSet& set = *table.set;
    const TUpdateScope update(set);
    set.Close();
    set.Open();
    set.SetCachedUpdates(false);
    const Ref<IStream> stream = store.ReadSection(table.section, -1);
    if (stream && stream->Data().Size() > 0) {
        TStream& data = stream->Data();
        data.Seek(0);
        const TTransporter stored(data);
        // Columns that this editor does not show travel along unchanged.
        for (const TField* field : stored.Fields())
            if (!set.FindField(field->FieldName()))
                set.AddField(field->FieldName(), field->DataType(), field->Size())
                    .SetVisible(false);
        PumpMappedData(set, stored);
    }
    set.SetCachedUpdates(true);
    int highest = 0;
    set.ForEachRecord([&] { highest = std::max(highest, set[u"ID"_s].AsInteger()); });
    table.nextId = highest + 1;
}

std::vector<int> TTuneConfig::PendingSections() {
    std::vector<int> sections;
    for (const int section : WriteOrder)
        if (std::ranges::find(m_tables, section, &TTable::section)->set->UpdatesPending())
            sections.push_back(section);
    return sections;
}

Ref<IStream> TTuneConfig::Pack(TStaticSet& set) const {
    const Ref<IStream> stream = MakeStream();
    WithAllRecords(set, [&] { PackMappedData(set, stream->Data(), DataFieldMapping(set)); });
    stream->Data().Seek(0);
    return stream;
}

void TTuneConfig::Apply(IConfigStore& store) {
    const std::vector<int> sections = PendingSections();
    if (sections.empty())
        return;
    std::vector<TStaticSet*> written;
    store.StartTransaction();
    try {
        for (const int section : sections) {
            TStaticSet& set = *std::ranges::find(m_tables, section, &TTable::section)->set;
            store.WriteSection(section, Pack(set));
            written.push_back(&set);
        }
        store.Commit();
    } catch (const std::exception& error) {
        try {
            store.Rollback();
        } catch (const std::exception&) {
            // The store drops an unfinished transaction itself; the first error is the one to tell.
        }
        throw Exception(u"Ошибка сохранения потока"_s + ErrorText(error));
    }
    for (TStaticSet* set : written) {
        set->ApplyUpdates();
        set->CommitUpdates();
    }
}

} // namespace tessara::tuneedit
