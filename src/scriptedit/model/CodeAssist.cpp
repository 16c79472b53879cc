#include "scriptedit/model/CodeAssist.h"

#include "platform/core/Text.h"

#include <array>

namespace tessara::scriptedit {

QStringList SplitForInsert(const QString& text) {
    QStringList lines;
    QString current;
    for (const QChar c : text) {
        if (c == u'\r') {
            lines.append(current);
            current.clear();
        } else if (c == u'\t') {
            current += QString(8, u' ');
        } else if (c != u'\n' && c != QChar(0)) {
            current += c;
        }
    }
    lines.append(current);
    return lines;
}

std::pair<int, int> RunAround(QStringView text, int at, const TCharSet& chars) {
    const int size = static_cast<int>(text.size());
    at = std::clamp(at, 0, size);
    int start = at;
    while (start > 0 && chars.Contains(text[start - 1]))
        --start;
    int end = at;
    while (end < size && chars.Contains(text[end]))
        ++end;
    return {start, end};
}

std::pair<int, int> WordRunAt(QStringView text, int at, const TCharSet& chars) {
    const int size = static_cast<int>(text.size());
    int index = std::min(at, size - 1);
    if (index >= 0 && !chars.Contains(text[index])) {
        while (index >= 0 && !chars.Contains(text[index]))
            --index;
    }
    if (index < 0) {
        index = 0;
        while (index < size && !chars.Contains(text[index]))
            ++index;
        if (index >= size)
            return {-1, -1};
    }
    int start = index;
    while (start > 0 && chars.Contains(text[start - 1]))
        --start;
    int end = index;
    while (end < size && chars.Contains(text[end]))
        ++end;
    return {start, end};
}

std::vector<TFoldSpan> FindFoldMarkers(const QStringList& lines) {
    std::vector<TFoldSpan> finished;
    std::vector<int> open;
    for (int line = 0; line < lines.size(); ++line) {
        QStringView rest = lines[line];
        if (!rest.contains(u'{') && !rest.contains(u'}'))
            continue;
        while (true) {
            const qsizetype opener = rest.indexOf(u"{{{");
            const qsizetype closer = rest.indexOf(u"}}}");
            if (opener < 0 && closer < 0)
                break;
            if (opener >= 0 && (closer < 0 || closer > opener)) {
                open.push_back(line);
            } else if (!open.empty()) {
                finished.push_back({open.back(), line});
                open.pop_back();
            }
            // Everything up to and including the later of the two markers goes.
            rest = rest.sliced(std::min(rest.size(), std::max(opener, closer) + 3));
        }
    }
    return finished;
}

std::optional<QString> FindCodeTemplate(const QStringList& templates, const QString& name) {
    for (const QString& line : templates) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        QString templateName = line.left(equals);
        templateName.replace(u"%EQUAL%"_s, u"="_s, Qt::CaseInsensitive);
        if (SameText(templateName, name))
            return line.mid(equals + 1);
    }
    return std::nullopt;
}

TExpansion ExpandCodeTemplate(const QString& value, const QString& name, int column) {
    TExpansion result;
    int col = column;
    int line = 0;
    const auto append = [&](const QString& text) {
        result.Text += text;
        col += static_cast<int>(text.size());
    };
    for (qsizetype i = 0; i < value.size();) {
        const QStringView rest = QStringView(value).sliced(i);
        if (value[i] != u'%') {
            append(QString(value[i]));
            ++i;
        } else if (rest.startsWith(u"%NEWLINE%", Qt::CaseInsensitive)) {
            result.Text += LineBreak;
            col = 0;
            ++line;
            i += 9;
        } else if (rest.startsWith(u"%INDENT%", Qt::CaseInsensitive)) {
            append(QString(column, u' '));
            i += 8;
        } else if (rest.startsWith(u"%CARET%", Qt::CaseInsensitive)) {
            result.Caret = QPoint(col, line);
            i += 7;
        } else if (rest.startsWith(u"%LEXEME%", Qt::CaseInsensitive)) {
            append(name);
            i += 8;
        } else {
            const qsizetype close = value.indexOf(u'%', i + 1);
            const qsizetype end = close < 0 ? i + 1 : close + 1;
            append(value.mid(i, end - i));
            i = end;
        }
    }
    return result;
}

namespace {

constexpr std::array<QStringView, 10> ExpressionKeywords = {
    u"если", u"пока", u"тогда", u"делать", u"до", u"назад", u"выбрать", u"иначе", u"для", u"ошибка",
};

bool IsExpressionKeyword(QStringView word) {
    return std::any_of(ExpressionKeywords.begin(), ExpressionKeywords.end(),
                       [word](QStringView keyword) { return SameText(keyword, word); });
}

} // namespace

QString ExpressionAt(int& pos, int line, int count, const std::function<QString(int)>& lineAt,
                     const TSyntax& syntax) {
    if (line < 0 || line >= count)
        return {};
    QString text = lineAt(line);
    if (pos < 1 || pos > text.size())
        return {};
    const auto at = [&](int position) { return text[position - 1]; };

    // Leftward from pos; `left` ends as the position before the expression.
    int round = 0;
    int square = 0;
    bool blankSeen = false;
    bool afterDot = false;
    int mark = 1;
    int left = 0;
    for (int i = pos; i >= 1; --i) {
        const QChar c = at(i);
        const bool outside = round == 0 && square == 0;
        if (outside && syntax.ExprStopChars.Contains(c)) {
            left = i;
            break;
        }
        if (c == u' ') {
            if (afterDot)
                mark = i;
            else if (outside)
                blankSeen = true;
            continue;
        }
        if (c == u')' || c == u']') {
            ++(c == u')' ? round : square);
            continue;
        }
        if (c == u'(' || c == u'[') {
            int& depth = c == u'(' ? round : square;
            if (depth == 0) {
                left = i;
                break;
            }
            --depth;
            continue;
        }
        if (c == u'.' && outside) {
            afterDot = true;
            continue;
        }
        if (!outside)
            continue;
        if (mark > i && IsExpressionKeyword(QStringView(text).sliced(i - 1, mark - i))) {
            left = mark;
            break;
        }
        if (afterDot) {
            afterDot = blankSeen = false;
            continue;
        }
        if (!blankSeen)
            continue;
        left = i;
        break;
    }

    // Rightward from pos + 1; an open bracket at the line's end takes in the next lines.
    round = square = 0;
    blankSeen = false;
    int right = static_cast<int>(text.size()) + 1;
    int nextLine = line + 1;
    for (int i = pos + 1;; ++i) {
        if (i > text.size()) {
            if ((round > 0 || square > 0) && nextLine < count) {
                text += u' ' + lineAt(nextLine++).trimmed();
                --i;
                continue;
            }
            right = i;
            break;
        }
        const QChar c = at(i);
        const bool outside = round == 0 && square == 0;
        if (!outside)
            blankSeen = true;
        if (outside && syntax.ExprStopChars.Contains(c)) {
            right = i;
            break;
        }
        if (c == u' ') {
            if (outside)
                blankSeen = true;
            continue;
        }
        if (c == u'(' || c == u'[') {
            ++(c == u'(' ? round : square);
            continue;
        }
        if (c == u')' || c == u']') {
            int& depth = c == u')' ? round : square;
            if (depth == 0) {
                right = i;
                break;
            }
            --depth;
            continue;
        }
        if (outside && (c == u'.' || blankSeen)) {
            right = i;
            break;
        }
    }

    int start = left + 1;
    while (start < right && start <= text.size() && at(start) == u' ')
        ++start;
    pos = start;
    return QStringView(text).sliced(start - 1, std::max(0, right - start)).trimmed().toString();
}

QString ItemKey(const QString& item) {
    const qsizetype bracket = item.indexOf(u'(');
    const qsizetype colon = item.indexOf(u':');
    qsizetype end = item.size();
    if (bracket >= 0)
        end = bracket;
    if (colon >= 0 && colon < end)
        end = colon;
    return item.left(end);
}

QStringList FilterItems(const QStringList& items, const QString& prefix, int& selected) {
    const QString upper = prefix.toUpper();
    QStringList starting;
    QStringList holding;
    for (const QString& item : items) {
        const QString key = ItemKey(item).toUpper();
        if (key.startsWith(upper))
            starting.append(item);
        else if (key.contains(upper))
            holding.append(item);
    }
    QStringList result = starting + holding;
    if (result.isEmpty())
        result = items;
    selected = 0;
    for (int i = 0; i < result.size(); ++i)
        if (result[i].toUpper() == upper) {
            selected = i;
            break;
        }
    return result;
}

} // namespace tessara::scriptedit
