#include "platform/com/ErrorInfo.h"

namespace tessara {
namespace {

thread_local std::optional<Exception> lastError;

QString StandardText(HResult result) {
    switch (result) {
    case HResult::NoInterface:
        return u"Интерфейс не поддерживается"_s;
    case HResult::NoAggregation:
        return u"Класс не поддерживает агрегирование"_s;
    case HResult::ClassNotAvailable:
        return u"Сервер не поддерживает запрошенный класс"_s;
    default:
        return u"Ошибка OLE %1"_s.arg(QString::number(static_cast<quint32>(result), 16).toUpper());
    }
}

} // namespace

HResult Guarded(const std::function<void()>& action) {
    try {
        action();
        lastError.reset();
        return HResult::Ok;
    } catch (const std::exception& error) {
        return lastError.emplace(ErrorText(error), ErrorCode(error)).Code();
    }
}

void OleCheck(HResult result) {
    const std::optional<Exception> kept = std::exchange(lastError, std::nullopt);
    if (Failed(result))
        throw kept && kept->Code() == result ? *kept : Exception(StandardText(result), result);
}

} // namespace tessara
