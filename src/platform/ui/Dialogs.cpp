#include "platform/ui/Dialogs.h"
#include "platform/core/Excerpt.h"

#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTimer>

namespace tessara {
namespace {

constexpr QSize TextWindowSize(640, 420);

int errorMessagesOnScreen = 0;
bool errorDuringPress = false;

/// Counts an error message for as long as it is on screen.
class TErrorOnScreen {
public:
    explicit TErrorOnScreen(MsgType type)
        : m_counts(type == MsgType::Error),
          m_duringPress(m_counts && QGuiApplication::mouseButtons() != Qt::NoButton) {
        if (m_counts)
            ++errorMessagesOnScreen;
        if (m_duringPress)
            errorDuringPress = true;
    }
    Q_DISABLE_COPY_MOVE(TErrorOnScreen)
    ~TErrorOnScreen() {
        if (m_counts)
            --errorMessagesOnScreen;
        // The press is delivered before the loop turns; the mark ends with it.
        if (m_duringPress)
            QTimer::singleShot(0, qApp, [] { errorDuringPress = false; });
    }

private:
    bool m_counts;
    bool m_duringPress;
};
constexpr int InputWidthInCharacters = 45;
constexpr int MaxSecretLength = 255;

struct TMessageLook {
    QStringView caption;
    QMessageBox::Icon icon;
};

/// In the order of MsgType.
constexpr TMessageLook Looks[] = {
    {u"Ошибка", QMessageBox::Critical},        {u"Предупреждение", QMessageBox::Warning},
    {u"Информация", QMessageBox::Information}, {u"Подтверждение", QMessageBox::Question},
    {u"Сообщение", QMessageBox::NoIcon},
};

std::optional<QString> AskLine(const QString& caption, const QString& prompt, QLineEdit* edValue) {
    const TModal<QDialog> dialog;
    dialog->setWindowTitle(caption);
    auto* lbPrompt = Make<QLabel>(u"lbPrompt", prompt);
    lbPrompt->setTextFormat(Qt::PlainText);
    edValue->setMinimumWidth(edValue->fontMetrics().averageCharWidth() * InputWidthInCharacters);
    Column{lbPrompt, edValue, OkCancel{}}.AttachTo(dialog.Get());
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
    return dialog.Execute() ? std::optional(edValue->text()) : std::nullopt;
}

} // namespace

Button RussMessageDlg(const QString& text, MsgType type, Buttons buttons) {
    return MessageView(text, Looks[qToUnderlying(type)].caption.toString(), type, buttons);
}

Button MessageView(const QString& text, const QString& caption, MsgType type, Buttons buttons,
                   Button defaultButton) {
    const TWaitCursor normalCursor(Qt::ArrowCursor);
    const TErrorOnScreen onScreen(type);
    const TModal<QMessageBox> box;
    box->setWindowTitle(caption);
    box->setIcon(Looks[qToUnderlying(type)].icon);
    box->setTextFormat(Qt::PlainText);
    // A text quoted from a crafted file must not take minutes to lay out, nor the whole screen.
    box->setText(ReadableMessage(ToLf(QString(text).replace(u"\n\r"_s, u"\n"_s))));
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setStandardButtons(buttons);
    if (defaultButton == Button::NoButton)
        defaultButton = buttons & Button::Yes ? Button::Yes : Button::Ok;
    box->setDefaultButton(defaultButton);
    // A short text would leave the caption cut off in the title bar.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        QFont title = box->font();
        title.setBold(true);
        const int width = QFontMetrics(title).horizontalAdvance(caption) + 96;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    const int answer = box->exec();
    return answer > 0 ? static_cast<Button>(answer) : Button::Cancel;
}

bool ErrorMessageShowing() {
    return errorMessagesOnScreen > 0;
}

bool ErrorShownDuringPress() {
    return errorDuringPress;
}

void ShowError(const QString& text) {
    RussMessageDlg(text, MsgType::Error);
}

void ShowWarning(const QString& text) {
    RussMessageDlg(text, MsgType::Warning);
}

void ShowNotice(const QString& text) {
    RussMessageDlg(text, MsgType::Information);
}

void ShowMessageBox(const QString& text) {
    RussMessageDlg(text, MsgType::Plain);
}

bool AskYesNo(const QString& question) {
    return RussMessageDlg(question, MsgType::Confirmation, Button::Yes | Button::No) == Button::Yes;
}

Button AskYesNoCancel(const QString& question) {
    return RussMessageDlg(question, MsgType::Confirmation,
                          Button::Yes | Button::No | Button::Cancel);
}

std::optional<QString> InputQuery(const QString& caption, const QString& prompt,
                                  const QString& initial) {
    auto* edValue = Make<QLineEdit>(u"edValue", initial);
    edValue->selectAll();
    return AskLine(caption, prompt, edValue);
}

std::optional<QString> InputSecret(const QString& caption, const QString& prompt) {
    auto* edValue = Make<QLineEdit>(u"edValue");
    edValue->setEchoMode(QLineEdit::Password);
    edValue->setMaxLength(MaxSecretLength);
    edValue->setStyleSheet(u"QLineEdit { lineedit-password-character: %1 }"_s.arg(int{'*'}));
    return AskLine(caption, prompt, edValue);
}

std::optional<QString> EnterText(const QString& caption, const QString& text) {
    const TModal<QDialog> dialog;
    dialog->setWindowTitle(caption);
    dialog->resize(TextWindowSize);
    auto* mmText = Make<QPlainTextEdit>(u"mmText", ToLf(text));
    Column{mmText, OkCancel{}}.AttachTo(dialog.Get());
    new QShortcut(Qt::CTRL | Qt::Key_Return, dialog.Get(), [&] { dialog->accept(); });
    return dialog.Execute() ? std::optional(MemoText(mmText)) : std::nullopt;
}

void ShowText(const QString& caption, const QString& text) {
    const TModal<QDialog> dialog;
    dialog->setWindowTitle(caption);
    dialog->resize(TextWindowSize);
    auto* mmText = Make<QPlainTextEdit>(u"mmText", ToLf(text));
    mmText->setReadOnly(true);
    Column{mmText, CloseButton{}}.AttachTo(dialog.Get());
    dialog.Execute();
}

QWidget* DialogOwner() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

} // namespace tessara
