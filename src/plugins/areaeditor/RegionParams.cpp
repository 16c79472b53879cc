#include "plugins/areaeditor/RegionParams.h"

#include "platform/api/Registry.h"
#include "platform/core/Errors.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "plugins/areaeditor/InterfaceFrame.h"
#include "plugins/areaeditor/RegionTree.h"
#include "plugins/areaeditor/model/Names.h"

#include <QToolBar>

namespace tessara::areaeditor {
namespace {

const QString FormatRow = u"Формат"_s;
const QString HeadingRow = u"Формат области"_s;

/// Runs a macro command, showing its refusal.
std::function<void()> Shown(std::function<void()> command) {
    return [command = std::move(command)] {
        try {
            command();
        } catch (const Exception& error) {
            MessageView(u"[Exception]"_s, error.Message(), MsgType::Error);
        }
    };
}

} // namespace

TRegionParams::TRegionParams(TfrmInterfaceFrame& frame)
    : m_frame(frame), tbParams(Make<QToolBar>(u"tbParams")),
      oiParams(Make<TObjectInspector>(u"oiParams")) {
    setObjectName(u"gbParams"_s);
    setTitle(u" Параметры "_s);
    const auto action = [this](QStringView name, QStringView icon, QStringView hint,
                               std::function<void()> handler) {
        QAction* a = MakeAction(this, {.name = name, .text = hint, .icon = icon, .hint = hint},
                                std::move(handler));
        tbParams->addAction(a);
        return a;
    };
    tbAddMacro =
        action(u"tbAddMacro", u"list-add", u"Добавить подстановку", [this] { AddMacro(); });
    tbDelMacro = action(u"tbDelMacro", u"list-remove", u"Удалить  подстановку",
                        Shown([this] { DeleteMacro(); }));
    tbRenameSub = action(u"tbRenameSub", u"edit-rename", u"Переименовать подстановку",
                         Shown([this] { RenameMacro(); }));
    tbParams->setIconSize({16, 16});
    oiParams->OnEditButtonClick = [this](TProperty& row) { EditRow(row); };
    oiParams->OnSelectProperty = [this](TProperty&) { SetButtons(); };
    Column{tbParams, LayoutItem(oiParams).Grow()}.AttachTo(this);
}

void TRegionParams::Clear() {
    oiParams->Clear();
    m_regionPath.clear();
    SetButtons();
}

void TRegionParams::ShowRegion(const QTreeWidgetItem* item) {
    oiParams->BeginUpdate();
    oiParams->Clear();
    m_regionPath = PathOf(item);
    const bool edit = m_frame.EditingAllowed();
    // The "..." edits the format: a row that cannot change offers none.
    const TEditorButtonStyles style =
        edit ? TEditorButtonStyles(ebsEllipsis) : TEditorButtonStyles();
    oiParams->Add({.name = HeadingRow, .tab = HeadingRow, .readOnly = true, .bold = true});
    const Ref<IRegistryNode> node = m_frame.Branch().OpenNode(m_regionPath);
    QStringList rows{FormatRow};
    for (const QString& name : node->EntryNames()) {
        if (!SameLatinText(name, FormatRow))
            rows << name;
    }
    for (const QString& name : rows) {
        TProperty& row = oiParams->Add(
            {.name = name, .tab = name, .level = 1, .style = style, .readOnly = !edit});
        const QString regionPath = m_regionPath;
        row.SetValue(node->Entry(name)->AsString());
        row.OnSetValue = [this, regionPath, name](const QString& value) {
            m_frame.Branch().OpenNode(regionPath)->Entry(name)->SetAsString(value);
        };
    }
    oiParams->EndUpdate();
    if (TProperty* format = oiParams->FindProp(FormatRow))
        oiParams->SetCurrent(*format);
    SetButtons();
}

void TRegionParams::SetButtons() {
    TProperty* row = oiParams->Current();
    const bool region = !m_regionPath.isEmpty() && row && row->Tab() != HeadingRow;
    const bool edit = m_frame.CanChange();
    tbAddMacro->setEnabled(region && edit);
    const bool macro = region && edit && !SameLatinText(row->Tab(), FormatRow);
    tbDelMacro->setEnabled(macro);
    tbRenameSub->setEnabled(macro);
}

TProperty& TRegionParams::CurrentRow(QStringView command) const {
    if (m_regionPath.isEmpty())
        RaiseFrameError(command.toString() + u" - нет текущего пути в реестре"_s);
    TProperty* row = oiParams->Current();
    if (!row)
        RaiseFrameError(command.toString() + u" - не найдено свойство в ObjectIspector"_s);
    return *row;
}

void TRegionParams::AddMacro() {
    CurrentRow(u"tbAddMacroClick()");
    const QStringList taken = m_frame.Branch().OpenNode(m_regionPath)->EntryNames();
    QString name = FreeName(u"Макрос"_s, taken, 1);
    for (;;) {
        const std::optional<QString> answer =
            InputQuery(u"Новая макроподстановка"_s, u"Введите имя макроподстановки"_s, name);
        if (!answer)
            return;
        name = *answer;
        if (taken.contains(name, Qt::CaseInsensitive)) {
            ShowWarning(u"Нельзя задать две подстановки\r с одинаковыми именами"_s);
            continue;
        }
        break;
    }
    m_frame.Branch().OpenNode(m_regionPath)->Entry(name)->SetAsString({});
    ShowRegion(m_frame.Tree().Find(m_regionPath));
    // The value is what comes next: the new row takes the keys, its value box open.
    if (TProperty* row = oiParams->FindProp(name)) {
        oiParams->SetCurrent(*row);
        oiParams->setFocus();
        oiParams->Editor().Open();
    }
}

void TRegionParams::DeleteMacro() {
    TProperty* row = &CurrentRow(u"tbDelMacroClick()");
    if (MessageView(u"Удалить подстановку \""_s + row->Name() + u'"', u"Вы уверены?"_s,
                    MsgType::Confirmation, Button::Yes | Button::No) != Button::Yes)
        return;
    m_frame.Branch().OpenNode(m_regionPath)->Entry(row->Tab())->Delete();
    ShowRegion(m_frame.Tree().Find(m_regionPath));
}

void TRegionParams::RenameMacro() {
    TProperty* row = &CurrentRow(u"tbRenameSubClick()");
    const QString oldName = row->Tab();
    const std::optional<QString> answer =
        InputQuery(u"Переименовать подстановку"_s,
                   u"Новое имя для подстановки \""_s + oldName + u'"', oldName);
    if (!answer)
        return;
    const QString name = answer->trimmed();
    if (name.isEmpty())
        throw Exception(u"Нельзя задать подстановку с пустым именем"_s);
    if (SameText(name, oldName))
        return;
    if (SameText(name, FormatRow))
        throw Exception(u"Нельзя задать имя подстановки ФОРМАТ - это зарезервированное слово"_s);
    if (oiParams->FindProp(name))
        throw Exception(u"Подстановка с таким именем уже существует"_s);
    m_frame.Branch().OpenNode(m_regionPath)->Entry(oldName)->SetName(name);
    ShowRegion(m_frame.Tree().Find(m_regionPath));
    if (TProperty* renamed = oiParams->FindProp(name))
        oiParams->SetCurrent(*renamed);
}

void TRegionParams::EditRow(TProperty& row) {
    if (!m_frame.EditingAllowed() || row.Tab() == HeadingRow || m_regionPath.isEmpty() ||
        !m_frame.EditFormat)
        return;
    QStringList macros;
    for (TProperty* other : oiParams->Properties()) {
        if (other != &row && other->Tab() != HeadingRow && !SameLatinText(other->Tab(), FormatRow))
            macros << other->Tab();
    }
    const QString region = m_regionPath.mid(m_regionPath.lastIndexOf(u'\\') + 1);
    TFormatContext context{.Region = region,
                           .RegionPath = m_regionPath,
                           .Macros = macros,
                           .Functions = m_frame.Functions(),
                           .Dereference = m_frame.Dereference()};
    const QString path = m_regionPath;
    context.ReadMacro = [this, path](const QString& macro) {
        return m_frame.Branch().OpenNode(path)->Entry(macro)->AsString();
    };
    context.WriteMacro = [this, path](const QString& macro, const QString& text) {
        m_frame.Branch().OpenNode(path)->Entry(macro)->SetAsString(text);
        if (TProperty* other = oiParams->FindProp(macro))
            other->SetValue(text);
    };
    const std::optional<QString> text = m_frame.EditFormat(
        row.Value(), u"Строка формата области ["_s + region + u'.' + row.Tab() + u']', context);
    if (text)
        row.EnterValue(*text);
}

} // namespace tessara::areaeditor
