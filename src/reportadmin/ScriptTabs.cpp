#include "reportadmin/ScriptTabs.h"

#include "framework/model/SharedHelpers.h"
#include "platform/core/Errors.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include "reportadmin/ReportAdmin.h"
#include "reportadmin/ScriptRuns.h"
#include "reportadmin/model/CodeFormats.h"
#include "reportadmin/model/Holding.h"
#include <QMenu>
#include <QRegularExpression>

namespace tessara::reportadmin {
namespace {

/// The section keeps its script lists in this order: data generation, algorithms, events.
constexpr TScriptTabs::TKind ListKinds[] = {TScriptTabs::GenData, TScriptTabs::Algorithms,
                                            TScriptTabs::Events};

/// The section's pictures of records, by their numbers in its image list.
enum TRecordImage {
    DetailsImage = 4,
    DynamicImage = 7,
    MadeUpImage = 25,
    SettingsImage = 26,
    PlainImage = 27
};

QList<QIcon> RecordPictures() {
    QList<QIcon> images(PlainImage + 1);
    images[DetailsImage] = QIcon::fromTheme(u"folder-documents"_s);
    images[DynamicImage] = QIcon::fromTheme(u"document-properties"_s);
    images[MadeUpImage] = QIcon::fromTheme(u"edit-delete"_s);
    images[SettingsImage] = QIcon::fromTheme(u"configure"_s);
    images[PlainImage] = QIcon::fromTheme(u"text-x-generic"_s);
    return images;
}

/// The indicator's width for `count` pictures beside the cursor mark, in pixels.
int IndicatorRoom(int count) {
    constexpr int MarkRoom = 16;
    constexpr int PictureRoom = 17;
    return MarkRoom + count * PictureRoom + 1;
}

void StoreGeneration(TStaticSet& set, const QString& name) {
    const bool editing = set.IsEditing();
    if (!editing)
        set.Edit();
    if (name.isEmpty())
        set[u"Generation"_s].Clear();
    else
        set[u"Generation"_s].SetValue(name);
    if (!editing && name.isEmpty())
        set.Post();
}

} // namespace

TScriptTabs::TScriptTabs(TaxReportAdm& section) : m_section(section) {
    WireGenerationCell(*section.cgCaptions, section.m_config.ssCaption);
    WireGenerationCell(*section.cgDetail, section.m_config.ssDetail);
    WireRecordImages(*section.cgCaptions, section.m_config.ssCaption, true);
    WireRecordImages(*section.cgDetail, section.m_config.ssDetail, false);
    WireFormatsCell(*section.cgCaptions, section.m_config.ssCaption, true);
    WireFormatsCell(*section.cgDetail, section.m_config.ssDetail, false);
    for (size_t i = 0; i < std::size(ListKinds); ++i) {
        TStaticSet& list = *section.m_scriptLists[i];
        WireTab(ListKinds[i], list,
                *section.Form().findChild<TCoolGrid*>(u"cg"_s + list.objectName().mid(2)));
    }
    QObject::connect(section.miAlgorithmLimits, &QAction::triggered, section.miAlgorithmLimits,
                     [this] { Guard([&] { EditAlgorithmLimits(); }); });
    QAction* dynamic = section.tbDynamic;
    auto* menu = new QMenu(section.tbCaption);
    const QStringList entries{u"Изменить динамические настройки базового шаблона"_s,
                              u"Удалить динамические настройки базового шаблона"_s,
                              u"Изменить динамические настройки детализации"_s,
                              u"Удалить динамические настройки детализации"_s};
    for (int tag = 0; tag < entries.size(); ++tag) {
        QAction* entry = menu->addAction(entries[tag]);
        entry->setObjectName(u"miDynamic%1"_s.arg(tag));
        QObject::connect(entry, &QAction::triggered, entry,
                         [this, tag] { Guard([&] { RunDynamicSettings(tag); }); });
    }
    dynamic->setMenu(menu);
    section.ShowMenuArrow(dynamic);
    QObject::connect(dynamic, &QAction::triggered, dynamic,
                     [this] { Guard([&] { RunDynamicSettings(0); }); });
    dynamic->setEnabled(true);
}

TStaticSet& TScriptTabs::List(TKind kind) {
    for (size_t i = 0; i < std::size(ListKinds); ++i)
        if (ListKinds[i] == kind)
            return *m_section.m_scriptLists[i];
    throw Exception(u"Нет списка скриптов"_s);
}

void TScriptTabs::WireGenerationCell(TCoolGrid& grid, TStaticSet& set) {
    TGridColumn& column = grid.Columns().ColumnByName(grid.objectName() + u"Generation"_s);
    column.OnDropDownList = [this](QStringList& items) {
        items = {u"Пусто"_s};
        TStaticSet& scripts = List(GenData);
        if (scripts.Active())
            scripts.ForEachRecord([&] { items << scripts[u"Name"_s].AsString(); });
    };
    column.OnCloseUpList = [&set](const QStringList& items, int index) {
        if (index < 0 || index >= items.size())
            return false;
        StoreGeneration(set, index == 0 ? QString() : items[index]);
        return true;
    };
    column.OnEditButtonClick = [this, &set] {
        if (set.Active() && !set.IsEmpty())
            OpenScript(GenData, set[u"Generation"_s].AsString());
    };
}

bool TScriptTabs::HasDynamic(int id) {
    if (m_section.m_dynamicValue == -1 || !m_section.m_paths)
        return false;
    const auto found = m_dynamic.find(id);
    if (found != m_dynamic.end())
        return found->second;
    bool has = false;
    try {
        if (const Ref<IDynamic> dynamic =
                As<IDynamic>(m_section.Paths().GetObject(PathObject::Dynamic)))
            has = !dynamic->Text(id, m_section.m_dynamicValue).isEmpty();
    } catch (const std::exception&) {
        // A service that cannot answer shows no picture.
    }
    m_dynamic[id] = has;
    return has;
}

void TScriptTabs::WireRecordImages(TCoolGrid& grid, TStaticSet& set, bool base) {
    TReportConfig& config = m_section.m_config;
    TGridDimensions& dimensions = grid.ChangeDimensions();
    dimensions.recordImages = RecordPictures();
    // Room for every picture that a record of this grid can earn, side by side.
    dimensions.indicatorSize = IndicatorRoom(base ? 3 : 2);
    const auto id = [&config, &set, base] {
        const qint64 code = config.ssCaption[u"CLS"_s].AsInteger();
        return int(base ? BaseId(code) : SubId(code, set[u"SubCLS"_s].AsInteger()));
    };
    grid.OnGetImageIndex = [this, &config, &set, base, id](QList<int>& images, QString& hint) {
        if (!set.Active() || set.IsEmpty())
            return;
        QStringList hints;
        const auto add = [&](int image, const QString& text) {
            images << image;
            if (!text.isEmpty())
                hints << text;
        };
        const bool dynamic = HasDynamic(id());
        if (!base && dynamic)
            add(DynamicImage, u"Есть динамическая настройка"_s);
        if (base) {
            if (set[u"FictiveRecord"_s].AsInteger() == 1)
                add(MadeUpImage, u"Базовый элемент удален, но есть пользовательские шаблоны "
                                 u"(детализация)"_s);
            else if (config.SubCodesOf(set[u"CLS"_s].AsInteger()).empty())
                add(PlainImage, {});
            else
                add(DetailsImage, u"Есть пользовательские шаблоны (детализация)"_s);
        }
        if (!set[u"OptionsPath"_s].AsString().isEmpty())
            add(SettingsImage, u"Есть настраиваемые параметры"_s);
        if (base && dynamic)
            add(DynamicImage, u"Есть динамическая настройка"_s);
        hint = hints.join(u"\r\n"_s);
    };
}

QString TScriptTabs::FormatItem(const QString& id) const {
    const TStaticSet& formats = m_section.ssCodeFormat;
    if (!formats.Active())
        return {};
    const Variant name = formats.Lookup(u"ID"_s, id.toInt(), u"NameForUser"_s);
    return name.IsNull() ? QString() : name.ToString() + u" - "_s + id;
}

void TScriptTabs::WireFormatsCell(TCoolGrid& grid, TStaticSet& set, bool base) {
    TGridColumn& column = grid.Columns().ColumnByName(grid.objectName() + u"OptionsPath"_s);
    TStaticSet& formats = m_section.ssCodeFormat;
    column.OnDropDownList = [&formats](QStringList& items) {
        items.clear();
        if (formats.Active())
            formats.ForEachRecord([&] {
                items << formats[u"NameForUser"_s].AsString() + u" - "_s +
                             formats[u"ID"_s].AsString();
            });
    };
    const auto itemId = [](const QString& item) { return item.section(u" - "_s, -1); };
    column.OnGetListCheckState = [&set, itemId](const QStringList& items, int index) {
        return index >= 0 && index < items.size() &&
               HasFormat(set[u"OptionsPath"_s].AsString(), itemId(items[index]));
    };
    column.OnSetListCheckState = [&set, itemId](const QStringList& items, int index, bool checked) {
        if (index < 0 || index >= items.size())
            return;
        const QString value =
            ChangeFormatList(set[u"OptionsPath"_s].AsString(), itemId(items[index]), checked);
        if (!set.IsEditing())
            set.Edit();
        if (value.isEmpty())
            set[u"OptionsPath"_s].Clear();
        else
            set[u"OptionsPath"_s].SetValue(value);
    };
    column.OnCloseUpList = [](const QStringList&, int) { return false; };
    if (!base)
        return;
    column.OnGetText = [this, &set] {
        const QString value = set[u"OptionsPath"_s].AsString();
        if (value.contains(u','))
            return value;
        const QString item = FormatItem(value.trimmed());
        return item.isEmpty() ? value : item;
    };
    column.OnGetHint = [this, &set] {
        QStringList lines;
        for (const QString& part : set[u"OptionsPath"_s].AsString().split(u','))
            if (const QString item = FormatItem(part.trimmed()); !item.isEmpty())
                lines << item;
        return lines.join(u"\r\n"_s);
    };
}

void TScriptTabs::WireTab(TKind kind, TStaticSet& list, TCoolGrid& grid) {
    grid.SetReadOnly(false);
    TGridColumn& name = **grid.Columns().begin();
    name.SetEditStyle(ebsEllipsis, true);
    name.OnEditButtonClick = [this, kind, &list] {
        if (list.Active() && !list.IsEmpty())
            OpenScript(kind, list[u"Name"_s].AsString());
    };
    list.BeforeDelete = [this, kind, &list] { Deleting(kind, list); };
    list.BeforePost = [this, kind, &list] { Posting(kind, list); };
    list.AfterPost = [this, kind] { Posted(kind); };
}

void TScriptTabs::Load(TStaticSet& list, IRegistryNode* folder) {
    const bool loading = std::exchange(m_loading, true);
    try {
        list.Close();
        list.Open();
        LoadScriptNames(folder, list);
    } catch (...) {
        m_loading = loading;
        throw;
    }
    m_loading = loading;
}

void TScriptTabs::OpenScript(TKind kind, const QString& name) {
    if (name.trimmed().isEmpty() || !m_section.RegistryKey())
        return;
    m_section.Paths().ScriptAction(2, kind, name, Variant::Null());
}

void TScriptTabs::Deleting(TKind kind, TStaticSet& list) {
    if (m_loading)
        return;
    const Ref<IRegistryNode> folder =
        m_section.OpenNode(m_section.Paths().GetPath(PathCode::ScriptFolders + int(kind)));
    if (!folder)
        throw Exception(u"Нет папки скриптов в реестре"_s);
    if (const Ref<IRegistryEntry> entry = folder->EntryById(list[u"id"_s].AsInteger()))
        entry->Delete();
    if (kind == GenData &&
        m_section.m_config.ReplaceGeneration(list[u"Name"_s].AsString(), QString()) > 0)
        m_section.Apply();
}

void TScriptTabs::Posting(TKind kind, TStaticSet& list) {
    if (m_loading)
        return;
    TField& name = list[u"Name"_s];
    if (name.AsString().trimmed().isEmpty())
        throw Exception(u"Поле \"%1\" должно быть определено"_s.arg(name.DisplayLabel()));
    if (!IsRecordUnique({&name}))
        throw Exception(u"Значение поля \"%1\" должно быть уникальным"_s.arg(name.DisplayLabel()));
    const Ref<IRegistryNode> folder =
        m_section.OpenNode(m_section.Paths().GetPath(PathCode::ScriptFolders + int(kind)));
    if (!folder)
        throw Exception(u"Нет папки скриптов в реестре"_s);
    if (list.State() == TDataSetState::Insert) {
        const Ref<IRegistryEntry> entry = folder->Entry(name.AsString());
        if (entry->Exists())
            throw Exception(
                u"Значение поля \"%1\" должно быть уникальным"_s.arg(name.DisplayLabel()));
        entry->SetData({}, RegType::String);
        list[u"id"_s].SetValue(entry->Id());
        return;
    }
    const QString old = name.OldValue().ToString();
    if (old == name.AsString())
        return;
    const Ref<IRegistryEntry> entry = folder->EntryById(list[u"id"_s].AsInteger());
    if (!entry || !entry->Exists())
        throw Exception(u"Скрипт \"%1\" не найден в реестре"_s.arg(old));
    entry->SetName(name.AsString());
    if (kind == GenData) {
        m_renamedFrom = old;
        m_renamedTo = name.AsString();
    }
}

void TScriptTabs::Posted(TKind kind) {
    if (kind != GenData || m_renamedFrom.isEmpty())
        return;
    const QString from = std::exchange(m_renamedFrom, {});
    const QString to = std::exchange(m_renamedTo, {});
    if (m_section.m_config.ReplaceGeneration(from, to) > 0)
        m_section.Apply();
}

void TScriptTabs::RunDynamicSettings(int tag) {
    TReportConfig& config = m_section.m_config;
    if (!config.ssCaption.Active() || config.ssCaption.IsEmpty())
        return;
    if (config.UpdatesPending())
        throw Exception(u"Сохраните изменения перед вызовом динамических настроек"_s);
    const bool detail = tag >= 2;
    if (detail && config.ssDetail.IsEmpty())
        throw Exception(u"Нет элемента детализации"_s);
    TStaticSet& set = detail ? config.ssDetail : config.ssCaption;
    const qint64 code = config.ssCaption[u"CLS"_s].AsInteger();
    int id = int(detail ? SubId(code, config.ssDetail[u"SubCLS"_s].AsInteger()) : BaseId(code));
    if (tag % 2 == 1)
        id = -id;
    QString reference = set[u"Template"_s].AsString().trimmed();
    if (reference.startsWith(u"..\\"_s))
        reference.remove(0, 3);
    const QString path = m_section.m_templateRoot + u'\\' + reference;
    static const QRegularExpression composite(u"\\d,"_s);
    if (path.contains(composite)) {
        ShowNotice(u"Для композитных документов (генерации, контроля) не предусмотрено изменение "
                   u"динамических настроек"_s);
        return;
    }
    RunRegistryScript(
        u"%root%\\Ресурсы\\Макросы\\Отчеты"_s, u"ДинамическиеНастройки"_s,
        Variant::Array({id, m_section.Paths().GetPath(PathCode::DynamicSettings), path}));
    m_dynamic.erase(std::abs(id));
    m_section.cgCaptions->Invalidate();
    m_section.cgDetail->Invalidate();
}

bool TScriptTabs::RunRegistryScript(const QString& folder, const QString& name,
                                    const Variant& arguments) {
    if (!m_section.Project() || name.isEmpty())
        return false;
    const Ref<IUlxScriptExecutor> executor = As<IUlxScriptExecutor>(m_section.Project());
    if (!executor)
        throw Exception(u"Не могу получить UlxScriptExecutor"_s);
    executor->SetScript(folder, name);
    return RunScriptShiftAware(*executor, nullptr, arguments, true) == 1;
}

void TScriptTabs::EditAlgorithmLimits() {
    IPathManager& paths = m_section.Paths();
    const std::optional<QString> text =
        EnterText(u"Ограничения алгоритмов"_s, paths.GetPath(PathCode::AlgorithmLimits));
    if (text)
        paths.SetPath(PathCode::AlgorithmLimits, *text);
}

} // namespace tessara::reportadmin
