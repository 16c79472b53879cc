#include "platform/data/RegistryNames.h"

#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace tessara {

QString NodeNameFault(const QString& name) {
    if (!name.trimmed().isEmpty() && !name.contains(u'\\'))
        return {};
    return u"Недопустимое имя узла \"%1\": имя не может быть пустым и не может содержать символ "
           u"\"\\\""_s.arg(name);
}

void CheckNodeName(const QString& name) {
    if (const QString fault = NodeNameFault(name); !fault.isEmpty())
        throw Exception(fault, HResult::InvalidArgument);
}

} // namespace tessara
