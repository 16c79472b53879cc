#include "platform/com/ComObject.h"
#include "platform/com/Members.h"
#include "platform/com/remote/Connection.h"
#include "platform/core/Stream.h"

#include <QCoreApplication>

#include <map>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tessara;

namespace {

/// What the peer may call: properties, an indexed property, out arguments and a stream.
class ISample : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{5B0D7E10-1A2B-4C3D-8E4F-0000000000F1}";
    static const TInterfaceInfo& Members() {
        static const auto table = MemberTable<ISample>({
            Property(DispIdValue, u"Items", &ISample::Item, &ISample::SetItem, u"Name"),
            Property(1, u"Value", &ISample::Value, &ISample::SetValue),
            Method(2, u"Describe", &ISample::Describe, u"Text, out Length"),
            Method(3, u"Save", &ISample::Save, u"Stream"),
        });
        return table;
    }

    virtual int Value() const = 0;
    virtual void SetValue(int value) = 0;
    virtual Variant Item(const QString& name) = 0;
    virtual void SetItem(const QString& name, const Variant& value) = 0;
    virtual void Describe(QString& text, int& length) = 0;
    virtual void Save(const Ref<IStream>& stream) = 0;
};

class TSample : public TAutoObject<ISample> {
public:
    int Value() const override { return m_value; }
    void SetValue(int value) override {
        if (value < 0)
            throw Exception(u"Значение меньше нуля"_s, HResult::InvalidArgument);
        m_value = value;
    }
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

private:
    int m_value = 0;
    std::map<QString, Variant> m_items;
};

/// Takes in what the server answered, so that its socket never fills.
void Drain(int descriptor) {
    char buffer[65536];
    while (read(descriptor, buffer, sizeof buffer) > 0) {
    }
}

void Serve(remote::TConnection& connection, int peer) {
    for (int round = 0; round < 100 && connection.IsOpen(); ++round) {
        QCoreApplication::processEvents();
        Drain(peer);
    }
}

} // namespace

/// The input is what a client sends a server over its socket: frames of a 32-bit size and a
/// message. The server makes a sample object for any class, and must refuse whatever is malformed
/// by closing the connection, never by crashing or hanging.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "remote_call";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    if (size > 60000) // what one socket buffer takes without a reader
        return 0;

    auto [ours, theirs] = remote::TSocket::Pair();
    const int peer = theirs.Descriptor();
    fcntl(peer, F_SETFL, fcntl(peer, F_GETFL) | O_NONBLOCK);
    const auto connection = remote::TConnection::Open(
        std::move(ours), [](const Guid&) -> Ref<IUnknown> { return MakeRef<TSample>(); });
    // The client says all it has to say and then hangs up its sending side: a call that the server
    // makes back to it while serving fails at once instead of waiting for an answer that never
    // comes, while what the server answers can still be read.
    if (write(peer, data, size) != ssize_t(size))
        return 0;
    shutdown(peer, SHUT_WR);
    Serve(*connection, peer);
    connection->Close();
    QCoreApplication::processEvents();
    return 0;
}
