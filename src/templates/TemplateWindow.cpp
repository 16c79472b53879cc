#include "templates/TemplateWindow.h"

#include "platform/core/Stream.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormSaver.h"
#include "templates/FileQuestions.h"
#include "templates/RecentFiles.h"
#include "templates/TmplParamsDlg.h"

#include <QAction>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tessara::templates {
namespace {

/// The window's own part of its stored state: the split of the settings inspector and the
/// recent files.
void KeepSplitAndRecent(TFormSaver& saver, TObjectInspector& inspector, TRecentFiles& recent) {
    saver.OnLoad = [&inspector, &recent](TStream& stream) {
        inspector.SetSplitPosition(std::max(60, int(stream.Read<qint32>())));
        recent.SetCommaText(stream.ReadString());
    };
    saver.OnSave = [&inspector, &recent](TStream& stream) {
        stream.Write<qint32>(inspector.SplitPosition());
        stream.WriteString(recent.CommaText());
    };
}

/// The widgets of `part` that can take the keyboard, in the window's focus chain order. A
/// widget that hands its focus on to another is left out: the one it hands it to stands in it.
QList<QWidget*> FocusableIn(QWidget& part) {
    QList<QWidget*> focusable;
    QWidget* window = part.window();
    QWidget* widget = window;
    do {
        if ((widget == &part || part.isAncestorOf(widget)) &&
            widget->focusPolicy() != Qt::NoFocus && !widget->focusProxy())
            focusable.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != window);
    return focusable;
}

} // namespace

QString ModifiedCaption(const QString& title, const QString& fileName, bool modified) {
    const QString caption = fileName.isEmpty() ? title : fileName;
    return modified ? caption + u"*"_s : caption;
}

bool QuerySaveChanges(const std::function<bool()>& save) {
    switch (RussMessageDlg(SaveChangesQuestion, MsgType::Confirmation,
                           Button::Yes | Button::No | Button::Cancel)) {
    case Button::Yes:
        // Going on after a save that wrote nothing would lose the edits.
        return save();
    case Button::No:
        return true;
    default:
        return false;
    }
}

TFormSaver& RestoreWindowState(QWidget& window, QSize size, const QString& key,
                               TObjectInspector& inspector, TRecentFiles& recent) {
    if (const QScreen* shown = window.screen())
        window.resize(size.boundedTo(shown->availableGeometry().size() * 9 / 10));
    auto* saver = new TFormSaver(&window, key, foPlacement | foSaveSplitters);
    KeepSplitAndRecent(*saver, inspector, recent);
    saver->Load();
    recent.FillMenu();
    return *saver;
}

void OrderTabs(std::initializer_list<QWidget*> parts) {
    QWidget* previous = nullptr;
    for (QWidget* part : parts) {
        for (QWidget* widget : FocusableIn(*part)) {
            // A part that floats in a window of its own keeps its own order there.
            if (previous && previous->window() == widget->window())
                QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
    }
}

void ToggleParamsPanel(const QAction& params, QWidget* panel, TTmplParamsDlg& window) {
    if (params.isChecked()) {
        panel->show();
        window.ShowPanel(panel);
    } else {
        panel->hide();
        window.hide();
    }
}

} // namespace tessara::templates
