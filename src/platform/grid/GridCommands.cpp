#include "platform/grid/GridCommands.h"

#include "platform/data/DataSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridClipboard.h"
#include "platform/grid/GridHeader.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QKeyEvent>
#include <QMenu>

namespace tessara {
namespace {

struct TCommand {
    TCommandGroup group;
    QStringView text;
    QStringView icon;
    QStringView keys;
    bool (*enabled)(TCoolGrid&);
    void (*run)(TCoolGrid&);
};

bool HasRecords(TCoolGrid& grid) {
    return grid.Records().Count() > 0;
}
bool CanInsert(TCoolGrid& grid) {
    return grid.Records().CanModify(mkInsert);
}
bool CanDelete(TCoolGrid& grid) {
    return grid.Records().CanModify(mkDelete);
}
bool CanChangeCell(TCoolGrid& grid) {
    return grid.View().CanChange();
}
bool CanPaste(TCoolGrid& grid) {
    return ClipboardHasRecords() ? CanInsert(grid) : CanChangeCell(grid);
}
bool CanSelect(TCoolGrid& grid) {
    return HasRecords(grid) && grid.Options().testFlag(goMultiSelect);
}
bool CanSearch(TCoolGrid& grid) {
    return HasRecords(grid) && grid.Options().testFlag(goIncSearch);
}
bool HasBookmarks(TCoolGrid& grid) {
    return !grid.Bookmarks().IsEmpty();
}
bool IsEditing(TCoolGrid& grid) {
    return grid.Records().IsEditing();
}
bool HasProperties(TCoolGrid& grid) {
    return grid.OnCustomize != nullptr;
}

void Copy(TCoolGrid& grid) {
    grid.Selection().IsEmpty() ? CopyCell(grid) : CopyRecords(grid);
}
void Paste(TCoolGrid& grid) {
    ClipboardHasRecords() ? PasteRecords(grid) : PasteCell(grid);
}
void Insert(TCoolGrid& grid) {
    grid.Records().InsertRecord();
}
void Delete(TCoolGrid& grid) {
    grid.Records().DeleteRecords();
}
void PostRecord(TCoolGrid& grid) {
    grid.Records().PostRecord();
}
void SelectAll(TCoolGrid& grid) {
    grid.Selection().SelectAll();
}
void SwitchSelected(TCoolGrid& grid) {
    grid.Selection().SetCurrent(!grid.Selection().ContainsCurrent());
}
void Search(TCoolGrid& grid) {
    grid.StartSearch({});
}
void SwitchBookmark(TCoolGrid& grid) {
    grid.Bookmarks().SetCurrent(!grid.Bookmarks().ContainsCurrent());
}
void NextBookmark(TCoolGrid& grid) {
    grid.Records().NextBookmark();
}
void SelectBookmarks(TCoolGrid& grid) {
    grid.Selection().SelectRange(grid.Bookmarks().Items());
}
void ClearBookmarks(TCoolGrid& grid) {
    grid.Bookmarks().Clear();
}
void ShowProperties(TCoolGrid& grid) {
    Fire(grid.OnCustomize);
}

using enum TCommandGroup;

constexpr TCommand Commands[] = {
    {Editing, u"Добавить запись", u"list-add", u"Ins", CanInsert, Insert},
    {Editing, u"Удалить", u"list-remove", u"Ctrl+Del", CanDelete, Delete},
    {Editing, u"Вырезать", u"edit-cut", u"Ctrl+X", CanDelete, CutRecords},
    {Editing, u"Копировать", u"edit-copy", u"Ctrl+C; Ctrl+Ins", HasRecords, Copy},
    {Editing, u"Вставить", u"edit-paste", u"Ctrl+V; Shift+Ins", CanPaste, Paste},
    {Editing, u"Выделить все", u"edit-select-all", u"Ctrl+A", CanSelect, SelectAll},
    {Editing, u"Найти", u"edit-find", u"Ctrl+F", CanSearch, Search},
    {Bookmarks, u"Поставить или снять закладку", u"bookmark-new", u"Ctrl+B", HasRecords,
     SwitchBookmark},
    {Bookmarks, u"Следующая закладка", u"go-down", u"Ctrl+Shift+B", HasBookmarks, NextBookmark},
    {Bookmarks, u"Выделить записи с закладками", {}, {}, HasBookmarks, SelectBookmarks},
    {Bookmarks, u"Снять все закладки", u"bookmark-remove", {}, HasBookmarks, ClearBookmarks},
    {Keys, {}, {}, u"Del", CanChangeCell, ClearCell},
    {Keys, {}, {}, u"Shift+Return; Shift+Enter", IsEditing, PostRecord},
    {Keys, {}, {}, u"Ctrl+Space", CanSelect, SwitchSelected},
    {Keys, {}, {}, u"Alt+Return; Alt+Enter", HasProperties, ShowProperties},
};

constexpr std::pair<QStringView, TKeyMission> Missions[] = {
    {u"Ctrl+S", kmApply}, {u"F5", kmRefresh}, {u"Ctrl+Z", kmCancel}};

QList<QKeySequence> Sequences(QStringView keys) {
    return QKeySequence::listFromString(keys.toString());
}

QAction* AddItem(QMenu& menu, const QString& text, QStringView icon, std::function<void()> run) {
    QAction* action = menu.addAction(icon.isEmpty() ? QIcon() : Icon(icon), text);
    Connect(action, &QAction::triggered, action, std::move(run));
    return action;
}

void AddSortCommands(QMenu& menu, TGridColumn& column) {
    TGridOrder& order = column.Grid().Order();
    AddItem(menu, u"Сортировать по возрастанию"_s, u"view-sort-ascending",
            [&] { order.SortBy(column, sdAscending); });
    AddItem(menu, u"Сортировать по убыванию"_s, u"view-sort-descending",
            [&] { order.SortBy(column, sdDescending); });
    if (order.Direction(column) != sdNone)
        AddItem(menu, u"Не сортировать"_s, {}, [&] { order.SortBy(column, sdNone, true); });
}

void AddGroupCommands(QMenu& menu, TGridColumn& column) {
    TGridOrder& order = column.Grid().Order();
    QStringList grouped = order.GroupedColumns();
    if (column.Title().options & toGroupable) {
        const bool removed = grouped.removeOne(column.FieldName());
        if (!removed)
            grouped.append(column.FieldName());
        AddItem(menu, removed ? u"Не группировать по столбцу"_s : u"Группировать по столбцу"_s,
                u"view-list-tree", [&order, grouped] { order.SetGroupedColumns(grouped); });
    }
    if (!order.GroupedColumns().isEmpty())
        AddItem(menu, u"Отменить группировку"_s, {}, [&order] { order.SetGroupedColumns({}); });
}

void AddTitleCommands(QMenu& menu, TGridColumn& column) {
    TCoolGrid& grid = column.Grid();
    if (column.Title().options & toSortable)
        AddSortCommands(menu, column);
    if (grid.Options().testFlag(goAutoFilter) && grid.Order().CanFilter(column))
        AddItem(menu, u"Фильтр по значению"_s, u"view-filter",
                [&] { grid.View().Titles().OpenFilterList(column); });
    if (grid.OnGroupByColumns && column.Title().options.testAnyFlags(toGroupable | toGroupTree))
        AddGroupCommands(menu, column);
    if (const bool collapsed = column.Title().collapsed; grid.Columns().HasSubColumns(column))
        AddItem(menu, collapsed ? u"Развернуть столбцы"_s : u"Свернуть столбцы"_s, {},
                [&column, collapsed] { column.ChangeTitle().collapsed = !collapsed; });
}

} // namespace

bool RunKeyCommand(TCoolGrid& grid, const QKeyEvent& event) {
    const QKeySequence pressed(QKeyCombination(event.modifiers() & ~Qt::KeypadModifier,
                                               static_cast<Qt::Key>(event.key())));
    for (const auto& [keys, mission] : Missions)
        if (const auto handler = grid.OnKeyMission; handler && Sequences(keys).contains(pressed))
            return handler(mission);
    for (const TCommand& command : Commands) {
        if (Sequences(command.keys).contains(pressed) && command.enabled(grid)) {
            command.run(grid);
            return true;
        }
    }
    return false;
}

void AddCommands(QMenu& menu, TCoolGrid& grid, TCommandGroup group) {
    for (const TCommand& command : Commands) {
        if (command.group != group)
            continue;
        // The keys are only shown here; the grid itself acts on them.
        const QString keys = Sequences(command.keys).value(0).toString(QKeySequence::PortableText);
        QAction* action = AddItem(menu, command.text.toString() + u'\t' + keys, command.icon,
                                  [&grid, &command] { command.run(grid); });
        action->setEnabled(command.enabled(grid));
    }
}

void AddColumnChoice(QMenu& menu, TCoolGrid& grid) {
    for (TGridColumn* column : grid.Columns()) {
        if (column->Options() & coHidden)
            continue;
        const QString caption =
            column->Caption().trimmed().isEmpty() ? column->Title().hint : column->Caption();
        QAction* action = AddItem(menu, PlainCaption(caption), {},
                                  [column] { column->ShowByUser(!column->Visible()); });
        action->setCheckable(true);
        action->setChecked(column->Visible());
        action->setEnabled(grid.Columns().Shown() != QList{column});
    }
}

void ShowGridMenu(TCoolGrid& grid, QPoint globalPoint) {
    QMenu menu;
    menu.addActions(grid.actions());
    menu.addSeparator();
    AddCommands(menu, grid, Editing);
    menu.addSeparator();
    if (TGridColumn* column = grid.SelectedColumn())
        AddTitleCommands(menu, *column);
    if (grid.OnCustomize)
        AddItem(menu, u"Свойства\tAlt+Enter"_s, u"document-properties",
                [&grid] { ShowProperties(grid); });
    menu.exec(globalPoint);
}

void ShowTitleMenu(TGridColumn& column, QPoint globalPoint) {
    QMenu menu;
    AddTitleCommands(menu, column);
    if (!menu.isEmpty())
        menu.exec(globalPoint);
}

} // namespace tessara
