#pragma once

#include "platform/core/Event.h"
#include "platform/core/Stream.h"
#include "platform/core/Text.h"

#include <QObject>

#include <typeinfo>

class QWidget;

namespace tessara {

enum FormSaverOption {
    foPlacement = 1,
    foSaveSplitters = 2,
    foSaveGrids = 4,     ///< every TSavedView
    foSaveListViews = 8, ///< the column headers of tree views
    foAll = 15,
};

/// A widget, such as a grid, whose layout TFormSaver keeps.
class TSavedView {
public:
    virtual QString ViewState() const = 0;
    /// Takes what it can use of `state` and ignores the rest.
    virtual void SetViewState(const QString& state) = 0;

protected:
    ~TSavedView() = default;
};

/// Keeps a window's state in the user's settings: its placement, the layout of the components that
/// have an object name, and a stream of the owner's. It saves whenever the window is closed or
/// hidden, and keeps a restored window on its screen. State is a convenience: what cannot be read
/// or written is logged and passed over.
class TFormSaver : public QObject {
public:
    /// Becomes a child of `form`.
    TFormSaver(QWidget* form, QString keyPath, int options = foAll,
               QString valueName = u"UserInfo"_s);

    /// Call it once the form is built and the events are set.
    void Load();
    void Save();

    /// OnLoad runs only when something was stored; a read past the end just ends it.
    Event<TStream&> OnLoad;
    Event<TStream&> OnSave;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QList<QWidget*> Components() const;
    QByteArray StateOf(QWidget* component) const;
    void Restore(QWidget* component, const QByteArray& state) const;

    QWidget* m_form;
    QString m_keyPath;
    QString m_valueName;
    int m_options;
    const std::type_info* m_shownAs = nullptr;
    bool m_restored = false; ///< a placement waits to be checked against the screen at the show
};

} // namespace tessara
