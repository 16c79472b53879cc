#include "platform/core/Errors.h"

namespace tessara {

Exception::Exception(QString message, HResult code)
    : m_message(std::move(message)), m_utf8(m_message.toUtf8()), m_code(code) {}

Exception::~Exception() = default;

EAbort::EAbort() : Exception(u"Операция прервана"_s, HResult::Abort) {}

EConvertError::EConvertError(QString message, HResult code) : Exception(std::move(message), code) {}

EInvalidCast::EInvalidCast() : Exception(u"Недопустимое приведение типа"_s) {}

EListError::EListError(qint64 index)
    : Exception(u"Индекс выходит за границы списка (%1)"_s.arg(index), HResult::BadIndex) {}

QString ErrorText(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return u"Недостаточно памяти"_s;
    return u"Внутренняя ошибка программы: %1"_s.arg(QString::fromUtf8(error.what()));
}

HResult ErrorCode(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Code();
    return dynamic_cast<const std::bad_alloc*>(&error) ? HResult::OutOfMemory : HResult::Unexpected;
}

} // namespace tessara
