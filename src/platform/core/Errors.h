#pragma once

#include "platform/core/Text.h"

#include <exception>

namespace tessara {

/// The result codes that cross dispatch calls, factories, exports and process boundaries.
enum class HResult : quint32 {
    Ok = 0,
    False = 1,
    NotImplemented = 0x80004001,
    NoInterface = 0x80004002,
    Pointer = 0x80004003,
    Abort = 0x80004004,
    Fail = 0x80004005,
    Unexpected = 0x8000FFFF,
    Disconnected = 0x80010108,
    MemberNotFound = 0x80020003,
    TypeMismatch = 0x80020005,
    UnknownName = 0x80020006,
    Overflow = 0x8002000A,
    BadIndex = 0x8002000B,
    BadParamCount = 0x8002000E,
    NoAggregation = 0x80040110,
    ClassNotAvailable = 0x80040111,
    ClassNotRegistered = 0x80040154,
    AccessDenied = 0x80070005,
    OutOfMemory = 0x8007000E,
    InvalidArgument = 0x80070057,
};

constexpr bool Failed(HResult result) {
    return static_cast<qint32>(result) < 0;
}

/// The general exception class. Its message is Russian and fit to be shown to the user.
class Exception : public std::exception {
public:
    explicit Exception(QString message, HResult code = HResult::Unexpected);
    ~Exception() override;

    const QString& Message() const { return m_message; }
    HResult Code() const { return m_code; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
    HResult m_code;
};

/// Cancels the running operation; the boundary that catches it shows nothing.
class EAbort : public Exception {
public:
    EAbort();
};

/// A text or a value cannot be converted to the type asked for.
class EConvertError : public Exception {
public:
    explicit EConvertError(QString message, HResult code = HResult::TypeMismatch);
};

/// An object or a handle is not of the class asked for.
class EInvalidCast : public Exception {
public:
    EInvalidCast();
};

/// An index lies outside its list.
class EListError : public Exception {
public:
    explicit EListError(qint64 index);
};

/// Binary data is damaged or ends too early.
class EStreamError : public Exception {
public:
    using Exception::Exception;
};

/// A file cannot be read or written.
class EFileError : public Exception {
public:
    using Exception::Exception;
};

class EXML : public Exception {
public:
    using Exception::Exception;
};

/// Raises EListError unless 0 <= index < count.
inline void CheckIndex(qint64 index, qint64 count) {
    if (index < 0 || index >= count)
        throw EListError(index);
}

/// The text for the user and the result code of any exception, ours or the standard library's.
QString ErrorText(const std::exception& error);
HResult ErrorCode(const std::exception& error);

} // namespace tessara
