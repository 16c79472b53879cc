#pragma once

#include "cells/model/CellStream.h"

#include <optional>

class QAction;
class QMenu;

namespace tessara::cells {

class TCalculatorWindow;
class TCell;
class TFindCellDialog;
class TTabellsWindow;

/// What the find command looks for.
struct TFindOptions {
    QString Text;
    bool WholeWord = false;
    bool MatchCase = false;
    /// Starts after `start`; otherwise from the top of the document.
    bool FindNext = true;
};

/// The first leaf, in document order, whose text equals or holds the text; no wrapping round.
TCell* FindCell(TCell& root, TCell* start, const TFindOptions& options);

/// The Edit menu and the structure commands of the bars: cells added, repeated, deleted, copied
/// and pasted, found; and the calculator and the two format dialogs.
class TCellCommands {
public:
    explicit TCellCommands(TTabellsWindow& main);
    ~TCellCommands();

    QAction* mi_AddCell;
    QAction* sb_AddCell;
    QAction* mi_Replicate;
    QAction* sb_Replicate;
    QAction* mi_DelCell;
    QAction* sbDeleteCell;
    QAction* mi_CopyCell;
    QAction* mi_InsertCell;
    QAction* mi_EditionFind;
    QAction* mi_Calculator;
    QAction* mi_CellFormat;
    QAction* mi_DocFormat;

    void FillEditMenu(QMenu& menu);
    void EnableForDocuments(bool hasDocuments);
    /// Follows the selected cell: what can be pasted, repeated and deleted there.
    void UpdateState(TCell* cell);

    /// Grows the cell by the extent of its last child, and puts a new child in that room.
    void AddCellClick();
    void ReplicateClick();
    void DelCellClick();
    void CopyCellClick();
    void InsertCellClick();
    void EditionFindClick();
    void CalculatorClick();
    void CellFormatClick();
    void DocFormatClick();

    /// Finds from the selected cell and selects what it found; false when nothing was found.
    bool Find(const TFindOptions& options);
    /// Refreshes the calculator's result, when it is open.
    void RefreshCalculator();

private:
    TTabellsWindow& m_main;
    std::optional<TCopyBuffer> m_buffer;
    TFindCellDialog* m_findDialog = nullptr;
    TCalculatorWindow* m_calculator = nullptr;
};

} // namespace tessara::cells
