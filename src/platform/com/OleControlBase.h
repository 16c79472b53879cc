#pragma once

#include "platform/com/OleControl.h"

namespace tessara {

/// The IOleObject members that every control with one widget has in common. It keeps its site,
/// lends its widget to the container that activates it and takes it back on close, takes any size,
/// has no state to save and leaves all keys to its widgets; a control overrides what it does
/// otherwise.
///
/// `View` is the class of the widget, which the control makes when first asked and owns. Only a
/// library with widgets instantiates the template; the header itself needs none.
template <class Base, class View, class... Interfaces>
class TOleControl : public Implements<Base, Interfaces..., IOleObject> {
public:
    using Implements<Base, Interfaces..., IOleObject>::Implements;

    OleMiscFlags MiscStatus() override { return {}; }
    Ref<IOleClientSite> ClientSite() override { return m_site; }
    void SetClientSite(const Ref<IOleClientSite>& site) override { m_site = site; }
    void OnAmbientPropertyChange(DispId) override {}

    /// The widget's size, or DefaultExtent() while there is no widget yet.
    QSize Extent() override {
        View* view = MadeWidget();
        return view ? view->size() : DefaultExtent();
    }
    /// Resizes a widget that is a window of its own; inside a container, the container's layout
    /// sizes it.
    bool SetExtent(QSize size) override {
        if (View* view = MadeWidget(); view && view->isWindow())
            view->resize(size);
        return true;
    }

    void InitNew() override {}
    void LoadState(TStream&) override {}
    void SaveState(TStream&) override {}

    QWidget* ActivateInPlace(QWidget& container) override {
        View& view = Widget();
        view.setParent(&container);
        return &view;
    }
    void UIActivate() override {
        if (m_site)
            m_site->OnUIActivate();
    }
    void UIDeactivate() override {
        if (m_site)
            m_site->OnUIDeactivate();
    }
    void OnDocWindowActivate(bool) override {}
    /// Takes the widget back from the container, which may then go.
    void CloseObject() override {
        if (View* view = MadeWidget())
            view->setParent(nullptr);
    }

    bool TranslateAccelerator(QKeyEvent&) override { return false; }
    bool OnMnemonic(QKeyEvent&) override { return false; }
    void Draw(QPainter&, const QRect&) override {}

protected:
    /// The control's widget, made on first use.
    virtual View& Widget() = 0;
    /// The widget when it has been made, otherwise null; a control that makes it at once need not
    /// say.
    virtual View* MadeWidget() { return &Widget(); }
    /// The size that a control without its widget asks for.
    virtual QSize DefaultExtent() const { return {}; }

    const Ref<IOleClientSite>& Site() const { return m_site; }

private:
    Ref<IOleClientSite> m_site;
};

} // namespace tessara
