#pragma once

#include "framework/adapters/ControlInterfaces.h"
#include "framework/adapters/ObjectAdapter.h"

#include <QWidget>

namespace tessara {

/// A control for scripts. Every widget is a window control here.
class TControlAdapter : public Automates<TComponentAdapter, IControl> {
public:
    TControlAdapter();
    ~TControlAdapter() override;

    bool ClassIs(const QString& className) override;

    Ref<IVCLObject> ParentControl() override;
    void SetParentControl(const Ref<IUnknown>& parent) override;
    void Show() override { Control().show(); }
    int ShowModal() override;
    void Click() override;
    void DblClick() override;
    void MouseDown(int button, int shift, int x, int y) override;
    int Perform(int message, int wParam, int lParam) override;
    bool Enabled() override { return Control().isEnabled(); }
    void SetEnabled(bool enabled) override { Control().setEnabled(enabled); }
    void Invalidate() override { Control().update(); }
    Variant Align() override;
    void SetAlign(const Variant& align) override;
    Variant Anchors() override;
    void SetAnchors(const Variant& anchors) override;
    bool ShowHint() override;
    void SetShowHint(bool show) override;
    bool Visible() override { return !Control().isHidden(); }
    void SetVisible(bool visible) override { Control().setVisible(visible); }
    int Left() override { return Control().x(); }
    void SetLeft(const Variant& left) override { SetControlProperty(u"Left"_s, left); }
    int Top() override { return Control().y(); }
    void SetTop(const Variant& top) override { SetControlProperty(u"Top"_s, top); }
    int Width() override { return Control().width(); }
    void SetWidth(const Variant& width) override { SetControlProperty(u"Width"_s, width); }
    int Height() override { return Control().height(); }
    void SetHeight(const Variant& height) override { SetControlProperty(u"Height"_s, height); }
    QString Hint() override;
    void SetHint(const QString& hint) override;
    QString Text() override;
    void SetText(const QString& text) override;

protected:
    QWidget& Control() const { return Object<QWidget>(); }
    /// Through the conversions and range checks of the published property.
    void SetControlProperty(const QString& name, const Variant& value);

private:
    class TWatcher;
    void Connected(bool connected);
    void Notify(QEvent& event);

    TConnectionPoint& m_events;
    std::unique_ptr<TWatcher> m_watcher;
    QMetaObject::Connection m_clicked;
};

/// Button ordinals of mouse events, as scripts number them.
int MouseButtonOrdinal(Qt::MouseButton button);
/// Shift-state bits: 1 Shift, 2 Alt, 4 Ctrl, then the left, right and middle buttons.
int ShiftBits(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

} // namespace tessara
