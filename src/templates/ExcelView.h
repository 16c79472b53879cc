#pragma once

#include "platform/api/SheetCarrier.h"

class QAction;

namespace tessara::templates {

class TCustomPageEditor;

/// The page's spreadsheet view: a layout of the report kept with the page, into which the matrix
/// is filled for editing and from which it is cleared again. It is loaded on first use, and its
/// rows follow the matrix's rows.
class TExcelView {
public:
    explicit TExcelView(TCustomPageEditor& editor) : m_editor(editor) {}

    /// The view; a new one is laid out from the matrix when the page has none.
    Ref<IXLSContainer> GetExcelView();
    bool HasExcelView() const;
    /// The view as it is loaded, or null.
    const Ref<IXLSContainer>& Loaded() const { return m_view; }
    /// After a page is loaded: a stored view is opened at once, anything else is dropped.
    void UpdateState();
    /// Before the page is written: the view goes into the page.
    void Store();
    /// "Очистить Excel-представление шаблона", after asking.
    void Delete();
    /// The matrix values into their cells of `book`, found by the column names of the heading row.
    void FillViewStubCells(const Ref<IXLSContainer>& book);
    /// The same cells of the view emptied.
    void ClearViewStubCells();
    /// The view row of the matrix's current row.
    int CurrentExcelRow() const;
    /// Takes a view edited in the spreadsheet program in place of this one.
    void Replace(const Ref<IXLSContainer>& book);

    /// The view row of the matrix record `record`, counting from 1.
    int RowOf(int record) const;

    // The view's rows follow the matrix. `record` is the record, from 1, that was current when
    // the matrix row was added after, deleted or moved; the table area then covers the new count.
    void RowAdded(int record);
    void RowDeleted(int record);
    /// `step` -1 moved the record up, 1 down.
    void RowMoved(int record, int step);

    void SetDeleteAction(QAction* action) { tbDeleteExcelView = action; }

private:
    void FillCells(const Ref<IXLSContainer>& book, bool clear);
    void FitTableArea();

    TCustomPageEditor& m_editor;
    Ref<IXLSContainer> m_view;
    QAction* tbDeleteExcelView = nullptr;
};

} // namespace tessara::templates
