#include "platform/values/ValRec.h"

#include "platform/core/Convert.h"

namespace tessara {

std::optional<double> TValRec::ToNumber() const {
    if (!IsText())
        return m_number;
    const QStringView text = QStringView(m_text).trimmed();
    return text.isEmpty() ? 0 : TryStrToFloat(text);
}

QString TValRec::ToText() const {
    return IsNumber() ? FloatToStr(m_number) : m_text;
}

} // namespace tessara
