#include "platform/values/Errors.h"
#include "platform/core/Excerpt.h"

namespace tessara {

ESyntaxError::ESyntaxError(QStringView source, qsizetype position, const QString& problem)
    : Exception(u"Ошибка в \"%1\", позиция %2: %3"_s.arg(Excerpt(source),
                                                         QString::number(position + 1), problem)),
      m_position(position) {}

} // namespace tessara
