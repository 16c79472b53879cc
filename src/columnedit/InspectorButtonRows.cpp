#include "columnedit/InspectorEditing.h"

#include "columnedit/model/ToolFunctions.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"

#include <QColorDialog>
#include <QMenu>

namespace tessara::columnedit {
namespace {

/// A colour of 0x00BBGGRR as "red,green,blue".
QString ColorToRGBText(int rgb) {
    return u"%1,%2,%3"_s.arg(rgb & 0xFF).arg((rgb >> 8) & 0xFF).arg((rgb >> 16) & 0xFF);
}

QString JoinScriptLines(const QString& text) {
    return SplitLines(text).join(u"\\n"_s);
}

} // namespace

void TInspectorButtonRows::Bind() {
    BindScripts();
    BindSpecial();
}

void TInspectorButtonRows::BindScripts() {
    struct TScriptRow {
        int row;
        TField* field;
        QString caption;
        std::function<int()> kind;
    };
    const auto& modes = m_context.modes;
    const std::vector<TScriptRow> scripts = {
        {37, &f.Script, u"Скрипт колонки \"%1\""_s,
         [this, &modes] {
             if (modes.checkType == CheckKitTemplate)
                 return 1;
             const int type = f.ColumnType.AsInteger();
             return type == ColType::Script ? 2 : type == ColType::Computed ? 1 : 0;
         }},
        {38, &f.ResultScript, u"Скрипт результата колонки \"%1\""_s, [] { return 4; }},
        {32, &f.Script, u"Скрипт колонки \"%1\""_s, [] { return 8; }},
        // the blank after the quote is part of the caption
        {35, &f.OnChangeScript, u"Скрипт на изменение значения колонки \" %1\""_s,
         [&modes] {
             return modes.checkType == CheckF1Template || modes.checkType == CheckKitTemplate ? 1
                    : modes.checkType == CheckControlTemplate                                 ? 8
                                                                                              : 0;
         }},
        {23, &f.DropDownScript, u"Скрипт формирования выпадающего списка колонки \"%1\""_s,
         [] { return 9; }},
        {24, &f.EventScript, u"Обработчик нажатия на кнопку колонки"_s, [] { return 0; }},
    };
    for (const TScriptRow& script : scripts) {
        TProperty& row = Row(script.row);
        TField* field = script.field;
        row.OnGetValue = [this, field] {
            return Open() ? JoinScriptLines(field->AsString()) : QString();
        };
        row.OnEditButtonClick = [this, field, caption = script.caption, kind = script.kind] {
            if (field == &f.EventScript && m_context.editButtonScript) {
                m_context.editButtonScript();
                m_context.Refresh();
                return;
            }
            if (!m_context.editScript)
                return;
            m_context.columns.WriteColumns();
            QString text = field->AsString();
            if (text.isEmpty() && field == &f.EventScript)
                text = GetDefaultEventScript();
            if (!m_context.editScript(caption.contains(u"%1"_s) ? caption.arg(f.Name.AsString())
                                                                : caption,
                                      text, kind()))
                return;
            f.DataSet().Edit();
            field->SetValue(text);
            Post();
            m_context.Changed();
        };
    }
}

void TInspectorButtonRows::BindSpecial() {
    // "Имя поля": typed names are checked, the button picks a field
    TProperty& fieldName = Row(7);
    fieldName.OnSetValue = [this](const QString& text) {
        if (Row(7).ReadOnly()) {
            m_context.Refresh();
            return;
        }
        m_context.columns.SetFieldName(text, false);
        m_context.Refresh();
    };
    fieldName.OnEditButtonClick = [this] { PickFieldName(); };
    fieldName.OnGetCheckState = [this] { return CheckStateOf(m_context.modes.keepSettings); };
    fieldName.OnSetCheckState = [this](TMultiCheckState state) {
        m_context.modes.keepSettings = state == mcsChecked;
        m_context.Refresh();
    };
    fieldName.SetPartHint(TCellPart::Check, u"Не удалять настройки"_s);
    // "Цвет заголовка"
    TProperty& color = Row(11);
    color.OnGetValue = [this] {
        if (!Open())
            return QString();
        return ColorToRGBText(f.TitleColor.AsInteger());
    };
    color.OnGetValueColor = [this] {
        const int rgb = Open() ? f.TitleColor.AsInteger() : 0;
        return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    };
    color.OnEditButtonClick = [this] {
        const int rgb = f.TitleColor.AsInteger();
        const QColor chosen = QColorDialog::getColor(
            QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF), m_context.form);
        if (!chosen.isValid())
            return;
        const int value = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
        f.DataSet().Edit();
        f.TitleColor.SetValue(value);
        Post();
        m_context.Refresh();
        m_context.Changed();
        m_context.SetProperty(prTitleColor, value);
    };
    // "Стиль и авторазмер"
    TProperty& style = Row(17);
    style.SetCheckCycle({mcsUnchecked, mcsHorizontal, mcsVertical});
    style.OnDropDownList = [this](QStringList& items) { items = m_context.StyleChoices(); };
    style.OnCloseUpList = [this](const QStringList& items, int index) {
        const QString name = index <= 0 ? QString() : items.value(index);
        const Ref<IZorStorage> styles = m_context.styles ? m_context.styles() : nullptr;
        const QString format = styles && !name.isEmpty() ? styles->NumberFormat(name) : QString();
        f.Style.SetValue(name);
        f.TextFormat.SetValue(format);
        Post();
        m_inspector->RefreshProps();
        m_context.Changed();
        m_context.SetProperty(prStyle, format);
        return true;
    };
    style.OnGetCheckState = [this] {
        const int size = Open() ? f.AutoSize.AsInteger() : 0;
        return size == 1 ? mcsHorizontal : size == 2 ? mcsVertical : mcsUnchecked;
    };
    style.OnSetCheckState = [this](TMultiCheckState state) {
        m_context.Changed();
        const int size = state == mcsHorizontal ? 1 : state == mcsVertical ? 2 : 0;
        f.AutoSize.SetValue(size);
        Post();
        m_context.SetProperty(prAutoSize, size);
    };
    style.SetPartHint(TCellPart::Check, u"АвтоШирина, АвтоВысота"_s);
    style.OnGetValue = [this] {
        if (!Open())
            return QString();
        if (m_context.Enabled({prColWidth}) && !m_context.Enabled({prAutoSize}))
            return f.Style.AsString();
        const int size = f.AutoSize.AsInteger();
        return f.Style.AsString() + (size == 1   ? u" (АвтоШирина)"_s
                                     : size == 2 ? u" (АвтоВысота)"_s
                                                 : QString());
    };
    // "Разыменовка"
    TProperty& named = Row(31);
    named.OnGetCheckState = [this] { return CheckStateOf(Open() && f.Named.AsBoolean()); };
    named.OnSetCheckState = [this](TMultiCheckState state) {
        f.Named.SetValue(state == mcsChecked);
        Post();
        m_context.Changed();
    };
    named.OnDropDownList = [this](QStringList& items) {
        const Ref<IDereferenceMapper> mapper = m_context.mapper ? m_context.mapper() : nullptr;
        items = mapper ? FromCommaText(mapper->Codes()) : QStringList();
    };
    named.OnGetListCheckState = [this](const QStringList& items, int index) {
        return FromCommaText(f.Codes.AsString()).contains(items.value(index));
    };
    named.OnSetListCheckState = [this](const QStringList& items, int index, bool checked) {
        QStringList codes = FromCommaText(f.Codes.AsString());
        codes.removeAll(items.value(index));
        if (checked)
            codes << items.value(index);
        codes.sort();
        codes.removeDuplicates();
        f.Codes.SetValue(ToCommaText(codes));
    };
    named.OnCloseUpList = [this](const QStringList&, int) {
        Post();
        return true;
    };
    named.OnEditButtonClick = [this] {
        const Ref<IDereferenceDialog> dialog =
            m_context.dereferenceDialog ? m_context.dereferenceDialog() : nullptr;
        if (!dialog)
            return;
        const Ref<IDereferenceMapper> mapper = m_context.mapper ? m_context.mapper() : nullptr;
        QString codes = f.Codes.AsString();
        const int type = f.ColumnType.AsInteger();
        if (codes.isEmpty() && mapper &&
            (type == ColType::Computed || type == ColType::Query ||
             (type == ColType::Field && m_context.modes.defaultTemplate) || m_context.modes.admin))
            codes = mapper->Codes();
        bool isNamed = f.Named.AsBoolean();
        QString code = f.Code.AsString();
        int stage = f.ChangeField.AsInteger();
        if (!dialog->Edit(isNamed, code, stage, codes, mapper))
            return;
        m_context.Changed();
        f.DataSet().Edit();
        if (f.Codes.AsString().isEmpty())
            f.Codes.SetValue(codes);
        f.ChangeField.SetValue(stage);
        f.Named.SetValue(isNamed);
        f.Code.SetValue(code);
        Post();
        m_inspector->RefreshProps();
    };
    // "Выпадающий список" shares TotalName with "Строка результата"
    for (int number : {22, 46}) {
        Row(number).OnGetValue = [this] {
            if (!Open())
                return QString();
            return m_context.Enabled({prPickList}) ? ToCommaText(SplitLines(f.TotalName.AsString()))
                                                   : f.TotalName.AsString();
        };
    }
    Row(22).OnEditButtonClick = [this] {
        const std::optional<QString> text =
            EnterText(u"Выпадающий список"_s, f.TotalName.AsString());
        if (!text)
            return;
        f.DataSet().Edit();
        f.TotalName.SetValue(*text);
        Post();
        m_context.Changed();
    };
    // "Округлять с учетом итогов"
    TProperty& divider = Row(44);
    divider.OnGetValue = [this] {
        return Open() ? DividerText(f.Name.AsString(), f.Div.AsInteger(), f.SkipPoint.AsInteger())
                      : QString();
    };
    divider.OnEditButtonClick = [this] {
        const auto store = [this](int div, int skip) {
            f.DataSet().Edit();
            f.Div.SetValue(div);
            f.SkipPoint.SetValue(skip);
            Post();
            m_inspector->RefreshProps();
            m_context.Changed();
        };
        if (m_context.editDivider) {
            int div = f.Div.AsInteger();
            int skip = f.SkipPoint.AsInteger();
            if (m_context.editDivider(div, skip))
                store(div, skip);
            return;
        }
        const std::optional<QString> text =
            InputQuery(u"Округление"_s, u"Делитель и количество пропускаемых позиций:"_s,
                       u"%1;%2"_s.arg(f.Div.AsInteger()).arg(f.SkipPoint.AsInteger()));
        if (!text)
            return;
        const QStringList parts = text->split(u';');
        bool okDiv = false, okSkip = true;
        const int div = parts.value(0).trimmed().toInt(&okDiv);
        const int skip = parts.size() > 1 ? parts[1].trimmed().toInt(&okSkip) : 0;
        if (!okDiv || !okSkip)
            throw Exception(u"Введите два целых числа через \";\""_s);
        store(div, skip);
    };
    // "Параметры": name=value lines
    TProperty& params = Row(70);
    params.OnGetValue = [this] {
        if (!Open())
            return QString();
        const Ref<IVariables> list = NewParameterList();
        list->SetText(f.Parameters.AsString());
        QStringList pairs;
        for (int index = 0; index < list->Count(); ++index) {
            const QString value = list->ValueAt(index).ToString();
            pairs << list->NameAt(index) + u'=' + (value.isEmpty() ? u"''''"_s : value);
        }
        return ToCommaText(pairs);
    };
    params.OnEditButtonClick = [this] {
        if (m_context.editParameters) {
            const Ref<IVariables> list = NewParameterList();
            list->SetText(f.Parameters.AsString());
            if (!m_context.editParameters(list))
                return;
            f.DataSet().Edit();
            f.Parameters.SetValue(list->Text());
            Post();
            m_context.Changed();
            return;
        }
        const std::optional<QString> text =
            EnterText(u"Параметры колонки"_s, f.Parameters.AsString());
        if (!text)
            return;
        const Ref<IVariables> list = NewParameterList();
        list->SetText(*text);
        f.DataSet().Edit();
        f.Parameters.SetValue(list->Text());
        Post();
        m_context.Changed();
    };
}

void TInspectorButtonRows::PickFieldName() {
    m_context.BeforeReadClm();
    TColumnList& columns = m_context.columns;
    const bool query = f.ColumnType.AsInteger() == ColType::Query;
    const Ref<ITableInfoX> source =
        query ? (m_context.queryColumns ? m_context.queryColumns() : nullptr)
              : m_context.SourceFields(m_context.disabledFields);
    if (!source || !m_context.pickColumns)
        return;
    const std::vector<Ref<IColumnInfoX>> chosen = m_context.pickColumns(source);
    if (chosen.empty())
        return;
    const Ref<IColumnInfoX> column = chosen.front();
    if (query && columns.ClmTemplate() && columns.ClmTemplate()->IndexOfField(column->Name()) >= 0)
        throw Exception(u"Это имя имеет физическое поле"_s);
    if (!f.DataSet().IsEditing())
        f.DataSet().Edit();
    if (!m_context.modes.keepSettings)
        columns.Fields().ClearSettings();
    f.FieldName.SetValue(column->FieldName());
    const bool computed = column->CalcKind() != ColumnCalc::Field;
    if (computed)
        column->Properties()->SetValue(u"_ComplexCalcField"_s, true);
    if (query) {
        // The field is the query column itself, named as the query names it.
        columns.SetFieldName(column->Name(), true);
        column->SetCalcKind(ColumnCalc::Query);
    }
    const TColumnCopy copy = columns.Copy();
    if (m_context.modes.keepSettings)
        copy.ReadColumnIdentity(column, f);
    else
        copy.ReadColumn(column, f, true);
    if (query) {
        // The copy brings the query's own field name; the link is by the column's name.
        if (!f.DataSet().IsEditing())
            f.DataSet().Edit();
        f.FieldName.SetValue(column->Name());
    }
    Post();
    if (computed && !query && m_context.importReferenced)
        m_context.importReferenced(column, source);
    m_context.SetProperty(prColTitle, f.Caption.Value());
    m_context.Changed();
    m_context.Refresh();
}

} // namespace tessara::columnedit
