#include "cells/model/OutputText.h"

#include "cells/model/AmountInWords.h"
#include "cells/model/CellValues.h"
#include "cells/model/Evaluation.h"
#include "cells/model/LooseText.h"
#include "cells/model/Recall.h"
#include "platform/core/Convert.h"
#include "platform/core/Errors.h"
#include "platform/values/DateFormat.h"
#include "platform/values/EditMask.h"
#include "platform/values/FloatFormat.h"

namespace tessara::cells {

namespace {

/// Without a mask of the cell's own, zero is left blank.
QString QuantityText(double number, const QString& mask, QStringView usualMask) {
    if (mask.isEmpty())
        return number == 0 ? QString() : FormatFloat(usualMask, number);
    return FormatFloat(mask, number);
}

QString MoneyText(double number, const QString& mask) {
    return QuantityText(number, mask, u"0,.00");
}

QString WithDecimalSeparator(QString text, QChar separator) {
    if (const qsizetype comma = text.indexOf(u','); comma >= 0)
        text[comma] = separator;
    return text;
}

QString DateText(double date, const QString& mask) {
    return mask.isEmpty() ? DateToStr(date) : FormatDateTime(mask, date);
}

QString TimeText(const QString& mask) {
    DependOn(dpClock);
    return mask.isEmpty() ? TimeToStr(Now()) : FormatDateTime(mask, Now());
}

QString FormattedValue(TCell& cell, TCell* context) {
    const bool computed = !cell.Formula().isEmpty() || cell.Aggregate() != agNone;
    const QString value = computed ? Value(cell, context) : RawValue(cell);
    const double number = StrToFloatOrZero(value);
    const QString& mask = cell.Mask();
    switch (cell.OutType()) {
    case otMoney:
        return MoneyText(number, mask);
    case otTextMoney:
        return AmountInWords(akRoublesAndKopecks | (mask == u"0.0" ? akAlwaysKopecks : 0), number);
    case otWeight:
        return QuantityText(number, mask, u"0,.000");
    case otInteger:
        return FloatToFixed(number, 0);
    case otFloat:
        return FormatFloat(mask, number);
    case otDate:
        return DateText(StrToDateLoose(value), mask);
    case otTextDate:
        return value.isEmpty() ? value : FormatDateRu(mask, StrToDateLoose(value));
    case otTime:
        return TimeText(mask);
    case otCalcMoney:
        return WithDecimalSeparator(FloatToFixed(StrToIntLoose(RawValue(cell), 0) / 100.0, 2),
                                    u'-');
    case otCalcMoneyDot:
        return WithDecimalSeparator(MoneyText(number, mask), u'.');
    default:
        return FormatMaskText(mask, value);
    }
}

void AppendPlaceholder(TRichText& text, TCell& cell, QStringView name, const QString& ownText) {
    if (name.isEmpty())
        return;
    if (name == u"*" || SameText(name, cell.Name()) || SameText(name, cell.Tab()))
        text.Append(ownText, cell.Font());
    else if (TCell* source = FindCellByPath(name, {cell.FindDocument(), &cell}))
        text.Append(OutputText(*source, &cell).Text, source->Font());
}

TRichText ExpandFormat(TCell& cell, const QString& ownText) {
    const TOwnContext ownContext;
    TRichText text;
    for (QStringView rest = cell.Data().Format; !rest.isEmpty();) {
        const qsizetype open = rest.indexOf(u'<');
        text.Append(rest.left(open), cell.Font());
        if (open < 0)
            break;
        rest = rest.sliced(open + 1);
        const qsizetype close = rest.indexOf(u'>');
        AppendPlaceholder(text, cell, rest.left(close), ownText);
        rest = close < 0 ? QStringView() : rest.sliced(close + 1);
    }
    if (!cell.HasOutLine(olRichFormat))
        text.Runs.clear();
    return text;
}

TRichText TextByFormat(TCell& cell, TCell* context) {
    TRemembered& step = Made(cell.Memory().Text);
    if (Reenters(step))
        return {StoredValue(cell), {}};
    return Recall(step, context, [&] { return ExpandFormat(cell, FormattedValue(cell, context)); });
}

} // namespace

TRichText OutputText(TCell& cell, TCell* context) {
    if (!cell.Data().RichRuns.empty())
        return {GetRawValue(cell), {}};
    try {
        if (cell.Data().Format.isEmpty())
            return {FormattedValue(cell, context), {}};
        return TextByFormat(cell, context);
    } catch (const Exception&) {
        // Texts are asked for on every repaint, so a bad formula or mask shows no message.
        return {GetRawValue(cell), {}};
    }
}

} // namespace tessara::cells
