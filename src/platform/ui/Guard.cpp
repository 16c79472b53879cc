#include "platform/ui/Guard.h"

#include "platform/ui/Dialogs.h"

#include <QTimer>

namespace tessara {

void ShowException(const std::exception& error) {
    if (!dynamic_cast<const EAbort*>(&error))
        ShowError(ErrorText(error));
}

bool Guard(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        ShowException(error);
        return false;
    }
}

void Post(const QObject* context, std::function<void()> action, int delayMsecs) {
    QTimer::singleShot(delayMsecs, context, [action = std::move(action)] { Guard(action); });
}

} // namespace tessara
