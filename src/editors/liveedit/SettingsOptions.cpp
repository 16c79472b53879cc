#include "editors/liveedit/SettingsOptions.h"

#include "editors/liveedit/TmpEdit.h"
#include "platform/core/Convert.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/ui/Dialogs.h"
#include "templates/PageOptions.h"
#include "templates/model/CustomTemplate.h"

#include <QCursor>
#include <QMenu>

namespace tessara::liveedit {

using templates::TCustomTemplate;

TSettingsOptions::TSettingsOptions(TTmpEdit& window, TObjectInspector& inspector)
    : m_window(window), m_inspector(inspector) {
    AddText(u"Фильтр"_s, u"Filter"_s);
    AddText(u"Фильтр до группировки"_s, u"PreFilter"_s);
    AddFlag(u"Показать только итоги"_s, u"HideData"_s, &TCustomTemplate::HideData);
    AddTotals();
    AddPageSetup();
    AddFlag(u"Использовать стандартное округление"_s, u"StdRound"_s, &TCustomTemplate::StdRound);
    AddFlag(u"Удалять нулевые суммы из отчета"_s, u"DropZero"_s, &TCustomTemplate::DropZero);
    AddFlag(u"Строить стандартные заголовки"_s, u"StdCaption"_s, &TCustomTemplate::StdCaption);
    AddMinWidth();
    AddBase();
    m_inspector.SetShowDisabled(true);
    m_inspector.OnSetProperty = [this](TProperty&) {
        if (Page())
            m_window.SetModified(true);
    };
    m_inspector.SetSplitPosition(std::max(m_inspector.SplitPosition(), m_inspector.NamesWidth()));
}

TCustomTemplate* TSettingsOptions::Page() const {
    return m_window.HasSettings() ? m_window.Settings().DynamicPage() : nullptr;
}

void TSettingsOptions::ShowPage(bool spreadsheetBase) {
    // Without settings the rows show nothing rather than what the last ones had.
    const TCustomTemplate* page = Page();
    SetFilters(page ? page->Filter : QString(), page ? page->PreFilter : QString());
    m_inspector.PropByTab(u"PageSetup"_s).SetEnabled(spreadsheetBase);
    m_inspector.RefreshProps();
}

QString TSettingsOptions::Filter() const {
    return m_inspector.PropByTab(u"Filter"_s).Value();
}

QString TSettingsOptions::PreFilter() const {
    return m_inspector.PropByTab(u"PreFilter"_s).Value();
}

void TSettingsOptions::SetFilters(const QString& filter, const QString& preFilter) {
    m_inspector.PropByTab(u"Filter"_s).SetValue(filter);
    m_inspector.PropByTab(u"PreFilter"_s).SetValue(preFilter);
    m_inspector.RefreshProps();
}

void TSettingsOptions::AddText(const QString& caption, const QString& tab) {
    TProperty& item =
        m_inspector.Add({.name = caption, .tab = tab, .style = ebsEllipsis, .readOnly = true});
    item.OnEditButtonClick = [this, &item, caption] {
        if (const std::optional<QString> edited = EnterText(caption, item.Value())) {
            item.SetValue(*edited);
            m_window.SetModified(true);
        }
    };
}

void TSettingsOptions::AddFlag(const QString& caption, const QString& tab,
                               bool TCustomTemplate::*flag) {
    TProperty& item =
        m_inspector.Add({.name = caption, .tab = tab, .style = ebsCheck, .readOnly = true});
    item.OnGetValue = [&item] { return templates::StdGetValue(item); };
    item.OnGetCheckState = [this, flag] {
        const TCustomTemplate* page = Page();
        return CheckStateOf(page && page->*flag);
    };
    item.OnSetCheckState = [this, flag](TMultiCheckState state) {
        if (TCustomTemplate* page = Page())
            page->*flag = state == mcsChecked;
    };
}

void TSettingsOptions::AddTotals() {
    TProperty& item = m_inspector.Add({.name = u"Выводить итоги"_s,
                                       .tab = u"HideResults"_s,
                                       .style = ebsPickList,
                                       .pickList = templates::TotalsOutputNames(),
                                       .readOnly = true});
    item.OnGetValue = [this] {
        const TCustomTemplate* page = Page();
        return page ? templates::TotalsOutputNames()[page->TotalsOutputChoice()] : QString();
    };
    item.OnCloseUpList = [this](const QStringList&, int index) {
        TCustomTemplate* page = Page();
        if (!page || index < 0 || index >= templates::TotalsOutputNames().size())
            return false;
        page->SetTotalsOutputChoice(index);
        m_window.SetModified(true);
        return true;
    };
}

void TSettingsOptions::AddMinWidth() {
    TProperty& item =
        m_inspector.Add({.name = u"Минимальная ширина отчета"_s, .tab = u"MinWidth"_s});
    item.OnGetValue = [this] {
        const TCustomTemplate* page = Page();
        return page ? QString::number(page->MinWidth) : QString();
    };
    // Text that is no whole number stores 0, which the row then shows.
    item.OnSetValue = [this](const QString& text) {
        if (TCustomTemplate* page = Page())
            page->MinWidth = TryStrToInt(text.trimmed()).value_or(0);
    };
}

void TSettingsOptions::AddPageSetup() {
    TProperty& item = m_inspector.Add({.name = u"Параметры страницы"_s,
                                       .tab = u"PageSetup"_s,
                                       .style = ebsEllipsis,
                                       .readOnly = true});
    item.OnEditButtonClick = [this] { m_window.EditPageSetup(); };
    item.SetEnabled(false);
}

void TSettingsOptions::AddBase() {
    TProperty& item = m_inspector.Add({.name = u"Базовый шаблон"_s,
                                       .tab = u"FileName"_s,
                                       .style = ebsEllipsis,
                                       .readOnly = true});
    item.OnGetValue = [this] {
        const TCustomTemplate* page = Page();
        return page ? page->FileName : QString();
    };
    item.OnEditButtonClick = [this] {
        QMenu& menu = m_window.BaseMenu();
        m_window.Action(u"miOpenBase")->setEnabled(!m_window.FileName().isEmpty());
        menu.exec(QCursor::pos());
    };
}

} // namespace tessara::liveedit
