#include "platform/ui/FormSaver.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/ui/Widgets.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QSplitter>
#include <QTreeView>

#include <utility>

namespace tessara {
namespace {

/// Other windows, and the documents of an MDI area, have savers of their own.
void CollectNamed(QWidget* parent, QList<QWidget*>& found) {
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || qobject_cast<QMdiArea*>(child))
            continue;
        if (!child->objectName().isEmpty())
            found.append(child);
        CollectNamed(child, found);
    }
}

} // namespace

TFormSaver::TFormSaver(QWidget* form, QString keyPath, int options, QString valueName)
    : QObject(form), m_form(form), m_keyPath(std::move(keyPath)), m_valueName(std::move(valueName)),
      m_options(options) {
    form->installEventFilter(this);
}

// The value holds the placement, the owner's stream, then pairs of component name and state.
void TFormSaver::Load() try {
    TStream stream(TSettings(m_keyPath).ReadBinary(m_valueName));
    if (stream.AtEnd())
        return;
    const QByteArray placement = stream.ReadBlock();
    if (m_options & foPlacement && m_form->isWindow())
        m_restored = m_form->restoreGeometry(placement);

    TStream own(stream.ReadBlock());
    QHash<QByteArray, QByteArray> states;
    while (!stream.AtEnd()) {
        const QByteArray name = stream.ReadBlock();
        states[name] = stream.ReadBlock();
    }
    for (QWidget* component : Components())
        Restore(component, states.value(component->objectName().toUtf8()));
    if (!own.AtEnd())
        Fire(OnLoad, own);
} catch (const Exception& error) {
    AppLog().Error(m_keyPath + u": "_s + error.Message());
}

void TFormSaver::Save() try {
    TStream own;
    Fire(OnSave, own);
    TStream stream;
    stream.WriteBlock(m_form->isWindow() ? m_form->saveGeometry() : QByteArray());
    stream.WriteBlock(own.Bytes());
    for (QWidget* component : Components()) {
        if (const QByteArray state = StateOf(component); !state.isEmpty()) {
            stream.WriteBlock(component->objectName().toUtf8());
            stream.WriteBlock(state);
        }
    }
    TSettings(m_keyPath).WriteBinary(m_valueName, stream.Bytes());
} catch (const Exception& error) {
    AppLog().Error(m_keyPath + u": "_s + error.Message());
}

bool TFormSaver::eventFilter(QObject*, QEvent* event) {
    // A window that is destroyed while shown hides after its own class, and so its members, are
    // gone; the type it has by then tells so.
    const std::type_info& type = typeid(*m_form);
    if (event->type() == QEvent::Show) {
        m_shownAs = &type;
        // A placement saved at another scale, or on a larger screen, can reach past this one.
        if (std::exchange(m_restored, false))
            KeepOnScreen(*m_form);
    } else if (event->type() == QEvent::Hide && !event->spontaneous() && m_shownAs == &type)
        Save();
    return false;
}

QList<QWidget*> TFormSaver::Components() const {
    QList<QWidget*> found;
    CollectNamed(m_form, found);
    return found;
}

QByteArray TFormSaver::StateOf(QWidget* component) const {
    if (auto* view = dynamic_cast<TSavedView*>(component); view && m_options & foSaveGrids)
        return view->ViewState().toUtf8();
    if (auto* split = qobject_cast<QSplitter*>(component); split && m_options & foSaveSplitters)
        return split->saveState();
    if (auto* tree = qobject_cast<QTreeView*>(component); tree && m_options & foSaveListViews)
        return tree->header()->saveState();
    return {};
}

void TFormSaver::Restore(QWidget* component, const QByteArray& state) const {
    if (state.isEmpty())
        return;
    if (auto* view = dynamic_cast<TSavedView*>(component))
        view->SetViewState(QString::fromUtf8(state));
    else if (auto* split = qobject_cast<QSplitter*>(component))
        split->restoreState(state);
    else if (auto* tree = qobject_cast<QTreeView*>(component))
        tree->header()->restoreState(state);
}

} // namespace tessara
