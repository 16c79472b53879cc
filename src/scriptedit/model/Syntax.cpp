#include "scriptedit/model/Syntax.h"

#include "platform/core/Encoding.h"

#include <array>

namespace tessara::scriptedit {

namespace {

/// Windows-1251 byte of every UTF-16 unit, -1 for the units that the code page lacks.
const std::array<qint16, 65536>& CodeTable() {
    static const std::array<qint16, 65536> table = [] {
        std::array<qint16, 65536> codes;
        codes.fill(-1);
        for (int byte = 255; byte >= 0; --byte) {
            const char raw = static_cast<char>(byte);
            const QString decoded = FromWin1251(QByteArrayView(&raw, 1));
            if (decoded.size() == 1)
                codes[decoded[0].unicode()] = static_cast<qint16>(byte);
        }
        return codes;
    }();
    return table;
}

} // namespace

TCharSet::TCharSet(QStringView chars) {
    for (const QChar c : chars)
        Add(c);
}

int TCharSet::CodeOf(QChar c) {
    const ushort unit = c.unicode();
    if (unit < 128)
        return unit;
    return CodeTable()[unit];
}

void TCharSet::Add(QChar c) {
    const int code = CodeOf(c);
    if (code >= 0)
        m_bits.set(code);
}

void TCharSet::AddRange(QChar first, QChar last) {
    for (ushort unit = first.unicode(); unit <= last.unicode(); ++unit)
        Add(QChar(unit));
}

TCharSet TSyntax::DefaultIdentStartChars() {
    TCharSet set;
    set.AddRange(u'A', u'Z');
    set.AddRange(u'a', u'z');
    set.Add(u'_');
    set.Add(u'Ё');
    set.Add(u'ё');
    set.AddRange(u'А', u'я');
    return set;
}

TCharSet TSyntax::DefaultIdentChars() {
    TCharSet set = DefaultIdentStartChars();
    set.AddRange(u'0', u'9');
    return set;
}

void TSyntax::Rebuild() {
    OperatorChars = TCharSet(u"&*+,-:;<=>");
    BracketChars = {};
    if (HighlightBrackets & bkRound)
        BracketChars |= TCharSet(u"()");
    if (HighlightBrackets & bkSquare)
        BracketChars |= TCharSet(u"[]");
    if (HighlightBrackets & bkCurly)
        BracketChars |= TCharSet(u"{}");
    SplitterChars = OperatorChars | BracketChars | TCharSet(u".@");
    ExprStopChars = OperatorChars | TCharSet(u"/");
    NumberStartChars = TCharSet(u"$0123456789");
    SpecialStartChars = SplitterChars | NumberStartChars | TCharSet(u"\"#'/");
    WordDelimiters = SplitterChars | TCharSet(u" ");
}

} // namespace tessara::scriptedit
