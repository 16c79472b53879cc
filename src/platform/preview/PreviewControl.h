#pragma once

#include "platform/api/Preview.h"
#include "platform/com/ComObject.h"
#include "platform/com/OleControlBase.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace tessara::preview {

/// The sheet that shows one page. It asks the painter for that page only, when it paints.
class TPageSheet : public QWidget {
public:
    std::function<void(QPainter&)> paintPage;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The preview's window: its tool bar over the page shown on a white sheet.
class TPreviewView : public QWidget {
public:
    enum class Zoom { WholePage, PageWidth, Factor };

    TPreviewView();

    /// Shows page 1 of the painter, or lets the shown painter go for null.
    void SetPainter(const Ref<IPainter>& painter);
    const Ref<IPainter>& Painter() const { return m_painter; }

    int Page() const { return m_page; }
    int PageCount() const { return m_pageCount; }
    /// Answers whether the page is there; pages outside 1 to the count are refused.
    bool GoToPage(int page);
    void SetZoom(Zoom zoom, double factor = 1);
    double Scale() const { return m_scale; }
    /// The error that stands in place of the page; empty when the page is drawn.
    const QString& ErrorText() const { return m_error; }
    /// The size of the page in pixels at 96 dots per inch, from the painter's printer.
    QSizeF PaperSize() const { return m_paper; }

    /// Where "Закрыть" goes.
    std::function<void()> onClose;

    QToolBar* tbPreview;
    QAction* acPrint;
    QAction* acFirst;
    QAction* acPrior;
    QAction* acNext;
    QAction* acLast;
    QAction* acZoomIn;
    QAction* acZoomOut;
    QAction* acClose;
    QSpinBox* edPage;
    QLabel* lbPageCount;
    QComboBox* cbZoom;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Lays the pages out again for the painter's printer and counts them.
    void Repaginate();
    void CountPages();
    void RebuildCommands();
    void PaintShownPage(QPainter& painter);
    void Relayout();
    void UpdateControls();
    void RunCommand(int index);
    void PrintAll();
    /// Runs a painter call, showing its error in place of the page.
    bool Guarded(const std::function<void()>& call);

    Ref<IPainter> m_painter;
    QList<QAction*> m_commands;
    QScrollArea* m_scroll;
    TPageSheet* m_sheet;
    QSizeF m_paper{794, 1123};
    int m_page = 1;
    int m_pageCount = 0;
    Zoom m_zoom = Zoom::WholePage;
    double m_scale = 1;
    QString m_error;
};

/// The preview as a control.
class TPreviewControl : public TOleControl<TComObject, TPreviewView, IPreviewControl> {
public:
    ~TPreviewControl() override;

    TPreviewView& View();

    // IPreviewControl
    void ShowPreview(const Ref<IPainter>& painter, const Ref<ICommandTarget>& target) override;
    void ClosePreview() override;

protected:
    TPreviewView& Widget() override { return View(); }
    TPreviewView* MadeWidget() override { return m_view; }
    QSize DefaultExtent() const override { return {600, 400}; }

private:
    void SendClose();

    QPointer<TPreviewView> m_view;
    Ref<ICommandTarget> m_target;
};

} // namespace tessara::preview
