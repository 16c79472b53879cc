#include "plugins/areaeditor/RegionsEditor.h"

#include "platform/api/Dereference.h"
#include "platform/api/HostQueryManager.h"
#include "platform/api/HostServices.h"
#include "platform/api/Registry.h"
#include "platform/core/Errors.h"
#include "platform/data/OleQueryManager.h"
#include "platform/data/StaticSet.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "plugins/areaeditor/ComplectSelect.h"
#include "plugins/areaeditor/FormatEditor.h"
#include "plugins/areaeditor/InterfaceFrame.h"
#include "plugins/areaeditor/VariantEdit.h"

namespace tessara::areaeditor {
namespace {

/// The host service `I` of `object`; raises naming the routine, the section and the interface.
template <class I>
Ref<I> RequireService(const Ref<IUnknown>& object, QStringView interfaceName) {
    Ref<I> service = As<I>(object);
    if (!service)
        throw Exception(u"DecoratedProjectSectionInit: TfrmEditor не поддерживает интерфейс "_s +
                        interfaceName.toString());
    return service;
}

} // namespace

TfrmEditor::TfrmEditor()
    : TDecoratedProjectSection(u"TfrmEditor"_s),
      frmInterfaceFrame1(Make<TfrmInterfaceFrame>(u"frmInterfaceFrame1")),
      btnList(new TButtonList(&Form())) {
    Form().setObjectName(u"frmEditor"_s);
    Column{LayoutItem(frmInterfaceFrame1).Grow()}.Tight().AttachTo(&Form());
    SetToolButtonList(btnList);
    frmInterfaceFrame1->PickCriteria = [](const QStringList& names, const QString& selection) {
        return PickCriteria(names, selection);
    };
    frmInterfaceFrame1->SelectComplect = [this](const QString& path) {
        RunComplectSelect(frmInterfaceFrame1->Registry(), path);
    };
    frmInterfaceFrame1->EditFormat = [](const QString& text, const QString& title,
                                        const TFormatContext& context) {
        return EditFormatString(text, title, context);
    };
}

TfrmEditor::~TfrmEditor() = default;

QString TfrmEditor::DocumentTypeEntry(const QString& id, const QString& name) {
    return id.rightJustified(4, u'0') + u'=' + name;
}

void TfrmEditor::Init(const Variant& params) {
    TDecoratedProjectSection::Init(params);
    const Ref<IRegistry> registry = RequireService<IRegistry>(Project(), u"IRegistry");
    const Ref<IQueryManager> queries = RequireService<IQueryManager>(Project(), u"IQueryManager");
    const Ref<IUnkConfigurator> configurator =
        RequireService<IUnkConfigurator>(Project(), u"IUnkConfigurator");
    const Ref<IDereference> dereference = RequireService<IDereference>(
        configurator->Configurator(IDereference::Iid), u"IDereference");
    const Ref<IDereferenceInfo> info = dereference->Info();
    if (!info)
        throw Exception(
            u"DecoratedProjectSectionInit: TfrmEditor не поддерживает интерфейс IDereferenceInfo"_s);

    TOleQueryManager manager;
    manager.SetInterface(queries);
    TStaticSet types;
    types.SetQueryManager(&manager);
    types.SQLScript().SetText(u"[pumpdata]{SELECT * FROM DOCUMENTTYPES}\r\n"_s);
    QStringList list;
    types.Open();
    try {
        types.ForEachRecord([&] {
            list << DocumentTypeEntry(types[u"ID"_s].AsString(), types[u"NAME"_s].AsString());
        });
    } catch (...) {
        types.Close();
        throw;
    }
    types.Close();
    frmInterfaceFrame1->Initialize(registry, ToCommaText(list), true, info);
}

void TfrmEditor::Done(const Variant& params) {
    frmInterfaceFrame1->Close();
    TDecoratedProjectSection::Done(params);
}

Variant TfrmEditor::DoPrimary(const Variant& params) {
    TDecoratedProjectSection::DoPrimary(params);
    frmInterfaceFrame1->Open();
    return true;
}

} // namespace tessara::areaeditor
