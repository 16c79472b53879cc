#include "cells/print/ReportPreview.h"

#include "cells/model/CellInterface.h"
#include "cells/package/Package.h"
#include "cells/print/Printers.h"
#include "platform/api/Revudud.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>

namespace tessara::cells {

namespace {

constexpr double ZoomStep = 1.3;
constexpr double LeastReduction = 0.5;
constexpr double GreatestReduction = 4;
constexpr double PixelsPerMillimetre = 96 / 25.4;
constexpr int SheetGap = 25;
constexpr QStringView PlacementKey = u"Tabells\\Forms";
constexpr QStringView PlacementValue = u"Location";

int Nearest(double value) {
    return static_cast<int>(std::lrint(value));
}

} // namespace

/// The paint box: the sheet, and panning with the mouse.
class TPreviewSheet : public QWidget {
public:
    explicit TPreviewSheet(TfmReportPreview& preview) : m_preview(preview) {
        setObjectName(u"pboxPreview"_s);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        Guard([&] { m_preview.PaintSheet(painter); });
    }
    void mousePressEvent(QMouseEvent* event) override {
        m_anchor = event->globalPosition().toPoint();
        QScrollArea* area = m_preview.sboxPreview;
        m_scroll = {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()};
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        const QPoint to = m_scroll + m_anchor - event->globalPosition().toPoint();
        m_preview.sboxPreview->horizontalScrollBar()->setValue(to.x());
        m_preview.sboxPreview->verticalScrollBar()->setValue(to.y());
    }

private:
    TfmReportPreview& m_preview;
    QPoint m_anchor;
    QPoint m_scroll;
};

TfmReportPreview::TfmReportPreview(TCellReport& report, const TReportPages& pages,
                                   const QString& title, QWidget* parent)
    : QDialog(parent), m_report(report), m_pages(pages), m_title(title) {
    setObjectName(u"fm_ReportPreview"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(640, 449);
    tbutFirstPage = Button(u"tbutFirstPage", u"go-first", u"Первая страница (Ctrl + PageUp)"_s,
                           [this] { GoTo(0); });
    tbutPriorPage = Button(u"tbutPriorPage", u"go-previous", u"Предыдущая страница (PageUp)"_s,
                           [this] { GoTo(m_current - 1); });
    tbutNextPage = Button(u"tbutNextPage", u"go-next", u"Следующая страница (PageDown)"_s,
                          [this] { GoTo(m_current + 1); });
    tbutLastPage = Button(u"tbutLastPage", u"go-last", u"Последняя страница (Ctrl + PageDown)"_s,
                          [this] { GoTo(PageCount() - 1); });
    tbutGotoPage = Button(u"tbutGotoPage", u"go-jump", u"Переход на заданную страницу (Ctrl + F)"_s,
                          [this] { AskPage(); });
    tbutZoomIn = Button(u"tbutZoomIn", u"zoom-in", u"Увеличить изображение (Ctrl + I)"_s,
                        [this] { ZoomIn(); });
    tbutZoomOut = Button(u"tbutZoomOut", u"zoom-out", u"Уменьшить изображение (Ctrl + O)"_s,
                         [this] { ZoomOut(); });
    tbutPrint =
        Button(u"tbutPrint", u"document-print", u"Печать документа"_s, [this] { PrintAll(); });
    sb_PrintCurrent = Button(u"sb_PrintCurrent", u"document-print-preview",
                             u"Печать текущей страницы"_s, [this] { PrintCurrent(); });

    edtCopyCount = Make<QSpinBox>(u"edtCopyCount");
    edtCopyCount->setRange(1, 9999);
    edtCopyCount->setToolTip(u"Число копий"_s);
    cbDivideCopies = Make<QCheckBox>(u"cbDivideCopies", u"Разобрать по копиям"_s);
    panCopyCount = Row{u" Число копий:"_s, edtCopyCount, cbDivideCopies}.Tight().ToWidget();
    panCopyCount->setObjectName(u"panCopyCount"_s);
    connect(edtCopyCount, &QSpinBox::valueChanged, this, [this](int count) {
        m_report.SetCopyCount(count);
        sbarStatus[5]->setText(QString::number(m_report.CopyCount()));
    });
    connect(cbDivideCopies, &QCheckBox::toggled, this,
            [this](bool divide) { m_report.Options.setFlag(roNotDivideCopies, !divide); });

    pboxPreview = new TPreviewSheet(*this);
    sboxPreview = Make<QScrollArea>(u"sboxPreview");
    sboxPreview->setWidget(pboxPreview);
    sboxPreview->setBackgroundRole(QPalette::Dark);

    auto* status = new QWidget;
    status->setObjectName(u"sbarStatus"_s);
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(4, 0, 4, 0);
    const QStringList captions{u"Всего страниц:"_s, {}, u"Текущая страница:"_s, {},
                               u"Копий:"_s,         {}, u"Принтер:"_s,          {}};
    for (int panel = 0; panel < 8; ++panel) {
        sbarStatus[panel] = new QLabel(captions[panel]);
        statusRow->addWidget(sbarStatus[panel], panel == 7 ? 1 : 0);
    }

    m_filters = BuildFileFilters(LoadConverterList(),
                                 {TSaveKind::Document, TSaveKind::Package, TSaveKind::Converter});
    SaveDialog1.filter = m_filters.SaveFilter();
    SaveDialog1.defaultExt = u"cll"_s;
    SaveDialog1.stateKey = u"Tabells\\Forms\\SaveDialog1"_s;
    SaveDialog1.extensionOfFilter = [this](int index) {
        return m_filters.ExtensionOfFilter(index);
    };
    auto* menu = new QMenuBar;
    BuildMenu(menu);
    auto* buttons =
        Row{tbutFirstPage, tbutPriorPage, tbutNextPage,    tbutLastPage, tbutGotoPage, tbutZoomIn,
            tbutZoomOut,   tbutPrint,     sb_PrintCurrent, panCopyCount, Stretch{}}
            .ToWidget();
    buttons->setObjectName(u"panMain"_s);
    Column{menu, buttons, LayoutItem(sboxPreview).Grow(), status}.Tight().AttachTo(this);

    panCopyCount->setVisible(report.Options.testFlag(roCopyCount));
    if (report.Options.testFlag(roSavePlacement)) {
        m_placed = TSettings(PlacementKey.toString()).Contains(PlacementValue.toString());
        (new TFormSaver(this, PlacementKey.toString(), foPlacement, PlacementValue.toString()))
            ->Load();
    }
    sbarStatus[7]->setText(CurrentPrinterName());
    ShowCopies();
    setWindowTitle(title.isEmpty() ? u"Предварительный просмотр ..."_s
                                   : u"[%1] - Предварительный просмотр ..."_s.arg(title));
    UpdateView();
}

TfmReportPreview::~TfmReportPreview() = default;

QToolButton* TfmReportPreview::Button(QStringView name, QStringView icon, const QString& hint,
                                      std::function<void()> action) {
    auto* button = Make<QToolButton>(name);
    button->setIcon(Icon(icon));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [action = std::move(action)] { Guard(action); });
    return button;
}

void TfmReportPreview::BuildMenu(QMenuBar* menu) {
    QMenu* report = menu->addMenu(u"&Отчет"_s);
    report->setObjectName(u"mniReport"_s);
    const auto item = [&](QStringView name, const QString& text, const QKeySequence& key,
                          std::function<void()> action) {
        QAction* added = report->addAction(text);
        added->setObjectName(name.toString());
        added->setShortcut(key);
        connect(added, &QAction::triggered, this, [action = std::move(action)] { Guard(action); });
        return added;
    };
    item(u"mniPrint", u"&Печать ..."_s, QKeySequence(u"Ctrl+P"_s), [this] { PrintWithDialog(); });
    mn_SaveDoc = item(u"mn_SaveDoc", u"&Сохранить документ ..."_s, QKeySequence(u"Ctrl+S"_s),
                      [this] { SaveDocument(); });
    mn_OleEdit = item(u"mn_OleEdit", u"Редактировать"_s, QKeySequence(u"Ctrl+E"_s),
                      [this] { EditDocument(); });
    mn_OleEdit->setVisible(m_report.Options.testFlag(roOleEdit));
    mn_SaveDoc->setVisible(mn_OleEdit->isVisible());
    report->addSeparator();
    item(u"mniClose", u"&Закрыть"_s, QKeySequence(u"Alt+X"_s), [this] { reject(); });
    // The paging keys work wherever the focus is.
    const auto key = [&](const QString& sequence, std::function<void()> action) {
        auto* shortcut = new QAction(this);
        shortcut->setShortcut(QKeySequence(sequence));
        shortcut->setShortcutContext(Qt::WindowShortcut);
        connect(shortcut, &QAction::triggered, this,
                [action = std::move(action)] { Guard(action); });
        addAction(shortcut);
    };
    key(u"Ctrl+PgUp"_s, [this] { GoTo(0); });
    key(u"PgUp"_s, [this] { GoTo(m_current - 1); });
    key(u"PgDown"_s, [this] { GoTo(m_current + 1); });
    key(u"Ctrl+PgDown"_s, [this] { GoTo(PageCount() - 1); });
    key(u"Ctrl+F"_s, [this] { AskPage(); });
    key(u"Ctrl+I"_s, [this] { ZoomIn(); });
    key(u"Ctrl+O"_s, [this] { ZoomOut(); });
    key(u"Return"_s, [this] { reject(); });
    key(u"Enter"_s, [this] { reject(); });
}

void TfmReportPreview::GoTo(int index) {
    if (index < 0 || index >= PageCount())
        return;
    m_current = index;
    UpdateView();
}

void TfmReportPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!std::exchange(m_fitted, true) && !m_placed)
        FitToScreen();
}

void TfmReportPreview::FitToScreen() {
    const QScreen* shown = screen();
    if (!shown || PageCount() == 0)
        return;
    const QRect room = shown->availableGeometry();
    // The window's frame, its bars and the scroll area's own edges around the page. The window
    // manager frames a window once it is shown: until then that of the owner stands in.
    QSize frame = frameGeometry().size() - size();
    if (frame.isEmpty() && parentWidget())
        frame = parentWidget()->window()->frameGeometry().size() - parentWidget()->window()->size();
    const QSize chrome = size() - sboxPreview->viewport()->size() + frame;
    const auto needed = [&] { return pboxPreview->size() + chrome; };
    while ((needed().width() > room.width() || needed().height() > room.height()) &&
           m_reduction < GreatestReduction) {
        m_reduction *= ZoomStep;
        UpdateView();
    }
    const QSize outer = needed().expandedTo(frameGeometry().size()).boundedTo(room.size());
    resize(outer - frame);
    move(room.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void TfmReportPreview::ZoomIn() {
    if (m_reduction > LeastReduction)
        m_reduction /= ZoomStep;
    UpdateView();
}

void TfmReportPreview::ZoomOut() {
    if (m_reduction < GreatestReduction)
        m_reduction *= ZoomStep;
    UpdateView();
}

void TfmReportPreview::AskPage() {
    const int count = PageCount();
    const auto answer =
        InputQuery(u"Переход на заданную страницу"_s, u"Номер страницы [1..%1]: "_s.arg(count),
                   QString::number(m_current + 1));
    if (!answer)
        return;
    bool ok = false;
    const int page = answer->trimmed().toInt(&ok);
    if (ok && page >= 1 && page <= count)
        GoTo(page - 1);
}

void TfmReportPreview::PrintAll() {
    m_report.Print(m_title);
}

void TfmReportPreview::PrintCurrent() {
    m_report.PrintPage(m_title, m_current + 1);
}

void TfmReportPreview::PrintWithDialog() {
    m_report.PrintDialog(m_title, true, m_current + 1);
    ShowCopies();
    sbarStatus[7]->setText(CurrentPrinterName());
}

void TfmReportPreview::SaveDocument() {
    TCellDocument* document = m_report.BackGround();
    if (!document)
        return;
    SaveDialog1.fileName =
        (m_title.isEmpty() ? u"Документ"_s : QFileInfo(m_title).completeBaseName()) + u".cll"_s;
    const QString fileName = SaveDialog1.Save();
    if (fileName.isEmpty())
        return;
    const TFilterEntry* entry = m_filters.SaveEntry(SaveDialog1.filterIndex);
    switch (entry ? entry->Kind : TSaveKind::Document) {
    case TSaveKind::Package: {
        const TPackageItem one[] = {
            {{QFileInfo(fileName).completeBaseName(), ResourceWindow}, document}};
        WritePackage(fileName, one);
        break;
    }
    case TSaveKind::Converter:
        m_filters.Export(*entry, *CellInterface(document->Root()), fileName);
        break;
    default:
        document->SaveToFile(fileName);
        break;
    }
}

void TfmReportPreview::EditDocument() {
    TCellDocument* document = m_report.BackGround();
    if (!document)
        return;
    const Ref<IStream> stream = MakeStream(document->SaveToStream());
    const Ref<IRevudud> server = tabells::GetTabellsServer();
    server->CreateFromStream(stream, m_title);
    server->Show();
    accept();
}

void TfmReportPreview::ShowCopies() {
    const QSignalBlocker blocker(edtCopyCount);
    edtCopyCount->setValue(m_report.CopyCount());
    cbDivideCopies->setChecked(!m_report.Options.testFlag(roNotDivideCopies));
    sbarStatus[5]->setText(QString::number(m_report.CopyCount()));
}

void TfmReportPreview::UpdateView() {
    const int count = PageCount();
    sbarStatus[1]->setText(QString::number(count));
    sb_PrintCurrent->setVisible(count > 1);
    tbutFirstPage->setEnabled(m_current > 0);
    tbutPriorPage->setEnabled(m_current > 0);
    tbutNextPage->setEnabled(m_current < count - 1);
    tbutLastPage->setEnabled(m_current < count - 1);
    tbutGotoPage->setEnabled(count > 1);
    tbutZoomIn->setEnabled(m_reduction > LeastReduction);
    tbutZoomOut->setEnabled(m_reduction < GreatestReduction);
    if (m_current < 0 || m_current >= count) {
        sbarStatus[3]->setText(u"0"_s);
        return;
    }
    sbarStatus[3]->setText(QString::number(m_current + 1));
    const QSize paper = m_pages.Geometry.Paper;
    m_sheet = QRect(0, 0, Nearest(paper.width() / m_reduction) + 2,
                    Nearest(paper.height() / m_reduction) + 2);
    const TPageParameters page = m_report.BackGround() ? m_report.BackGround()->PageParameters()
                                                       : TPageParameters{10, 10, 10, 10};
    const auto margin = [&](int millimetres) {
        return Nearest(millimetres * PixelsPerMillimetre / m_reduction);
    };
    m_margins = m_sheet.adjusted(margin(page.LeftBorder), margin(page.TopBorder),
                                 -margin(page.RightBorder), -margin(page.BottomBorder));
    pboxPreview->setFixedSize(m_sheet.size() + QSize(2 * SheetGap, 2 * SheetGap));
    sboxPreview->horizontalScrollBar()->setValue(0);
    sboxPreview->verticalScrollBar()->setValue(0);
    pboxPreview->update();
}

void TfmReportPreview::PaintSheet(QPainter& painter) {
    if (m_current < 0 || m_current >= PageCount())
        return;
    painter.translate(SheetGap, SheetGap);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(m_sheet.adjusted(1, 1, -1, -1));
    painter.save();
    painter.translate(1, 1);
    painter.scale(1 / m_reduction, 1 / m_reduction);
    if (m_reduction > 1)
        painter.setRenderHint(QPainter::Antialiasing); // or thin lines drop out of a small page
    m_report.DrawPage(painter, m_pages, m_current);
    painter.restore();
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(m_margins.left(), m_sheet.top(), m_margins.left(), m_sheet.bottom());
    painter.drawLine(m_sheet.left(), m_margins.top(), m_sheet.right(), m_margins.top());
    painter.drawLine(m_sheet.left(), m_margins.bottom(), m_sheet.right(), m_margins.bottom());
    painter.drawLine(m_margins.right(), m_sheet.top(), m_margins.right(), m_sheet.bottom());
}

} // namespace tessara::cells
