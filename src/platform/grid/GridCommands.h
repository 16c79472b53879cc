#pragma once

// The commands of a grid, as its keys, its menus and its tool buttons offer them.

#include <QPoint>

class QKeyEvent;
class QMenu;

namespace tessara {

class TCoolGrid;
class TGridColumn;

enum class TCommandGroup { Editing, Bookmarks, Keys };

/// Runs the command that the key stands for; false when there is none, or it did nothing.
bool RunKeyCommand(TCoolGrid& grid, const QKeyEvent& event);
void AddCommands(QMenu& menu, TCoolGrid& grid, TCommandGroup group);
/// A tick for each column that the user may show or hide.
void AddColumnChoice(QMenu& menu, TCoolGrid& grid);
/// The menu of the cells: the grid's `actions()`, then its own commands.
void ShowGridMenu(TCoolGrid& grid, QPoint globalPoint);
/// Sorting, filtering, grouping and folding, as far as the column's title offers them.
void ShowTitleMenu(TGridColumn& column, QPoint globalPoint);

} // namespace tessara
