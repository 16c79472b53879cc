#include "templates/SheetRoundTrip.h"

#include "platform/core/Errors.h"
#include "platform/core/Process.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/NativeHost.h"
#include "platform/ui/Widgets.h"
#include "platform/workbook/carrier/Spreadsheet.h"
#include "templates/OpenOfficeCalc.h"
#include "templates/model/EditorTools.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

namespace tessara::templates {
namespace {

/// The office finishes writing the stored file before it closes the book.
constexpr int StoreSettleMs = 1000;
/// The office's window is in ours by the time the book is loaded; the X server may take a moment
/// to tell.
constexpr int OfficeWindowMs = 1000;

/// What tells whether a file was written since: its size and time of change.
std::pair<qint64, QDateTime> FileStamp(const QString& fileName) {
    const QFileInfo info(fileName);
    return {info.size(), info.lastModified()};
}

} // namespace

TSheetRoundTrip::TSheetRoundTrip(QWidget& page,
                                 std::function<void(const Ref<IXLSContainer>&)> takeBack,
                                 bool automation)
    : TSheetRoundTrip(
          page,
          [takeBack = std::move(takeBack)](const QString& fileName) {
              const Ref book = CreateXLSContainer();
              book->OpenFile(fileName);
              takeBack(book);
          },
          automation) {}

TSheetRoundTrip::TSheetRoundTrip(QWidget& page, TReader readBack, bool automation)
    : QWidget(&page), m_page(page), m_readBack(std::move(readBack)), m_automation(automation),
      m_text(new QLabel) {
    setObjectName(u"SheetNotice"_s);
    setAutoFillBackground(true);
    m_text->setObjectName(u"lblSheetNotice"_s);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    auto* btnFinish = new QPushButton(u"&Завершить"_s);
    btnFinish->setObjectName(u"btnFinishSheet"_s);
    QObject::connect(btnFinish, &QPushButton::clicked, this,
                     [this] { Guard([&] { askOnFinish ? Finish(true) : Accept(false); }); });
    // The office's frame, when it shows inside the page, comes first and takes the room of the
    // stretches around the notice.
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnFinish);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch(1);
    hide();
    m_page.installEventFilter(this);
}

TSheetRoundTrip::~TSheetRoundTrip() {
    m_page.removeEventFilter(this);
}

void TSheetRoundTrip::Start(const Ref<IXLSContainer>& book, const QString& notice,
                            const QString& automatedNotice) {
    Start([&book](const QString& fileName) { book->SaveFile(fileName); }, notice, automatedNotice);
}

void TSheetRoundTrip::Start(const TWriter& write, const QString& notice,
                            const QString& automatedNotice) {
    if (Running())
        return;
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        throw Exception(u"Не удалось создать временную папку: %1"_s.arg(folder->errorString()));
    const QString fileName = folder->filePath(u"temp.xls"_s);
    // Starting the office and loading the book take a moment.
    const TWaitCursor wait;
    std::unique_ptr<TOpenOfficeCalc> calc = m_automation ? TOpenOfficeCalc::Create() : nullptr;
    if (!calc)
        CheckSpreadsheetProgram();
    write(fileName);
    m_written = FileStamp(fileName);
    if (!calc)
        StartProgram(SpreadsheetProgram(), {fileName});
    else
        OpenInOffice(*calc, fileName);
    if (m_automation && !(calc && calc->Inside()))
        TellSeparateWindow();
    m_folder = std::move(folder);
    m_calc = std::move(calc);
    m_fileName = fileName;
    QString shown = m_calc && !automatedNotice.isEmpty() ? automatedNotice : notice;
    if (shown.contains(u"%1"_s))
        shown = shown.arg(ProgramName());
    m_text->setText(shown + u"\n\n"_s + fileName);
    Cover();
}

void TSheetRoundTrip::Finish(bool ask) {
    if (!Running())
        return;
    const bool accept =
        ask && RussMessageDlg(u"Принять изменения, сделанные в Excel?"_s, MsgType::Confirmation,
                              Button::Yes | Button::No) == Button::Yes;
    if (accept) {
        Accept(false);
        return;
    }
    if (m_calc) {
        try {
            EndAutomation(false);
        } catch (const std::exception&) {
            // the book is dropped in any case; the office keeps what it could not close
            m_calc.reset();
        }
    }
    Clear(false);
}

void TSheetRoundTrip::Accept(bool keepProgram) {
    if (!Running())
        return;
    const QString office = ProgramName();
    // A failure to store leaves the edit running, the book still open in the office.
    const bool closedFirst = m_calc && !EndAutomation(true);
    if (closedFirst && FileStamp(m_fileName) == m_written) {
        Clear(false);
        RussMessageDlg(u"Книга была закрыта в %1 без сохранения до того, как нажата "
                       u"«Завершить»: изменения, сделанные в ней, не приняты."_s.arg(office),
                       MsgType::Warning);
        return;
    }
    try {
        m_readBack(m_fileName);
    } catch (const std::exception& error) {
        const QString kept = m_fileName;
        Clear(true);
        throw Exception(ErrorText(error) + u"\r\nКнига сохранена в файле \"%1\"."_s.arg(kept));
    }
    if (!keepProgram)
        Clear(false);
    if (closedFirst)
        RussMessageDlg(u"Книга была закрыта в %1 до того, как нажата «Завершить»: "
                       u"принято то, что было в ней сохранено."_s.arg(office),
                       MsgType::Warning);
}

bool TSheetRoundTrip::EndAutomation(bool store) {
    const TWaitCursor wait;
    bool stored = false;
    if (store && (stored = m_calc->Store()))
        QThread::msleep(StoreSettleMs);
    m_calc->ForceClose();
    m_calc.reset();
    return stored;
}

void TSheetRoundTrip::OpenInOffice(TOpenOfficeCalc& calc, const QString& fileName) {
    const bool inside = TNativeHost::CanEmbed();
    if (inside) {
        MakeFrame();
        ShowFrame(true);
        Cover();
        layout()->activate();
    }
    bool loaded = false;
    try {
        loaded = inside ? calc.Open(fileName, m_frame->rect(), m_frame->WindowId())
                        : calc.Open(fileName, Bounds());
        // An office that draws with the toolkit of another desktop leaves our window empty.
        if (loaded && calc.Inside() && !WaitForOfficeWindow()) {
            calc.ForceClose();
            loaded = calc.Open(fileName, Bounds());
        }
    } catch (...) {
        ShowFrame(false);
        hide();
        throw;
    }
    if (!loaded) {
        ShowFrame(false);
        hide();
        throw Exception(
            u"%1 не смог открыть файл \"%2\""_s.arg(TOpenOfficeCalc::OfficeName(), fileName));
    }
    ShowFrame(calc.Inside());
    if (calc.Inside())
        m_frame->setFocus(Qt::OtherFocusReason);
}

bool TSheetRoundTrip::WaitForOfficeWindow() const {
    QElapsedTimer clock;
    clock.start();
    while (m_frame->ForeignChildren().isEmpty()) {
        if (clock.elapsed() > OfficeWindowMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

void TSheetRoundTrip::MakeFrame() {
    if (m_frame)
        return;
    m_frame = new TNativeHost;
    m_frame->setObjectName(u"SheetFrame"_s);
    m_frame->hide();
    m_frame->installEventFilter(this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_frame, 1);
}

void TSheetRoundTrip::ShowFrame(bool on) {
    if (!m_frame)
        return;
    auto* box = static_cast<QVBoxLayout*>(layout());
    m_frame->setVisible(on);
    box->setStretch(1, on ? 0 : 1);
    box->setStretch(box->count() - 1, on ? 0 : 1);
}

void TSheetRoundTrip::TellSeparateWindow() {
    if (std::exchange(m_toldSeparate, true))
        return;
    if (auto* main = qobject_cast<QMainWindow*>(m_page.window()))
        main->statusBar()->showMessage(
            u"Лист показан в отдельном окне: здесь %1 не может показать его внутри "
            u"страницы."_s.arg(TOpenOfficeCalc::OfficeName()));
}

QString TSheetRoundTrip::ProgramName() const {
    return m_calc ? TOpenOfficeCalc::OfficeName() : SpreadsheetProgramName();
}

QRect TSheetRoundTrip::Bounds() const {
    return {m_page.mapToGlobal(QPoint(0, 0)), m_page.size()};
}

void TSheetRoundTrip::ResizeCalcFrame() {
    if (m_calc)
        m_calc->SetBounds(m_calc->Inside() ? m_frame->rect() : Bounds());
}

void TSheetRoundTrip::Clear(bool keepFile) {
    if (m_folder)
        m_folder->setAutoRemove(!keepFile);
    m_folder.reset();
    m_fileName.clear();
    // The office's frame goes before the window that holds it.
    m_calc.reset();
    ShowFrame(false);
    // Hidden with the focus on it, the notice would have the main window hand its focus on, when
    // it is active again after the question, to the first page window of its chain, which would
    // then come forward.
    if (QWidget* focused = window()->focusWidget(); focused && isAncestorOf(focused))
        m_page.setFocus(Qt::OtherFocusReason);
    hide();
    if (onFinished)
        onFinished();
}

void TSheetRoundTrip::Cover() {
    setGeometry(m_page.rect());
    show();
    raise();
}

bool TSheetRoundTrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Resize || !Running())
        return false;
    if (watched == &m_page)
        setGeometry(m_page.rect());
    // A frame inside the page follows its holder, which the layout sizes after the page.
    const bool inside = m_calc && m_calc->Inside();
    if (watched == (inside ? static_cast<QObject*>(m_frame) : &m_page)) {
        try {
            ResizeCalcFrame();
        } catch (const std::exception&) {
            // the office's window keeps its size; the edit goes on
        }
    }
    return false;
}

void TSheetRoundTrip::mousePressEvent(QMouseEvent* event) {
    // A click on the page around the office's frame hands it the keyboard.
    if (m_frame && m_frame->isVisible()) {
        m_frame->setFocus(Qt::MouseFocusReason);
        m_frame->FocusForeignChild();
    }
    QWidget::mousePressEvent(event);
}

} // namespace tessara::templates
