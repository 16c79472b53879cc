#include "platform/workbook/DateSection.h"

#include "platform/core/Convert.h"
#include "platform/core/Text.h"
#include "platform/values/DateFormat.h"

#include <cmath>

namespace tessara::workbook {

namespace {

using Kind = TMaskSymbol::Kind;

constexpr int SecondsPerDay = 24 * 60 * 60;

class TDateWriter {
public:
    TDateWriter(const TMaskSymbols& symbols, double days) : m_symbols(symbols) {
        const int decimals = std::min(Count(Kind::Place), 3);
        const double unitsPerDay = SecondsPerDay * std::pow(10, decimals);
        m_days = std::round(days * unitsPerDay) / unitsPerDay;
        m_time = FromDayNumber(m_days).time();
    }

    QString Write() {
        if (m_days < 0 || !m_time.isValid())
            return u"########"_s;
        QString text;
        for (qsizetype index = 0; index < std::ssize(m_symbols); ++index)
            text += SymbolText(index);
        return text;
    }

private:
    int Count(Kind kind) const {
        return int(std::ranges::count(m_symbols, kind, &TMaskSymbol::kind));
    }

    QString SymbolText(qsizetype index) {
        const TMaskSymbol& symbol = m_symbols[index];
        switch (symbol.kind) {
        case Kind::DateCode:
            return CodeText(index);
        case Kind::Elapsed:
            return ElapsedText(symbol.text);
        case Kind::AmPm:
            return m_time.hour() < 12 ? u"AM"_s : u"PM"_s;
        case Kind::Slash:
            return u"."_s;
        case Kind::Point:
            return index + 1 < std::ssize(m_symbols) && m_symbols[index + 1].kind == Kind::Place
                       ? u","_s
                       : u"."_s;
        case Kind::Place:
            return FormatDateTime(u"zzz", m_days)
                .mid(m_decimalsWritten++, 1)
                .rightJustified(1, u'0');
        default:
            return symbol.text;
        }
    }

    /// "m" means minutes after hours and before seconds.
    QString CodeText(qsizetype index) const {
        const QString& code = m_symbols[index].text;
        if (code[0] == u'm' && code.size() <= 2 &&
            (Neighbour(index, -1) == u'h' || Neighbour(index, 1) == u's'))
            return FormatDateTime(QString(code.size(), u'n'), m_days);
        if (code[0] == u'h' && Count(Kind::AmPm) > 0)
            return QString::number((m_time.hour() + 11) % 12 + 1)
                .rightJustified(std::min<qsizetype>(code.size(), 2), u'0');
        return FormatDateTime(code, m_days);
    }

    QChar Neighbour(qsizetype index, int step) const {
        for (index += step; index >= 0 && index < std::ssize(m_symbols); index += step) {
            if (m_symbols[index].kind == Kind::DateCode || m_symbols[index].kind == Kind::Elapsed)
                return m_symbols[index].text[0];
        }
        return {};
    }

    QString ElapsedText(const QString& code) const {
        qint64 amount = std::llround(m_days * SecondsPerDay * 1000) / 1000;
        if (code[0] != u's')
            amount /= code[0] == u'm' ? 60 : 60 * 60;
        return QString::number(amount).rightJustified(code.size(), u'0');
    }

    const TMaskSymbols& m_symbols;
    double m_days;
    QTime m_time;
    int m_decimalsWritten = 0;
};

} // namespace

QString WriteDateSection(const TMaskSymbols& symbols, double days) {
    return TDateWriter(symbols, days).Write();
}

} // namespace tessara::workbook
