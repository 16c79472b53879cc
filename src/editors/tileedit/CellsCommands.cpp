#include "editors/tileedit/CellsCommands.h"

#include "cells/model/Cell.h"
#include "cells/model/Root.h"
#include "cells/view/CellControl.h"
#include "editors/tileedit/CellAreas.h"
#include "editors/tileedit/CellsPreview.h"
#include "editors/tileedit/CellsTmpEditor.h"
#include "editors/tileedit/TabellsLink.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ReplaceDialog.h"
#include "templates/PageOptions.h"
#include "templates/model/CustomTemplate.h"
#include "templates/model/EditorTools.h"

namespace tessara::tileedit {
namespace {

const QString EmptyScript = u"начало\r\nконец."_s;

} // namespace

TCellsCommands::TCellsCommands(TCellsTmpEditor& window)
    : m_window(window), m_cellsDialog{.filter = u"Документы (*.cll)|*.cll|Все файлы (*.*)|*.*"_s,
                                      .defaultExt = u"cll"_s} {}

cells::TCell& TCellsCommands::RequireSelectedCell() {
    cells::TCellDocument& document = m_window.Document();
    // The marks of several cells, or a document without a cell of its own, name no one cell.
    if (document.Selection().HasMarkedCells() || document.Root().IsLeaf())
        throw Exception(u"Неверно задана ячейка"_s);
    return document.Selection().Current();
}

void TCellsCommands::tbCopyRectClick() {
    cells::TCell& cell = RequireSelectedCell();
    MarkCopyArea(m_window.Document(), cell);
    m_window.CellControl().SetSelectedCell(&cell);
    m_window.SetModified(true);
    ShowMessageBox(u"Задана копируемая область"_s);
}

void TCellsCommands::tbTableClick() {
    cells::TCell& cell = RequireSelectedCell();
    MarkArea(m_window.Document(), cell, TableRowTab);
    m_window.CellControl().SetSelectedCell(&cell);
    m_window.SetModified(true);
    ShowMessageBox(u"Задана табличная область"_s);
}

void TCellsCommands::tbResultClick() {
    cells::TCell& cell = RequireSelectedCell();
    MarkArea(m_window.Document(), cell, TotalsTab);
    m_window.CellControl().SetSelectedCell(&cell);
    m_window.SetModified(true);
    ShowMessageBox(u"Задана область вывода итогов"_s);
}

void TCellsCommands::OnChangeCol(int col) {
    m_window.ShowCellNote({});
    cells::TCell* cell = nullptr;
    try {
        if (templates::TCustomTemplate* page = m_window.Page()) {
            const Ref table = page->Table();
            if (col >= 0 && col < table->Count())
                cell = FindColumnCell(m_window.Document(), table->Item(col)->Name());
        }
        if (cell) {
            m_window.CellControl().SetSelectedCell(cell);
            m_window.CellControl().ScrollInView(*cell);
        }
    } catch (const std::exception&) {
        cell = nullptr;
    }
    m_window.ShowCellNote(ColumnCellNote(cell));
    m_window.ShowNote(m_window.ColumnControl()->CurrentNote());
}

void TCellsCommands::tbReplaceClick() {
    const std::optional<TReplaceRequest> request = AskReplace();
    if (!request || request->find.isEmpty())
        return;
    if (ReplaceInCells(m_window.Document(), request->find, request->replace) > 0)
        m_window.SetModified(true);
}

void TCellsCommands::EditScript(TProperty& item, bool totals) {
    templates::TCustomTemplate& page = *m_window.Page();
    QString script = totals ? page.ResultScript : page.Script;
    if (script.trimmed().isEmpty())
        script = EmptyScript;
    const QString caption = totals ? u"Скрипт итогов"_s : u"Скрипт для вычисления параметров"_s;
    if (!m_window.ColumnControl()->EnterScript(caption, script, totals ? 6 : 7))
        return;
    if (totals)
        page.SetResultScript(script);
    else
        page.SetScript(script);
    item.Invalidate();
    m_window.SetModified(true);
}

bool TCellsCommands::ChangeProject(TProperty& item, const QString& project) {
    const Ref<IZorEditor>& control = m_window.ColumnControl();
    templates::TCustomTemplate& page = *m_window.Page();
    control->ApplyUpdates();
    const QStringList enabled = FromCommaText(control->EnabledEvents(project));
    const Ref<IVariables> events = page.Page()->Events();
    QStringList dropped;
    for (int i = 0; i < events->Count(); ++i) {
        const QString name = events->NameAt(i);
        if (templates::IndexOfText(name, enabled) < 0)
            dropped.append(name);
    }
    bool change = true;
    if (!dropped.isEmpty()) {
        QString names;
        for (const QString& name : dropped)
            names += name + LineBreak.toString();
        change = AskYesNo(u"Следующие свойства будут удалены:%1%2%3Хотите сменить проект?"_s.arg(
            LineBreak, names, LineBreak));
    }
    if (change) {
        item.SetValue(project);
        page.Project = project;
        control->SetProject(project);
        for (const QString& name : dropped)
            events->Remove(name);
    }
    control->SetZorTemplate(page.Page());
    m_window.SetModified(true);
    return change;
}

void TCellsCommands::miLoadCellsClick() {
    const QString name = m_cellsDialog.Open();
    if (name.isEmpty())
        return;
    m_window.ReplacingCells();
    if (!m_window.Document().LoadFromFile(name))
        throw Exception(u"Файл \"%1\" не найден"_s.arg(name));
    m_window.CellsReplaced();
    m_window.SetModified(true);
}

void TCellsCommands::miSaveCellsClick() {
    const QString name = m_cellsDialog.Save();
    if (!name.isEmpty())
        m_window.Document().SaveToFile(name);
}

void TCellsCommands::tbCellsClick() {
    m_window.Tabells().Send();
}

void TCellsCommands::tbPreviewClick() {
    m_window.Preview().Show(m_window.Document(), ExtractFileName(m_window.FileName()));
    // A change that Tabells reported while the report's own preview window was shown ended it,
    // and replaces the document now that no page of the old one is left to paint.
    m_window.Tabells().TakeBackHeld();
}

} // namespace tessara::tileedit
