#include "platform/core/Text.h"
#include "platform/core/Excerpt.h"

#include <array>

namespace tessara {
namespace {

/// A character's place in the order that ignores case.
int ComputeWeight(char16_t code) {
    const char16_t folded = QChar(code).toCaseFolded().unicode();
    if (folded < 0x80 && !QChar::isLetterOrNumber(folded))
        return folded;
    return 0x80 + (folded == u'ё' ? u'е' * 2 + 1 : folded * 2);
}

int Weight(QChar character) {
    static const auto throughCyrillic = [] {
        std::array<int, 0x460> weights{};
        for (char16_t code = 0; code < weights.size(); ++code)
            weights[code] = ComputeWeight(code);
        return weights;
    }();
    const char16_t code = character.unicode();
    return code < throughCyrillic.size() ? throughCyrillic[code] : ComputeWeight(code);
}

bool IsBlank(QChar character) {
    return character <= u' ';
}

bool NeedsQuotes(const QString& item) {
    return std::ranges::any_of(item, [](QChar c) { return IsBlank(c) || c == u',' || c == u'"'; });
}

void SkipBlanks(QStringView& rest) {
    while (!rest.isEmpty() && IsBlank(rest.front()))
        rest = rest.sliced(1);
}

QString TakeQuoted(QStringView& rest) {
    QString item;
    qsizetype i = 1;
    for (; i < rest.size(); ++i) {
        if (rest[i] == u'"' && (++i == rest.size() || rest[i] != u'"'))
            break;
        item += rest[i];
    }
    rest = rest.sliced(i);
    return item;
}

QString TakeBare(QStringView& rest) {
    qsizetype length = 0;
    while (length < rest.size() && !IsBlank(rest[length]) && rest[length] != u',')
        ++length;
    return std::exchange(rest, rest.sliced(length)).first(length).toString();
}

int Find(QStringView sub, QStringView text, int start, Qt::CaseSensitivity sensitivity) {
    if (sub.isEmpty() || start <= 0)
        return 0;
    return static_cast<int>(text.indexOf(sub, start - 1, sensitivity) + 1);
}

constexpr QStringView EscapedCharacters = u"\\\r•©®";
constexpr QStringView EscapeLetters = u"\\nicr";

} // namespace

bool SameText(QStringView a, QStringView b) {
    return a.size() == b.size() && CompareText(a, b) == 0;
}

int CompareText(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (a[i] == b[i])
            continue;
        if (const int difference = Weight(a[i]) - Weight(b[i]))
            return difference;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

void AppendTextKey(QStringView text, std::u16string& key) {
    // Weights below 0xF000 take one unit; higher ones, up to 0x2007F, take two: 0xF000 plus
    // their high bits, then their low ones. The first unit tells the two apart and keeps the
    // order.
    for (const QChar character : text) {
        const int weight = Weight(character);
        if (weight < 0xF000) {
            key.push_back(static_cast<char16_t>(weight));
        } else {
            key.push_back(static_cast<char16_t>(0xF000 + (weight >> 16)));
            key.push_back(static_cast<char16_t>(weight & 0xFFFF));
        }
    }
}

int CompareStr(QStringView a, QStringView b) {
    const int order = CompareText(a, b);
    return order != 0 ? order : b.compare(a);
}

QString FoldCase(const QString& text) {
    // Latin and Russian letters fold by a fixed step; any other letter goes to Qt's tables.
    qsizetype first = 0;
    for (; first < text.size(); ++first) {
        const char16_t c = text[first].unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= 0x0400 && c <= 0x042F))
            break;
        if (c >= 0x80 && !(c >= 0x0430 && c <= 0x045F))
            return text.toCaseFolded();
    }
    if (first == text.size())
        return text;
    QString folded = text;
    for (QChar* c = folded.data() + first; c != folded.data() + folded.size(); ++c) {
        const char16_t code = c->unicode();
        if (code >= u'A' && code <= u'Z')
            *c = QChar(code + 0x20);
        else if (code >= 0x0410 && code <= 0x042F)
            *c = QChar(code + 0x20);
        else if (code >= 0x0400 && code <= 0x040F)
            *c = QChar(code + 0x50);
        else if (code >= 0x80 && !(code >= 0x0430 && code <= 0x045F))
            return text.toCaseFolded();
    }
    return folded;
}

QStringList SplitLines(QStringView text) {
    QStringList lines;
    for (qsizetype start = 0, end = 0; start < text.size(); start = ++end) {
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines.append(text.sliced(start, end - start).toString());
        if (text.sliced(end).startsWith(LineBreak))
            ++end;
    }
    return lines;
}

QString JoinLines(const QStringList& lines) {
    return lines.isEmpty() ? QString() : lines.join(LineBreak).append(LineBreak);
}

QString ToCrLf(QString text) {
    return ToLf(std::move(text)).replace(u'\n', u"\r\n"_s);
}

QString ToLf(QString text) {
    return text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

QString ToCommaText(const QStringList& items) {
    if (items.size() == 1 && items.front().isEmpty())
        return u"\"\""_s;
    QStringList written;
    for (const QString& item : items)
        written.append(NeedsQuotes(item) ? QuotedStr(item, u'"') : item);
    return written.join(u',');
}

QStringList FromCommaText(QStringView text) {
    QStringList items;
    SkipBlanks(text);
    while (!text.isEmpty()) {
        items.append(text.front() == u'"' ? TakeQuoted(text) : TakeBare(text));
        SkipBlanks(text);
        if (text.startsWith(u',')) {
            text = text.sliced(1);
            SkipBlanks(text);
            if (text.isEmpty())
                items.append(QString());
        }
    }
    return items;
}

QString QuotedStr(const QString& text, QChar quote) {
    return quote + QString(text).replace(quote, QString(2, quote)) + quote;
}

QString CutText(const QString& text, qsizetype length) {
    constexpr QStringView dots = u"...";
    if (text.size() <= length || length <= dots.size())
        return text.left(length);
    return text.first(length - dots.size()).append(dots);
}

namespace {

constexpr qsizetype MessageLength = 2000;
constexpr int MessageLines = 40;
constexpr char16_t Ellipsis = u'\u2026';

} // namespace

QString Excerpt(QStringView text, qsizetype length) {
    length = std::max<qsizetype>(length, 3);
    if (text.size() <= length)
        return text.toString();
    qsizetype head = (length - 1) * 2 / 3;
    qsizetype tail = text.size() - (length - 1 - head);
    // A character of two code units stays whole or goes whole.
    if (text[head - 1].isHighSurrogate())
        --head;
    if (text[tail].isLowSurrogate())
        ++tail;
    QString excerpt;
    excerpt.reserve(head + 1 + text.size() - tail);
    excerpt.append(text.first(head)).append(QChar(Ellipsis)).append(text.sliced(tail));
    return excerpt;
}

QString ReadableMessage(QStringView message) {
    QString result;
    result.reserve(std::min(message.size(), MessageLength) + 1);
    int lines = 0;
    qsizetype at = 0;
    while (at < message.size() && result.size() < MessageLength && lines < MessageLines) {
        if (message[at].isSpace()) {
            if (message[at] == u'\n')
                ++lines;
            result += message[at++];
            continue;
        }
        qsizetype end = at;
        while (end < message.size() && !message[end].isSpace())
            ++end;
        result += Excerpt(message.sliced(at, end - at));
        at = end;
    }
    if (at < message.size()) {
        if (result.size() > MessageLength)
            result.truncate(result[MessageLength - 1].isHighSurrogate() ? MessageLength - 1
                                                                        : MessageLength);
        while (!result.isEmpty() && result.back().isSpace())
            result.chop(1);
        result += QChar(Ellipsis);
    }
    return result;
}

QString GetNamePart(const QString& line) {
    return line.left(line.indexOf(u'='));
}

QString GetValuePart(const QString& line, bool wholeWhenNoEquals) {
    const qsizetype equals = line.indexOf(u'=');
    return equals >= 0 || wholeWhenNoEquals ? line.sliced(equals + 1) : QString();
}

int IndexOfValuePart(const QStringList& lines, QStringView text) {
    for (int i = 0; i < lines.size(); ++i) {
        if (SameText(GetValuePart(lines[i]), text))
            return i;
    }
    return -1;
}

int PosFrom(QStringView sub, QStringView text, int start) {
    return Find(sub, text, start, Qt::CaseSensitive);
}

int PosFromText(QStringView sub, QStringView text, int start) {
    return Find(sub, text, start, Qt::CaseInsensitive);
}

void AppendDelimited(QString& text, QStringView item, QStringView separator) {
    if (!text.isEmpty())
        text.append(separator);
    text.append(item);
}

QString NextDelimitedItem(QStringView text, int& position, QChar delimiter) {
    qsizetype start = std::clamp<qsizetype>(position - 1, 0, text.size());
    if (position > 0 && start < text.size() && text[start] == delimiter)
        ++start;
    const qsizetype found = text.indexOf(delimiter, start);
    const qsizetype end = found < 0 ? text.size() : found;
    position = static_cast<int>(end + 1);
    return text.sliced(start, end - start).toString();
}

void AddToMRUList(QStringList& list, const QString& item, int maxCount) {
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (SameText(list[i], item))
            return list.move(i, 0);
    }
    if (!list.isEmpty() && list.size() >= maxCount)
        list.removeLast();
    list.prepend(item);
}

QString EscapeToOneLine(QStringView text) {
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        // The LF of a CR LF is dropped; a lone LF is a line break of its own.
        if (character == u'\n' && i > 0 && text[i - 1] == u'\r')
            continue;
        if (character == u'\n')
            line.append(u"\\n");
        else if (const qsizetype index = EscapedCharacters.indexOf(character); index >= 0)
            line.append(u'\\').append(EscapeLetters[index]);
        else
            line.append(character);
    }
    return line;
}

QString UnescapeOneLine(QStringView text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool startsPair = text[i] == u'\\' && i + 1 < text.size();
        const qsizetype index = startsPair ? EscapeLetters.indexOf(text[i + 1]) : -1;
        if (index < 0)
            result.append(text[i]);
        else if (text[++i] == u'n')
            result.append(LineBreak);
        else
            result.append(EscapedCharacters[index]);
    }
    return result;
}

} // namespace tessara
