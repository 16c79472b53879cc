#include "editors/fixededit/StaticOptions.h"

#include "editors/fixededit/StaticTmpEditor.h"
#include "platform/core/Convert.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/ui/Dialogs.h"
#include "templates/ExcelView.h"
#include "templates/PageOptions.h"
#include "templates/model/EditorTools.h"

#include <QSet>

namespace tessara::fixededit {
namespace {

constexpr int DefaultTableRow = 3;

/// Every name between "<" and ">" in `text`, in order.
QStringList PlaceholderNames(const QString& text) {
    QStringList names;
    for (qsizetype open = text.indexOf(u'<'); open >= 0; open = text.indexOf(u'<', open + 1)) {
        const qsizetype close = text.indexOf(u'>', open + 1);
        if (close < 0)
            break;
        const QString name = text.mid(open + 1, close - open - 1);
        if (!name.isEmpty())
            names.append(name);
        open = close;
    }
    return names;
}

} // namespace

std::vector<std::pair<QString, int>> ViewParameters(const Ref<IXLSContainer>& view, int tableRow,
                                                    int tableRowCount) {
    std::vector<std::pair<QString, int>> found;
    QSet<QString> known;
    auto scan = [&](int row) {
        for (int col = 1; col <= view->LastCol(); ++col) {
            for (const QString& name : PlaceholderNames(view->CellValue(row, col).ToString())) {
                if (known.contains(FoldCase(name)))
                    continue;
                known.insert(FoldCase(name));
                found.emplace_back(name,
                                   row <= tableRow + 1 ? ParamPlace::Title : ParamPlace::Footer);
            }
        }
    };
    for (int row = 1; row < tableRow; ++row)
        scan(row);
    for (int row = tableRowCount + tableRow; row <= view->LastRow(); ++row)
        scan(row);
    return found;
}

TStaticOptions::TStaticOptions(TStaticTmpEditor& editor)
    : m_editor(editor), m_inspector(editor.Options()) {}

TProperty* TStaticOptions::Item(const QString& tab) const {
    return m_inspector.FindProp(tab);
}

TProperty& TStaticOptions::AddCheck(const QString& caption, const QString& tab, const QString& on,
                                    const QString& off) {
    TProperty& item =
        m_inspector.Add({.name = caption, .tab = tab, .style = ebsCheck, .readOnly = true});
    item.OnGetValue = [&item, on, off] { return item.Checked() ? on : off; };
    return item;
}

void TStaticOptions::Build() {
    templates::TPageOptions& base = m_editor.PageOptions();
    for (const QString& tab : {u"Name"_s,
                               u"PageID"_s,
                               u"LW"_s,
                               u"MinWidth"_s,
                               u"Project"_s,
                               u"TableRowCount"_s,
                               u"MultiRowReport"_s,
                               u"Hidden"_s,
                               u"Tree"_s,
                               u"CollapseLevel"_s,
                               u"Skipped"_s,
                               u"ReadOnly"_s,
                               u"HideData"_s,
                               u"DropZeroRow"_s,
                               u"DropEmptyRow"_s,
                               u"CalcResultLevels"_s,
                               u"HideResults"_s,
                               u"EmptyBelt"_s,
                               u"AdvParams"_s,
                               u"Filter"_s,
                               u"PreFilter"_s,
                               u"Script"_s,
                               u"ResultScript"_s,
                               u"SortBeforeGroup"_s,
                               u"StdRound"_s,
                               u"DropZero"_s,
                               u"DisplayNulls"_s,
                               u"RoundSumBeforeScripts"_s,
                               u"Inherit"_s,
                               u"Ident"_s,
                               u"IdentTmplt"_s,
                               u"InheritanceMode"_s}) {
        if (!AddOwnItem(tab))
            base.AddItem(tab);
    }
}

bool TStaticOptions::AddOwnItem(const QString& tab) {
    if (tab == u"PageID") {
        TProperty& pageId =
            m_inspector.Add({.name = u"Идентификатор страницы"_s, .tab = u"PageID"_s});
        pageId.OnGetValue = [this] {
            return m_editor.Page() ? QString::number(m_editor.Page()->PageID) : QString();
        };
        pageId.OnSetValue = [this](const QString& text) {
            m_editor.Page()->PageID = TryStrToInt(text.trimmed()).value_or(-1);
        };
    } else if (tab == u"MultiRowReport") {
        TProperty& multiRow = m_inspector.Add({.name = u"Многострочные отчеты"_s,
                                               .tab = u"MultiRowReport"_s,
                                               .style = ebsCheck,
                                               .readOnly = true});
        multiRow.OnGetValue = [&multiRow] {
            return multiRow.Checked() ? u"Использовать"_s : u"Не использовать"_s;
        };
        multiRow.OnGetCheckState = [this] {
            return CheckStateOf(m_editor.Page() && m_editor.Page()->MultiRowReport);
        };
        multiRow.OnSetCheckState = [this](TMultiCheckState state) {
            m_editor.Page()->SetMultiRow(state == mcsChecked);
            m_editor.MultiRowChanged();
            m_editor.SetModified(true);
        };
    } else if (tab == u"DropZeroRow") {
        AddCheck(u"Не выводить строки с нулевыми результатами"_s, tab, u"Да"_s, u"Нет"_s)
            .SetVisible(false);
    } else if (tab == u"DropEmptyRow") {
        AddCheck(u"Удалять пустые строки"_s, tab, u"Да"_s, u"Нет"_s).SetVisible(false);
    } else if (tab == u"CollapseLevel") {
        TProperty& level =
            m_inspector.Add({.name = u"Уровень сворачивания дерева"_s, .tab = u"CollapseLevel"_s});
        level.OnGetValue = [this] {
            return m_editor.Page() ? QString::number(m_editor.Page()->RowLevel) : QString();
        };
        level.OnSetValue = [this](const QString& text) {
            m_editor.Page()->SetRowLevel(TryStrToInt(text.trimmed()).value_or(0));
        };
    } else if (tab == u"HideData") {
        AddCheck(u"Удалить основные данные отчета"_s, tab, u"Да"_s, u"Нет"_s);
    } else if (tab == u"CalcResultLevels") {
        m_editor.PageOptions().AddFlag(u"Вычислять уровни итогов"_s, tab,
                                       &templates::TCustomTemplate::CalcTotalLevel);
    } else if (tab == u"AdvParams") {
        TProperty& extra = m_inspector.Add({.name = u"Дополнительные параметры вывода"_s,
                                            .tab = u"AdvParams"_s,
                                            .style = ebsEllipsis,
                                            .readOnly = true});
        extra.OnEditButtonClick = [this] { EditExtraParams(); };
    } else if (tab == u"EmptyBelt") {
        AddCheck(u"Выводить пустую ленту"_s, tab, u"Выводить"_s, u"Не выводить"_s);
    } else if (tab == u"HideResults") {
        TProperty& results = m_inspector.Add({.name = u"Выводить итоги"_s,
                                              .tab = u"HideResults"_s,
                                              .style = ebsPickList,
                                              .pickList = templates::TotalsOutputNames(),
                                              .readOnly = true});
        results.OnGetValue = [this] {
            const templates::TStaticTemplate* page = m_editor.Page();
            if (!page)
                return QString();
            return templates::TotalsOutputNames()[page->TotalsOutputChoice()];
        };
        results.OnCloseUpList = [this](const QStringList&, int index) {
            ChooseHideResults(index);
            return true;
        };
    } else {
        return false;
    }
    return true;
}

void TStaticOptions::ChooseHideResults(int index) {
    m_editor.Page()->SetTotalsOutputChoice(index);
    m_editor.SetModified(true);
}

void TStaticOptions::EditExtraParams() {
    TProperty* item = Item(u"AdvParams"_s);
    const std::optional<QString> text =
        EnterText(u"Дополнительные параметры"_s, JoinLines(ExtraParams()));
    if (!text)
        return;
    QStringList names;
    for (const QString& line : SplitLines(*text)) {
        if (!line.trimmed().isEmpty())
            names.append(line.trimmed());
    }
    item->SetValue(ToCommaText(names));
    m_editor.SetModified(true);
}

QStringList TStaticOptions::ExtraParams() const {
    const TProperty* item = Item(u"AdvParams"_s);
    return item ? FromCommaText(item->Value()) : QStringList();
}

void TStaticOptions::Load() {
    templates::TStaticTemplate& page = *m_editor.Page();
    auto setCheck = [this](const QString& tab, bool value) {
        if (TProperty* item = Item(tab))
            item->SetChecked(value);
    };
    setCheck(u"HideData"_s, page.HideData);
    setCheck(u"DropZeroRow"_s, page.DropZeroRow);
    setCheck(u"DropEmptyRow"_s, page.DropEmptyRow);
    setCheck(u"EmptyBelt"_s, page.EmptyBelt);
    QStringList extra;
    const Ref params = page.Page()->TempParams();
    for (int i = 0; i < params->Count(); ++i) {
        if (params->Flags(i) & ParamPlace::ExtraBit)
            extra.append(params->Name(i));
    }
    if (TProperty* item = Item(u"AdvParams"_s))
        item->SetValue(ToCommaText(extra));
    m_inspector.RefreshProps();
}

void TStaticOptions::Store() {
    templates::TStaticTemplate& page = *m_editor.Page();
    auto checked = [this](const QString& tab, bool fallback) {
        const TProperty* item = Item(tab);
        return item ? item->Checked() : fallback;
    };
    page.HideData = checked(u"HideData"_s, page.HideData);
    page.DropZeroRow = checked(u"DropZeroRow"_s, page.DropZeroRow);
    page.DropEmptyRow = checked(u"DropEmptyRow"_s, page.DropEmptyRow);
    page.EmptyBelt = checked(u"EmptyBelt"_s, page.EmptyBelt);
    CollectParams();
}

void TStaticOptions::CollectParams() {
    const Ref params = m_editor.Page()->Page()->TempParams();
    params->Clear();
    if (m_editor.View().HasExcelView()) {
        const Ref view = m_editor.View().GetExcelView();
        const templates::TNamePosition place = templates::GetSheetNamePosition(view, u"TableRow"_s);
        const int tableRow = place.row < 0 ? DefaultTableRow : place.row;
        for (const auto& [name, flags] :
             ViewParameters(view, tableRow, m_editor.Page()->TableRowCount))
            params->Add(name, flags);
    }
    for (const QString& name : ExtraParams()) {
        if (params->IndexOf(name) < 0)
            params->Add(name, ParamPlace::Extra);
    }
}

} // namespace tessara::fixededit
