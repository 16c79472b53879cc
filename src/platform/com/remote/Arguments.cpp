#include "platform/com/remote/Arguments.h"

#include "platform/core/Errors.h"

namespace tessara::remote {
namespace {

constexpr size_t ValuesPerChange = 3;

Ref<IStream> StreamOf(const Variant& value) {
    return value.IsObject() ? As<IStream>(value.ToObject()) : nullptr;
}

void UpdateStream(const Variant& argument, const Variant& position, const Variant& bytes) {
    const Ref<IStream> stream = Require<IStream>(argument.ToObject());
    if (bytes.IsBytes())
        stream->Data() = TStream(bytes.ToBytes());
    stream->Data().Seek(position.ToInt64());
}

} // namespace

TArgumentSnapshot::TArgumentSnapshot(std::span<const Variant> arguments) {
    for (const Variant& value : arguments) {
        const Ref<IStream> stream = StreamOf(value);
        m_entries.append({value, stream, stream ? stream->Data() : TStream()});
    }
}

void TArgumentSnapshot::CollectChanges(std::span<const Variant> arguments,
                                       std::vector<Variant>& changes) const {
    for (int i = 0; i < std::ssize(m_entries); ++i) {
        const TEntry& old = m_entries[i];
        if (old.stream) {
            const TStream& data = old.stream->Data();
            const Variant bytes = data.Bytes() == old.data.Bytes() ? Variant() : data.Bytes();
            changes.insert(changes.end(), {i, data.Position(), bytes});
        }
        if (arguments[i].Type() != old.value.Type() || arguments[i] != old.value)
            changes.insert(changes.end(), {i, Variant(), arguments[i]});
    }
}

void ApplyChanges(std::span<const Variant> changes, std::span<Variant> arguments) {
    for (; changes.size() >= ValuesPerChange; changes = changes.subspan(ValuesPerChange)) {
        const int index = changes[0].ToInt();
        CheckIndex(index, std::ssize(arguments));
        if (changes[1].IsEmpty())
            arguments[index] = changes[2];
        else
            UpdateStream(arguments[index], changes[1], changes[2]);
    }
}

} // namespace tessara::remote
