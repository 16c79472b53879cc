#include "platform/com/ComObject.h"
#include "platform/com/OleControlBase.h"

#include <QLabel>
#include <QPointer>

namespace tessara::test {
namespace {

/// A control that makes its widget only when a container shows it, as the book and the preview do.
class TLateControl : public TOleControl<TComObject, QLabel> {
public:
    ~TLateControl() override { delete m_label.data(); }
    bool HasWidget() const { return m_label != nullptr; }

protected:
    QLabel& Widget() override {
        if (!m_label)
            m_label = new QLabel(u"лист"_s);
        return *m_label;
    }
    QLabel* MadeWidget() override { return m_label; }
    QSize DefaultExtent() const override { return {400, 300}; }

private:
    QPointer<QLabel> m_label;
};

/// A container's site that writes down what its control tells it.
class TSiteLog : public Implements<TDispatchObject, IOleClientSite> {
public:
    void OnUIActivate() override { log << u"вкл"_s; }
    void OnUIDeactivate() override { log << u"выкл"_s; }
    QStringList log;
};

TEST(OleControlTest, LendsALateWidgetToItsContainerAndTakesItBack) {
    const Ref<TLateControl> control = MakeRef<TLateControl>();
    const Ref<IOleObject> object = control;
    // Before a container asks, nothing is made: the size is the default and closing is harmless.
    EXPECT_EQ(object->Extent(), QSize(400, 300));
    EXPECT_TRUE(object->SetExtent({50, 20}));
    object->CloseObject();
    EXPECT_FALSE(control->HasWidget());

    QWidget container;
    QWidget* shown = object->ActivateInPlace(container);
    ASSERT_TRUE(control->HasWidget());
    EXPECT_EQ(shown->parentWidget(), &container);
    // Inside the container its layout decides the size.
    shown->resize(120, 40);
    EXPECT_TRUE(object->SetExtent({10, 10}));
    EXPECT_EQ(object->Extent(), QSize(120, 40));

    object->CloseObject();
    EXPECT_EQ(shown->parentWidget(), nullptr);
    // A widget of its own is a window, which takes the size asked for.
    EXPECT_TRUE(object->SetExtent({90, 30}));
    EXPECT_EQ(object->Extent(), QSize(90, 30));
}

TEST(OleControlTest, TellsItsSiteOfActivation) {
    const Ref<IOleObject> object = MakeRef<TLateControl>();
    object->UIActivate(); // no site yet: nobody to tell
    const Ref<TSiteLog> site = MakeRef<TSiteLog>();
    object->SetClientSite(site);
    EXPECT_EQ(object->ClientSite(), Ref<IOleClientSite>(site));
    object->UIActivate();
    object->UIDeactivate();
    object->SetClientSite({});
    object->UIActivate();
    EXPECT_EQ(site->log, QStringList({u"вкл"_s, u"выкл"_s}));
}

} // namespace
} // namespace tessara::test
