#include "columnedit/model/ScriptRename.h"

#include "platform/core/Text.h"
#include "platform/ulx/Lexer.h"

#include <QHash>

namespace tessara::columnedit {
namespace {

/// A character that may stand inside an identifier: digits, Latin letters, "@".."Z", "_" and
/// the Cyrillic letters of Windows-1251.
bool IsWordCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'@' && u <= u'Z') || u == u'_' ||
           (u >= u'a' && u <= u'z') || (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}

/// The pairs with the later of two for the same word, keyed by the folded word.
QHash<QString, QString> Table(const TRenames& renames) {
    QHash<QString, QString> table;
    for (const auto& [word, replacement] : renames)
        if (!word.isEmpty())
            table.insert(FoldCase(word), replacement);
    return table;
}

/// Renames recorded while the lexer walks the script, a later pair for a name overwriting.
TRenames Collect(const QString& script, const Ref<ITableInfoX>& columns, bool toFieldNames) {
    TRenames renames;
    if (!columns)
        return renames;
    const std::vector<Ref<IColumnInfoX>> items = columns->Items();
    for (const QString& identifier : ulx::Identifiers(script)) {
        if (toFieldNames) {
            const Ref<IColumnInfoX> column = columns->Find(identifier);
            // A formula, counter or script column has no field to name it by.
            if (column && !column->FieldName().trimmed().isEmpty())
                renames.emplace_back(column->Name(), column->FieldName());
        } else {
            for (const Ref<IColumnInfoX>& column : items)
                if (SameText(column->FieldName(), identifier) && !column->Name().isEmpty())
                    renames.emplace_back(column->FieldName(), column->Name());
        }
    }
    return renames;
}

} // namespace

QString ReplaceWords(const QString& text, const TRenames& renames) {
    const QHash<QString, QString> table = Table(renames);
    if (table.isEmpty())
        return text;
    QString result;
    result.reserve(text.size());
    int index = 0;
    while (index < text.size()) {
        if (!IsWordCharacter(text[index])) {
            result += text[index++];
            continue;
        }
        int end = index;
        while (end < text.size() && IsWordCharacter(text[end]))
            ++end;
        const QString word = text.mid(index, end - index);
        const auto found = table.constFind(FoldCase(word));
        result += found == table.constEnd() ? word : *found;
        index = end;
    }
    return result;
}

QString ReplaceWord(const QString& text, const QString& word, const QString& replacement) {
    return ReplaceWords(text, {{word, replacement}});
}

QString NamesToFieldNames(const QString& script, const Ref<ITableInfoX>& columns) {
    return ReplaceWords(script, Collect(script, columns, true));
}

QString FieldNamesToNames(const QString& script, const Ref<ITableInfoX>& columns) {
    return ReplaceWords(script, Collect(script, columns, false));
}

} // namespace tessara::columnedit
