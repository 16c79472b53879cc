#include "sheet/editor/SheetCommands.h"

#include "columnedit/model/FormulaRefs.h"
#include "platform/api/ReportColumns.h"
#include "platform/com/Activation.h"
#include "platform/core/Errors.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "sheet/editor/MultiRowDlg.h"
#include "sheet/editor/SelectParam.h"
#include "sheet/editor/SheetExternal.h"
#include "sheet/editor/SheetMainForm.h"
#include "sheet/editor/SheetPreview.h"
#include "sheet/editor/SheetTmpEditor.h"
#include "sheet/model/RemapColumns.h"

#include <QApplication>
#include <QTimer>
#include <QToolBar>

#include <cmath>

namespace tessara::sheet {
namespace {

constexpr double WidthFactor = 15.0;
const QString DoneCaption = u"Операция выполнена успешно"_s;

QString Letters(int col) {
    return columnedit::ColumnToLetters(col);
}

/// Both column commands report the book's failure with the one text.
Exception ColumnCommandError(const Exception& error) {
    return Exception(u"Ошибка при вставке колонки:%1%2%3"_s.arg(u"\r\n"_s, error.Message(),
                                                                u"[Формула Один]"_s));
}

} // namespace

TSheetCommands::TSheetCommands(TSheetTmpEditor& window) : m_window(window) {
    QWidget* owner = &window;
    auto action = [owner](const TActionInfo& info, std::function<void()> handler) {
        return MakeAction(owner, info, std::move(handler));
    };
    tbTable = action({u"tbTable", u"Задать ячейку таблицы", u"table"}, [this] { tbTableClick(); });
    tbCopyRect = action({u"tbCopyRect", u"Задать копируемую область", u"select-rectangular"},
                        [this] { tbCopyRectClick(); });
    tbMerge = action({u"tbMerge", u"Объединить ячейки", u"edit-table-cell-merge", {}, {}, true},
                     [this] { tbMergeClick(); });
    tbConstruct = action({u"tbConstruct", u"Показать колонки", u"view-visible", {}, {}, true},
                         [this] { Construct(); });
    tbConstruct->setChecked(true);
    tbExchange =
        action({u"tbExchange", u"Отменить последнее преобразование над листом", u"edit-undo"},
               [this] { tbExchangeClick(); });
    tbFreez =
        action({u"tbFreez", u"Установить фиксированную область", u"object-locked", {}, {}, true},
               [this] { tbFreezClick(); });
    tbPrintTitles = action(
        {u"tbPrintTitles", u"Установить заголовок для печати", u"insert-table", {}, {}, true},
        [this] { tbPrintTitlesClick(); });
    tbCellFormat =
        action({u"tbCellFormat", u"Формат ячеек Ctrl+1", u"format-border-set-all", u"Ctrl+1"},
               [this] { tbCellFormatClick(); });
    tbDeref =
        action({u"tbDeref", u"Вставить разыменовку", u"insert-link"}, [this] { tbDerefClick(); });
    tbAddRow = action({u"tbAddRow", u"Добавить строку", u"edit-table-insert-row-below"},
                      [this] { tbAddRowClick(); });
    tbDelRow = action({u"tbDelRow", u"Удалить строку", u"edit-table-delete-row"},
                      [this] { tbDelRowClick(); });
    tbPreview = action({u"tbPreview", u"Предварительный просмотр", u"document-print-preview"},
                       [this] { m_window.Preview().tbPreviewClick(); });
    tbParameter = action({u"tbParameter", u"Вставить запрос", u"code-variable"},
                         [this] { tbParameterClick(); });
    m_bar = MakeToolBar(u"tbTemplate",
                        {tbTable, tbCopyRect, tbMerge, tbConstruct, tbExchange, tbFreez,
                         tbPrintTitles, tbCellFormat, tbDeref, tbAddRow, tbDelRow, tbPreview});
    tbCoolGrid = action(
        {u"tbCoolGrid", u"Редактировать таблицу многострочного шаблона", u"view-list-details"},
        [this] { tbCoolGridClick(); });
    tbScript = action({u"tbScript", u"Редактировать скрипт в ячейке", u"document-edit"},
                      [this] { tbScriptClick(); });
    m_bar->insertAction(tbDeref, tbCoolGrid);
    m_bar->addAction(tbScript);
    m_bar->setOrientation(Qt::Vertical);
    tbExcel = action({u"tbExcel", u"Редактировать в Excel", u"x-office-spreadsheet"},
                     [this] { m_window.External().tbExcelClick(); });
    m_bar->addAction(tbExcel);
    m_bar->insertAction(tbDeref, tbParameter);
}

QAction* TSheetCommands::Button(QStringView name) const {
    return m_window.findChild<QAction*>(name.toString());
}

TXLSTemplate& TSheetCommands::Page() const {
    return *m_window.Page();
}

void TSheetCommands::EnableButtons(bool enabled) {
    for (QAction* button : {tbTable, tbCopyRect, tbMerge, tbConstruct, tbExchange, tbFreez,
                            tbPrintTitles, tbDeref, tbAddRow, tbDelRow, tbPreview})
        button->setEnabled(enabled);
    tbCellFormat->setEnabled(true);
    tbExcel->setEnabled(enabled);
    tbParameter->setEnabled(enabled);
    if (enabled)
        tbConstruct->setChecked(true);
    m_multiRowEnabled = enabled;
    UpdateMultiRowButtons();
}

void TSheetCommands::UpdateMultiRowButtons() {
    const bool multiRow = m_multiRowEnabled && m_window.Page() && m_window.Page()->MultiRowReport;
    tbCoolGrid->setEnabled(multiRow);
    tbScript->setEnabled(multiRow);
}

void TSheetCommands::PageLoaded() {
    TXLSTemplate& page = Page();
    if (page.TableRowCount < 1)
        page.SetTableRowCount(1);
    try {
        tbPrintTitles->setChecked(!m_window.Book()->PrintTitles().isEmpty());
    } catch (const Exception&) {
        tbPrintTitles->setChecked(false);
    }
    tbFreez->setChecked(page.SubZeroTopRow != 0 && page.SubZeroBottomRow != 0);
}

void TSheetCommands::StoreOptions() {}

void TSheetCommands::Announce(const QString& title, const QString& prefix) {
    MessageView(prefix + m_window.Book()->SelectionText(), title, MsgType::Information);
}

void TSheetCommands::tbTableClick() {
    const Ref<IF1Book>& book = m_window.Book();
    int r1, c1, r2, c2;
    book->SelectionRange(1, r1, c1, r2, c2);
    const bool ask = m_window.Main().WarningEnabled(wrnxTableRow);
    if (ask && !AskYesNo(u"Задать ячейку таблицы?"_s))
        return;
    if (c1 != 2 && ask &&
        !AskYesNo(u"Не рекомендуется задавать\r\nячейку таблицы не во второй колонке.\r\n"
                  u"Продолжить?"_s))
        return;
    // The copied area starts above the table: a table in row 1 has no row left for it.
    if (r1 < 2)
        throw Exception(u"Область задана неправильно"_s);
    TXLSTemplate& page = Page();
    if (page.TopRow >= r1)
        page.TopRow = r1 - 1;
    if (r2 > page.BottomRow)
        page.BottomRow = r2;
    page.SetTableRowCount(r2 - r1 + 1);
    page.LeftCol = c1;
    page.Row = r1;
    book->SetSelection(r1, c1, r2, page.RightCol());
    Announce(DoneCaption, u"Область таблицы : "_s);
    m_window.SetModified(true);
    UpdateSheetButtons();
}

void TSheetCommands::tbCopyRectClick() {
    const Ref<IF1Book>& book = m_window.Book();
    int r1, c1, r2, c2;
    book->SelectionRange(1, r1, c1, r2, c2);
    TXLSTemplate& page = Page();
    if (page.Row <= r1 || r2 < page.Row + page.TableRowCount - 1)
        throw Exception(u"Область задана неправильно"_s);
    const int oldBottom = page.BottomRow;
    page.TopRow = r1;
    page.BottomRow = r2;
    if (!m_window.Main().WarningEnabled(wrnxBeltBreak) ||
        AskYesNo(u"Вставить разрыв страницы после копируемой области?"_s)) {
        // The break goes after the area's last row, so that the rows after the table print with
        // it. Earlier versions put it before the last row; such a break is the area's too.
        book->RemoveRowPageBreak(oldBottom);
        book->RemoveRowPageBreak(oldBottom + 1);
        book->AddRowPageBreak(r2 + 1);
    }
    Announce(DoneCaption, u"Копируемая область : "_s);
    m_window.SetModified(true);
    UpdateSheetButtons();
}

void TSheetCommands::tbMergeClick() {
    const Ref<IF1Book>& book = m_window.Book();
    const Ref<IF1CellFormat> format = book->CellFormat();
    format->SetMergeCells(tbMerge->isChecked());
    book->SetCellFormat(format);
    UpdateSheetButtons();
}

void TSheetCommands::ShowAllTableColumns() {
    const TXLSTemplate& page = Page();
    for (int col = page.LeftCol; col <= page.RightCol(); ++col)
        if (m_window.Book()->ColHidden(col))
            m_window.Book()->SetColHidden(col, false);
}

void TSheetCommands::Construct() {
    if (!m_window.Page())
        return;
    m_window.Control()->ApplyUpdates();
    if (tbConstruct->isChecked()) {
        const TXLSTemplate& page = Page();
        const auto columns = page.Table()->Items();
        for (int i = 0; i < int(columns.size()); ++i) {
            const bool hidden = columns[i]->Hidden();
            if (m_window.Book()->ColHidden(page.LeftCol + i) != hidden)
                m_window.Book()->SetColHidden(page.LeftCol + i, hidden);
        }
    } else {
        ShowAllTableColumns();
    }
    UpdateSheetButtons();
}

void TSheetCommands::tbExchangeClick() {
    m_window.UndoRearrangement();
    m_window.SetModified(true);
    UpdateSheetButtons();
}

void TSheetCommands::tbFreezClick() {
    TXLSTemplate& page = Page();
    const Ref<IF1Book>& book = m_window.Book();
    int top = 0, bottom = 0, left = 0, right = 0;
    if (tbFreez->isChecked()) {
        top = book->SelStartRow();
        bottom = book->SelEndRow();
        left = book->SelStartCol();
        right = book->SelEndCol();
        const auto inTable = [&](int row) {
            return row >= page.Row && row <= page.Row + page.TableRowCount;
        };
        if ((inTable(top) || inTable(bottom)) &&
            !AskYesNo(u"Фиксированная область перекрывает область вывода данных,\r\n"
                      u"Продолжить?"_s)) {
            tbFreez->setChecked(false);
            return;
        }
    }
    page.SubZeroTopRow = top;
    page.SubZeroBottomRow = bottom;
    page.SubZeroLeftCol = left;
    page.SubZeroRightCol = right;
    tbFreez->setChecked(top != 0 && bottom != 0 && left != 0 && right != 0);
    m_window.SetModified(true);
    UpdateSheetButtons();
}

void TSheetCommands::tbPrintTitlesClick() {
    const Ref<IF1Book>& book = m_window.Book();
    TXLSTemplate& page = Page();
    if (tbPrintTitles->isChecked()) {
        if (book->SelStartRow() == book->SelEndRow() && book->SelStartCol() == book->SelEndCol() &&
            page.Row > 1) {
            const QString above = book->Text(page.Row - 1, page.LeftCol).trimmed();
            const bool numbers = !above.isEmpty() && above.front().isDigit();
            book->SetSelection(numbers ? page.Row - 1 : page.FirstCopyRow(), 0, page.Row - 1, 0);
        }
        book->SetPrintTitles(book->SelectionText().section(u',', 0, 0));
    } else {
        book->SetPrintTitles({});
    }
    m_window.SetModified(true);
    UpdateSheetButtons();
}

void StartWindowRefresh(const QString& caption) {
    // The book's dialog repaints itself once it is on screen.
    QTimer::singleShot(250, [caption] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == caption)
                window->update();
    });
}

void TSheetCommands::tbCellFormatClick() {
    StartWindowRefresh(u"Формат ячеек"_s);
    m_window.Book()->FormatCellsDialog(F1FormatTab::All);
}

void TSheetCommands::tbParameterClick() {
    // The column editor's update may move the selection to the table row: the cell comes first.
    const Ref<IF1Book>& book = m_window.Book();
    const int row = book->ActiveRow();
    const int col = book->ActiveCol();
    const QString text = book->ActiveText();
    const Ref<ITableInfoX> fields = CreateObject<ITableInfoX>(
        CLSID_TableInfo, u"Не могу создать TableInfo.\r\nЗарегистрируйте Tessara.ocx"_s);
    m_window.Control()->ApplyUpdates();
    book->SetSelection(row, col, row, col);
    // The fields of the parameter queries, each with its query's name as its category.
    for (const Ref<ITableInfoX>& query : Page().Page()->Queries()->Items()) {
        if (query->Flags() & QueryFlag::Data)
            continue;
        for (const Ref<IColumnInfoX>& column : query->Items()) {
            const Ref<IColumnInfoX> field = fields->Add();
            field->Assign(column);
            field->SetCategory(query->Name());
        }
    }
    const TQueryPlaceholder parts = ParseQueryPlaceholder(text);
    if (!m_fieldPicker)
        m_fieldPicker = new TfSelectParam(&m_window);
    const QString chosen = m_fieldPicker->Execute(fields, parts.query, parts.value, parts.field);
    if (!chosen.isEmpty())
        book->SetText(row, col, ReplaceQueryPlaceholder(text, parts, chosen));
}

void TSheetCommands::tbDerefClick() {
    const QString text = m_window.Control()->ShowAllDereferences();
    if (text.isEmpty())
        return;
    const Ref<IF1Book>& book = m_window.Book();
    const int row = book->ActiveRow();
    const int col = book->ActiveCol();
    if (book->CellType(row, col) != F1CellType::Empty &&
        !AskYesNo(u"Ячейка %1 не пуста. Заменить ее содержимое?"_s.arg(Letters(col) +
                                                                       QString::number(row))))
        return;
    book->SetText(row, col, text);
    m_window.SetModified(true);
}

void TSheetCommands::tbAddRowClick() {
    const Ref<IF1Book>& book = m_window.Book();
    TXLSTemplate& page = Page();
    const int r = book->ActiveRow();
    book->InsertRange(r + 1, 0, r + 1, 0, F1Shift::Vertical);
    if (r < page.FirstCopyRow()) {
        ++page.Row;
    } else if (r >= page.Row && r < page.Row + page.TableRowCount) {
        page.SetTableRowCount(page.TableRowCount + 1);
    } else if (r < page.Row) {
        ++page.Row;
        ++page.CopyTopRow;
    } else if (r <= page.LastCopyRow()) {
        ++page.CopyBottomRow;
    }
    // Breaks at or after the row move down with it, last first.
    std::vector<int> breaks;
    for (int at = book->NextRowPageBreak(r); at > 0; at = book->NextRowPageBreak(at + 1))
        breaks.push_back(at);
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
        book->RemoveRowPageBreak(*it);
        book->AddRowPageBreak(*it + 1);
    }
    if (r >= page.TopRow && r <= page.BottomRow) {
        ++page.BottomRow;
    } else if (r < page.TopRow) {
        ++page.TopRow;
        ++page.BottomRow;
    }
    m_window.SetModified(true);
    UpdateSheetButtons();
}

void TSheetCommands::tbDelRowClick() {
    const Ref<IF1Book>& book = m_window.Book();
    TXLSTemplate& page = Page();
    const int r = book->ActiveRow();
    if (r == page.Row && page.TableRowCount == 1) {
        ShowError(u"Нельзя удалять основную строку таблицы"_s);
        return;
    }
    // The copied area needs a row above the table.
    if (r < page.Row && page.Row == 2) {
        ShowError(u"Нельзя удалять единственную строку над таблицей"_s);
        return;
    }
    book->DeleteRange(r, 0, r, 0, F1Shift::Vertical);
    if (r < page.FirstCopyRow()) {
        --page.Row;
    } else if (r >= page.Row && r < page.Row + page.TableRowCount && page.TableRowCount > 1) {
        page.SetTableRowCount(page.TableRowCount - 1);
    } else if (r < page.Row) {
        --page.Row;
        if (page.CopyTopRow > 0)
            --page.CopyTopRow;
    } else if (r <= page.LastCopyRow() && page.CopyBottomRow > 0) {
        --page.CopyBottomRow;
    }
    std::vector<int> breaks;
    for (int at = book->NextRowPageBreak(r + 1); at > 0; at = book->NextRowPageBreak(at + 1))
        breaks.push_back(at);
    for (const int at : breaks) {
        book->RemoveRowPageBreak(at);
        book->AddRowPageBreak(at - 1);
    }
    if (r >= page.TopRow && r <= page.BottomRow && page.BottomRow > 1) {
        --page.BottomRow;
    } else if (r < page.TopRow) {
        --page.TopRow;
        --page.BottomRow;
    }
    m_window.SetModified(true);
    UpdateSheetButtons();
}

void TSheetCommands::tbCoolGridClick() {
    TXLSTemplate& page = Page();
    const Ref<IF1Book>& book = m_window.Book();
    TMultiRowDlg dialog(&m_window);
    dialog.FirstCol = page.LeftCol;
    dialog.RowCount = page.TableRowCount;
    dialog.FirstRow = page.Row;
    dialog.Book = book;
    dialog.ColumnEditor = m_window.Control();
    dialog.Columns = m_window.Control()->Template();
    const int oldCount = page.TableRowCount;
    const int tableEnd = page.Row + oldCount - 1;
    dialog.Execute();
    page.SetTableRowCount(dialog.RowCount);
    // What stands below the table moves with its rows, as when a sheet row is added.
    const int change = dialog.RowCount - oldCount;
    if (change == 0)
        return;
    if (page.BottomRow >= tableEnd)
        page.BottomRow += change;
    std::vector<int> breaks;
    for (int at = book->NextRowPageBreak(tableEnd + 1); at > 0; at = book->NextRowPageBreak(at + 1))
        breaks.push_back(at);
    if (change > 0)
        std::reverse(breaks.begin(), breaks.end());
    for (const int at : breaks) {
        book->RemoveRowPageBreak(at);
        book->AddRowPageBreak(at + change);
    }
    m_window.SetModified(true);
    UpdateSheetButtons();
}

void TSheetCommands::tbScriptClick() {
    const Ref<IF1Book>& book = m_window.Book();
    // The script window may move the book's selection along with the column editor.
    const int row = book->ActiveRow();
    const int col = book->ActiveCol();
    QString text = book->ActiveText();
    if (!EditRowScript(m_window.Control(), u"Скрипт ячейки \"%1\""_s.arg(book->SelectionText()),
                       text))
        return;
    book->SetText(row, col, u'~' + text);
    m_window.SetModified(true);
}

void TSheetCommands::SelChange() {
    const Ref<IF1Book>& book = m_window.Book();
    // Only the user's moves in the book lead the column editor; its own moves come back here.
    if (!m_window.Page() || !m_window.BookHasFocus() || m_following)
        return;
    m_following = true;
    struct TDone {
        bool& flag;
        ~TDone() { flag = false; }
    } done{m_following};
    try {
        tbMerge->setChecked(book->CellFormat()->MergeCells());
        UpdateSheetButtons();
        TXLSTemplate& page = Page();
        const int col = book->ActiveCol();
        const int row = book->ActiveRow();
        if (col >= page.LeftCol && col <= page.RightCol() && row >= page.FirstCopyRow() &&
            row <= page.LastCopyRow() && m_window.ColumnsActive()) {
            const Ref<IZorEditor>& control = m_window.Control();
            control->ScrollColsBy(col - page.LeftCol - control->ColumnIndex());
        }
    } catch (const Exception&) {
        // the buttons keep their state
    }
}

void TSheetCommands::UpdateSheetButtons() {
    if (!m_window.Page())
        return;
    TXLSTemplate& page = Page();
    tbConstruct->setToolTip(tbConstruct->isChecked() ? u"Показать колонки"_s : u"Скрыть колонки"_s);
    tbMerge->setToolTip(tbMerge->isChecked() ? u"Снять объединение"_s : u"Объединить ячейки"_s);
    if (tbPrintTitles->isChecked()) {
        try {
            tbPrintTitles->setToolTip(u"Убрать заголовок для печати ("_s +
                                      m_window.Book()->PageSetup()->PrintTitles() + u")"_s);
        } catch (const Exception&) {
            tbPrintTitles->setChecked(false);
        }
    }
    if (!tbPrintTitles->isChecked())
        tbPrintTitles->setToolTip(u"Установить заголовок для печати"_s);
    tbFreez->setToolTip(tbFreez->isChecked()
                            ? u"Убрать фиксированную область ($%1$%2:$%3$%4)"_s.arg(
                                  Letters(page.SubZeroLeftCol), QString::number(page.SubZeroTopRow),
                                  Letters(page.SubZeroRightCol),
                                  QString::number(page.SubZeroBottomRow))
                            : u"Установить фиксированную область"_s);
    tbTable->setToolTip(u"Задать ячейку таблицы ($%1$%2:$%3$%4)"_s.arg(
        Letters(page.LeftCol), QString::number(page.Row), Letters(page.RightCol()),
        QString::number(page.Row + page.TableRowCount - 1)));
    tbCopyRect->setToolTip(
        u"Задать копируемую область ($A$%1:$IV$%2)"_s.arg(page.TopRow).arg(page.BottomRow));
    m_window.ShowPageValues();
}

bool TSheetCommands::OutsideTableEmpty(int fromCol, int toCol) const {
    const Ref<IF1Book>& book = m_window.Book();
    TXLSTemplate& page = Page();
    return IsAreaEmpty(*book, {fromCol, 1, toCol, page.FirstCopyRow() - 1}) &&
           IsAreaEmpty(*book, {fromCol, page.LastCopyRow() + 1, toCol, book->LastUsedRow()});
}

void TSheetCommands::ColumnChanged(int col) {
    const Ref<IF1Book>& book = m_window.Book();
    book->EndEdit();
    if (!m_window.BookHasFocus()) {
        const TXLSTemplate& page = Page();
        book->SetSelection(page.Row, page.LeftCol + col, page.Row, page.LeftCol + col);
    }
    m_window.Main().ShowNote(m_window.Control()->CurrentNote());
}

bool TSheetCommands::AskWholeColumn(int first, int last, const QString& question) const {
    return m_window.Main().WarningEnabled(wrnxMoveCols) && !OutsideTableEmpty(first, last) &&
           AskYesNo(question);
}

TSheetCommands::TColumnShift TSheetCommands::AskColumnShift(int col,
                                                            const QString& question) const {
    const int sheetCol = Page().LeftCol + col;
    const int last = std::max(m_window.Book()->LastUsedCol(), sheetCol);
    return {sheetCol, last, AskWholeColumn(sheetCol, last, question)};
}

std::vector<int> TSheetCommands::ColumnWidths(int first, int last) const {
    std::vector<int> widths;
    for (int c = first; c <= last; ++c)
        widths.push_back(m_window.Book()->ColWidth(c));
    return widths;
}

void TSheetCommands::SetColumnWidths(int first, const std::vector<int>& widths) {
    for (int i = 0; i < int(widths.size()); ++i)
        m_window.Book()->SetColWidth(first + i, widths[i]);
}

void TSheetCommands::InsertColumn(int col, bool& accept) {
    accept = true;
    const Ref<IF1Book>& book = m_window.Book();
    TXLSTemplate& page = Page();
    try {
        const auto [sheetCol, last, whole] =
            AskColumnShift(col, u"Вставить столбец? \r\nВыберите \"нет\" для вставки ячеек "
                                u"только в табличную область."_s);
        const std::vector<int> widths = ColumnWidths(sheetCol, last);
        if (whole)
            book->InsertRange(0, sheetCol, 0, sheetCol, F1Shift::Horizontal);
        else
            book->InsertRange(page.FirstCopyRow(), sheetCol, page.LastCopyRow(), sheetCol,
                              F1Shift::Horizontal);
        SetColumnWidths(sheetCol + 1, widths);
    } catch (const Exception& error) {
        accept = false;
        throw ColumnCommandError(error);
    }
}

void TSheetCommands::DeleteColumn(int col) {
    const Ref<IF1Book>& book = m_window.Book();
    TXLSTemplate& page = Page();
    try {
        const auto [sheetCol, last, whole] =
            AskColumnShift(col, u"Удалить весь столбец? \r\nВыберите \"нет\" для удаления "
                                u"только ячеек табличной области."_s);
        const std::vector<int> widths = ColumnWidths(sheetCol + 1, last + 1);
        const int top = whole ? 0 : page.FirstCopyRow();
        const int bottom = whole ? 0 : page.LastCopyRow();
        book->SetSelection(top, sheetCol, bottom, sheetCol);
        if (!whole)
            book->ClearRange(top, sheetCol, bottom, sheetCol, F1Clear::All);
        book->DeleteRange(top, sheetCol, bottom, sheetCol, F1Shift::Horizontal);
        SetColumnWidths(sheetCol, widths);
    } catch (const Exception& error) {
        throw ColumnCommandError(error);
    }
}

void TSheetCommands::Rearrange(const std::vector<int>& map, int top, int bottom) {
    TXLSTemplate& page = Page();
    m_window.DisconnectBooks();
    struct TReconnect {
        TSheetTmpEditor& window;
        ~TReconnect() { window.ConnectBooks(); }
    } reconnect{m_window};
    m_window.SpareBook()->ClearBook();
    RemapTableColumns(map, {page.LeftCol, top, page.RightCol(), bottom}, *m_window.SpareBook(),
                      m_window.Book());
    m_window.SwapBooks();
}

void TSheetCommands::MoveColumn(int from, int to) {
    const Ref<IF1Book>& book = m_window.Book();
    TXLSTemplate& page = Page();
    const int first = page.LeftCol + std::min(from, to);
    const int last = page.LeftCol + std::max(from, to);
    const bool whole =
        AskWholeColumn(first, last,
                       u"Переместить весь столбец? \r\nВыберите \"нет\" для перемещения ячеек "
                       u"только табличной области."_s);
    std::vector<int> map(std::size_t(std::max(page.RightCol() - page.LeftCol + 1, 0)));
    for (int i = 0; i < int(map.size()); ++i)
        map[i] = i;
    if (from < int(map.size()) && to < int(map.size()) && from >= 0 && to >= 0)
        std::swap(map[from], map[to]);
    Rearrange(map, whole ? 1 : page.FirstCopyRow(),
              whole ? std::max(book->LastUsedRow(), page.LastCopyRow()) : page.LastCopyRow());
    m_window.Control()->ApplyUpdates();
    m_window.SetModified(true);
}

void TSheetCommands::HideColumn(int col, bool hidden) {
    m_window.Control()->ApplyUpdates();
    m_window.Book()->SetColHidden(Page().LeftCol + col, hidden);
}

Variant TSheetCommands::GetColumnProperty(TxProperty prop, int col) {
    if (!m_window.Page())
        return {};
    const Ref<IF1Book>& book = m_window.Book();
    TXLSTemplate& page = Page();
    switch (prop) {
    case prColWidth:
        return int(std::nearbyint(book->ColWidth(page.LeftCol + col) / WidthFactor));
    case prFormula:
        return book->CellType(page.Row, page.LeftCol + col) & F1CellType::Formula
                   ? Variant(book->Formula(page.Row, page.LeftCol + col))
                   : Variant(QString());
    case prTableRow:
        return page.Row;
    case prLeftCol:
        return page.LeftCol;
    default:
        return {};
    }
}

void TSheetCommands::ParseFormula(int col, const Ref<IDispatch>& values) {
    const Variant formula = GetColumnProperty(prFormula, col);
    if (formula.IsEmpty() || !values)
        return;
    const Ref list = Require<IVariables>(values);
    int index = 0;
    for (const columnedit::TFormulaItem& item : columnedit::SplitFormula(formula.ToString())) {
        ++index;
        list->SetValue(u"ref%1"_s.arg(index), int(item.ref));
    }
}

void TSheetCommands::SetColumnProperty(TxProperty prop, const Variant& value, int col) {
    if (!m_window.Page())
        return;
    const Ref<IF1Book>& book = m_window.Book();
    TXLSTemplate& page = Page();
    const int sheetCol = page.LeftCol + col;
    switch (prop) {
    case prColWidth:
        book->SetColWidth(sheetCol, int(std::nearbyint(value.ToDouble() * WidthFactor)));
        break;
    case prAutoSize:
        if (value.ToInt() == 2) {
            book->SetSelection(page.Row, sheetCol, page.Row + page.TableRowCount - 1, sheetCol);
            book->SetSelectionAutoFit(true);
        }
        break;
    case prStyle: {
        const QString mask = value.ToString().isEmpty() ? u"General"_s : value.ToString();
        for (int row = page.Row; row < page.Row + std::max(page.TableRowCount, 1); ++row) {
            book->SetSelection(row, sheetCol, row, sheetCol);
            const Ref<IF1CellFormat> format = book->CellFormat();
            try {
                format->SetNumberFormat(mask);
                book->SetCellFormat(format);
            } catch (const Exception&) {
                ShowError(u"Неверный числовой формат"_s);
            }
        }
        break;
    }
    default:
        break;
    }
}

} // namespace tessara::sheet
