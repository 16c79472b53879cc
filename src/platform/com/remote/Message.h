#pragma once

#include "platform/core/Variant.h"

namespace tessara::remote {

class TObjectTable;

/// The comments list a message's values.
enum class MessageType : quint8 {
    Hello,   ///< thread id
    Post,    ///< code, wParam, lParam
    Release, ///< object number, how many times it had been received
    Reply,   ///< as the request says
    Failure, ///< result code, text
    // Requests:
    Create,     ///< class id; answers the object
    Query,      ///< object, interface id; answers whether the object has the interface
    FindMember, ///< object, name; answers the member's number, or empty
    Invoke,     ///< object, interface id, member, kind, arguments...; answers the result, then
                ///< what CollectChanges gives
    Describe,   ///< object; answers its member table as DescribeInterface gives it, or empty
};

struct TMessage {
    MessageType type;
    /// Pairs a request with its Reply or Failure.
    quint32 call = 0;
    std::vector<Variant> values;

    /// Raises for a value that is missing.
    const Variant& operator[](int index) const;
};

/// Objects travel as numbers of `objects`, except streams, which are copied.
QByteArray Encode(const TMessage& message, TObjectTable& objects);
/// Encodes in place of what `bytes` held, keeping its room.
void EncodeInto(QByteArray& bytes, const TMessage& message, TObjectTable& objects);
/// Raises for anything that Encode cannot have written.
TMessage Decode(QByteArrayView frame, TObjectTable& objects);

Variant PackGuid(const Guid& id);
Guid UnpackGuid(const Variant& value);

} // namespace tessara::remote
