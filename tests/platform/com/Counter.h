#pragma once

#include "platform/com/ConnectionPoint.h"
#include "platform/com/Members.h"
#include "platform/com/Peers.h"
#include "platform/com/Proxy.h"
#include "platform/core/Stream.h"

/// A small class that the tests use directly, from a plug-in and from another process.
namespace tessara::test {

inline constexpr Guid CLASS_PluginCounter = "{5B0D7E10-1A2B-4C3D-8E4F-000000000010}";
inline constexpr Guid CLASS_ServerCounter = "{5B0D7E10-1A2B-4C3D-8E4F-000000000011}";

class ICounterEvents : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{5B0D7E10-1A2B-4C3D-8E4F-000000000002}";
    static const TInterfaceInfo& Members() {
        static const auto table = MemberTable<ICounterEvents>({
            Method(1, u"OnChanging", &ICounterEvents::OnChanging, u"Value, Accept"),
        });
        return table;
    }

    virtual void OnChanging(int value, bool& accept) = 0;
};

class ICounter : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{5B0D7E10-1A2B-4C3D-8E4F-000000000001}";
    static const TInterfaceInfo& Members();

    virtual int Value() const = 0;
    /// Raises for a negative value.
    virtual void SetValue(int value) = 0;
    virtual int Add(std::optional<int> amount) = 0;
    virtual Variant Item(const QString& name) = 0;
    virtual void SetItem(const QString& name, const Variant& value) = 0;
    virtual void Describe(QString& text, int& length) = 0;
    /// Replaces the stream's content with the value.
    virtual void Save(const Ref<IStream>& stream) = 0;
    /// Posts the messages 1 to `count`.
    virtual void PostTo(int threadId, int count) = 0;
    /// Runs an event loop, as a modal dialog does, and sets the value from inside it.
    virtual void SetInModalLoop(int value, int msecs) = 0;
};

inline const TInterfaceInfo& ICounter::Members() {
    static const auto table = MemberTable<ICounter>({
        Property(DispIdValue, u"Items", &ICounter::Item, &ICounter::SetItem, u"Name"),
        Property(1, u"Value", &ICounter::Value, &ICounter::SetValue),
        Method(2, u"Add", &ICounter::Add, u"Amount"),
        Method(3, u"Describe", &ICounter::Describe, u"Text, out Length"),
        Method(4, u"Save", &ICounter::Save, u"Stream"),
        Method(5, u"PostTo", &ICounter::PostTo, u"ThreadId, Count"),
        Method(6, u"SetInModalLoop", &ICounter::SetInModalLoop, u"Value, Msecs"),
    });
    return table;
}

class TCounterProxy : public TProxy<ICounter> {
    using I = ICounter;

public:
    int Value() const override { return Call(&I::Value); }
    void SetValue(int value) override { Call(&I::SetValue, value); }
    int Add(std::optional<int> amount) override { return Call(&I::Add, amount); }
    Variant Item(const QString& name) override { return Call(&I::Item, name); }
    void SetItem(const QString& name, const Variant& to) override { Call(&I::SetItem, name, to); }
    void Describe(QString& text, int& length) override { Call(&I::Describe, text, length); }
    void Save(const Ref<IStream>& stream) override { Call(&I::Save, stream); }
    void PostTo(int threadId, int count) override { Call(&I::PostTo, threadId, count); }
    void SetInModalLoop(int value, int msecs) override { Call(&I::SetInModalLoop, value, msecs); }
};
inline const TRemoteInterface<TCounterProxy> CounterRemoting;

class TCounter : public TEventedAutoObject<ICounter> {
public:
    int Value() const override { return m_value; }
    void SetValue(int value) override {
        if (value < 0)
            throw Exception(u"Значение меньше нуля"_s, HResult::InvalidArgument);
        bool accept = true;
        m_events.Fire(&ICounterEvents::OnChanging, value, accept);
        m_value = accept ? value : m_value;
    }
    int Add(std::optional<int> amount) override { return m_value += amount.value_or(1); }
    Variant Item(const QString& name) override { return m_items[name]; }
    void SetItem(const QString& name, const Variant& value) override { m_items[name] = value; }
    void Describe(QString& text, int& length) override {
        text += QString::number(m_value);
        length = static_cast<int>(text.size());
    }
    void Save(const Ref<IStream>& stream) override {
        stream->Data().Clear();
        stream->Data().WriteBytes(QByteArray::number(m_value));
    }
    void PostTo(int threadId, int count) override {
        for (int code = 1; code <= count; ++code)
            PostThreadMessage(threadId, {code, m_value, -1});
    }
    void SetInModalLoop(int value, int msecs) override {
        QEventLoop loop;
        QTimer::singleShot(msecs, &loop, [&] {
            SetValue(value);
            loop.quit();
        });
        loop.exec();
    }

private:
    int m_value = 0;
    std::map<QString, Variant> m_items;
    TConnectionPoint& m_events = AddConnectionPoint(ICounterEvents::Members());
};

class TCounterSink : public TAutoObject<ICounterEvents> {
public:
    explicit TCounterSink(Event<int, bool&> handler) : m_handler(std::move(handler)) {}
    void OnChanging(int value, bool& accept) override { m_handler(value, accept); }

private:
    Event<int, bool&> m_handler;
};

inline TEventConnection Listen(const Ref<IUnknown>& counter, Event<int, bool&> handler) {
    return {counter, ICounterEvents::Iid, MakeRef<TCounterSink>(std::move(handler))};
}

} // namespace tessara::test
