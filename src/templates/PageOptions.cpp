#include "templates/PageOptions.h"

#include "platform/core/Convert.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/ui/Dialogs.h"
#include "templates/CustomContainer.h"
#include "templates/CustomPageEditor.h"

namespace tessara::templates {
namespace {

const QStringList TreeKinds = {u"Дерево"_s, u"Стандартный"_s,
                               u"Стандартный без панели группировки"_s, u"Свернутое дерево"_s};
const QStringList InheritanceModes = {
    u"стандартное наследование"_s,
    u"сохранять порядок наследованных колонок из родительского шаблона"_s};

int NumberOrZero(const QString& text) {
    return TryStrToInt(text.trimmed()).value_or(0);
}

} // namespace

bool StubCloseUpList(const QStringList&, int) {
    return true;
}

bool MultiRowCloseUpList(TProperty& item, const QStringList& items, int index) {
    item.SetTag(index);
    item.SetValue(items.value(index));
    return true;
}

bool EnterPageScript(IZorEditor& control, TCustomTemplate& page, bool totals) {
    QString script = totals ? page.ResultScript : page.Script;
    const QString caption = totals ? u"Скрипт итогов"_s : u"Скрипт для вычисления параметров"_s;
    if (!control.EnterScript(caption, script, totals ? 6 : 7))
        return false;
    if (totals)
        page.SetResultScript(script);
    else
        page.SetScript(script);
    return true;
}

QString StdGetValue(const TProperty& item) {
    return item.Checked() ? u"Да"_s : u"Нет"_s;
}

QString ScriptOnOneLine(const QString& script) {
    return SplitLines(script).join(u"\\n"_s);
}

TPageOptions::TPageOptions(TCustomPageEditor& editor, TObjectInspector& inspector)
    : m_editor(editor), m_inspector(inspector) {}

TCustomTemplate& TPageOptions::Page() const {
    return *m_editor.Page();
}

TProperty* TPageOptions::Item(const QString& tab) const {
    return m_inspector.FindProp(tab);
}

void TPageOptions::AddBaseItems() {
    for (const QString& tab : {u"Name"_s,          u"LW"_s,
                               u"MinWidth"_s,      u"Project"_s,
                               u"TableRowCount"_s, u"Hidden"_s,
                               u"Tree"_s,          u"Skipped"_s,
                               u"ReadOnly"_s,      u"Filter"_s,
                               u"PreFilter"_s,     u"Script"_s,
                               u"ResultScript"_s,  u"SortBeforeGroup"_s,
                               u"StdRound"_s,      u"DropZero"_s,
                               u"DisplayNulls"_s,  u"RoundSumBeforeScripts"_s,
                               u"Inherit"_s,       u"Ident"_s,
                               u"IdentTmplt"_s,    u"InheritanceMode"_s})
        AddItem(tab);
}

TProperty& TPageOptions::AddFlag(const QString& caption, const QString& tab,
                                 bool TCustomTemplate::*flag) {
    TProperty& item =
        m_inspector.Add({.name = caption, .tab = tab, .style = ebsCheck, .readOnly = true});
    item.OnGetValue = [&item] { return StdGetValue(item); };
    item.OnGetCheckState = [this, flag] { return CheckStateOf(m_editor.Page() && Page().*flag); };
    item.OnSetCheckState = [this, flag](TMultiCheckState state) {
        Page().*flag = state == mcsChecked;
    };
    return item;
}

TProperty& TPageOptions::AddItem(const QString& tab) {
    auto check = [this](const QString& caption, const QString& name, int tag) -> TProperty& {
        TProperty& item = m_inspector.Add(
            {.name = caption, .tab = name, .style = ebsCheck, .readOnly = true, .tag = tag});
        item.OnGetValue = [&item] { return StdGetValue(item); };
        return item;
    };
    auto ellipsis = [this](const QString& caption, const QString& name) -> TProperty& {
        return m_inspector.Add(
            {.name = caption, .tab = name, .style = ebsEllipsis, .readOnly = true, .tag = 8});
    };
    if (tab == u"Name") {
        TProperty& item = m_inspector.Add({.name = u"Имя страницы"_s, .tab = tab, .tag = 24});
        item.OnSetValue = [this, &item](const QString& text) {
            item.SetValue(text);
            Page().PageName = text;
            m_editor.SetModified(m_editor.Modified());
        };
        return item;
    }
    if (tab == u"LW") {
        TProperty& item =
            m_inspector.Add({.name = u"Высота комментария"_s, .tab = tab, .style = ebsCheck});
        item.SetCheckCycle({mcsUnchecked, mcsVertical});
        item.OnGetValue = [this] { return QString::number(m_editor.Page() ? StaticPage().LW : 0); };
        item.OnSetValue = [this](const QString& text) { StaticPage().LW = NumberOrZero(text); };
        item.OnGetCheckState = [this] {
            return m_editor.Page() && StaticPage().LWW ? mcsVertical : mcsUnchecked;
        };
        item.OnSetCheckState = [this](TMultiCheckState state) {
            StaticPage().LWW = state != mcsUnchecked;
        };
        return item;
    }
    if (tab == u"MinWidth") {
        TProperty& item = m_inspector.Add({.name = u"Минимальная ширина отчета"_s, .tab = tab});
        item.OnGetValue = [this] { return QString::number(m_editor.Page() ? Page().MinWidth : 0); };
        item.OnSetValue = [this](const QString& text) { Page().MinWidth = NumberOrZero(text); };
        return item;
    }
    if (tab == u"Project") {
        TProperty& item = m_inspector.Add(
            {.name = u"Проект"_s, .tab = tab, .style = ebsPickList, .readOnly = true, .tag = 24});
        item.OnCloseUpList = [this, &item](const QStringList& items, int index) {
            item.SetValue(items.value(index));
            m_editor.ColumnControl()->SetProject(items.value(index));
            return true;
        };
        return item;
    }
    if (tab == u"TableRowCount") {
        TProperty& item = m_inspector.Add(
            {.name = u"Кол-во строчек в таблице"_s, .tab = tab, .readOnly = true, .tag = 24});
        item.OnGetValue = [this] {
            return m_editor.Page() ? QString::number(Page().TableRowCount) : u"1"_s;
        };
        return item;
    }
    if (tab == u"Hidden")
        return check(u"Скрыть страницу"_s, tab, 24);
    if (tab == u"Skipped")
        return check(u"Пропустить страницу"_s, tab, 8);
    if (tab == u"ReadOnly")
        return check(u"Только для чтения"_s, tab, 8);
    if (tab == u"Tree")
        return m_inspector.Add({.name = u"Вид отчета"_s,
                                .tab = tab,
                                .style = ebsPickList,
                                .pickList = TreeKinds,
                                .readOnly = true,
                                .tag = 24});
    if (tab == u"Filter" || tab == u"PreFilter") {
        const QString caption = tab == u"Filter" ? u"Фильтр"_s : u"Фильтр до группировки"_s;
        TProperty& item = ellipsis(caption, tab);
        item.OnEditButtonClick = [this, &item, caption] {
            if (const std::optional<QString> text = EnterText(caption, item.Value())) {
                item.SetValue(*text);
                m_editor.SetModified(true);
            }
        };
        return item;
    }
    if (tab == u"Script" || tab == u"ResultScript") {
        const bool totals = tab == u"ResultScript";
        TProperty& item = ellipsis(totals ? u"Скрипт итогов"_s : u"Скрипт"_s, tab);
        item.OnGetValue = [this, totals] {
            return m_editor.Page() ? ScriptOnOneLine(totals ? Page().ResultScript : Page().Script)
                                   : QString();
        };
        item.OnEditButtonClick = [this, &item, totals] { EditScript(item, totals); };
        return item;
    }
    if (tab == u"SortBeforeGroup")
        return m_inspector.Add({.name = u"Сортировка до группировки"_s, .tab = tab, .tag = 8});
    if (tab == u"StdRound")
        return AddFlag(u"Использовать стандартное округление"_s, tab, &TCustomTemplate::StdRound);
    if (tab == u"DropZero")
        return AddFlag(u"Удалять нулевые суммы из отчета"_s, tab, &TCustomTemplate::DropZero);
    if (tab == u"DisplayNulls")
        return AddFlag(u"Отображать пустые суммы"_s, tab, &TCustomTemplate::DisplayNulls);
    if (tab == u"RoundSumBeforeScripts")
        return AddFlag(u"Округлять суммы до вычисления скриптов"_s, tab,
                       &TCustomTemplate::RoundSumBeforeScripts);
    if (tab == u"Inherit") {
        TProperty& item = m_inspector.Add({.name = u"Наследовать от страницы"_s,
                                           .tab = tab,
                                           .style = ebsPickList,
                                           .readOnly = true});
        item.OnDropDownList = [this, &item](QStringList& items) {
            InheritDropDown(item);
            items = item.PickList();
        };
        item.OnCloseUpList = [this](const QStringList&, int index) {
            return InheritCloseUp(index);
        };
        item.OnGetValue = [this] { return InheritValue(); };
        return item;
    }
    if (tab == u"Ident") {
        TProperty& item = m_inspector.Add({.name = u"Идентификатор страницы"_s, .tab = tab});
        item.OnGetValue = [this] { return m_editor.Page() ? Page().Page()->Ident() : QString(); };
        item.OnSetValue = [this](const QString& text) {
            if (text != Page().Page()->Ident())
                Page().Page()->SetIdent(text);
        };
        return item;
    }
    if (tab == u"IdentTmplt") {
        TProperty& item = m_inspector.Add({.name = u"Идентификатор шаблона"_s, .tab = tab});
        item.OnGetValue = [this] { return m_editor.Container().Templates().Templates()->Ident(); };
        item.OnSetValue = [this](const QString& text) {
            const Ref templates = m_editor.Container().Templates().Templates();
            if (text != templates->Ident())
                templates->SetIdent(text);
        };
        return item;
    }
    if (tab == u"InheritanceMode") {
        TProperty& item = m_inspector.Add({.name = u"Режим наследования"_s,
                                           .tab = tab,
                                           .style = ebsPickList,
                                           .pickList = InheritanceModes,
                                           .readOnly = true});
        item.OnGetValue = [this] {
            if (!m_editor.Page())
                return QString();
            const int mode = StaticPage().InheritanceMode;
            return mode >= 0 && mode < InheritanceModes.size() ? InheritanceModes[mode]
                                                               : QString::number(mode);
        };
        item.OnCloseUpList = [this](const QStringList&, int index) {
            StaticPage().InheritanceMode = index;
            return true;
        };
        return item;
    }
    throw Exception(u"Нет такого параметра страницы: %1"_s.arg(tab));
}

TStaticTemplate& TPageOptions::StaticPage() const {
    return *m_editor.Page();
}

void TPageOptions::EditScript(TProperty& item, bool totals) {
    if (!EnterPageScript(*m_editor.ColumnControl(), Page(), totals))
        return;
    item.Invalidate();
    m_editor.SetModified(true);
}

void TPageOptions::InheritDropDown(TProperty& item) {
    QStringList idents;
    if (const Ref parent = m_editor.Container().Templates().Templates()->Parent()) {
        for (const Ref<IZorTemplate>& page : parent->Items())
            idents.append(page->Ident());
    }
    item.SetPickList(idents);
}

QString TPageOptions::InheritValue() const {
    if (!m_editor.Page())
        return {};
    const Ref parent = m_editor.Container().Templates().Templates()->Parent();
    if (!parent)
        return {};
    const int index = parent->IndexOfId(Page().Page()->ParentId());
    return index < 0 ? QString() : parent->Item(index)->Ident();
}

bool TPageOptions::InheritCloseUp(int index) {
    const Ref parent = m_editor.Container().Templates().Templates()->Parent();
    if (!parent || index < 0 || index >= parent->Count())
        return false;
    const QString id = parent->Item(index)->Id();
    if (id != Page().Page()->ParentId() &&
        AskYesNo(u"Сменить родительскую страницу и перечитать все настройки?"_s)) {
        Page().Page()->SetParentId(id);
        Page().Load();
        m_editor.ColumnControl()->SetZorTemplate(Page().Page());
    }
    m_editor.SetModified(true);
    return true;
}

void TPageOptions::ShowPage() {
    const TStaticTemplate& page = StaticPage();
    auto set = [this](const QString& tab, const QString& value) {
        if (TProperty* item = Item(tab))
            item->SetValue(value);
    };
    auto setCheck = [this](const QString& tab, bool value) {
        if (TProperty* item = Item(tab))
            item->SetChecked(value);
    };
    set(u"Filter"_s, page.Filter);
    set(u"PreFilter"_s, page.PreFilter);
    set(u"SortBeforeGroup"_s, page.SortBeforeGroup);
    set(u"Name"_s, page.PageName);
    set(u"Project"_s, page.Project);
    setCheck(u"Hidden"_s, page.PageHidden);
    setCheck(u"Skipped"_s, page.PageSkipped);
    setCheck(u"ReadOnly"_s, page.ReadOnly);
    // The kinds are the item's own list: a program may offer more of them than the four here.
    if (TProperty* tree = Item(u"Tree"_s))
        tree->SetValue(
            tree->PickList().value(qsizetype{page.ShowTree} + 1, tree->PickList().value(0)));
    m_inspector.RefreshProps();
}

void TPageOptions::StoreToPage() {
    TStaticTemplate& page = StaticPage();
    if (TProperty* item = Item(u"Filter"_s))
        page.SetFilter(item->Value());
    if (TProperty* item = Item(u"PreFilter"_s))
        page.SetPreFilter(item->Value());
    if (TProperty* item = Item(u"Project"_s))
        page.Project = item->Value();
    if (TProperty* item = Item(u"SortBeforeGroup"_s))
        page.SortBeforeGroup = item->Value();
    if (TProperty* item = Item(u"Name"_s))
        page.PageName = item->Value();
    if (TProperty* item = Item(u"Hidden"_s))
        page.PageHidden = item->Checked();
    if (TProperty* item = Item(u"Skipped"_s))
        page.PageSkipped = item->Checked();
    if (TProperty* item = Item(u"Tree"_s))
        page.SetShowTree(item->PickList().indexOf(item->Value()) - 1);
    if (TProperty* item = Item(u"ReadOnly"_s))
        page.ReadOnly = item->Checked();
}

} // namespace tessara::templates
