#pragma once

class QWidget;

namespace tessara::workbook {

class TF1Book;

/// "Формат ячеек" for the selection, with the tabs of the F1FormatTab mask `tabs`. OK applies
/// what was changed, once; answers whether it was pressed.
bool RunFormatCellsDialog(TF1Book& book, int tabs, QWidget* parent);

/// "Параметры страницы" for the active sheet. OK applies the attributes that were changed, and
/// only those count as set.
bool RunPageSetupDialog(TF1Book& book, QWidget* parent);

/// The pages of the active sheet in a preview window, from which they may be printed.
void RunPreview(TF1Book& book, QWidget* parent);

} // namespace tessara::workbook
