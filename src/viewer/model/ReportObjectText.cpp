#include "viewer/model/ReportObjectText.h"

#include "platform/api/ReportSheet.h"
#include "platform/values/FloatFormat.h"
#include "viewer/model/ViewerText.h"

#include <QStringList>

#include <cmath>

namespace tessara::viewer {
namespace {

/// The precision that fractions are written with; a greater whole part needs an exponent.
constexpr int FloatPrecision = 10;

QString FractionText(double number) {
    if (std::isfinite(number) && std::abs(number) < std::pow(10.0, FloatPrecision))
        return FloatToFixed(number, 2);
    QString text = QString::number(number, 'E', FloatPrecision - 1);
    const qsizetype exponent = text.indexOf(u'E');
    if (exponent > 0) {
        // The mantissa loses its trailing zeros, as a number of that precision is written.
        qsizetype end = exponent;
        while (end > 0 && text[end - 1] == u'0')
            --end;
        if (end > 0 && text[end - 1] == u'.')
            --end;
        text = text.left(end) + text.mid(exponent);
    }
    return text.replace(u'.', u',');
}

} // namespace

QString CellText(int cellType, const Variant& value) {
    switch (cellType) {
    case ZorCellType::Empty:
        return u"Null"_s;
    case ZorCellType::Boolean: {
        bool minusOne = false;
        try {
            // True is -1 as an integer.
            minusOne = value.Type() == VarType::Boolean ? value.ToBool()
                                                        : value.HasValue() && value.ToInt64() == -1;
        } catch (const std::exception&) {
            // A value that is no number is no true either.
        }
        return minusOne ? u"Истина"_s : u"Ложь"_s;
    }
    case ZorCellType::Float:
        try {
            return FractionText(value.ToDouble());
        } catch (const std::exception&) {
            return VariantToTextDef(value, {});
        }
    case ZorCellType::Text:
        return u'"' + VariantToTextDef(value, {}) + u'"';
    default:
        return VariantToTextDef(value, {});
    }
}

QString CellTypeName(int cellType) {
    static const QStringList names{u"Пустой"_s,  u"Булевский"_s, u"Целый"_s,
                                   u"Дробной"_s, u"Текст"_s,     u"Ссылка"_s};
    return cellType >= 0 && cellType < names.size() ? names[cellType] : QString();
}

QString ParamPlacement(int flags) {
    static const QStringList names{u"Глобальный параметр"_s, u"Локальный параметр"_s,
                                   u"Заголовок"_s, u"Метка"_s};
    QStringList placed;
    for (int bit = 1; bit <= 4; ++bit)
        if (flags & (1 << bit))
            placed << names[bit - 1];
    return placed.join(u',');
}

} // namespace tessara::viewer
