#include "viewer/model/ViewerText.h"

#include "platform/core/Text.h"
#include "platform/values/FloatFormat.h"

#include <QtEndian>

namespace tessara::viewer {

bool VariantToText(const Variant& value, QString& text) {
    text.clear();
    if (!value.HasValue() || value.IsObject() || value.IsArray() || value.IsBytes())
        return false;
    try {
        text = value.ToString();
        return true;
    } catch (const std::exception&) {
        // A value without a text form reads as none.
        text.clear();
        return false;
    }
}

QString VariantToTextDef(const Variant& value, const QString& fallback) {
    QString text;
    return VariantToText(value, text) ? text : fallback;
}

bool IsInTexts(const QString& text, const QStringList& texts) {
    return std::ranges::any_of(texts, [&](const QString& item) { return SameText(item, text); });
}

QString PlainValueText(const Variant& value) {
    if (!value.HasValue())
        return {};
    if (value.IsArray()) {
        QStringList items;
        for (const Variant& item : value.Items())
            items.append(PlainValueText(item));
        return u'[' + ToCommaText(items) + u']';
    }
    switch (value.Type()) {
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
        return FloatToFixed(value.ToDouble(), 2);
    default:
        return VariantToTextDef(value, {});
    }
}

QString HyperTextLines(const QByteArray& bytes) {
    QString text;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    for (qsizetype at = 0; at + 8 <= bytes.size(); at += 8) {
        const int algorithm = qFromLittleEndian<quint16>(data + at);
        const int section = data[at + 2];
        const bool meta = data[at + 3] != 0;
        const int id = qFromLittleEndian<qint32>(data + at + 4);
        const QString line =
            meta ? u"Алгоритм: %1 МетаАлгоритм: %2 Id: %3"_s : u"Алгоритм: %1 Секция: %2 Id: %3 "_s;
        text += line.arg(algorithm).arg(section).arg(id) + u"\r\n"_s;
    }
    return text;
}

} // namespace tessara::viewer
