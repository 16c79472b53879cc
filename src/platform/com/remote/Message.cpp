#include "platform/com/remote/Message.h"

#include "platform/com/Dispatch.h"
#include "platform/com/remote/Channel.h"
#include "platform/com/remote/ObjectTable.h"
#include "platform/core/Stream.h"

#include <cstring>

namespace tessara::remote {
namespace {

constexpr int MaxArrayDepth = 64;
constexpr int MaxDimensions = 60;

enum class ObjectForm : quint8 { None, Stream, Senders, SendersDispatch, Receivers };

/// Appends to the caller's buffer, so that a connection reuses one buffer for all it sends.
class TEncoder {
public:
    /// Writes over what `bytes` held, in the room it has.
    TEncoder(TObjectTable& objects, QByteArray& bytes) : m_objects(objects), m_bytes(bytes) {
        m_bytes.resize(std::max(m_bytes.capacity(), FirstRoom));
        m_data = m_bytes.data();
    }

    void Encode(const TMessage& message) {
        Write<quint8>(qToUnderlying(message.type));
        Write<quint32>(message.call);
        WriteList(message.values, 0);
        m_bytes.resize(m_size);
        if (m_size > MaxFrameSize)
            RaiseTooBig();
    }

private:
    [[noreturn]] static void RaiseTooBig() {
        throw Exception(u"Данные слишком велики для передачи в другую программу"_s,
                        HResult::InvalidArgument);
    }

    template <class T>
    void Write(std::type_identity_t<T> value) {
        Append(&value, sizeof value);
    }

    void WriteBlock(QByteArrayView bytes) {
        if (!std::in_range<qint32>(bytes.size()))
            RaiseTooBig();
        Write<qint32>(static_cast<qint32>(bytes.size()));
        Append(bytes.data(), bytes.size());
    }

    // A message is many values of a few bytes each: they are copied into room made beforehand,
    // and the buffer takes its size once, at the end.
    void Append(const void* data, qsizetype size) {
        if (size == 0)
            return;
        if (size > m_bytes.size() - m_size) {
            m_bytes.resize(std::max(2 * m_bytes.size(), m_size + size));
            m_data = m_bytes.data();
        }
        std::memcpy(m_data + m_size, data, size);
        m_size += size;
    }

    void WriteList(const std::vector<Variant>& values, int depth) {
        if (depth > MaxArrayDepth)
            RaiseTooBig();
        Write<qint32>(values.size());
        for (const Variant& value : values)
            Write(value, depth);
    }

    void Write(const Variant& value, int depth) {
        using enum VarType;
        Write<quint16>(qToUnderlying(value.Type()));
        switch (value.Type()) {
        case Empty:
        case Null:
            return;
        case Single:
        case Double:
        case Currency:
        case Date:
            return Write<double>(value.ToDouble());
        case String:
            return WriteText(value.ToString());
        case Bytes:
            return WriteBlock(value.ToBytes());
        case Array:
            Write<qint32>(value.Dimensions());
            for (const TArrayBound& bound : value.Bounds()) {
                Write<qint32>(bound.low);
                Write<qint32>(bound.count);
            }
            return WriteList(value.Items(), depth + 1);
        case Dispatch:
        case Unknown:
            return WriteObject(value.ToObject());
        default:
            return Write<qint64>(value.ToInt64());
        }
    }

    void WriteText(const QString& text) {
        WriteBlock({reinterpret_cast<const char*>(text.data()), text.size() * 2});
    }

    void WriteForm(ObjectForm form) { Write<quint8>(qToUnderlying(form)); }

    void WriteObject(const Ref<IUnknown>& object) {
        if (!object) {
            WriteForm(ObjectForm::None);
        } else if (const auto number = m_objects.ImportedNumber(*object)) {
            WriteForm(ObjectForm::Receivers);
            Write<qint32>(*number);
        } else if (const auto stream = As<IStream>(object)) {
            WriteForm(ObjectForm::Stream);
            WriteBlock(stream->Data().Bytes());
            Write<qint64>(stream->Data().Position());
        } else {
            WriteForm(As<IDispatch>(object) ? ObjectForm::SendersDispatch : ObjectForm::Senders);
            Write<qint32>(m_objects.Export(object));
        }
    }

    /// Most messages fit, so that the buffer is not moved while it grows.
    static constexpr qsizetype FirstRoom = 240;

    TObjectTable& m_objects;
    QByteArray& m_bytes;
    char* m_data = nullptr;
    qsizetype m_size = 0;
};

class TDecoder {
public:
    // Every read copies what it keeps, so the frame is read where it lies.
    TDecoder(QByteArrayView frame, TObjectTable& objects)
        : m_objects(objects), m_stream(QByteArray::fromRawData(frame.data(), frame.size())) {}

    TMessage Decode() {
        TMessage message{MessageType{m_stream.Read<quint8>()}, m_stream.Read<quint32>(),
                         ReadList(0)};
        if (message.type > MessageType::Describe || !m_stream.AtEnd())
            Fail();
        return message;
    }

private:
    [[noreturn]] void Fail() const { m_stream.Fail(u"Неверное сообщение"_s); }

    std::vector<Variant> ReadList(int depth) {
        if (depth > MaxArrayDepth)
            Fail();
        std::vector<Variant> values;
        int count = m_stream.ReadCount(sizeof(VarType));
        values.reserve(count);
        for (; count > 0; --count)
            values.push_back(Read(depth));
        return values;
    }

    Variant Read(int depth) {
        using enum VarType;
        switch (const VarType type{m_stream.Read<quint16>()}) {
        case Empty:
            return {};
        case Null:
            return Variant::Null();
        case SmallInt:
        case Integer:
        case Error:
        case Boolean:
        case Byte:
        case Int64:
            return Variant(m_stream.Read<qint64>()).Cast(type);
        case Single:
        case Double:
        case Currency:
        case Date:
            return Variant(m_stream.Read<double>()).Cast(type);
        case String:
            return ReadText();
        case Bytes:
            return m_stream.ReadBlock();
        case Array:
            return ReadArray(depth);
        case Dispatch:
            return ReadObject();
        case Unknown:
            return Variant::Unknown(ReadObject());
        }
        Fail();
    }

    QString ReadText() {
        QString text(m_stream.ReadCount() / 2, Qt::Uninitialized);
        m_stream.ReadBuffer(text.data(), text.size() * 2);
        return text;
    }

    /// The dimension count, each dimension's low bound and count, then every item.
    Variant ReadArray(int depth) {
        const int dimensions = m_stream.ReadCount(2 * sizeof(qint32));
        if (dimensions < 1 || dimensions > MaxDimensions)
            Fail();
        std::vector<TArrayBound> bounds;
        for (int i = 0; i < dimensions; ++i) {
            const qint32 low = m_stream.Read<qint32>();
            bounds.push_back({low, m_stream.Read<qint32>()});
        }
        try {
            return Variant::Array(ReadList(depth + 1), std::move(bounds));
        } catch (const EStreamError&) {
            throw;
        } catch (const Exception&) {
            Fail(); // bounds that the items do not fill
        }
    }

    Ref<IUnknown> ReadObject() {
        switch (const ObjectForm form{m_stream.Read<quint8>()}) {
        case ObjectForm::None:
            return {};
        case ObjectForm::Stream:
            return ReadStream();
        case ObjectForm::Senders:
        case ObjectForm::SendersDispatch:
            return m_objects.Import(m_stream.Read<qint32>(), form == ObjectForm::SendersDispatch);
        case ObjectForm::Receivers:
            return m_objects.Exported(m_stream.Read<qint32>());
        }
        Fail();
    }

    Ref<IStream> ReadStream() {
        Ref<IStream> stream = MakeStream(m_stream.ReadBlock());
        stream->Data().Seek(m_stream.Read<qint64>());
        return stream;
    }

    TObjectTable& m_objects;
    TStream m_stream;
};

} // namespace

const Variant& TMessage::operator[](int index) const {
    CheckIndex(index, std::ssize(values));
    return values[index];
}

QByteArray Encode(const TMessage& message, TObjectTable& objects) {
    QByteArray bytes;
    EncodeInto(bytes, message, objects);
    return bytes;
}

void EncodeInto(QByteArray& bytes, const TMessage& message, TObjectTable& objects) {
    TEncoder(objects, bytes).Encode(message);
}

TMessage Decode(QByteArrayView frame, TObjectTable& objects) {
    return TDecoder(frame, objects).Decode();
}

Variant PackGuid(const Guid& id) {
    return QByteArray(reinterpret_cast<const char*>(&id), sizeof id);
}

Guid UnpackGuid(const Variant& value) {
    Guid id;
    TStream(value.ToBytes()).ReadBuffer(&id, sizeof id);
    return id;
}

} // namespace tessara::remote
