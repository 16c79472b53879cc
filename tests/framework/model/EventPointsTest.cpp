#include "framework/model/EventPoints.h"
#include "platform/api/Revudud.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/core/Text.h"

#include <gtest/gtest.h>

namespace tessara {
namespace {

class TSource : public TEventedAutoObject<IRevududEvents> {
public:
    void OnDocumentChange() override {}
    void OnDocumentMouseUp(int, int, int, int) override {}
    int Heard() {
        m_heard = 0;
        m_events.Fire(&IRevududEvents::OnDocumentChange);
        return m_heard;
    }
    int m_heard = 0;
    TConnectionPoint& m_events = AddConnectionPoint(IRevududEvents::Members(), SinkCount::Many);
};

Ref<TEventSink> Counting(TSource& source) {
    auto sink = MakeRef<TEventSink>();
    sink->On(1, [&source](std::span<Variant>) {
        ++source.m_heard;
        return Variant();
    });
    return sink;
}

TEST(EventPoints, DisconnectingRemovesEveryConnectionOfThePoint) {
    const Ref source = MakeRef<TSource>();
    ConnectEvents(source, Counting(*source), IRevududEvents::Iid);
    ConnectEvents(source, Counting(*source), IRevududEvents::Iid);
    EXPECT_EQ(source->Heard(), 2);
    EXPECT_EQ(source->m_events.Connections().Items().size(), 2U);
    DisconnectEvents(source, IRevududEvents::Iid);
    EXPECT_EQ(source->Heard(), 0);
    EXPECT_TRUE(source->m_events.Connections().Items().empty());

    // Without a source nothing happens; a source without the events says why.
    ConnectEvents(nullptr, Counting(*source), IRevududEvents::Iid);
    DisconnectEvents(nullptr, IRevududEvents::Iid);
    DisconnectEvents(source, IRevudud::Iid);
    try {
        ConnectEvents(source, Counting(*source), IRevudud::Iid);
        ADD_FAILURE() << "a missing connection point was accepted";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().startsWith(u"Не могу повесить события.\r\n")) << error.what();
    }
}

} // namespace
} // namespace tessara
