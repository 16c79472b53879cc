#include "templates/FileQuestions.h"

#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "templates/model/EditorTools.h"

namespace tessara::templates {

bool ConfirmReplace(const QString& fileName) {
    return RussMessageDlg(
               u"Файл \"%1\" уже существует. Заменить его?"_s.arg(ExtractFileName(fileName)),
               MsgType::Warning, Button::Yes | Button::No) == Button::Yes;
}

bool AllowWritingReadOnly(const QString& fileName, bool ask, ReadOnlyWording wording) {
    if (IsFileWritable(fileName, false))
        return true;
    if (ask) {
        const QString question =
            u"Файл \"%1\" разрешен только для чтения. %2%3Хотите разрешить запись?"_s.arg(
                fileName, u"\n\r"_s, wording == ReadOnlyWording::Spaced ? u" "_s : QString());
        if (RussMessageDlg(question, MsgType::Warning, Button::Yes | Button::No) != Button::Yes)
            return false;
    }
    IsFileWritable(fileName, true);
    return true;
}

} // namespace tessara::templates
