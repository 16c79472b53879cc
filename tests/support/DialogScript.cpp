#include "support/DialogScript.h"

#include "support/WindowTest.h"

namespace tessara::test {
namespace {

/// A menu that no step is for is left to the test, but not for so long that exec() hangs it.
constexpr int MenuPatienceMsecs = 3000;

std::string Describe(const QWidget& dialog) {
    const auto* box = qobject_cast<const QMessageBox*>(&dialog);
    return u"\"%1\" %2"_s.arg(dialog.windowTitle(), box ? box->text() : QString()).toStdString();
}

template <class Dialog>
Dialog& Expect(QWidget& window) {
    if (auto* dialog = qobject_cast<Dialog*>(&window))
        return *dialog;
    throw std::logic_error(std::string("expected a ") + Dialog::staticMetaObject.className());
}

void Dismiss(QWidget* window) {
    if (auto* box = qobject_cast<QMessageBox*>(window); box && box->close())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

void DismissByForce(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->QDialog::done(QDialog::Rejected);
    else
        window->hide();
}

void TypeFileNames(QFileDialog& dialog, const QString& text) {
    Find<QLineEdit>(dialog, u"fileNameEdit").setText(text);
    static_cast<QDialog&>(dialog).accept();
}

QAction* FindItem(QMenu& menu, const QString& item) {
    for (QAction* action : menu.actions()) {
        if (action->objectName() == item || action->iconText() == item || action->text() == item)
            return action;
        if (QMenu* submenu = action->menu()) {
            Q_EMIT submenu->aboutToShow();
            if (QAction* found = FindItem(*submenu, item))
                return found;
        }
    }
    return nullptr;
}

} // namespace

TDialogScript::TDialogScript() {
    qApp->installEventFilter(this);
}

TDialogScript::~TDialogScript() {
    EXPECT_EQ(m_steps.size(), 0U) << "expected dialogs never opened";
}

TDialogScript& TDialogScript::Answer(Button button, const QString& part) {
    return Handle([=](QWidget& window) {
        const auto& box = Expect<QMessageBox>(window);
        EXPECT_THAT(box.text(), HasText(ToLf(part)));
        if (!box.button(button))
            throw std::logic_error("the message has no such button");
        box.button(button)->click();
    });
}

TDialogScript& TDialogScript::ChooseFile(const QString& path, const QString& filter) {
    return Handle([=](QWidget& window) {
        auto& dialog = Expect<QFileDialog>(window);
        if (!filter.isEmpty()) {
            auto& types = Find<QComboBox>(dialog, u"fileTypeCombo");
            Choose(types, types.itemText(types.findText(filter, Qt::MatchContains)));
        }
        TypeFileNames(dialog, path);
    });
}

TDialogScript& TDialogScript::ChooseFiles(const QStringList& paths) {
    return ChooseFile(u'"' + paths.join(u"\" \"") + u'"');
}

TDialogScript& TDialogScript::CancelFileDialog() {
    return Handle([](QWidget& window) { Expect<QFileDialog>(window).reject(); });
}

TDialogScript& TDialogScript::NoteFolder(QString& folder) {
    return Handle([&folder](QWidget& window) {
        auto& dialog = Expect<QFileDialog>(window);
        folder = dialog.directory().absolutePath();
        dialog.reject();
    });
}

TDialogScript& TDialogScript::Enter(const QString& text) {
    return Handle([=](QWidget& dialog) {
        if (auto* memo = dialog.findChild<QPlainTextEdit*>(u"mmText"_s))
            memo->setPlainText(ToLf(text));
        else
            Retype(Find<QLineEdit>(dialog, u"edValue"), text);
        Trigger(dialog, u"btOk");
    });
}

TDialogScript& TDialogScript::Cancel() {
    return Handle([](QWidget& dialog) { Dismiss(&dialog); });
}

TDialogScript& TDialogScript::Handle(std::function<void(QWidget&)> act) {
    m_steps.push_back({std::move(act)});
    return *this;
}

TDialogScript& TDialogScript::PickMenuItem(const QString& item) {
    const auto pick = [=](QWidget& window) {
        auto& menu = Expect<QMenu>(window);
        QAction* action = FindItem(menu, item);
        if (!action || !action->isEnabled() || !action->isVisible())
            throw std::logic_error("the menu does not offer " + item.toStdString());
        // Activating it in this menu makes exec() answer it, as for an item of a submenu.
        if (!menu.actions().contains(action))
            menu.addAction(action);
        menu.setActiveAction(action);
        QTest::keyClick(&menu, Qt::Key_Return);
    };
    m_steps.push_back({pick, true});
    return *this;
}

bool TDialogScript::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    const auto later = [this, window = QPointer(window)](auto handler) {
        QTimer::singleShot(0, this, [=, this] {
            if (window && window->isVisible())
                (this->*handler)(window);
        });
    };
    if (qobject_cast<QMenu*>(window))
        later(&TDialogScript::MenuShown);
    else if (window->isWindow() && window->isModal() && !qobject_cast<QProgressDialog*>(window))
        later(&TDialogScript::DialogShown);
    return false;
}

void TDialogScript::DialogShown(QWidget* dialog) {
    // A dialog that steps aside and comes back while its step runs is still that step's.
    if (std::find(m_running.begin(), m_running.end(), dialog) != m_running.end())
        return;
    if (const auto* box = qobject_cast<QMessageBox*>(dialog))
        m_messages.append(box->text());
    if (!m_steps.empty() && !m_steps.front().forMenu)
        return RunNextStep(dialog);
    if (m_cancelAll)
        return Dismiss(dialog);
    ADD_FAILURE() << "unexpected dialog " << Describe(*dialog);
    DismissByForce(dialog);
}

void TDialogScript::MenuShown(QWidget* menu) {
    if (!m_steps.empty() && m_steps.front().forMenu)
        RunNextStep(menu);
    else
        QTimer::singleShot(m_cancelAll ? 0 : MenuPatienceMsecs, menu, &QWidget::close);
}

void TDialogScript::RunNextStep(QWidget* window) {
    const TStep step = std::move(m_steps.front());
    m_steps.pop_front();
    const QPointer alive(window);
    const std::string description = Describe(*window);
    m_running.push_back(window);
    try {
        if (!step.forMenu)
            Activate(*window);
        step.act(*window);
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what() << " in dialog " << description;
    }
    m_running.pop_back();
    if (alive && window->isVisible()) {
        ADD_FAILURE() << "the step left open the dialog " << description;
        DismissByForce(window);
    }
}

} // namespace tessara::test
