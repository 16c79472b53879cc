#include "debugger/window/Structure.h"

#include "platform/ulx/QuickCPU.h"
#include "scriptedit/model/Folding.h"

#include <QTreeWidget>

namespace tessara::debugger {
namespace {

QTreeWidgetItem* AddNode(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& text, int line,
                         const QString& icon) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, line);
    item->setIcon(0, QIcon::fromTheme(icon));
    return item;
}

void AddVariables(QTreeWidget& tree, QTreeWidgetItem* parent, const ulx::TRoutine& routine,
                  const QString& icon) {
    std::vector<const ulx::TSymbol*> variables;
    for (const ulx::TSymbol* symbol : routine.Variables)
        if (symbol->Kind == ulx::TSymbolKind::Variable)
            variables.push_back(symbol);
    if (variables.empty())
        return;
    QTreeWidgetItem* group = AddNode(tree, parent, u"переменные"_s, 0, u"folder"_s);
    for (const ulx::TSymbol* symbol : variables)
        AddNode(tree, group, symbol->Name, symbol->Place.Line, icon);
}

} // namespace

TStructure CompileStructure(const QString& text) {
    TStructure structure;
    ulx::TQuickCPU compiler;
    compiler.OnInclude = [&](const ulx::TLexeme& directive, const ulx::TModule&) {
        if (structure.FirstInclude < 0)
            structure.FirstInclude = directive.Line;
        structure.LastInclude = directive.Line;
        return std::optional<ulx::TModule>(ulx::TModule{directive.Text, {}});
    };
    compiler.OnUnknownName = [](const ulx::TLexeme&) { return true; };
    try {
        compiler.Compile(text, u"program"_s);
        const ulx::TProgram& program = *compiler.Program();
        for (const ulx::TRoutine& function : program.Functions)
            if (function.Place.Module == &program.MainModule())
                structure.Functions.push_back(
                    {function.Name, function.Place.Line, function.EndLine});
        structure.Compiled = true;
    } catch (const std::exception&) {
        structure.Functions.clear();
    }
    return structure;
}

void RebuildFoldingRegions(scriptedit::TFoldingRegions& regions, const TStructure& structure) {
    using namespace scriptedit;
    constexpr quint8 Options = foBox | foFollowEdits;
    regions.BeginUpdate();
    try {
        if (!structure.Compiled)
            throw Exception(u"Программа не компилируется"_s);
        const auto isFunction = [&](const QString& caption) {
            return std::any_of(structure.Functions.begin(), structure.Functions.end(),
                               [&](const auto& each) { return each.Name == caption; });
        };
        for (int i = regions.Count(); i-- > 0;) {
            const TFoldingRegion& region = regions[i];
            if (region.Kind == fkHost && !isFunction(region.Caption) &&
                region.StartLine() != structure.FirstInclude)
                regions.Delete(i);
        }
        const auto hostRegionAt = [&](int line) -> TFoldingRegion* {
            for (const auto& region : regions)
                if (region->Kind == fkHost && region->StartLine() == line)
                    return region.get();
            return nullptr;
        };
        for (const auto& function : structure.Functions) {
            if (TFoldingRegion* region = hostRegionAt(function.DeclarationLine))
                region->SetEndLine(function.EndLine);
            else
                regions.Add(function.Name, function.DeclarationLine, function.EndLine, false,
                            Options, 0xFFFFFF);
        }
        if (structure.FirstInclude >= 0) {
            if (TFoldingRegion* region = hostRegionAt(structure.FirstInclude))
                region->SetEndLine(structure.LastInclude);
            else
                regions.Add(u"включить"_s, structure.FirstInclude, structure.LastInclude, false,
                            Options, 0xFFFFFF);
        }
    } catch (const std::exception&) {
        regions.DeleteKinds(KindBit(fkHost));
    }
    regions.EndUpdate();
}

void FillStructureTree(QTreeWidget& tree, const QString& text, int selectedLine) {
    tree.setUpdatesEnabled(false);
    tree.clear();
    ulx::TQuickCPU compiler;
    compiler.OnInclude = [](const ulx::TLexeme&, const ulx::TModule&) {
        return std::optional<ulx::TModule>(ulx::TModule{});
    };
    compiler.OnUnknownName = [](const ulx::TLexeme&) { return true; };
    try {
        compiler.Compile(text, u"program"_s);
        const ulx::TProgram& program = *compiler.Program();
        QTreeWidgetItem* root =
            program.Main.Name.isEmpty()
                ? nullptr
                : AddNode(tree, nullptr, program.Main.Name, 0, u"text-x-script"_s);
        AddVariables(tree, root, program.Main, u"code-variable"_s);
        for (const ulx::TRoutine& function : program.Functions) {
            if (function.Place.Module != &program.MainModule())
                continue;
            QTreeWidgetItem* node =
                AddNode(tree, root, function.Name, function.Place.Line, u"code-function"_s);
            AddVariables(tree, node, function, u"code-variable"_s);
            AddNode(tree, node, u"начало"_s, function.BodyLine, u"code-block"_s);
        }
        AddNode(tree, root, u"начало"_s, program.Main.BodyLine, u"code-block"_s);
        if (root)
            root->setExpanded(true);
        if (selectedLine != 0) {
            const auto found = tree.findItems(u"*"_s, Qt::MatchWildcard | Qt::MatchRecursive);
            for (QTreeWidgetItem* item : found)
                if (item->data(0, Qt::UserRole).toInt() == selectedLine) {
                    tree.setCurrentItem(item);
                    break;
                }
        }
    } catch (const std::exception&) {
        // A program that does not compile has no structure to show.
        tree.clear();
    }
    tree.setUpdatesEnabled(true);
}

} // namespace tessara::debugger
