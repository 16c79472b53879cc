#pragma once

#include "cells/model/FileFilters.h"
#include "cells/print/CellReport.h"
#include "platform/ui/FileDialogs.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QMenuBar;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QWidget;

namespace tessara::cells {

/// Shows the pages of a report one at a time on a white sheet, with its margins dotted, and prints
/// them. The report and its pages outlive the window.
class TfmReportPreview : public QDialog {
public:
    TfmReportPreview(TCellReport& report, const TReportPages& pages, const QString& title,
                     QWidget* parent = nullptr);
    ~TfmReportPreview() override;

    int CurrentPage() const { return m_current; }
    int PageCount() const { return static_cast<int>(m_pages.Body.size()); }
    /// The page's size on the screen is divided by this.
    double Reduction() const { return m_reduction; }

    void GoTo(int index);
    void ZoomIn();
    void ZoomOut();

    QToolButton* tbutFirstPage;
    QToolButton* tbutPriorPage;
    QToolButton* tbutNextPage;
    QToolButton* tbutLastPage;
    QToolButton* tbutGotoPage;
    QToolButton* tbutZoomIn;
    QToolButton* tbutZoomOut;
    QToolButton* tbutPrint;
    QToolButton* sb_PrintCurrent;
    QWidget* panCopyCount;
    QSpinBox* edtCopyCount;
    QCheckBox* cbDivideCopies;
    QScrollArea* sboxPreview;
    QWidget* pboxPreview;
    std::array<QLabel*, 8> sbarStatus;
    QAction* mn_SaveDoc;
    QAction* mn_OleEdit;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class TPreviewSheet;

    /// A window without a kept placement takes the size that shows a whole page, zooming out
    /// as far as its screen needs, and stands in the screen's middle.
    void FitToScreen();
    QToolButton* Button(QStringView name, QStringView icon, const QString& hint,
                        std::function<void()> action);
    void BuildMenu(QMenuBar* menu);
    void AskPage();
    void PrintAll();
    void PrintCurrent();
    void PrintWithDialog();
    void SaveDocument();
    /// Opens the document in a Tabells of its own, where the user may edit it; then closes.
    void EditDocument();
    void ShowCopies();
    void UpdateView();
    void PaintSheet(QPainter& painter);

    TCellReport& m_report;
    const TReportPages& m_pages;
    QString m_title;
    int m_current = 0;
    double m_reduction = 1.0;
    bool m_placed = false; ///< the window took a kept placement
    bool m_fitted = false;
    QRect m_sheet;
    QRect m_margins;
    TFileFilters m_filters;
    TFileDialog SaveDialog1;
};

} // namespace tessara::cells
