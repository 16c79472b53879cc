#include "columnedit/model/ColumnChecker.h"

#include "columnedit/model/ColumnRecords.h"
#include "columnedit/model/ToolFunctions.h"
#include "platform/core/Text.h"
#include "platform/ulx/Lexer.h"
#include "platform/ulx/QuickCPU.h"

#include <QHash>

#include <map>

namespace tessara::columnedit {
namespace {

struct TBitText {
    int bit;
    QStringView text;
    QStringView key;
};

constexpr std::array<TBitText, 15> BitTexts{{
    {ernxNotFullGroup, u"Нет группировки", {}},
    {ernxAggrFunc, u"У поля уже используется другая агрегированная функция группировки", {}},
    {ernxNoneInClm, u"Поле отсутствует в clm-шаблоне", {}},
    {ernxFieldNoname, u"Не задано имя поля", {}},
    {ernxOKGroup, u"По полю есть группировка", {}},
    {ernxUlxCompile, u"Ошибка компиляции скрипта", u"Ulx"},
    {ernxSumGroup,
     u"В группе колонок заданы не все типы колонок или для одной группы задано несколько "
     u"одинаковых типов сумм",
     {}},
    {ernxSecondaryGroup, u"Поле используется в скрипте колонки, по которой есть группировка", {}},
    {ernxErrorGroupKey, u"Не корректно задана группировка", {}},
    {ernxResultUlxCompile, u"Ошибка компиляции скрипта результата", u"UlxResult"},
    {ernxDereference, u"Разыменовка не поддерживается проектом", u"Dereference"},
    {ernxEventUlxScript, u"Ошибка компиляции скрипта обработчика нажатия на кнопку",
     u"EventScript"},
    {ernxDropDownScript, u"Ошибка компиляции скрипта выпадающего списка", u"_DropDownScript"},
    {ernxOldDereference, u"Разыменовка устарела", u"Dereference"},
    {ernxDuplicateAlias, u"Неуникальное \"Имя поля в БД\"", {}},
}};

/// The order in which the marks go into a record.
constexpr std::array<TxEnumColErrors, 14> WriteOrder{
    ernxNotFullGroup,   ernxSecondaryGroup,   ernxOKGroup,        ernxAggrFunc,
    ernxNoneInClm,      ernxFieldNoname,      ernxSumGroup,       ernxErrorGroupKey,
    ernxUlxCompile,     ernxResultUlxCompile, ernxDropDownScript, ernxDereference,
    ernxOldDereference, ernxDuplicateAlias};

constexpr int TotalBits = 15;

/// Hidden, and yet a field for the calculations.
bool IsHiddenForCalc(const IColumnInfoX& column) {
    const int required = column.Required();
    return (required & ColumnRequired::Hidden) && (required & ColumnRequired::CalcField);
}

/// A column that takes part in the group and field rules.
bool IsCounting(const IColumnInfoX& column) {
    return column.Active() && !IsHiddenForCalc(column) &&
           column.Visibility() != ColumnVisibility::Unused;
}

bool IsGrouped(int group) {
    return !IsNoGrouping(group);
}

int NamedInt(const IColumnInfoX& column, const QString& name) {
    const Variant value = column.Property(name);
    bool ok = false;
    const int number = value.ToString().trimmed().toInt(&ok);
    return ok ? number : 0;
}

/// Folded names and field names of the columns, for the compile check.
QSet<QString> ColumnNameIndex(const Ref<ITableInfoX>& columns) {
    QSet<QString> names;
    if (columns)
        for (const Ref<IColumnInfoX>& column : columns->Items()) {
            names.insert(FoldCase(column->Name()));
            if (!column->FieldName().isEmpty())
                names.insert(FoldCase(column->FieldName()));
        }
    return names;
}

QString Compile(const QSet<QString>& names, const QString& script) {
    if (script.trimmed().isEmpty())
        return {};
    ulx::TQuickCPU compiler;
    compiler.OnUnknownName = [&](const ulx::TLexeme& name) {
        return names.contains(FoldCase(name.Text));
    };
    QString message;
    compiler.OnError = [&](const QString& text, const ulx::TLexeme&) { message = text; };
    try {
        if (!compiler.Compile(script) && message.isEmpty())
            message = u"Ошибка компиляции"_s;
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    }
    return message;
}

QStringList ReadLines(const QString& text) {
    return text.isEmpty() ? QStringList() : SplitLines(text);
}

void SetLine(QStringList& lines, const QString& key, QString value) {
    value.replace(u"\r\n"_s, u" "_s).replace(u'\n', u' ').replace(u'\r', u' ');
    const QString prefix = key + u'=';
    for (QString& line : lines)
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            line = prefix + value;
            return;
        }
    lines << prefix + value;
}

QString LineValue(const QString& text, const QString& key) {
    const QString prefix = key + u'=';
    for (const QString& line : ReadLines(text))
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    return {};
}

int Integer(const TField* field) {
    return field ? field->AsInteger() : 0;
}
QString Text(const TField* field) {
    return field ? field->AsString() : QString();
}

} // namespace

QString ColErrorText(int bit) {
    for (const TBitText& item : BitTexts)
        if (item.bit == bit)
            return item.text.toString();
    return {};
}

QString ColErrorKey(int bit) {
    for (const TBitText& item : BitTexts)
        if (item.bit == bit)
            return item.key.toString();
    return {};
}

namespace {

/// The texts of the bits of `flags`, each with its compiler message, separated by ";".
QString FlagTexts(int flags, const QString& errorText) {
    QString text;
    for (int index = 0; index < TotalBits; ++index) {
        const int bit = 1 << index;
        if (!(flags & bit))
            continue;
        text += ColErrorText(bit);
        const QString key = ColErrorKey(bit);
        if (!key.isEmpty())
            text += u"\r\n"_s + LineValue(errorText, key);
        text += u';';
    }
    text.chop(text.endsWith(u';') ? 1 : 0);
    return text;
}

} // namespace

QString RowErrorText(int flags, const QString& errorText, int mask) {
    return FlagTexts(flags & mask & ~(ernxOKGroup | ernxSecondaryGroup), errorText);
}

QString RowHint(int flags, const QString& errorText) {
    return FlagTexts(flags, errorText);
}

QString EscapeHtml(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&')
            escaped += u"&amp;"_s;
        else if (c == u'<')
            escaped += u"&lt;"_s;
        else if (c == u'>')
            escaped += u"&gt;"_s;
        else
            escaped += c;
    }
    return escaped;
}

bool IsKeyLikeGroup(int group) {
    return group == ColumnGroup::Key || group == ColumnGroup::Generalization ||
           group == ColumnGroup::OtherLevelTotal;
}

bool IsNoGrouping(int group) {
    return group < ColumnGroup::Key || group > ColumnGroup::OtherLevelTotal;
}

QString CompileColumnScript(const Ref<ITableInfoX>& columns, const QString& script, int) {
    return Compile(ColumnNameIndex(columns), script);
}

TColumnChecker::TColumnChecker() = default;

int TColumnChecker::BitIndex(int flag) {
    int index = 0;
    while (index < TotalBits && (1 << index) != flag)
        ++index;
    return index < TotalBits ? index : 0;
}

void TColumnChecker::Mark(TxEnumColErrors flag, const QString& name) {
    m_lists[BitIndex(flag)].insert(FoldCase(name));
}
bool TColumnChecker::IsMarked(TxEnumColErrors flag, const QString& name) const {
    return m_lists[BitIndex(flag)].contains(FoldCase(name));
}
void TColumnChecker::Unmark(TxEnumColErrors flag, const QString& name) {
    m_lists[BitIndex(flag)].remove(FoldCase(name));
}

bool TColumnChecker::Check(const Ref<ITableInfoX>& columns, const Ref<ITableInfoX>& fields,
                           const Ref<IDereferenceMapper>& mapper, TxCheckCols mode,
                           TDataSet& records) {
    for (QSet<QString>& list : m_lists)
        list.clear();
    m_mode = mode;
    m_names = ColumnNameIndex(columns);
    const std::vector<Ref<IColumnInfoX>> items = columns->Items();
    CollectFilterNames(columns);
    CheckTemplateFields(items, fields);
    CheckGroups(items);
    for (const Ref<IColumnInfoX>& column : items)
        if (column->Active() && !IsValidIdentifier(column->FieldName()))
            Mark(ernxFieldNoname, column->Name());
    if (mode != CheckQueries)
        CheckSecondaryGroup(columns, records);
    if (mode == CheckControlTemplate)
        CheckSumGroups(items);
    CheckDereferences(items, mapper);
    CheckAliases(columns, items);
    return CheckRecords(columns, records);
}

void TColumnChecker::CollectFilterNames(const Ref<ITableInfoX>& columns) {
    m_filterNames.clear();
    for (const QString& property : {u"Filter"_s, u"DeleteFilter"_s})
        for (const QString& name : ulx::Identifiers(columns->Property(property).ToString()))
            m_filterNames.insert(FoldCase(name));
}

void TColumnChecker::CheckTemplateFields(const std::vector<Ref<IColumnInfoX>>& items,
                                         const Ref<ITableInfoX>& fields) {
    if (!fields || fields->Count() == 0)
        return;
    for (const Ref<IColumnInfoX>& column : items)
        if (column->Active() && column->Visibility() != ColumnVisibility::Unused &&
            column->CalcKind() == ColumnCalc::Field &&
            fields->IndexOfField(column->FieldName()) < 0)
            Mark(ernxNoneInClm, column->Name());
}

void TColumnChecker::CheckGroups(const std::vector<Ref<IColumnInfoX>>& items) {
    if (m_mode != CheckQueries) {
        QHash<QString, int> kinds;
        for (const Ref<IColumnInfoX>& column : items) {
            if (!IsCounting(*column))
                continue;
            const bool byName =
                column->DerefMode() == 2 && column->Named(); // dereferenced before grouping
            const QString key =
                FoldCase(byName ? column->Name() + u"#Ref#"_s : column->FieldName());
            const int group = column->Group();
            const auto found = kinds.constFind(key);
            if (found == kinds.constEnd()) {
                kinds.insert(key, group);
                continue;
            }
            const int first = *found;
            const bool compatible = IsNoGrouping(first) || first == group ||
                                    (first == ColumnGroup::Key && IsKeyLikeGroup(group)) ||
                                    (group == ColumnGroup::Key && IsKeyLikeGroup(first));
            if (!compatible)
                Mark(ernxAggrFunc, column->Name());
        }
    }
    bool grouped = false;
    for (const Ref<IColumnInfoX>& column : items)
        if (IsCounting(*column) && IsGrouped(column->Group())) {
            grouped = true;
            if (!IsMarked(ernxAggrFunc, column->Name()))
                Mark(ernxOKGroup, column->Name());
        }
    if (!grouped)
        return;
    for (const Ref<IColumnInfoX>& column : items) {
        if (column->Group() == ColumnGroup::Key && column->CalcKind() == ColumnCalc::Standard)
            Mark(ernxErrorGroupKey, column->Name());
        if (!IsCounting(*column) || IsGrouped(column->Group()))
            continue;
        const int calc = column->CalcKind();
        const bool afterGrouping = calc == ColumnCalc::Standard || calc == ColumnCalc::OnForm;
        bool missing = false;
        if (m_mode == CheckControlTemplate)
            missing = !afterGrouping && !m_filterNames.contains(FoldCase(column->FieldName()));
        else if (m_mode == CheckF1Template)
            missing = !afterGrouping || column->Kind() == ColumnKind::Result ||
                      column->Kind() == ColumnKind::CrossResult;
        if (missing)
            Mark(ernxNotFullGroup, column->Name());
    }
}

void TColumnChecker::CheckSecondaryGroup(const Ref<ITableInfoX>& columns, TDataSet& records) {
    TField* group = records.FindField(u"Group"_s);
    TField* calc = records.FindField(u"Calc"_s);
    TField* script = records.FindField(u"Script"_s);
    if (!group || !calc || !script)
        return;
    std::vector<QString> scripts;
    records.ForEachRecord([&] {
        if (IsGrouped(group->AsInteger()) && calc->AsInteger() == CalcItem::BeforeGroup)
            scripts.push_back(script->AsString());
    });
    if (scripts.empty())
        return;
    QHash<QString, QStringList> owners;
    for (const Ref<IColumnInfoX>& column : columns->Items()) {
        owners[FoldCase(column->Name())] << column->Name();
        if (!column->FieldName().isEmpty() && !SameText(column->FieldName(), column->Name()))
            owners[FoldCase(column->FieldName())] << column->Name();
    }
    for (const QString& text : scripts)
        for (const QString& identifier : ulx::Identifiers(text))
            for (const QString& name : owners.value(FoldCase(identifier))) {
                Unmark(ernxNotFullGroup, name);
                if (!IsMarked(ernxOKGroup, name))
                    Mark(ernxSecondaryGroup, name);
            }
}

void TColumnChecker::CheckSumGroups(const std::vector<Ref<IColumnInfoX>>& items) {
    std::map<int, int> masks;
    for (const Ref<IColumnInfoX>& column : items) {
        const int total = column->TotalLink();
        if (!column->Active() || column->Group() != ColumnGroup::Sum || total < 1 || total > 3)
            continue;
        int& mask = masks[column->Offset()];
        const int bit = 1 << (total - 1);
        mask |= (mask & bit) ? bit | 8 : bit;
    }
    for (const Ref<IColumnInfoX>& column : items) {
        if (!column->Active() || column->Group() != ColumnGroup::Sum)
            continue;
        const auto found = masks.find(column->Offset());
        if (found != masks.end() && found->second != 7)
            Mark(ernxSumGroup, column->Name());
    }
}

void TColumnChecker::CheckDereferences(const std::vector<Ref<IColumnInfoX>>& items,
                                       const Ref<IDereferenceMapper>& mapper) {
    if (!mapper)
        return;
    for (const Ref<IColumnInfoX>& column : items) {
        const QString code = column->Code().trimmed();
        if (code.isEmpty())
            continue;
        if (mapper->Description(code).isEmpty())
            Mark(ernxDereference, column->Name());
        else if (!code.contains(u'.'))
            Mark(ernxOldDereference, column->Name());
    }
}

void TColumnChecker::CheckAliases(const Ref<ITableInfoX>& columns,
                                  const std::vector<Ref<IColumnInfoX>>& items) {
    if (columns->Property(u"_TableName"_s).ToString().isEmpty())
        return;
    QHash<QString, QStringList> byAlias;
    for (const Ref<IColumnInfoX>& column : items) {
        const QString alias = column->InterfaceFieldName();
        if (!column->Active() || column->Visibility() == ColumnVisibility::Unused ||
            alias.isEmpty())
            continue;
        const QString key =
            FoldCase(alias) + u'\n' + QString::number(NamedInt(*column, u"_DSDataSet"_s));
        byAlias[key] << column->Name();
    }
    for (const QStringList& names : byAlias)
        if (names.size() > 1)
            for (const QString& name : names)
                Mark(ernxDuplicateAlias, name);
}

QString TColumnChecker::CompileScript(const Ref<ITableInfoX>& columns, const QString& script,
                                      int kind) const {
    if (scriptCheck)
        return scriptCheck(columns, script, kind);
    return Compile(m_names, script);
}

void TColumnChecker::CheckRecordScripts(const Ref<ITableInfoX>& columns, TDataSet& records,
                                        QStringList& lines) {
    TField* name = records.FindField(u"Name"_s);
    TField* type = records.FindField(u"ColumnType"_s);
    TField* resultType = records.FindField(u"Type"_s);
    TField* resultScript = records.FindField(u"ResultScript"_s);
    TField* dropDown = records.FindField(u"DropDownScript"_s);
    const auto run = [&](const TField* field, int kind, const QString& key, TxEnumColErrors flag) {
        const QString message = CompileScript(columns, Text(field), kind);
        if (message.isEmpty())
            return;
        SetLine(lines, key, message);
        Mark(flag, Text(name));
    };
    int kind = m_mode == CheckControlTemplate       ? 8
               : m_mode == CheckQueries             ? 1
               : Integer(type) == ColType::Script   ? 2
               : Integer(type) == ColType::Computed ? 1
                                                    : 0;
    run(records.FindField(u"Script"_s), kind, u"Ulx"_s, ernxUlxCompile);
    if (resultScript) {
        if (m_mode == CheckControlTemplate)
            kind = 8;
        else if (m_mode == CheckKitTemplate)
            kind = 1;
        else if (resultType) {
            const int t = resultType->AsInteger();
            if (t != FieldType::Result && t != FieldType::Criterion && t != FieldType::CrossResult)
                return;
            kind = 4;
        }
        run(resultScript, kind, u"UlxResult"_s, ernxResultUlxCompile);
    }
    if (dropDown)
        run(dropDown, m_mode == CheckKitTemplate ? 9 : kind, u"_DropDownScript"_s,
            ernxDropDownScript);
}

bool TColumnChecker::CheckRecords(const Ref<ITableInfoX>& columns, TDataSet& records) {
    TField* name = records.FindField(u"Name"_s);
    TField* flags = records.FindField(u"EnumErrorNotify"_s);
    TField* errorText = records.FindField(u"ErrorText"_s);
    TField* code = records.FindField(u"Code"_s);
    if (!name || !flags || !errorText)
        return true;
    bool result = true;
    TUpdateScope update(records);
    const TBookmark current = records.Bookmark();
    for (records.First(); !records.Eof(); records.Next()) {
        QStringList lines;
        CheckRecordScripts(columns, records, lines);
        int marks = ernxOK;
        for (const TxEnumColErrors flag : WriteOrder) {
            if (!IsMarked(flag, name->AsString()))
                continue;
            marks |= flag;
            if (flag == ernxDereference || flag == ernxOldDereference)
                SetLine(lines, u"Dereference"_s, Text(code));
            if (flag != ernxOKGroup && flag != ernxSecondaryGroup)
                result = false;
        }
        const QString text = JoinLines(lines);
        if (flags->AsInteger() != marks || errorText->AsString() != text) {
            records.Edit();
            flags->SetValue(marks);
            errorText->SetValue(text);
            records.Post();
        }
    }
    records.TryGotoBookmark(current);
    return result;
}

QString TColumnChecker::CheckTableScript(const Ref<ITableInfoX>& columns, int kind) const {
    const QString script = kind == 6 ? columns->ResultScript() : columns->Script();
    return scriptCheck ? scriptCheck(columns, script, kind)
                       : CompileColumnScript(columns, script, kind);
}

} // namespace tessara::columnedit
