#include "platform/report/ColumnUse.h"

#include "platform/ulx/Lexer.h"

#include <QRegularExpression>

namespace tessara::report {
namespace {

using ulx::TLexeme;
using ulx::TLexemeKind;

const QString ReferencesProperty = u"_References"_s;
const QString InReferencesProperty = u"_InReferences"_s;
const QString ColumnScriptProperties[] = {u"_DropDownScript"_s, u"_EditButtonScript"_s};
const QString FilterScriptProperty = u"ControlFilterScript"_s;
const QString FilterProperties[] = {u"Filter"_s, u"DeleteFilter"_s, u"CaptionFilter"_s,
                                    u"IgnoreAllDupColumnsExceptColumn"_s};

/// The texts of the lexemes of one kind, without the members named after a dot.
QStringList Words(const QString& script, TLexemeKind kind) {
    QStringList words;
    bool isMember = false;
    for (const TLexeme& lexeme : ulx::Tokenize(script)) {
        if (lexeme.Kind == kind && !isMember)
            words.append(lexeme.Text);
        isMember = lexeme.Kind == TLexemeKind::Sign && lexeme.Text == u".";
    }
    return words;
}

void AddWords(QSet<QString>& mentions, const QString& script, TLexemeKind kind) {
    for (const QString& word : Words(script, kind))
        mentions.insert(FoldCase(word));
}

/// A script names a column by an identifier or, for a cell of another row, by a string.
void AddScript(QSet<QString>& mentions, const QString& script) {
    AddWords(mentions, script, TLexemeKind::Identifier);
    AddWords(mentions, script, TLexemeKind::String);
}

void AddFilter(QSet<QString>& mentions, const QString& filter) {
    static const QRegularExpression word(uR"(\w+)"_s,
                                         QRegularExpression::UseUnicodePropertiesOption);
    for (const QRegularExpressionMatch& match : word.globalMatch(filter))
        mentions.insert(FoldCase(match.captured()));
}

void AddColumnMentions(QSet<QString>& mentions, const TColumnInfo& column) {
    AddWords(mentions, column.Script(), TLexemeKind::String);
    AddScript(mentions, column.ResultScript());
    AddScript(mentions, column.ChangeScript());
    for (const QString& property : ColumnScriptProperties)
        AddScript(mentions, column.Property(property).ToString());
}

} // namespace

TColumnUse::TColumnUse(const TTableInfo& table)
    : m_table(table), m_columns(table.Columns()), m_referrers(table.Count()) {
    for (int position = 0; position < m_columns.Count(); ++position) {
        for (const int target : m_references.emplace_back(ReferencesOf(*m_columns.At(position))))
            m_referrers[target].push_back(position);
    }
}

void TColumnUse::StoreReferences() const {
    for (int position = 0; position < m_columns.Count(); ++position) {
        TColumnInfo& column = *m_columns.At(position);
        if (column.Kind() != ColumnKind::Formula)
            column.SetProperty(ReferencesProperty, NamesOf(m_references[position]));
        column.SetProperty(InReferencesProperty, NamesOf(m_referrers[position]));
    }
}

Ref<TVariables> TColumnUse::RequiredOutput(const IVariables& asked) const {
    const QSet<QString> mentions = OtherMentions();
    const Ref changes = MakeRef<TVariables>();
    for (int position = 0; position < m_columns.Count(); ++position) {
        const TColumnInfo& column = *m_columns.At(position);
        const int flags = RequiredFlags(position, mentions);
        if (flags != column.Required() && (asked.Count() == 0 || asked.Exists(column.Name())))
            changes->SetValue(column.Name(), flags);
    }
    return changes;
}

std::vector<int> TColumnUse::ReferencesOf(const TColumnInfo& column) const {
    std::vector<int> positions;
    const auto add = [&](TColumnKey key, const QString& text) {
        std::ranges::copy(m_columns.FindAll(key, text), std::back_inserter(positions));
    };
    if (column.Kind() == ColumnKind::Formula) {
        for (const QString& name : FromCommaText(column.Property(ReferencesProperty).ToString()))
            add(&TColumnData::name, name);
    } else {
        for (const QString& name : Words(column.Script(), TLexemeKind::Identifier)) {
            add(&TColumnData::name, name);
            add(&TColumnData::fieldName, name);
        }
    }
    std::ranges::sort(positions);
    positions.erase(std::ranges::unique(positions).begin(), positions.end());
    return positions;
}

QString TColumnUse::NamesOf(const std::vector<int>& positions) const {
    QStringList names;
    for (const int position : positions)
        names.append(m_columns.At(position)->Name());
    return ToCommaText(names);
}

QSet<QString> TColumnUse::OtherMentions() const {
    QSet<QString> mentions;
    for (const Ref<TColumnInfo>& column : m_columns)
        AddColumnMentions(mentions, *column);
    AddScript(mentions, m_table.Script());
    AddScript(mentions, m_table.ResultScript());
    AddScript(mentions, m_table.Property(FilterScriptProperty).ToString());
    for (const QString& filter : {m_table.Filter(), m_table.PreFilter(), m_table.SortBeforeGroup()})
        AddFilter(mentions, filter);
    for (const QString& property : FilterProperties)
        AddFilter(mentions, m_table.Property(property).ToString());
    mentions.remove(QString());
    return mentions;
}

int TColumnUse::RequiredFlags(int position, const QSet<QString>& mentions) const {
    const TColumnInfo& column = *m_columns.At(position);
    const int flags = column.Required();
    if (!(flags & ColumnRequired::Automatic))
        return flags;
    if (std::ranges::any_of(m_referrers[position], [&](int other) { return other != position; }))
        return flags | ColumnRequired::AlwaysOutput;
    const bool mentioned = mentions.contains(FoldCase(column.Name())) ||
                           mentions.contains(FoldCase(column.FieldName()));
    return mentioned ? flags : flags & ~ColumnRequired::AlwaysOutput;
}

} // namespace tessara::report
