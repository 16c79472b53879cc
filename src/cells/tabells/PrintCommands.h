#pragma once

#include "cells/print/CellReport.h"

class QAction;

namespace tessara::cells {

class TDocumentWindow;
class TTabellsWindow;

/// Printing, the preview and the printer setup of the main window, through its one report.
class TPrintCommands {
public:
    explicit TPrintCommands(TTabellsWindow& main);

    QAction* mi_Print;
    /// Prints at once, without the dialog.
    QAction* sb_Print;
    QAction* mi_PrintAll;
    QAction* mi_PrinterSetup;
    QAction* mi_Preview;

    void EnableForDocuments(bool hasDocuments);

    void PrintClick();
    void PrintButtonClick();
    void PrintAllClick();
    void PrinterSetupClick();
    void PreviewClick();
    /// Prints the document whole, with its full file name as the title.
    void PrintDocument(TDocumentWindow& document);

    TCellReport& Report() { return m_report; }

private:
    /// The report prints the active document, named by its file name without folder.
    QString AimAt(TDocumentWindow& document);

    TTabellsWindow& m_main;
    TCellReport m_report;
};

} // namespace tessara::cells
