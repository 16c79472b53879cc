#include "sheet/model/MultiRowScript.h"

#include "columnedit/model/FormulaRefs.h"
#include "platform/api/ReportColumns.h"
#include "platform/core/Text.h"
#include "platform/ulx/Lexer.h"

#include <algorithm>

namespace tessara::sheet {
namespace {

const QString ScriptHead = u"~Формула: Дробное;\r\nначало\r\n  "_s;

bool IsDigits(const columnedit::TFormulaItem& item) {
    return !item.IsRef() && !item.text.isEmpty() &&
           std::ranges::all_of(item.text, [](QChar c) { return c.isDigit(); });
}

bool IsNumberColumn(int valueType) {
    return valueType == ColumnValueType::Integer || valueType == ColumnValueType::Fraction ||
           valueType == ColumnValueType::Float;
}

QString ReferenceText(const columnedit::TFormulaItem& item, int record,
                      const TMultiRowTable& table) {
    const int index = item.Column() - table.firstCol;
    if (index < 0 || index >= table.columnNames.size())
        return {};
    const QString& column = table.columnNames[index];
    if (item.Row() == table.firstRow + record)
        return u"%1.КакДробное"_s.arg(column);
    const int valueType = index < int(table.valueTypes.size()) ? table.valueTypes[index] : 0;
    const QString row = table.rowName ? table.rowName(item.Row() - table.firstRow)
                                      : ScriptRowName({}, item.Row() - table.firstRow);
    const QString pattern = IsNumberColumn(valueType) ? u"ПолучитьЧисло(\"%1\", \"%2\") "_s
                                                      : u"ПолучитьЗначение(\"%1\", \"%2\") "_s;
    return pattern.arg(row, column);
}

} // namespace

const QStringList& MultiRowOptionWords() {
    static const QStringList words = {u"после"_s,  u"пусто"_s,      u"постоянно"_s,
                                      u"скрыть"_s, u"пропустить"_s, u"итог"_s};
    return words;
}

QString OptionsText(QStringList words) {
    for (QString& word : words)
        word = word.trimmed().toLower();
    words.removeAll(QString());
    std::ranges::sort(words, TextLess{});
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words.join(u',');
}

bool HasOption(const QString& options, const QString& word) {
    const QStringList words = options.split(u',');
    return std::ranges::any_of(words,
                               [&](const QString& w) { return SameText(w.trimmed(), word); });
}

QString ScriptOnOneLine(const QString& text) {
    if (!text.contains(u'~'))
        return text;
    return SplitLines(text).join(u"\\n"_s);
}

QString ScriptRowName(const QString& name, int index) {
    return name.isEmpty() ? u"Строка%1"_s.arg(index) : name;
}

QString FormulaToScript(const QString& formula, int record, const TMultiRowTable& table) {
    const std::vector<columnedit::TFormulaItem> items = columnedit::SplitFormula(formula, true);
    QString script = ScriptHead + u"Формула := "_s;
    bool condition = false;
    int separators = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const columnedit::TFormulaItem& item = items[i];
        const bool last = i + 1 == items.size();
        if (item.IsRef()) {
            script += ReferenceText(item, record, table);
        } else if (SameText(item.text, u"IF")) {
            script = ScriptHead + u"Если "_s;
            condition = true;
        } else if (item.text.startsWith(u'$')) {
            script += u"Параметр(\"Уровень_ФинОргана\")"_s;
        } else if (item.text.startsWith(u')')) {
            // The bracket that closes the IF itself has no counterpart in the script.
            if (!(last && condition))
                script += item.text;
        } else if (item.text == u"," && i > 0 && !last && IsDigits(items[i - 1]) &&
                   IsDigits(items[i + 1])) {
            script += u'.';
        } else if (item.text.startsWith(u';')) {
            script += separators++ == 0 ? u")\r\n    тогда \r\n      Формула := "_s
                                        : u"\r\n    иначе \r\n      Формула := "_s;
        } else {
            script += item.text;
        }
    }
    return script + u"\r\nконец."_s;
}

bool ScriptRefersToRow(const QString& script, const QString& name, int index) {
    using ulx::TLexemeKind;
    ulx::TLexer lexer(script);
    const QString number = QString::number(index);
    bool afterCall = false;
    for (ulx::TLexeme lexeme = lexer.Next(); lexeme.Kind != TLexemeKind::EndOfText;
         lexeme = lexer.Next()) {
        if (afterCall) {
            if (lexeme.Kind == TLexemeKind::Sign && lexeme.Text == u"(")
                continue;
            afterCall = false;
            const bool value = lexeme.Kind == TLexemeKind::String ||
                               lexeme.Kind == TLexemeKind::Integer ||
                               lexeme.Kind == TLexemeKind::Float;
            if (value && (SameText(lexeme.Text, name) || lexeme.Text == number))
                return true;
        }
        afterCall =
            lexeme.Kind == TLexemeKind::Identifier &&
            (SameText(lexeme.Text, u"ПолучитьЧисло") || SameText(lexeme.Text, u"ПолучитьЗначение"));
    }
    return false;
}

} // namespace tessara::sheet
