#include "viewer/ShowVariables.h"

#include "framework/adapters/AdapterInterfaces.h"
#include "platform/api/DataCache.h"
#include "platform/api/ReportColumns.h"
#include "platform/api/ReportSheet.h"
#include "platform/api/ReportTemplates.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "viewer/InspectorRows.h"
#include "viewer/ShowDispatch.h"
#include "viewer/ShowReportObjects.h"
#include "viewer/ShowStaticSet.h"
#include "viewer/ShowTemplates.h"
#include "viewer/model/CollectionPath.h"
#include "viewer/model/ViewerText.h"

#include <map>

namespace tessara::viewer {
namespace {

const QString CollectionText = u"[Коллекция]"_s;
const QString RecursionText = u"[Коллекция] (рекурсия)"_s;
const QString NilText = u"[nil]"_s;

enum NameStyle { PlainStyle = 0, CollectionStyle = 1, ObjectStyle = 3 };

} // namespace

QString DescribeObject(const Ref<IUnknown>& object) {
    if (!object)
        return NilText;
    QString text;
    if (As<IDispatch>(object))
        text = u"[IDispatch]"_s;
    if (const Ref<IStaticSet> set = As<IStaticSet>(object))
        text = u"[Статические данные (Количество записей - %1)]"_s.arg(set->RecordCount());
    if (const Ref<ICacheDataWrapper> wrapper = As<ICacheDataWrapper>(object))
        text = u"[Контейнер данных <%1> (Количество записей - %2)]"_s.arg(wrapper->CacheName())
                   .arg(wrapper->RecordCount());
    const std::pair<Guid, QStringView> reportObjects[] = {
        {ITableInfoX::Iid, u"[Раскладка]"},
        {IZorSheet::Iid, u"[Промежуточная структура отчетов]"},
        {IZorStratum::Iid, u"[Слой]"},
        {ITempParamsX::Iid, u"[Список параметров]"},
        {IZorTemplates::Iid, u"[Набор раскладок]"},
        {IZorTemplate::Iid, u"[Страница шаблона]"},
    };
    for (const auto& [iid, description] : reportObjects)
        if (object->QueryInterface(iid))
            text = description.toString();
    return text;
}

TfShowVafiables::TfShowVafiables(QWidget* parent)
    : QDialog(parent), oiPropCollection(Make<TObjectInspector>(u"oiPropCollection")) {
    setObjectName(u"fShowVafiables"_s);
    setWindowTitle(u"Коллекция"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    AddRowCommands(*oiPropCollection);
    oiPropCollection->SetSplitPosition(200);
    Column{LayoutItem(oiPropCollection).Grow(), CloseButton{}}.AttachTo(this);
    resize(520, 480);
}

TfShowVafiables::~TfShowVafiables() = default;

void TfShowVafiables::ShowCollection(const Ref<IVariables>& collection) {
    if (!collection)
        return;
    Fill(collection);
    exec();
}

void TfShowVafiables::Fill(const Ref<IVariables>& collection) {
    oiPropCollection->Clear();
    m_nested.clear();
    m_paths.clear();
    m_collection = collection;
    if (!collection)
        return;
    oiPropCollection->BeginUpdate();
    const auto end = qScopeGuard([this] { oiPropCollection->EndUpdate(); });
    FillLevel(collection, -1, {});
}

QStringList TfShowVafiables::PathOf(const TProperty& row) const {
    return m_paths.value(&row);
}

bool TfShowVafiables::ShownAbove(const Ref<IVariables>& collection, int level) const {
    // Looks back over the rows added so far, up to the first of level 0.
    const QList<TProperty*>& rows = oiPropCollection->Properties();
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        const TProperty* row = rows[i];
        if (row->Level() < level && row->Value() == CollectionText &&
            m_nested.value(row).Get() == collection.Get())
            return true;
        if (row->Level() == 0)
            break;
    }
    return false;
}

void TfShowVafiables::FillLevel(const Ref<IVariables>& collection, int level,
                                const QStringList& prefix) {
    const int count = collection->Count();
    // Sorted ignoring letter case; a second spelling of a name is dropped.
    std::map<QString, QString, TextLess> names;
    for (int i = 0; i < count; ++i) {
        const QString name = collection->NameAt(i);
        names.emplace(name, name);
    }
    for (const auto& [name, unused] : names) {
        const Variant value = collection->Value(name);
        const QStringList path = prefix + QStringList{name};
        const Ref<IUnknown> object = value.IsObject() ? value.ToObject() : nullptr;
        if (!value.IsObject()) {
            AddPlain(name, value, level + 1, path);
            continue;
        }
        const Ref<IVariables> nested = As<IVariables>(object);
        if (!nested) {
            AddObject(name, object, level + 1, path);
            continue;
        }
        // The shown collection stands above every entry too.
        const bool recursion = nested.Get() == collection.Get() ||
                               nested.Get() == m_collection.Get() || ShownAbove(nested, level + 1);
        TProperty& row = oiPropCollection->Add({.name = name,
                                                .tab = PathKeyText(path),
                                                .level = level + 1,
                                                .readOnly = true,
                                                .bold = true});
        row.SetValue(recursion ? RecursionText : CollectionText);
        m_paths.insert(&row, path);
        m_nested.insert(&row, nested);
        if (!recursion)
            FillLevel(nested, level + 1, path);
    }
}

void TfShowVafiables::AddPlain(const QString& name, const Variant& value, int level,
                               const QStringList& path) {
    TProperty& row = oiPropCollection->Add(
        {.name = name, .tab = PathKeyText(path), .level = level, .style = ebsEllipsis});
    row.SetValue(PlainValueText(value));
    m_paths.insert(&row, path);
    row.OnSetValue = [this, &row, path](const QString& text) {
        SetPathValue(m_collection, path, text);
        row.SetValue(text);
    };
    row.OnEditButtonClick = [&row] {
        if (const std::optional<QString> text = EnterText(row.Name(), row.Value()))
            row.EnterValue(*text);
    };
}

void TfShowVafiables::AddObject(const QString& name, const Ref<IUnknown>& object, int level,
                                const QStringList& path) {
    const QString description = DescribeObject(object);
    const bool opens = !description.isEmpty() && description != NilText;
    TProperty& row = oiPropCollection->Add({.name = name,
                                            .tab = PathKeyText(path),
                                            .level = level,
                                            .style = opens ? ebsEllipsis : TEditorButtonStyles(),
                                            .readOnly = true});
    row.SetValue(description);
    row.SetNameColor(QColor(0x80, 0, 0));
    m_paths.insert(&row, path);
    if (opens)
        row.OnEditButtonClick = [this, path] { OpenObject(path); };
}

void TfShowVafiables::OpenObject(const QStringList& path) {
    const Variant value = GetPathValue(m_collection, path);
    if (!value.IsObject())
        return;
    const Ref<IUnknown> object = value.ToObject();
    if (As<IStaticSet>(object) || As<ICacheDataWrapper>(object)) {
        if (!m_table)
            m_table = std::make_unique<TFShowStaticSet>();
        m_table->ShowObject(object);
    } else if (const auto columns = As<ITableInfoX>(object)) {
        if (!m_columns)
            m_columns = std::make_unique<TfrmShowTableInfo>();
        m_columns->ShowTableInfo(columns);
    } else if (const auto sheet = As<IZorSheet>(object)) {
        if (!m_sheet)
            m_sheet = std::make_unique<TfShowZorSheet>();
        m_sheet->ShowSheet(sheet);
    } else if (const auto stratum = As<IZorStratum>(object)) {
        if (!m_stratum)
            m_stratum = std::make_unique<TfShowZorStratum>();
        m_stratum->ShowStratum(stratum);
    } else if (const auto params = As<ITempParamsX>(object)) {
        if (!m_params)
            m_params = std::make_unique<TfShowTempParamsX>();
        m_params->ShowParams(params);
    } else if (As<IZorTemplates>(object) || As<IZorTemplate>(object)) {
        if (!m_templates)
            m_templates = std::make_unique<TfShowZorTemplates>();
        ShowTemplates(*m_templates, object);
    } else if (const Ref<IDispatch> dispatch = As<IDispatch>(object)) {
        if (!m_object)
            m_object = std::make_unique<TfShowDispatch>();
        m_object->ShowDispatch(dispatch);
    }
}

void TfShowVafiables::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

} // namespace tessara::viewer
