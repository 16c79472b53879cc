#include "platform/values/EditMask.h"

#include "platform/values/Errors.h"
#include "platform/values/Scanning.h"

#include <algorithm>

namespace tessara {

TEditMask::TEditMask(QStringView mask) {
    ParseFields(mask, ParsePositions(mask));
}

bool TEditMask::IsLiteral(int position) const {
    return m_positions[size_t(position)].kind == Kind::Literal;
}

QChar TEditMask::Accept(int position, QChar character) const {
    const Position& place = m_positions[size_t(position)];
    const bool accepted = [&] {
        switch (place.kind) {
        case Kind::Digit:
            return IsAsciiDigit(character);
        case Kind::DigitOrSign:
            return IsAsciiDigit(character) || character == u'+' || character == u'-';
        case Kind::Letter:
            return character.isLetter();
        case Kind::LetterOrDigit:
            return character.isLetterOrNumber();
        case Kind::Any:
            return character.isPrint();
        case Kind::Literal:
            break;
        }
        return false;
    }();
    if (!accepted)
        return {};
    if (place.letterCase == Case::Keep)
        return character;
    return place.letterCase == Case::Upper ? character.toUpper() : character.toLower();
}

QString TEditMask::ToDisplay(QStringView value) const {
    const int step = m_alignsRight ? -1 : 1;
    QString display(Length(), m_blank);
    qsizetype source = m_alignsRight ? value.size() - 1 : 0;
    for (int position = m_alignsRight ? Length() - 1 : 0; position >= 0 && position < Length();
         position += step) {
        const QChar next = source >= 0 && source < value.size() ? value[source] : QChar();
        if (IsLiteral(position)) {
            display[position] = m_positions[size_t(position)].literal;
            source += m_savesLiterals && next == display[position] ? step : 0;
        } else if (!next.isNull() && !LeavesBlank(position, step, next)) {
            display[position] = next == u' ' ? m_blank : next;
            source += step;
        }
    }
    return display;
}

QString TEditMask::ToValue(QStringView display) const {
    QString value;
    for (int position = 0; position < Length(); ++position) {
        if (!IsLiteral(position))
            value += IsBlankAt(display, position) ? QChar(u' ') : display[position];
        else if (m_savesLiterals)
            value += m_positions[size_t(position)].literal;
    }
    while (!m_savesLiterals && !m_alignsRight && value.endsWith(u' '))
        value.chop(1);
    while (!m_savesLiterals && m_alignsRight && value.startsWith(u' '))
        value.remove(0, 1);
    return value;
}

bool TEditMask::IsBlank(QStringView display) const {
    for (int position = 0; position < Length(); ++position) {
        if (!IsLiteral(position) && !IsBlankAt(display, position))
            return false;
    }
    return true;
}

int TEditMask::FirstInvalid(QStringView display) const {
    for (int position = 0; position < Length(); ++position) {
        if (IsLiteral(position))
            continue;
        if (IsBlankAt(display, position) ? m_positions[size_t(position)].required
                                         : Accept(position, display[position]).isNull())
            return position;
    }
    return -1;
}

TEditMask::Position TEditMask::PositionFor(QChar symbol, Case letterCase) {
    struct Symbol {
        char16_t symbol;
        Kind kind;
        bool required;
    };
    static constexpr Symbol Symbols[] = {
        {u'0', Kind::Digit, true},          {u'9', Kind::Digit, false},
        {u'#', Kind::DigitOrSign, false},   {u'L', Kind::Letter, true},
        {u'l', Kind::Letter, false},        {u'A', Kind::LetterOrDigit, true},
        {u'a', Kind::LetterOrDigit, false}, {u'C', Kind::Any, true},
        {u'c', Kind::Any, false},
    };
    const Symbol* found = std::ranges::find(Symbols, symbol.unicode(), &Symbol::symbol);
    if (found != std::end(Symbols))
        return {found->kind, found->required, letterCase, {}};
    if (symbol == u'/')
        return {.literal = u'.'};
    return {.literal = symbol == u'_' ? QChar(u' ') : symbol};
}

/// Returns where the first field ends.
qsizetype TEditMask::ParsePositions(QStringView mask) {
    Case letterCase = Case::Keep;
    qsizetype index = 0;
    for (; index < mask.size() && mask[index] != u';'; ++index) {
        const QChar symbol = mask[index];
        if (symbol == u'!') {
            m_alignsRight = true;
        } else if (symbol == u'<') {
            letterCase = Case::Lower;
        } else if (symbol == u'>') {
            letterCase = mask.first(index).endsWith(u'<') ? Case::Keep : Case::Upper;
        } else if (symbol != u'\\') {
            m_positions.push_back(PositionFor(symbol, letterCase));
        } else if (++index < mask.size()) {
            m_positions.push_back({.literal = mask[index]});
        } else {
            throw ESyntaxError(mask, index - 1, u"после \\ нет символа"_s);
        }
    }
    return index;
}

/// Reads ";S;B", where S says whether literals are saved and B is the blank character.
void TEditMask::ParseFields(QStringView mask, qsizetype from) {
    qsizetype index = from + 1;
    if (index < mask.size() && mask[index] != u';')
        m_savesLiterals = mask[index++] != u'0';
    if (index < mask.size() && mask[index] != u';')
        throw ESyntaxError(mask, index, u"ожидается \";\""_s);
    if (++index < mask.size())
        m_blank = mask[index++];
    if (index < mask.size())
        throw ESyntaxError(mask, index, u"заполнитель задаётся одним символом"_s);
}

/// A blank character that the position accepts, such as 0 in a digit's place, is a value.
bool TEditMask::IsBlankAt(QStringView display, int position) const {
    if (position >= display.size() || display[position] == u' ')
        return true;
    return display[position] == m_blank &&
           (!m_blank.isLetterOrNumber() || Accept(position, m_blank).isNull());
}

/// Whether `next` is the literal ahead, which ends a group early as in "1.2.2024".
bool TEditMask::LeavesBlank(int position, int step, QChar next) const {
    if (!m_savesLiterals || next == u' ' || !Accept(position, next).isNull())
        return false;
    while (position >= 0 && position < Length() && !IsLiteral(position))
        position += step;
    return position >= 0 && position < Length() && m_positions[size_t(position)].literal == next;
}

QString FormatMaskText(QStringView mask, QStringView value) {
    const TEditMask editMask(mask);
    if (editMask.IsEmpty())
        return value.toString();
    QString text = editMask.ToDisplay(value);
    for (int position = 0; position < editMask.Length(); ++position) {
        if (!editMask.IsLiteral(position) && text[position] == editMask.Blank() &&
            !editMask.Blank().isLetterOrNumber())
            text[position] = u' ';
    }
    return text;
}

QString FormatClassifierCode(QStringView mask, qint64 code) {
    const TEditMask editMask(mask);
    QString digits = QString::number(code).remove(u'-');
    QString text = editMask.ToDisplay({});
    for (int position = editMask.Length() - 1; position >= 0; --position) {
        if (editMask.IsLiteral(position))
            continue;
        text[position] = digits.isEmpty() ? QChar(u'0') : digits.back();
        digits.chop(1);
    }
    return (code < 0 ? u"-"_s : QString()) + digits + text;
}

qint64 ParseClassifierCode(QStringView mask, QStringView text) {
    bool valid = false;
    qint64 code = text.trimmed().toLongLong(&valid);
    if (valid)
        return code;

    const TEditMask editMask(mask);
    const qsizetype excess = std::max<qsizetype>(text.size() - editMask.Length(), 0);
    const QString display = editMask.ToDisplay(text.sliced(excess));
    QString digits = text.first(excess).toString();
    for (int position = 0; position < editMask.Length(); ++position) {
        if (!editMask.IsLiteral(position))
            digits += display[position] == editMask.Blank() ? QChar(u'0') : display[position];
    }
    code = digits.toLongLong(&valid);
    if (!valid && !text.trimmed().isEmpty())
        throw EConvertError(u"\"%1\" не является кодом вида %2"_s.arg(text, mask));
    return code;
}

} // namespace tessara
