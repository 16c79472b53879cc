#include "platform/data/SqlScript.h"

#include "platform/data/DataTypes.h"

namespace tessara {

namespace {

/// The position after the character, quoted text or comment at `position`.
qsizetype SkipToken(QStringView sql, qsizetype position) {
    constexpr std::pair<QStringView, QStringView> Enclosures[] = {
        {u"'", u"'"}, {u"\"", u"\""}, {u"--", u"\n"}, {u"/*", u"*/"}};
    for (const auto& [open, close] : Enclosures) {
        if (sql.sliced(position).startsWith(open)) {
            const qsizetype end = sql.indexOf(close, position + open.size());
            return end < 0 ? sql.size() : end + close.size();
        }
    }
    return position + 1;
}

/// The size of the text when the character does not follow.
qsizetype FindOutsideQuotes(QStringView sql, QChar character, qsizetype from) {
    while (from < sql.size() && sql[from] != character)
        from = SkipToken(sql, from);
    return from;
}

bool IsNameCharacter(QChar character) {
    return character.isLetterOrNumber() || character == u'_';
}

} // namespace

TSqlScript::TSqlScript(const QString& text) {
    QStringView rest = QStringView(text).trimmed();
    QStringList* section = &m_sections.front();
    if (!rest.isEmpty() && !rest.startsWith(u'[') && !rest.startsWith(u'{'))
        section->append(std::exchange(rest, {}).toString());
    while (!rest.isEmpty()) {
        const bool isName = rest.startsWith(u'[');
        const qsizetype end = FindOutsideQuotes(rest, isName ? u']' : u'}', 1);
        if (end >= rest.size() || (!isName && !rest.startsWith(u'{')))
            throw EDatabaseError(u"Ошибка в сценарии SQL: %1"_s.arg(CutText(rest.toString(), 60)));
        if (isName)
            section = &(*this)[SqlSectionByName(rest.sliced(1, end - 1).trimmed())];
        else
            section->append(rest.sliced(1, end - 1).toString());
        rest = rest.sliced(end + 1).trimmed();
    }
}

QStringList& TSqlScript::operator[](TSqlSection section) {
    if (size_t(section) >= m_sections.size())
        throw EDatabaseError(u"Неизвестная секция: %1"_s.arg(int(section)));
    return m_sections[size_t(section)];
}

QString TSqlScript::Text() const {
    QStringList lines;
    for (size_t i = 0; i < m_sections.size(); ++i)
        if (!m_sections[i].isEmpty())
            lines.append(u"[%1]{%2}"_s.arg(SwapDataIdents[i], m_sections[i].join(u"}{")));
    return JoinLines(lines);
}

TSqlSection SqlSectionByName(QStringView name) {
    for (size_t i = 0; i < SwapDataIdents.size(); ++i)
        if (SameText(name, SwapDataIdents[i]))
            return TSqlSection(i);
    throw EDatabaseError(u"Неизвестная секция: %1"_s.arg(name));
}

TPreparedSql ParseSqlParams(const QString& sql, QChar marker) {
    TPreparedSql prepared;
    for (qsizetype from = 0; from < sql.size();) {
        const qsizetype start = FindOutsideQuotes(sql, marker, from);
        qsizetype end = start + 1;
        while (end < sql.size() && IsNameCharacter(sql[end]))
            ++end;
        if (end > start + 1) {
            prepared.text += sql.mid(from, start - from) + u'?';
            prepared.names.append(sql.mid(start + 1, end - start - 1));
        } else {
            prepared.text += sql.mid(from, end - from);
        }
        from = end;
    }
    return prepared;
}

QStringList SplitSqlStatements(const QString& text) {
    QStringList statements;
    for (qsizetype from = 0, end = 0; from < text.size(); from = end + 1) {
        end = FindOutsideQuotes(text, u';', from);
        statements.append(text.mid(from, end - from).trimmed());
    }
    statements.removeAll(QString());
    return statements;
}

} // namespace tessara
