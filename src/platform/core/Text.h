#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <string>

namespace tessara {

using namespace Qt::StringLiterals;

/// The line break of every file, stream and multi-line value of the suite.
inline constexpr QStringView LineBreak = u"\r\n";

/// Equality that ignores letter case.
bool SameText(QStringView a, QStringView b);
/// Russian order ignoring case: signs, digits, Latin, Cyrillic with Ё after Е. Answers <0, 0, >0.
int CompareText(QStringView a, QStringView b);
/// Appends the key of `text` in CompareText's order: keys compare unit by unit, as plain
/// numbers, the way CompareText compares their texts, so that a sort of many texts weighs each
/// character once instead of at every comparison.
void AppendTextKey(QStringView text, std::u16string& key);
/// The same order; texts that differ only in case put lower case first.
int CompareStr(QStringView a, QStringView b);
/// The key under which a name goes into an index that ignores case.
QString FoldCase(const QString& text);

/// Orders the keys of a map as CompareText does.
struct TextLess {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return CompareText(a, b) < 0; }
};

/// Splits at CR LF, CR or LF. A final break starts no further line; an empty text has no lines.
QStringList SplitLines(QStringView text);
/// Ends every line, the last one too, with CR LF.
QString JoinLines(const QStringList& lines);
/// Turns every line break into CR LF: for text that comes from a widget or the clipboard.
QString ToCrLf(QString text);
/// Turns every line break into LF: for text that goes into a widget.
QString ToLf(QString text);

/// Items separated by commas; one that holds blanks, commas or quotes is quoted.
QString ToCommaText(const QStringList& items);
/// Reads a comma text. Outside quotes, blanks separate items too.
QStringList FromCommaText(QStringView text);
/// Encloses the text in `quote`, doubling the inner ones.
QString QuotedStr(const QString& text, QChar quote = u'\'');
/// At most `length` characters, the last three being "..." when the text was longer.
QString CutText(const QString& text, qsizetype length);

/// The part of a name=value line before the first "="; the whole line when it has none.
QString GetNamePart(const QString& line);
/// The part after the first "=".
QString GetValuePart(const QString& line, bool wholeWhenNoEquals = false);
/// Index of the first line whose value part is `text`, ignoring case, or -1.
int IndexOfValuePart(const QStringList& lines, QStringView text);

/// Position of `sub` in `text` at or after `start`, all counted from 1; 0 when it is absent.
int PosFrom(QStringView sub, QStringView text, int start);
/// As PosFrom, ignoring case.
int PosFromText(QStringView sub, QStringView text, int start);

/// Appends `item`, with `separator` in front unless `text` is empty.
void AppendDelimited(QString& text, QStringView item, QStringView separator);
/// The next item of a delimited text. Start with `position` 0 and repeat until it exceeds the
/// length; it is left, counted from 1, on the delimiter that ended the item.
QString NextDelimitedItem(QStringView text, int& position, QChar delimiter);

/// Puts `item` at the head of a most-recently-used list of at most `maxCount` entries.
void AddToMRUList(QStringList& list, const QString& item, int maxCount);

/// A multi-line text on one line: a line break (CR LF, a lone CR or a lone LF) becomes "\n", and
/// "\", "•", "©", "®" become
/// "\\", "\i", "\c", "\r".
QString EscapeToOneLine(QStringView text);
/// The reverse of EscapeToOneLine, "\n" giving CR LF; an unknown pair stays as it is.
QString UnescapeOneLine(QStringView text);

} // namespace tessara
