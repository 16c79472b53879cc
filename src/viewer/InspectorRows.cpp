#include "viewer/InspectorRows.h"

#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"

namespace tessara::viewer {
namespace {

void SetAllCollapsed(TObjectInspector& inspector, bool collapsed) {
    inspector.BeginUpdate();
    const auto end = qScopeGuard([&] { inspector.EndUpdate(); });
    for (TProperty* property : inspector.Properties())
        property->SetCollapsed(collapsed);
}

int FindRow(const TObjectInspector& inspector, const QString& upper, bool byName) {
    const QList<TProperty*>& rows = inspector.Properties();
    for (int i = 0; i < rows.size(); ++i) {
        const QString text = byName ? rows[i]->Name() : rows[i]->Value();
        if (FoldCase(text).contains(upper))
            return i;
    }
    return -1;
}

} // namespace

void CollapseAllRows(TObjectInspector& inspector) {
    SetAllCollapsed(inspector, true);
}

void ExpandAllRows(TObjectInspector& inspector) {
    SetAllCollapsed(inspector, false);
}

void SearchRows(TObjectInspector& inspector) {
    const std::optional<QString> text = InputQuery(u"Поиск"_s, {});
    if (!text)
        return;
    const QString upper = FoldCase(*text);
    int found = FindRow(inspector, upper, true);
    if (found < 0)
        found = FindRow(inspector, upper, false);
    if (found < 0) {
        ShowNotice(u"Значение не найдено"_s);
        return;
    }
    RevealRow(inspector, found);
}

void RevealRow(TObjectInspector& inspector, int index) {
    const QList<TProperty*>& rows = inspector.Properties();
    if (index < 0 || index >= rows.size())
        return;
    if (index > 0 && rows[index]->Level() > 0) {
        for (int i = index - 1; i >= 0; --i) {
            rows[i]->SetCollapsed(false);
            if (rows[i]->Level() == 0)
                break;
        }
    }
    inspector.SetCurrent(*rows[index]);
}

void AddRowCommands(TObjectInspector& inspector) {
    inspector.setContextMenuPolicy(Qt::ActionsContextMenu);
    inspector.addActions(
        {MakeAction(
             &inspector,
             {.name = u"miSearch", .text = u"Поиск", .icon = u"edit-find", .shortcut = u"Ctrl+F"},
             [&inspector] { SearchRows(inspector); }),
         MakeAction(&inspector, {.name = u"miCollapseAll", .text = u"Свернуть все"},
                    [&inspector] { CollapseAllRows(inspector); }),
         MakeAction(&inspector, {.name = u"miExpandAll", .text = u"Развернуть все"},
                    [&inspector] { ExpandAllRows(inspector); })});
}

} // namespace tessara::viewer
