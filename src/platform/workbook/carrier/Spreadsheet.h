#pragma once

#include "platform/api/SheetCarrier.h"

namespace tessara {

/// The spreadsheet program that opens books for the user: the setting's, else the desktop's.
QString SpreadsheetProgram();
/// The name of that program as the user knows it: "LibreOffice Calc" for the desktop's, else the
/// program file's name.
QString SpreadsheetProgramName();
/// Raises "Для работы необходим Excel" when the program cannot be found.
void CheckSpreadsheetProgram();
/// Writes the book into a folder of its own, kept until the process ends, and opens it in the
/// spreadsheet program.
void OpenInSpreadsheet(IXLSContainer& book);

} // namespace tessara
