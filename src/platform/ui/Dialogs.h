#pragma once

#include "platform/core/Text.h"

#include <QMessageBox>

#include <optional>

/// The small modal dialogs. All open over the active window and show their text as it is.
namespace tessara {

enum class MsgType { Error, Warning, Information, Confirmation, Plain };

/// Button::Ok, Button::Yes, Button::No, Button::Cancel and so on; or them to make a set.
using Button = QMessageBox::StandardButton;
using Buttons = QMessageBox::StandardButtons;

/// The caption names the type.
Button RussMessageDlg(const QString& text, MsgType type, Buttons buttons = Button::Ok);
/// Without `defaultButton` Yes, or else OK, is the default.
Button MessageView(const QString& text, const QString& caption, MsgType type,
                   Buttons buttons = Button::Ok, Button defaultButton = Button::NoButton);

/// The usual pairs of type and buttons.
void ShowError(const QString& text);
void ShowWarning(const QString& text);
void ShowNotice(const QString& text);
/// Captioned "Сообщение", without a picture.
void ShowMessageBox(const QString& text);
bool AskYesNo(const QString& question);
Button AskYesNoCancel(const QString& question);

/// Asks for one line; nothing when cancelled.
std::optional<QString> InputQuery(const QString& caption, const QString& prompt,
                                  const QString& initial = {});
/// The same with every character shown as "*".
std::optional<QString> InputSecret(const QString& caption, const QString& prompt);

/// Edits a text of several lines, with CR LF between them; nothing when cancelled.
std::optional<QString> EnterText(const QString& caption, const QString& text);
/// Shows a long text that can be scrolled and copied.
void ShowText(const QString& caption, const QString& text);

/// The window that a new dialog belongs over; null when the program shows none.
QWidget* DialogOwner();

/// True while an error message is on screen. Windows that react to activation and focus skip
/// their work then, so that the message is not followed by more of the same.
bool ErrorMessageShowing();
/// True from an error message that came up while a mouse button was held until the event loop
/// turns again: the press that moved the focus out of a field whose text was refused belongs to
/// that message, and the widget that receives the press afterwards should leave it alone.
bool ErrorShownDuringPress();

} // namespace tessara
