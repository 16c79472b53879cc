#pragma once

#include "platform/com/Dispatch.h"
#include "platform/core/Stream.h"

#include <QFlags>
#include <QSize>

class QKeyEvent;
class QPainter;
class QRect;
class QWidget;

/// What a control and the container that shows it know of each other. Controls build on
/// TOleControl (OleControlBase.h) and are shown by TAxControl of the framework.
namespace tessara {

enum class OleMisc {
    InvisibleAtRuntime = 0x400, ///< has no window: the container draws it, as an icon
    ActsLikeLabel = 0x2000,
    NoUIActivate = 0x4000,
    SimpleFrame = 0x10000,
    SetClientSiteFirst = 0x20000,
};
using OleMiscFlags = QFlags<OleMisc>;
Q_DECLARE_OPERATORS_FOR_FLAGS(OleMiscFlags)

/// The properties of the container that a control reads from its site with IDispatch::Invoke.
/// Colours are 0x00BBGGRR.
namespace ambient {
inline constexpr DispId All = -1;
inline constexpr DispId BackColor = -701;
inline constexpr DispId DisplayName = -702;
inline constexpr DispId Font = -703;
inline constexpr DispId ForeColor = -704;
inline constexpr DispId LocaleId = -705;
inline constexpr DispId MessageReflect = -706;
inline constexpr DispId UserMode = -709;
inline constexpr DispId UIDead = -710;
inline constexpr DispId ShowGrabHandles = -711;
inline constexpr DispId ShowHatching = -712;
inline constexpr DispId SupportsMnemonics = -714;
inline constexpr DispId AutoClip = -715;
} // namespace ambient

/// The container, as its control sees it.
class IOleClientSite : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{00000118-0000-0000-C000-000000000046}";

    /// The control became, or ceased to be, the one that the user works in.
    virtual void OnUIActivate() = 0;
    virtual void OnUIDeactivate() = 0;
};

/// The control's own properties whose change its container may answer.
namespace stdprop {
inline constexpr DispId BackColor = -501;
inline constexpr DispId Enabled = -514;
} // namespace stdprop

/// Where a control reports that one of its own properties changed: its site, when the container
/// listens.
class IPropertyNotifySink : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{9BFBBC02-EFF1-101A-84ED-00AA00343F11}";

    virtual void OnChanged(DispId property) = 0;
};

/// Tells `site` of the change, if it listens; a container's failure stays its own.
inline void NotifyPropertyChanged(const Ref<IOleClientSite>& site, DispId property) {
    if (const Ref<IPropertyNotifySink> sink = As<IPropertyNotifySink>(site)) {
        try {
            sink->OnChanged(property);
        } catch (const Exception&) {
            // the control's change stands whatever its container made of it
        }
    }
}

/// A control. Sizes are in pixels.
class IOleObject : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{00000112-0000-0000-C000-000000000046}";

    virtual OleMiscFlags MiscStatus() = 0;
    virtual Ref<IOleClientSite> ClientSite() = 0;
    virtual void SetClientSite(const Ref<IOleClientSite>& site) = 0;
    virtual void OnAmbientPropertyChange(DispId property) = 0;

    virtual QSize Extent() = 0;
    /// False when the control refuses the size.
    virtual bool SetExtent(QSize size) = 0;

    /// One of the two is called, once, before the control is shown.
    virtual void InitNew() = 0;
    virtual void LoadState(TStream& stream) = 0;
    virtual void SaveState(TStream& stream) = 0;

    /// Makes the control's widget a child of `container` until CloseObject. The control owns it.
    virtual QWidget* ActivateInPlace(QWidget& container) = 0;
    virtual void UIActivate() = 0;
    virtual void UIDeactivate() = 0;
    /// The document window that holds the container became active or inactive.
    virtual void OnDocWindowActivate(bool active) = 0;
    /// Leaves the container without saving anything.
    virtual void CloseObject() = 0;

    /// Sees every key pressed inside the control before any widget does; true consumes it.
    virtual bool TranslateAccelerator(QKeyEvent& key) = 0;
    /// Sees the keys pressed elsewhere on the form that no widget took; true consumes one.
    virtual bool OnMnemonic(QKeyEvent& key) = 0;
    /// Draws a control that has no window.
    virtual void Draw(QPainter& painter, const QRect& bounds) = 0;
};

} // namespace tessara
