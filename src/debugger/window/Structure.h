#pragma once

#include "debugger/formatter/FormatLanguage.h"

class QTreeWidget;

namespace tessara::debugger {

/// Compiles `text` on its own, without the host's names or modules, and shows what it declares:
/// the program, its variables, its functions with theirs, and the bodies. A text that does not
/// compile empties the tree.
void FillStructureTree(QTreeWidget& tree, const QString& text, int selectedLine);

/// Colours the items of the HTML output as the editor shows the program.
void ApplyEditorColours(TFormatLanguage& language);

} // namespace tessara::debugger
