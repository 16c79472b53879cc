#pragma once

#include <QString>

#include <vector>

class QTreeWidget;

namespace tessara::scriptedit {
class TFoldingRegions;
}

namespace tessara::debugger {

/// What a program declares, as far as it compiles on its own: its functions and the lines of
/// its include directives.
struct TStructure {
    bool Compiled = false;
    struct TFunction {
        QString Name;
        int DeclarationLine = 0;
        int EndLine = 0;
    };
    std::vector<TFunction> Functions;
    /// -1 when there is none.
    int FirstInclude = -1;
    int LastInclude = -1;
};

/// Compiles without the host's names or modules: every unknown name is accepted and every
/// included module is empty.
TStructure CompileStructure(const QString& text);

/// Gives each function a folding region of the host's kind, and one to the include directives;
/// regions of that kind that match nothing any more go. A text that did not compile loses them
/// all.
void RebuildFoldingRegions(scriptedit::TFoldingRegions& regions, const TStructure& structure);

/// Compiles `text` on its own, without the host's names or modules, and shows what it declares:
/// the program, its variables, its functions with theirs, and the bodies. A text that does not
/// compile empties the tree.
void FillStructureTree(QTreeWidget& tree, const QString& text, int selectedLine);

} // namespace tessara::debugger
