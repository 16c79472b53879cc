#pragma once

#include <QString>

#include <vector>

namespace tessara {

/// An input mask such as `00.00.00` or `!999999999;1;_` (docs/expressions.md).
///
/// A *display text* has one character for each position of the mask, with the blank character in
/// positions not filled. A *value* is what is stored: the same with spaces for blanks, and without
/// the literals when the mask's second field is 0.
class TEditMask {
public:
    /// The empty mask, which has no positions.
    TEditMask() = default;

    /// Raises ESyntaxError.
    explicit TEditMask(QStringView mask);

    bool IsEmpty() const { return m_positions.empty(); }
    int Length() const { return static_cast<int>(m_positions.size()); }
    QChar Blank() const { return m_blank; }
    bool IsLiteral(int position) const;

    /// The character as the position would hold it (its case may change); null when refused.
    QChar Accept(int position, QChar character) const;

    /// Lays a value out over the positions. Characters are not checked, and an excess is cut off.
    QString ToDisplay(QStringView value) const;

    QString ToValue(QStringView display) const;

    /// Whether no position of the display text is filled.
    bool IsBlank(QStringView display) const;

    /// The first position that is required and not filled, or that holds a character it refuses;
    /// -1 when there is none.
    int FirstInvalid(QStringView display) const;

private:
    enum class Kind { Literal, Digit, DigitOrSign, Letter, LetterOrDigit, Any };
    enum class Case { Keep, Upper, Lower };

    struct Position {
        Kind kind = Kind::Literal;
        bool required = false;
        Case letterCase = Case::Keep;
        QChar literal;
    };

    static Position PositionFor(QChar symbol, Case letterCase);
    qsizetype ParsePositions(QStringView mask);
    void ParseFields(QStringView mask, qsizetype from);
    bool IsBlankAt(QStringView display, int position) const;
    bool LeavesBlank(int position, int step, QChar next) const;

    std::vector<Position> m_positions;
    bool m_savesLiterals = true;
    bool m_alignsRight = false;
    QChar m_blank = u'_';
};

/// Lays a value out by an input mask, with spaces in the positions not filled: "123456" and
/// "12.34.56" both give "12.34.56" by `00.00.00`. An empty mask gives the value.
/// Raises ESyntaxError.
QString FormatMaskText(QStringView mask, QStringView value);

/// Writes a classifier code by an input mask, padded with zeros on the left: 3456 by `99.99.99` is
/// "00.34.56". Digits that the mask has no room for stand in front; none is lost.
QString FormatClassifierCode(QStringView mask, qint64 code);

/// Reads a classifier code back: "12.34.56" is 123456. Positions left blank count as zeros, so
/// "12.  .  " is 120000. Raises a conversion error for a text that is no code.
qint64 ParseClassifierCode(QStringView mask, QStringView text);

} // namespace tessara
