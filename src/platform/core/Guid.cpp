#include "platform/core/Guid.h"

#include <QUuid>

namespace tessara {

Guid Guid::New() {
    return *FromString(QUuid::createUuid().toString());
}

std::optional<Guid> Guid::FromString(QStringView text) {
    return Parse(text.toLatin1().toStdString());
}

QString Guid::ToString() const {
    return QString::asprintf("{%08llX-%04llX-%04llX-%04llX-%012llX}", m_high >> 32,
                             m_high >> 16 & 0xFFFF, m_high & 0xFFFF, m_low >> 48,
                             m_low & 0xFFFF'FFFF'FFFF);
}

} // namespace tessara
