#pragma once

#include "platform/ui/Dialogs.h"

#include <deque>
#include <functional>
#include <vector>

namespace tessara::test {

/// Answers modal dialogs in the order given. A dialog that nobody expected fails the test and is
/// cancelled at once; so is one that its step leaves open. Steps left over fail the test too.
class TDialogScript : public QObject {
public:
    TDialogScript();
    ~TDialogScript() override;

    /// A message box whose text holds `part`.
    TDialogScript& Answer(Button button, const QString& part = {});
    TDialogScript& ExpectMessage(const QString& part) { return Answer(Button::Ok, part); }
    /// A file or folder dialog. `filter` picks the file type whose description holds it.
    TDialogScript& ChooseFile(const QString& path, const QString& filter = {});
    TDialogScript& ChooseFiles(const QStringList& paths);
    TDialogScript& CancelFileDialog();
    /// A file dialog: notes the folder that it starts in, and cancels it.
    TDialogScript& NoteFolder(QString& folder);
    /// InputQuery, InputSecret or EnterText: replaces the text and presses OK.
    TDialogScript& Enter(const QString& text);
    /// Any dialog: closes it as Escape does.
    TDialogScript& Cancel();
    /// Any modal window; `act` must close it. The dialogs that it causes take the next steps.
    TDialogScript& Handle(std::function<void(QWidget& dialog)> act);
    /// A pop-up menu: picks the item of that object name or caption, in a submenu too.
    TDialogScript& PickMenuItem(const QString& item);
    /// Cancels every further dialog and menu without complaint.
    void CancelAll() { m_cancelAll = true; }

    /// The texts of the message boxes shown so far, with LF between lines.
    const QStringList& Messages() const { return m_messages; }
    bool IsDone() const { return m_steps.empty(); }

private:
    struct TStep {
        std::function<void(QWidget&)> act;
        bool forMenu = false;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    void DialogShown(QWidget* dialog);
    void MenuShown(QWidget* menu);
    void RunNextStep(QWidget* window);

    std::deque<TStep> m_steps;
    /// The windows whose steps are running, innermost last.
    std::vector<QWidget*> m_running;
    QStringList m_messages;
    bool m_cancelAll = false;
};

} // namespace tessara::test
