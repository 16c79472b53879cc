#pragma once

#include "platform/com/ConnectionPoint.h"
#include "platform/com/OleControl.h"

namespace tessara {

/// The base of a control: an automation object with events that lends its widget to a TAxControl.
/// As it stands it takes any size, has no state to save and leaves all keys to its widgets.
class TActiveXControl : public Implements<TEventSource, IOleObject> {
public:
    OleMiscFlags MiscStatus() override { return {}; }
    Ref<IOleClientSite> ClientSite() override { return m_site; }
    void SetClientSite(const Ref<IOleClientSite>& site) override { m_site = site; }
    void OnAmbientPropertyChange(DispId) override {}

    QSize Extent() override;
    bool SetExtent(QSize size) override;

    void InitNew() override {}
    void LoadState(TStream&) override {}
    void SaveState(TStream&) override {}

    QWidget* ActivateInPlace(QWidget& container) override;
    void UIActivate() override;
    void UIDeactivate() override;
    void OnDocWindowActivate(bool) override {}
    void CloseObject() override;

    bool TranslateAccelerator(QKeyEvent&) override { return false; }
    bool OnMnemonic(QKeyEvent&) override { return false; }
    void Draw(QPainter&, const QRect&) override {}

protected:
    /// The control's widget, which the control owns.
    virtual QWidget& Widget() = 0;

private:
    Ref<IOleClientSite> m_site;
};

} // namespace tessara
