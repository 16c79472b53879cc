#include "platform/values/Errors.h"

namespace tessara {

namespace {

QString Excerpt(QStringView source) {
    constexpr qsizetype MaxLength = 80;
    return source.size() <= MaxLength ? source.toString()
                                      : source.left(MaxLength).toString() + u'…';
}

} // namespace

ESyntaxError::ESyntaxError(QStringView source, qsizetype position, const QString& problem)
    : Exception(u"Ошибка в \"%1\", позиция %2: %3"_s.arg(Excerpt(source),
                                                         QString::number(position + 1), problem)),
      m_position(position) {}

} // namespace tessara
