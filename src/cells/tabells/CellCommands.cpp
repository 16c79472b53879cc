#include "cells/tabells/CellCommands.h"
#include "platform/core/Text.h"

#include "cells/model/CellStructure.h"
#include "cells/model/CellValues.h"
#include "cells/tabells/Calculator.h"
#include "cells/tabells/CellFormatDialog.h"
#include "cells/tabells/DocumentWindow.h"
#include "cells/tabells/FindCellDialog.h"
#include "cells/tabells/RootFormatDialog.h"
#include "cells/tabells/TabellsWindow.h"
#include "cells/view/CellControl.h"
#include "platform/core/Matching.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Widgets.h"

#include <QMenu>

namespace tessara::cells {

TCell* FindCell(TCell& root, TCell* start, const TFindOptions& options) {
    if (options.Text.isEmpty())
        return nullptr;
    const QString wanted = options.MatchCase ? options.Text : options.Text.toUpper();
    bool passed = !options.FindNext || !start;
    return root.FindFirst([&](TCell& cell) {
        if (!passed) {
            passed = &cell == start;
            return false;
        }
        if (!cell.IsLeaf())
            return false;
        const QString text = options.MatchCase ? GetText(cell) : GetText(cell).toUpper();
        return options.WholeWord ? text == wanted : text.contains(wanted);
    });
}

TCellCommands::TCellCommands(TTabellsWindow& main) : m_main(main) {
    const auto action = [&](QStringView name, QStringView text, QStringView icon,
                            std::function<void()> handler, QStringView shortcut = {}) {
        return MakeAction(&main, {name, text, icon, shortcut}, std::move(handler));
    };
    mi_AddCell =
        action(u"mi_AddCell", u"&Добавить ячейку", u"list-add", [this] { AddCellClick(); });
    sb_AddCell = action(u"sb_AddCell", u"Добавить ячейку", u"list-add", [this] { AddCellClick(); });
    mi_Replicate =
        action(u"mi_Replicate", u"&Повторить ячейку", u"edit-copy", [this] { ReplicateClick(); });
    sb_Replicate = action(u"sb_Replicate", u"Повторить ячейку", u"edit-table-insert-row-below",
                          [this] { ReplicateClick(); });
    mi_DelCell =
        action(u"mi_DelCell", u"&Удалить ячейку", u"edit-delete", [this] { DelCellClick(); });
    sbDeleteCell =
        action(u"sbDeleteCell", u"Удалить ячейку", u"edit-delete", [this] { DelCellClick(); });
    mi_CopyCell = action(u"mi_CopyCell", u"&Копировать", u"edit-copy", [this] { CopyCellClick(); });
    mi_InsertCell =
        action(u"mi_InsertCell", u"&Вставить", u"edit-paste", [this] { InsertCellClick(); });
    mi_EditionFind = action(
        u"mi_EditionFind", u"&Найти ...", u"edit-find", [this] { EditionFindClick(); }, u"Ctrl+F");
    mi_Calculator = action(
        u"mi_Calculator", u"&Калькулятор", u"accessories-calculator", [this] { CalculatorClick(); },
        u"F9");
    mi_CellFormat = action(u"mi_CellFormat", u"Формат &ячейки", u"document-properties",
                           [this] { CellFormatClick(); });
    mi_DocFormat =
        action(u"mi_DocFormat", u"Формат &документа", u"page-simple", [this] { DocFormatClick(); });
}

TCellCommands::~TCellCommands() = default;

void TCellCommands::FillEditMenu(QMenu& menu) {
    AddActions(&menu, {mi_AddCell, mi_Replicate, mi_DelCell, Separator, mi_CopyCell, mi_InsertCell,
                       Separator, mi_EditionFind});
}

void TCellCommands::EnableForDocuments(bool hasDocuments) {
    for (QAction* action :
         {mi_AddCell, sb_AddCell, mi_EditionFind, mi_CopyCell, mi_CellFormat, mi_DocFormat})
        action->setEnabled(hasDocuments);
    UpdateState(hasDocuments ? m_main.ActiveCell() : nullptr);
}

void TCellCommands::UpdateState(TCell* cell) {
    TCell* current = cell ? &m_main.ActiveCellControl()->CurrentCell() : nullptr;
    const bool inCluster = current && current->ClusterOwner();
    mi_InsertCell->setEnabled(current && m_buffer && !inCluster);
    mi_Replicate->setEnabled(current && current->Parent() && !inCluster);
    mi_DelCell->setEnabled(current && current->Parent());
    sb_Replicate->setEnabled(mi_Replicate->isEnabled() && sb_AddCell->isEnabled());
    sbDeleteCell->setEnabled(mi_DelCell->isEnabled() && sb_AddCell->isEnabled());
}

void TCellCommands::AddCellClick() {
    if (!m_main.CanEditDocument())
        return;
    TCellControl& control = *m_main.ActiveCellControl();
    TCell& cell = control.CurrentCell();
    const TCellOrientation axis = cell.Orientation();
    const int extent = (cell.IsLeaf() ? cell : *cell.LastChild()).Extent(axis);
    const TDocumentUpdate update(&control.Document());
    const int old = cell.Extent(axis);
    cell.SetExtent(axis, old + extent);
    SplitAt(cell, old);
}

void TCellCommands::ReplicateClick() {
    TCellControl* control = m_main.ActiveCellControl();
    if (!control)
        return;
    if (TCell* copy = InsertCellAfter(control->CurrentCell()))
        control->SetSelectedCell(copy);
}

void TCellCommands::DelCellClick() {
    if (m_main.CanEditDocument())
        m_main.ActiveCellControl()->Document().Selection().DeleteSelectedCell(false);
}

void TCellCommands::CopyCellClick() {
    if (m_main.CanEditDocument())
        m_buffer = CopyCell(m_main.ActiveCellControl()->CurrentCell());
    UpdateState(m_main.ActiveCell());
}

void TCellCommands::InsertCellClick() {
    if (!m_main.CanEditDocument() || !m_buffer)
        return;
    // A copied root goes over the root and a copied child over a child; the other pairs would
    // take one form for the other, and leave the document alone.
    PasteCell(m_main.ActiveCellControl()->CurrentCell(), *m_buffer);
    m_main.RefreshBars();
}

void TCellCommands::EditionFindClick() {
    if (!m_main.CanEditDocument())
        return;
    if (!m_findDialog)
        m_findDialog = new TFindCellDialog(*this, &m_main);
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

bool TCellCommands::Find(const TFindOptions& options) {
    if (!m_main.CanEditDocument())
        return false;
    TCellControl& control = *m_main.ActiveCellControl();
    TCell* found = FindCell(control.Root(), &control.CurrentCell(), options);
    if (found) {
        control.SetSelectedCell(found);
        control.ScrollInView(*found);
    }
    return found;
}

void TCellCommands::CalculatorClick() {
    if (!m_calculator)
        m_calculator = new TCalculatorWindow(
            [this] {
                TCellControl* control = m_main.ActiveCellControl();
                return control ? TPathScope{&control->Document(), &control->CurrentCell()}
                               : TPathScope{};
            },
            &m_main);
    m_calculator->show();
    m_calculator->raise();
    m_calculator->activateWindow();
}

void TCellCommands::RefreshCalculator() {
    if (m_calculator && m_calculator->isVisible())
        m_calculator->Calculate();
}

void TCellCommands::CellFormatClick() {
    if (!m_main.CanEditDocument())
        return;
    TModal<TCellFormatDialog> dialog(*m_main.ActiveCellControl());
    dialog.Execute();
    m_main.RefreshBars();
}

void TCellCommands::DocFormatClick() {
    if (!m_main.CanEditDocument())
        return;
    TDocumentWindow& window = *m_main.ActiveDocument();
    TModal<TRootFormatDialog> dialog(window.Control());
    dialog->EnablePackagePage(m_main.Options() & toPackages, window.FileName());
    if (dialog.Execute() && dialog->PackagePageEnabled() && !dialog->PackageFileName().isEmpty())
        window.SetDocumentFileName(dialog->PackageFileName());
    m_main.RefreshBars();
}

} // namespace tessara::cells
