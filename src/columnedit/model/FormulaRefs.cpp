#include "columnedit/model/FormulaRefs.h"

#include "platform/core/Text.h"

namespace tessara::columnedit {
namespace {

bool IsCapital(QChar c) {
    return c >= u'A' && c <= u'Z';
}
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool IsTokenCharacter(QChar c) {
    return c == u'$' || IsDigit(c) || IsCapital(c);
}

quint32 Pack(const TCellRef& ref) {
    return (static_cast<quint32>(ref.column & CellRefFlag::ColumnMask) << 16) |
           (static_cast<quint32>(ref.row) & 0xFFFF);
}

} // namespace

QString ColumnToLetters(int number) {
    if (number <= 0)
        return u"?%1?"_s.arg(number);
    number &= CellRefFlag::ColumnMask;
    QString letters;
    while (number > 0) {
        --number;
        letters.prepend(QChar(u'A' + number % 26));
        number /= 26;
    }
    return letters;
}

bool LettersToColumn(QStringView text, int& number) {
    if (text.isEmpty())
        return false;
    int value = 0;
    for (const QChar c : text) {
        if (!IsCapital(c))
            return false;
        value = value * 26 + (c.unicode() - u'A' + 1);
        if (value > 0xFFFFFF)
            return false;
    }
    number = value;
    return true;
}

bool ParseCellRef(QStringView text, TCellRef& ref) {
    if (text.size() < 2)
        return false;
    int index = 0;
    int flags = 0;
    if (text[index] == u'$') {
        flags |= CellRefFlag::FixedColumn;
        ++index;
    }
    const int lettersStart = index;
    while (index < text.size() && IsCapital(text[index]))
        ++index;
    int column = 0;
    if (!LettersToColumn(text.mid(lettersStart, index - lettersStart), column))
        return false;
    if (index < text.size() && text[index] == u'$') {
        flags |= CellRefFlag::FixedRow;
        ++index;
    }
    const int digitsStart = index;
    while (index < text.size() && IsDigit(text[index]))
        ++index;
    if (index == digitsStart || index != text.size() || index - digitsStart > 9)
        return false;
    ref.row = text.mid(digitsStart).toInt();
    ref.column = column | flags;
    return true;
}

QString NextFormulaToken(QStringView text, int& position) {
    if (position >= text.size())
        return {};
    const int start = position;
    if (!IsTokenCharacter(text[position]))
        return text.mid(position++, 1).toString();
    while (position < text.size() && IsTokenCharacter(text[position]))
        ++position;
    return text.mid(start, position - start).toString();
}

std::vector<TFormulaItem> SplitFormula(QStringView formula, bool tokenMode) {
    std::vector<TFormulaItem> items;
    QString literal;
    const auto flush = [&] {
        if (!literal.isEmpty())
            items.push_back({literal, 0});
        literal.clear();
    };
    int position = 0;
    for (QString token = NextFormulaToken(formula, position); !token.isEmpty();
         token = NextFormulaToken(formula, position)) {
        TCellRef ref;
        if (ParseCellRef(token, ref) && Pack(ref) != 0) {
            flush();
            items.push_back({token, Pack(ref)});
        } else if (tokenMode) {
            items.push_back({token, 0});
        } else {
            literal += token;
        }
    }
    flush();
    return items;
}

QString FormulaToText(int leftColumn, int tableRow, QStringView formula,
                      const QStringList& columns) {
    QString text;
    for (const TFormulaItem& item : SplitFormula(formula)) {
        if (!item.IsRef()) {
            text += item.text;
            continue;
        }
        const int index = item.Column() - leftColumn;
        if (index < 0 || index >= columns.size())
            continue;
        const int offset = item.Row() - tableRow;
        text += offset == 0 ? u"{%1}"_s.arg(columns[index])
                            : u"{%1(%2)}"_s.arg(columns[index]).arg(offset);
    }
    return text;
}

TDecipherResult DecipherFormula(int leftColumn, int tableRow, QStringView formula,
                                const QStringList& columns, const QStringList& notes) {
    TDecipherResult result;
    for (const TFormulaItem& item : SplitFormula(formula)) {
        TDecipherRow row{item.text, {}, {}};
        if (!item.IsRef()) {
            result.status += item.text;
        } else {
            // The reference as written, once: "B5", never its letters again before it.
            const int index = item.Column() - leftColumn;
            if (index >= 0 && index < columns.size()) {
                row.name = columns[index];
                row.note = notes.value(index);
                if (item.Row() != tableRow)
                    row.name += u"(%1)"_s.arg(item.Row() - tableRow);
                result.status += u'{' + row.name + u'}';
            }
        }
        result.rows.push_back(row);
    }
    return result;
}

} // namespace tessara::columnedit
