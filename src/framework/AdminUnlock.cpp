#include "framework/AdminUnlock.h"

#include "platform/core/Keyword.h"
#include "platform/ui/Dialogs.h"

namespace tessara {

bool AdminUnlockDialog() {
    const auto entry = InputSecret(u"Снятие блокировки"_s, u"Введите ключевое слово"_s);
    if (!entry)
        return false;
    const bool granted = IsUnlockKeyword(u"AdminKeyword"_s, *entry);
    if (granted)
        ShowWarning(u"Редактирование с правами администратора"_s);
    else
        ShowError(u"Неверный пароль"_s);
    return granted;
}

} // namespace tessara
