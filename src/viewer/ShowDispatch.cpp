#include "viewer/ShowDispatch.h"

#include "framework/model/SharedHelpers.h"
#include "platform/com/TypeInfo.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QTabWidget>

namespace tessara::viewer {
namespace {

constexpr QColor FailedColor{0xFF, 0, 0};
constexpr int MostArguments = 255;

QString InterfaceName(const TInterfaceInfo& info) {
    if (info.Iid() == IUnknown::Iid)
        return u"IUnknown"_s;
    if (info.Iid() == IDispatch::Iid)
        return u"IDispatch"_s;
    return info.Name().isEmpty() ? u"IDispatch ???"_s : info.Name();
}

struct TRead {
    Variant value;
    bool failed = false;
    QString error;
};

TRead ReadProperty(IDispatch& object, DispId id, std::vector<Variant> arguments) {
    if (arguments.size() > MostArguments)
        arguments.resize(MostArguments);
    try {
        return {object.Invoke(id, InvokeKind::MethodOrGet, arguments)};
    } catch (const std::exception& error) {
        return {{}, true, ErrorText(error)};
    }
}

template <class Entry>
void SortByName(std::vector<Entry>& entries) {
    std::ranges::stable_sort(
        entries, [](const Entry& a, const Entry& b) { return CompareText(a->name, b->name) < 0; });
}

} // namespace

QString MemberTypeText(const TTypeDesc& type) {
    using Kind = TTypeDesc::Kind;
    switch (type.kind) {
    case Kind::Integer:
    case Kind::Boolean:
        return u"Integer"_s;
    case Kind::Float:
        return u"Float"_s;
    case Kind::String:
        return u"String"_s;
    case Kind::Variant:
        return u"Variant"_s;
    case Kind::Enumeration:
        return u"ENUM"_s;
    case Kind::Unknown:
        return u"IUnknown"_s;
    case Kind::Dispatch:
        return u"IDispatch"_s;
    case Kind::Interface:
        return u"Interface"_s;
    case Kind::DispatchInterface:
        return type.interface || !type.interfaceName.isEmpty() ? InterfaceTypeName(type)
                                                               : u"IDispatch ???"_s;
    case Kind::Void:
        break;
    }
    return u"???"_s;
}

QString DispatchValueText(const Variant& value) {
    if (value.IsArray())
        return u"(variant array)"_s;
    if (value.IsObject()) {
        const auto address = reinterpret_cast<quintptr>(value.ToObject().Get());
        return u"$%1 (%2)"_s.arg(address, 0, 16)
            .arg(value.Type() == VarType::Dispatch ? u"IDispatch"_s : u"IUnknown"_s);
    }
    try {
        return value.ToString();
    } catch (const std::exception& error) {
        return ErrorText(error);
    }
}

TfShowDispatch::TfShowDispatch(QWidget* parent)
    : QDialog(parent), pgMain(Make<QTabWidget>(u"pgMain")),
      oiProperties(Make<TObjectInspector>(u"oiProperties")),
      oiMethods(Make<TObjectInspector>(u"oiMethods")) {
    setObjectName(u"fShowDispatch"_s);
    setWindowTitle(u"Объект"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    pgMain->addTab(oiProperties, u"Свойства"_s);
    pgMain->addTab(oiMethods, u"Методы"_s);
    oiProperties->SetSplitPosition(220);
    oiMethods->SetSplitPosition(320);
    Column{LayoutItem(pgMain).Grow(), CloseButton{}}.AttachTo(this);
    resize(560, 520);
}

void TfShowDispatch::ShowDispatch(const Ref<IDispatch>& object) {
    Fill(object);
    exec();
}

void TfShowDispatch::Fill(const Ref<IDispatch>& object) {
    oiProperties->Clear();
    oiMethods->Clear();
    m_entries.clear();
    m_object = object;
    setWindowTitle(u"Объект"_s);
    const TInterfaceInfo* info = object ? object->TypeInfo() : nullptr;
    if (!info)
        return;
    setWindowTitle(u"Объект "_s + InterfaceName(*info));
    std::vector<std::unique_ptr<TMemberEntry>> simple;
    std::vector<std::unique_ptr<TMemberEntry>> indexed;
    std::vector<std::unique_ptr<TMemberEntry>> methods;
    for (const TMember& member : info->Members()) {
        auto entry = std::make_unique<TMemberEntry>(
            TMemberEntry{member.id, member.name, MemberTypeText(member.result), {}});
        if (entry->name.isEmpty())
            entry->name = u"Unknown%1"_s.arg(member.id);
        if (member.kind != InvokeKind::Get) {
            methods.push_back(std::move(entry));
            continue;
        }
        for (const TParameter& parameter : member.parameters)
            entry->parameters.append(parameter.name + u": "_s + MemberTypeText(parameter.type));
        (entry->parameters.isEmpty() ? simple : indexed).push_back(std::move(entry));
    }
    SortByName(simple);
    SortByName(indexed);
    SortByName(methods);

    oiProperties->BeginUpdate();
    oiMethods->BeginUpdate();
    const auto end = qScopeGuard([this] {
        oiProperties->EndUpdate();
        oiMethods->EndUpdate();
    });
    for (auto& entry : simple) {
        TProperty& row = oiProperties->Add({.name = u"%1: %2"_s.arg(entry->name, entry->type),
                                            .tab = entry->name,
                                            .style = ebsEllipsis,
                                            .readOnly = true});
        const TRead read = ReadProperty(*object, entry->id, {});
        row.SetValue(read.failed ? read.error : DispatchValueText(read.value));
        if (read.failed)
            row.SetValueColor(FailedColor);
        row.OnEditButtonClick = [this, member = entry.get()] { PressProperty(*member); };
        m_entries.push_back(std::move(entry));
    }
    for (auto& entry : indexed) {
        TProperty& row = oiProperties->Add(
            {.name = u"%1[%2]: %3"_s.arg(entry->name, entry->parameters.join(u','), entry->type),
             .tab = entry->name,
             .style = ebsEllipsis,
             .readOnly = true});
        row.OnEditButtonClick = [this, member = entry.get()] { PressProperty(*member); };
        m_entries.push_back(std::move(entry));
    }
    for (const auto& entry : methods)
        oiMethods->Add({.name = entry->name, .tab = entry->name, .readOnly = true});
}

void TfShowDispatch::PressProperty(const TMemberEntry& entry) {
    std::vector<Variant> arguments;
    for (const QString& parameter : entry.parameters) {
        const std::optional<QString> text = InputQuery(u"Введите параметр "_s + parameter, {});
        if (!text)
            return;
        arguments.emplace_back(*text);
    }
    const TRead read = ReadProperty(*m_object, entry.id, arguments);
    if (!read.failed && read.value.IsObject()) {
        ShowInDebugViewer(read.value.ToObject());
        return;
    }
    EnterText(entry.name, read.failed ? read.error : DispatchValueText(read.value));
}

void TfShowDispatch::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

} // namespace tessara::viewer
