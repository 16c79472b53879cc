#pragma once

namespace tessara {
class TObjectInspector;
}

/// What the viewers that show a tree of named rows in an inspector share.
namespace tessara::viewer {

void CollapseAllRows(TObjectInspector& inspector);
void ExpandAllRows(TObjectInspector& inspector);
/// Asks for a text and selects the first row whose name holds it, else the first whose value
/// holds it, ignoring letter case; "Значение не найдено" when there is none.
void SearchRows(TObjectInspector& inspector);
/// Expands the rows above `index` up to the nearest row of level 0, and selects it.
void RevealRow(TObjectInspector& inspector, int index);
/// The pop-up menu of these viewers: "Поиск" (Ctrl+F), "Свернуть все" and "Развернуть все".
void AddRowCommands(TObjectInspector& inspector);

} // namespace tessara::viewer
