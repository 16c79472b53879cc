#include "platform/preview/PreviewControl.h"

#include "platform/core/Errors.h"
#include "platform/core/Text.h"
#include "platform/print/Printers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace tessara::preview {

namespace {

constexpr int SheetMargin = 12; // pixels of grey around the sheet
constexpr double ZoomStep = 1.25;

} // namespace

void TPageSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (paintPage)
        paintPage(painter);
}

TPreviewView::TPreviewView() {
    setObjectName(u"PreviewControl"_s);
    tbPreview = Make<QToolBar>(u"tbPreview");
    const auto add = [this](const char16_t* name, const QString& caption, const char* icon) {
        QAction* action =
            tbPreview->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), caption);
        action->setObjectName(QString::fromUtf16(name));
        return action;
    };
    acPrint = add(u"acPrint", u"Печать"_s, "document-print");
    tbPreview->addSeparator();
    acFirst = add(u"acFirst", u"Первая страница"_s, "go-first");
    acPrior = add(u"acPrior", u"Предыдущая страница"_s, "go-previous");
    edPage = Make<QSpinBox>(u"edPage");
    edPage->setToolTip(u"Перейти к странице"_s);
    edPage->setKeyboardTracking(false);
    tbPreview->addWidget(edPage);
    lbPageCount = Make<QLabel>(u"lbPageCount");
    tbPreview->addWidget(lbPageCount);
    acNext = add(u"acNext", u"Следующая страница"_s, "go-next");
    acLast = add(u"acLast", u"Последняя страница"_s, "go-last");
    tbPreview->addSeparator();
    cbZoom = Make<QComboBox>(u"cbZoom");
    cbZoom->addItems(
        {u"Страница целиком"_s, u"По ширине страницы"_s, u"50%"_s, u"100%"_s, u"200%"_s});
    cbZoom->setToolTip(u"Масштаб"_s);
    tbPreview->addWidget(cbZoom);
    acZoomIn = add(u"acZoomIn", u"Увеличить"_s, "zoom-in");
    acZoomOut = add(u"acZoomOut", u"Уменьшить"_s, "zoom-out");
    tbPreview->addSeparator();
    acClose = add(u"acClose", u"Закрыть"_s, "window-close");
    tbPreview->addSeparator();

    m_sheet = new TPageSheet;
    m_sheet->paintPage = [this](QPainter& painter) { PaintShownPage(painter); };
    m_scroll = new QScrollArea;
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_sheet);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(tbPreview);
    column->addWidget(m_scroll, 1);

    connect(acFirst, &QAction::triggered, this, [this] { GoToPage(1); });
    connect(acPrior, &QAction::triggered, this, [this] { GoToPage(m_page - 1); });
    connect(acNext, &QAction::triggered, this, [this] { GoToPage(m_page + 1); });
    connect(acLast, &QAction::triggered, this, [this] { GoToPage(m_pageCount); });
    connect(edPage, &QSpinBox::valueChanged, this, [this](int page) { GoToPage(page); });
    connect(acZoomIn, &QAction::triggered, this,
            [this] { SetZoom(Zoom::Factor, m_scale * ZoomStep); });
    connect(acZoomOut, &QAction::triggered, this,
            [this] { SetZoom(Zoom::Factor, m_scale / ZoomStep); });
    connect(cbZoom, &QComboBox::activated, this, [this](int index) {
        constexpr double Factors[] = {0.5, 1, 2};
        if (index < 2)
            SetZoom(index == 0 ? Zoom::WholePage : Zoom::PageWidth);
        else
            SetZoom(Zoom::Factor, Factors[index - 2]);
    });
    connect(acPrint, &QAction::triggered, this, [this] { PrintAll(); });
    connect(acClose, &QAction::triggered, this, [this] {
        if (onClose)
            onClose();
    });
    UpdateControls();
}

bool TPreviewView::Guarded(const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        m_error = tessara::ErrorText(error);
    }
    m_sheet->update();
    return false;
}

void TPreviewView::SetPainter(const Ref<IPainter>& painter) {
    if (m_painter)
        Guarded([&] { m_painter->EndUse(); });
    m_painter = painter;
    m_page = 1;
    m_error.clear();
    if (m_painter)
        Guarded([&] { m_painter->BeginUse(); });
    RebuildCommands();
    Repaginate();
}

void TPreviewView::Repaginate() {
    m_error.clear();
    if (m_painter)
        Guarded([&] { m_paper = print::SettingsPaperPixels(m_painter->GetPrinter().deviceMode); });
    CountPages();
    Relayout();
}

void TPreviewView::CountPages() {
    m_pageCount = 0;
    if (!m_painter)
        return UpdateControls();
    // The count comes with a page drawn; the shown page is drawn again when it is painted.
    QPicture scratch;
    Guarded([&] {
        QPainter painter(&scratch);
        painter.setWindow(0, 0, qRound(m_paper.width()), qRound(m_paper.height()));
        m_pageCount = std::max(1, m_painter->PaintPage(std::max(1, m_page), painter));
    });
    m_page = std::clamp(m_page, 1, std::max(1, m_pageCount));
    UpdateControls();
}

void TPreviewView::RebuildCommands() {
    qDeleteAll(m_commands);
    m_commands.clear();
    if (!m_painter)
        return;
    for (int index = 0;; ++index) {
        TPainterCommand command;
        if (!Guarded([&] { command = m_painter->GetCommand(index); }) || !command.exists)
            break;
        auto* action = new QAction(command.caption, this);
        action->setObjectName(u"acCommand%1"_s.arg(index));
        action->setCheckable(command.checked);
        action->setChecked(command.checked);
        connect(action, &QAction::triggered, this, [this, index] { RunCommand(index); });
        tbPreview->addAction(action);
        m_commands << action;
    }
}

void TPreviewView::RunCommand(int index) {
    int flags = 0;
    if (!m_painter || !Guarded([&] { flags = m_painter->ExecCommand(index); }))
        return;
    if (flags & PainterFlag::Repaginate)
        Repaginate();
    else
        m_sheet->update();
}

void TPreviewView::PrintAll() {
    if (!m_painter)
        return;
    Guarded([&] {
        m_painter->PrepareToPrint();
        m_painter->Print();
    });
}

bool TPreviewView::GoToPage(int page) {
    if (page < 1 || page > m_pageCount)
        return false;
    if (page != m_page) {
        m_page = page;
        m_error.clear();
        m_sheet->update();
    }
    UpdateControls();
    return true;
}

void TPreviewView::SetZoom(Zoom zoom, double factor) {
    m_zoom = zoom;
    if (zoom == Zoom::Factor)
        m_scale = std::clamp(factor, 0.1, 8.0);
    Relayout();
}

void TPreviewView::Relayout() {
    const QSize room = m_scroll->viewport()->size() - QSize(2 * SheetMargin, 2 * SheetMargin);
    if (m_zoom == Zoom::WholePage)
        m_scale = std::min(room.width() / m_paper.width(), room.height() / m_paper.height());
    else if (m_zoom == Zoom::PageWidth)
        m_scale = room.width() / m_paper.width();
    m_scale = std::max(m_scale, 0.05);
    m_sheet->resize((m_paper * m_scale).toSize());
    m_sheet->update();
}

void TPreviewView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_zoom != Zoom::Factor)
        Relayout();
}

void TPreviewView::PaintShownPage(QPainter& painter) {
    if (m_painter && m_error.isEmpty() && m_pageCount > 0) {
        painter.save();
        painter.setWindow(0, 0, qRound(m_paper.width()), qRound(m_paper.height()));
        const bool drawn = Guarded([&] { m_painter->PaintPage(m_page, painter); });
        painter.restore();
        if (drawn)
            return;
    }
    if (!m_error.isEmpty()) {
        painter.setPen(Qt::darkRed);
        painter.drawText(m_sheet->rect().adjusted(20, 20, -20, -20),
                         Qt::AlignCenter | Qt::TextWordWrap, m_error);
    }
}

void TPreviewView::UpdateControls() {
    const bool any = m_pageCount > 0;
    const QSignalBlocker quiet(edPage);
    edPage->setRange(any ? 1 : 0, std::max(m_pageCount, 0));
    edPage->setValue(any ? m_page : 0);
    lbPageCount->setText(u" из %1 "_s.arg(m_pageCount));
    acFirst->setEnabled(any && m_page > 1);
    acPrior->setEnabled(any && m_page > 1);
    acNext->setEnabled(any && m_page < m_pageCount);
    acLast->setEnabled(any && m_page < m_pageCount);
    acPrint->setEnabled(m_painter != nullptr);
}

TPreviewControl::~TPreviewControl() {
    if (m_view)
        m_view->SetPainter(nullptr);
    delete m_view.data();
}

TPreviewView& TPreviewControl::View() {
    if (!m_view) {
        m_view = new TPreviewView;
        m_view->onClose = [this] { SendClose(); };
    }
    return *m_view;
}

void TPreviewControl::ShowPreview(const Ref<IPainter>& painter, const Ref<ICommandTarget>& target) {
    m_target = target;
    View().SetPainter(painter);
}

void TPreviewControl::ClosePreview() {
    m_target = {};
    if (m_view)
        m_view->SetPainter(nullptr);
}

void TPreviewControl::SendClose() {
    const Ref<ICommandTarget> target = m_target ? m_target : As<ICommandTarget>(Site());
    if (!target)
        return;
    try {
        target->ExecCommand(PreviewCommand::Close, 0);
    } catch (const std::exception& error) {
        ShowError(tessara::ErrorText(error));
    }
}

} // namespace tessara::preview
