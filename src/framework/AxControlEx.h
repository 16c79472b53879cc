#pragma once

#include "platform/com/OleControl.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace tessara {

class TAxKeyRouter;

/// Shows one control on a form. The control is initialised as late as possible: when it is first
/// shown or asked for. Destroying the host closes it.
class TAxControl : public QWidget {
public:
    /// Both raise when the object cannot be had or is no control.
    TAxControl(QWidget* owner, const Guid& classId);
    TAxControl(QWidget* owner, const Ref<IUnknown>& object);
    ~TAxControl() override;

    const Ref<IOleObject>& OleObject() const { return m_object; }
    /// The control for late-bound calls, created if it was not yet.
    Variant GetOleObjectVariant();

    /// What IOleObject::SaveState wrote, to be loaded when the control is created.
    void SetObjectData(QByteArray state) { m_objectData = std::move(state); }
    /// Initialises the control, once.
    void CreateControl();
    /// Also takes in its widget, as showing the host would.
    void CreateWnd();

    /// The position always applies; the size only if the control accepts it.
    void SetBounds(const QRect& bounds);

    /// Of the controls on a form, at most one is UI-active: the one with the focus.
    bool IsUIActive() const { return m_uiActive; }
    void SetUIActive(bool active);

    QSize sizeHint() const override { return m_initialSize; }

    /// The answer to the control's notice that one of its own properties changed: when it was
    /// its enabled state, the host stays enabled; when its back colour, the host's own colour
    /// becomes black. A reaction does not run again from inside itself. Always succeeds.
    HResult ControlPropertyChanged(DispId property);
    /// The host's own colour (0x00BBGGRR) once a control's notice set it; it shows where the
    /// control leaves the host uncovered, and is the ambient colour the control reads.
    std::optional<int> Color() const { return m_color; }

    /// The object through which the control reaches the window that holds it: its site answers
    /// for the interfaces of that object too.
    void SetContainerObject(Ref<IUnknown> object) { m_container = std::move(object); }
    const Ref<IUnknown>& ContainerObject() const { return m_container; }

protected:
    bool event(QEvent* event) override;

private:
    bool IsWindowless() const { return m_miscStatus.testFlag(OleMisc::InvisibleAtRuntime); }
    /// The document window or the top-level window that holds the control.
    QWidget& ParentForm();
    void TakeInitialSize();
    void EnsureClientSite();
    void TakeTabPlace();
    void NotifyAmbient(std::initializer_list<DispId> properties);
    bool AcceptSize(QSize size);
    void HandleEvent(const QEvent& event);
    void JoinForm();
    void FocusChanged(QWidget* focus);
    void UIDeactivate();

    Ref<IOleObject> m_object;
    OleMiscFlags m_miscStatus;
    Ref<IOleClientSite> m_site;
    Ref<IUnknown> m_container;
    std::optional<QByteArray> m_objectData;
    std::optional<int> m_color;
    QPointer<QWidget> m_controlWidget;
    std::unique_ptr<TAxKeyRouter> m_keys;
    QMetaObject::Connection m_documentActivation;
    QSize m_initialSize;
    QSize m_acceptedSize;
    bool m_created = false;
    bool m_uiActive = false;
    bool m_enabling = false;
    bool m_colouring = false;
};

/// A host, owned by `owner`, around an existing object; null when that is no control.
TAxControl* CreateAxControl(QWidget* owner, const Ref<IUnknown>& object);

} // namespace tessara
