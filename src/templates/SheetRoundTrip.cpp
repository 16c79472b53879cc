#include "templates/SheetRoundTrip.h"

#include "platform/core/Errors.h"
#include "platform/core/Process.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/workbook/carrier/Spreadsheet.h"
#include "templates/model/EditorTools.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace tessara::templates {
TSheetRoundTrip::TSheetRoundTrip(QWidget& page,
                                 std::function<void(const Ref<IXLSContainer>&)> takeBack)
    : QWidget(&page), m_page(page), m_takeBack(std::move(takeBack)), m_text(new QLabel) {
    setObjectName(u"SheetNotice"_s);
    setAutoFillBackground(true);
    m_text->setObjectName(u"lblSheetNotice"_s);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    auto* btnFinish = new QPushButton(u"&Завершить"_s);
    btnFinish->setObjectName(u"btnFinishSheet"_s);
    QObject::connect(btnFinish, &QPushButton::clicked, this,
                     [this] { Guard([&] { Finish(true); }); });
    Column{Stretch{}, m_text, Row{Stretch{}, btnFinish, Stretch{}}, Stretch{}}.AttachTo(this);
    hide();
    m_page.installEventFilter(this);
}

TSheetRoundTrip::~TSheetRoundTrip() {
    m_page.removeEventFilter(this);
}

void TSheetRoundTrip::Start(const Ref<IXLSContainer>& book, const QString& notice) {
    if (Running())
        return;
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        throw Exception(u"Не удалось создать временную папку: %1"_s.arg(folder->errorString()));
    const QString fileName = folder->filePath(u"temp.xls"_s);
    CheckSpreadsheetProgram();
    const QString program = SpreadsheetProgram();
    book->SaveFile(fileName);
    StartProgram(program, {fileName});
    m_folder = std::move(folder);
    m_fileName = fileName;
    m_text->setText(notice + u"\n\n"_s + fileName);
    Cover();
}

void TSheetRoundTrip::Finish(bool ask) {
    if (!Running())
        return;
    const bool accept =
        ask && RussMessageDlg(u"Принять изменения, сделанные в Excel?"_s, MsgType::Confirmation,
                              Button::Yes | Button::No) == Button::Yes;
    if (!accept) {
        Clear(false);
        return;
    }
    try {
        const Ref book = CreateXLSContainer();
        book->OpenFile(m_fileName);
        m_takeBack(book);
    } catch (const std::exception& error) {
        const QString kept = m_fileName;
        Clear(true);
        throw Exception(ErrorText(error) + u"\r\nКнига сохранена в файле \"%1\"."_s.arg(kept));
    }
    Clear(false);
}

void TSheetRoundTrip::Clear(bool keepFile) {
    if (m_folder)
        m_folder->setAutoRemove(!keepFile);
    m_folder.reset();
    m_fileName.clear();
    // Hidden with the focus on it, the notice would have the main window hand its focus on, when
    // it is active again after the question, to the first page window of its chain, which would
    // then come forward.
    if (QWidget* focused = window()->focusWidget(); focused && isAncestorOf(focused))
        m_page.setFocus(Qt::OtherFocusReason);
    hide();
}

void TSheetRoundTrip::Cover() {
    setGeometry(m_page.rect());
    show();
    raise();
}

bool TSheetRoundTrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_page && event->type() == QEvent::Resize && Running())
        setGeometry(m_page.rect());
    return false;
}

} // namespace tessara::templates
