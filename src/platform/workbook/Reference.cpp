#include "platform/workbook/Reference.h"

#include "platform/core/Text.h"
#include "platform/values/Scanning.h"

namespace tessara::workbook {

namespace {

/// A row or a column as written; number 0 when it is absent.
struct Coordinate {
    int number = 0;
    bool anchored = false;
};

struct Corner {
    Coordinate col;
    Coordinate row;

    bool IsCell() const { return col.number > 0 && row.number > 0; }
    bool HasShapeOf(const Corner& other) const {
        return (col.number > 0) == (other.col.number > 0) &&
               (row.number > 0) == (other.row.number > 0);
    }
};

int LetterValue(QChar character) {
    const char16_t upper = character.toUpper().unicode();
    return upper >= u'A' && upper <= u'Z' ? upper - u'A' + 1 : -1;
}

int DigitValue(QChar character) {
    return IsAsciiDigit(character) ? character.digitValue() : -1;
}

Coordinate ReadCoordinate(QStringView text, qsizetype& position, int (*valueOf)(QChar), int base,
                          int limit) {
    Coordinate coordinate{.anchored = text.sliced(position).startsWith(u'$')};
    qsizetype end = position + coordinate.anchored;
    while (end < text.size() && valueOf(text[end]) >= 0 && coordinate.number <= limit)
        coordinate.number = coordinate.number * base + valueOf(text[end++]);
    if (coordinate.number < 1 || coordinate.number > limit)
        return {};
    position = end;
    return coordinate;
}

Corner ReadCorner(QStringView text, qsizetype& position) {
    return {ReadCoordinate(text, position, LetterValue, 26, MaxCols),
            ReadCoordinate(text, position, DigitValue, 10, MaxRows)};
}

TReference Between(Corner first, Corner last) {
    if (first.row.number == 0)
        std::tie(first.row, last.row) = std::pair(Coordinate{1, true}, Coordinate{MaxRows, true});
    if (first.col.number == 0)
        std::tie(first.col, last.col) = std::pair(Coordinate{1, true}, Coordinate{MaxCols, true});
    TReference reference{
        {},
        {first.row.number, first.col.number, last.row.number, last.col.number},
        {first.row.anchored, first.col.anchored, last.row.anchored, last.col.anchored}};
    reference.Normalize();
    return reference;
}

QString Anchored(bool anchored, const QString& text) {
    return anchored ? u'$' + text : text;
}

QString SheetPrefix(const QString& sheet) {
    if (sheet.isEmpty())
        return {};
    const bool plain = sheet[0].isLetter() && std::ranges::all_of(sheet, IsNameCharacter);
    return (plain ? sheet : QuotedStr(sheet)) + u'!';
}

} // namespace

TReference TReference::Absolute(const TCellRange& range, const QString& sheet) {
    return {sheet, range, {true, true, true, true}, !range.IsCell()};
}

std::optional<TReference> TReference::Read(QStringView text, qsizetype& position) {
    qsizetype end = position;
    const Corner first = ReadCorner(text, end);
    const bool isArea = end > position && text.sliced(end).startsWith(u':');
    const Corner last = isArea ? ReadCorner(text, ++end) : first;
    const bool wordGoesOn =
        end < text.size() && (IsNameCharacter(text[end]) || text[end] == u'(' || text[end] == u'!');
    if (wordGoesOn || !(isArea ? first.HasShapeOf(last) : first.IsCell()))
        return std::nullopt;
    position = end;
    TReference reference = Between(first, last);
    reference.isArea = isArea;
    return reference;
}

QString TReference::Text() const {
    const auto corner = [&](int row, bool rowAnchored, int col, bool colAnchored) {
        const QString colText =
            range.IsWholeRows() ? QString() : Anchored(colAnchored, ColumnName(col));
        const bool wholeCols = range.IsWholeCols() && !range.IsWholeRows();
        return wholeCols ? colText : colText + Anchored(rowAnchored, QString::number(row));
    };
    const QString first =
        SheetPrefix(sheet) + corner(range.top, anchors.top, range.left, anchors.left);
    return isArea ? first + u':' + corner(range.bottom, anchors.bottom, range.right, anchors.right)
                  : first;
}

void TReference::Normalize() {
    if (range.top > range.bottom) {
        std::swap(range.top, range.bottom);
        std::swap(anchors.top, anchors.bottom);
    }
    if (range.left > range.right) {
        std::swap(range.left, range.right);
        std::swap(anchors.left, anchors.right);
    }
}

bool TReference::Translate(int rows, int cols) {
    rows = range.IsWholeCols() ? 0 : rows;
    cols = range.IsWholeRows() ? 0 : cols;
    range.top += anchors.top ? 0 : rows;
    range.bottom += anchors.bottom ? 0 : rows;
    range.left += anchors.left ? 0 : cols;
    range.right += anchors.right ? 0 : cols;
    Normalize();
    return range.IsValid();
}

bool IsNameCharacter(QChar character) {
    return character.isLetterOrNumber() || character == u'_' || character == u'.' ||
           character == u'\\';
}

} // namespace tessara::workbook
