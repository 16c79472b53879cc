#include "editors/creator/ColumnGridRules.h"

#include "columnedit/model/ColumnCopy.h"
#include "columnedit/model/ToolFunctions.h"
#include "editors/creator/ClmTmpEditor.h"
#include "framework/model/SharedHelpers.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridColumns.h"
#include "platform/ui/FileTypes.h"

namespace tessara::creator {
namespace {

constexpr int HintWidth = 100;

/// Toggles bit `index` of the field.
void SetBit(TField& field, int index, bool on) {
    if (index < 0 || index > 31)
        return;
    const auto bits = unsigned(field.AsInteger());
    const unsigned bit = 1u << index;
    field.SetAsInteger(int(on ? bits | bit : bits & ~bit));
}

bool HasBit(const TField& field, int index) {
    return index >= 0 && index <= 31 && (unsigned(field.AsInteger()) >> index & 1u);
}

} // namespace

QString ProjectValue(const QString& lines, const QString& project) {
    for (const QString& line : SplitLines(lines)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && SameText(line.left(equals), project))
            return line.mid(equals + 1);
    }
    return {};
}

QString SetProjectValue(const QString& lines, const QString& project, const QString& value) {
    QStringList result = SplitLines(lines);
    result.removeAll(QString());
    result.removeIf([&](const QString& line) {
        const qsizetype equals = line.indexOf(u'=');
        return equals >= 0 && SameText(line.left(equals), project);
    });
    if (!value.isEmpty())
        result << project + u'=' + value;
    return result.join(u"\r\n"_s);
}

TColumnGridRules::TColumnGridRules(TClmTmpEditor& window, TCoolGrid& grid)
    : m_window(window), m_grid(grid), c(window.Document().C()) {
    grid.SetDataSet(&window.Document().Cols());
    grid.SetOptions(goEditing | goTitles | goIndicator | goColumnResize | goLines | goMultiSelect |
                    goInsert | goDelete | goConfirmDelete | goStretchLast);
    TGridColumn& name = Add(u"cgColsFieldName"_s, u"FieldName"_s, u"Имя поля"_s, 140);
    name.SetFixed(true);
    name.OnSetText = [this](const QString& text) { RenameField(text); };
    AddProjectColumns(u"AliasName"_s, false);
    AddProjectColumns(u"TableName"_s, true);
    Add(u"cgColsForeignTableName"_s, u"ForeignTableName"_s, u"Внешняя таблица"_s, 110);
    Add(u"cgColsForeignKey"_s, u"ForeignKey"_s, u"Внешний ключ"_s, 90);
    Add(u"cgColsRestriction"_s, u"Restriction"_s, u"Ограничение"_s, 90);
    TGridColumn& classes = Add(u"cgColsClass"_s, u"Class"_s, u"Класс"_s, 110, true);
    classes.SetEditStyle(ebsPickList);
    classes.OnGetText = [this] { return m_window.Classes().value(c.Class.AsInteger()); };
    // The class is edited by its name, as the list shows it; its number is taken too.
    classes.OnSetText = [this](const QString& text) {
        const QString name = text.trimmed();
        const QStringList& items = m_window.Classes();
        int index = int(items.indexOf(name));
        if (index < 0) {
            bool number = false;
            index = name.toInt(&number);
            if (!number || index < 0 || (!items.isEmpty() && index >= items.size()))
                throw Exception(u"Нет класса \"%1\""_s.arg(name));
        }
        Change([&] { c.Class.SetAsInteger(index); });
    };
    classes.OnDropDownList = [this](QStringList& items) { items = m_window.Classes(); };
    classes.OnCloseUpList = [this](const QStringList&, int index) {
        Change([&] { c.Class.SetAsInteger(index); });
        return true;
    };
    TGridColumn& algorithm = Add(u"cgColsCategory"_s, u"Category"_s, u"Алгоритм"_s, 90);
    algorithm.SetEditStyle(ebsCheck);
    algorithm.SetReadOnly(true);
    algorithm.OnGetCheckState = [this] { return CheckStateOf(c.SaveCategory.AsBoolean()); };
    algorithm.OnSetCheckState = [this](TMultiCheckState state) {
        Change([&] { c.SaveCategory.SetAsBoolean(state == mcsChecked); });
    };
    algorithm.OnGetText = [this] {
        if (c.ReadOnly.AsBoolean())
            return c.Category.AsString();
        return c.SaveCategory.AsBoolean() ? m_window.Document().settings.algorithm : QString();
    };
    Add(u"cgColsCaption"_s, u"Caption"_s, u"Заголовок"_s, 120);
    Add(u"cgColsCalcField"_s, u"CalcField"_s, u"Тип колонки"_s, 110).SetEditStyle(ebsPickList);
    SetupTypeColumns();
    SetupScriptColumn(grid, true);
    SetupOutputColumns();
    SetupStyle();
    Add(u"cgColsSort"_s, u"Sort"_s, u"Сортировать"_s, 100).SetEditStyle(ebsPickList);
    AddOptionList(Add(u"cgColsGroup"_s, u"Group"_s, u"Группировать"_s, 100), c.OptGroup);
    SetupDereference();
    SetupDigits();
    Add(u"cgColsTotal"_s, u"Total"_s, u"Колонка результата"_s, 80);
    Add(u"cgColsUpperResult"_s, u"UpperResult"_s, u"Строка результата"_s, 100)
        .SetEditStyle(ebsPickList);
    Add(u"cgColsPrevName"_s, u"PrevName"_s, u"Строка заголовка"_s, 100);
    Add(u"cgColsTotalName"_s, u"TotalName"_s, u"Строка результата"_s, 100);
    Add(u"cgColsNotTotal"_s, u"NotTotal"_s, u"Попадает в итоги"_s, 80).SetEditStyle(ebsPickList);
    Add(u"cgColsNote"_s, u"Note"_s, u"Примечание"_s, 150);
    TGridColumn& file = Add(u"cgColsFileName"_s, u"FileName"_s, u"Файл"_s, 100);
    file.SetReadOnly(true);
    file.SetOption(coEditing, false);
    file.SetColor(grid.palette().color(QPalette::Button));
    grid.OnDrawRecord = [this](TDrawInfo& info) {
        if (c.ReadOnly.AsBoolean())
            info.color = m_grid.palette().color(QPalette::Button);
    };
    grid.OnDblClick = [this] {
        if (!c.ReadOnly.AsBoolean())
            return false;
        OpenLinkedFile();
        return true;
    };
    WrapHints(grid);
}

void WrapHints(TCoolGrid& grid) {
    for (TGridColumn* column : grid.Columns()) {
        if (column->OnGetHint)
            column->OnGetHint = [hint = std::move(column->OnGetHint)] {
                return WrapText(hint(), HintWidth);
            };
        else
            column->OnGetHint = [column] { return WrapText(column->ViewText(), HintWidth); };
    }
}

TGridColumn& TColumnGridRules::Add(const QString& name, const QString& field,
                                   const QString& caption, int width, bool linkedEditable) {
    TGridColumn& column = m_grid.Columns().Add(
        {.name = name, .fieldName = field, .caption = caption, .width = width, .sortable = true});
    if (!linkedEditable)
        column.OnCanEdit = [this] { return !c.ReadOnly.AsBoolean(); };
    return column;
}

bool TColumnGridRules::LinkedNameEditable(bool table) const {
    if (!c.ReadOnly.AsBoolean())
        return true;
    const Ref<IColumnInfoX> original =
        m_window.Document().Template().LinkedColumns()->Find(c.FieldName.AsString());
    if (!original)
        return false;
    return table ? columnedit::NamedText(original, u"_TableName"_s).isEmpty()
                 : original->InterfaceFieldName().isEmpty();
}

void TColumnGridRules::AddProjectColumns(const QString& field, bool table) {
    TField& lines = table ? c.TableName : c.AliasName;
    TGridColumn& main = Add(u"cgCols"_s + field, field, lines.DisplayLabel(), 130, true);
    main.OnCanEdit = [this, table] { return LinkedNameEditable(table); };
    main.OnGetText = [&lines] {
        QStringList values = SplitLines(lines.AsString());
        values.removeAll(QString());
        return values.join(u',');
    };
    main.OnDrawCell = [this, table](TDrawInfo& info) {
        if (!LinkedNameEditable(table))
            info.color = m_grid.palette().color(QPalette::Button);
    };
    main.OnSetText = [this, &lines](const QString& text) {
        Change([&] { lines.SetAsString(FromCommaText(text).join(u"\r\n"_s)); });
    };
    main.ChangeTitle().collapsed = true;
    for (const QString& project : m_window.Projects()) {
        TGridColumn& sub = m_grid.Columns().Add(
            {.name = u"cgCols"_s + field + QString::number(m_grid.Columns().Count()),
             .caption = project,
             .width = 100,
             .level = 1});
        sub.OnCanEdit = [this, table] { return LinkedNameEditable(table); };
        sub.OnGetText = [&lines, project] { return ProjectValue(lines.AsString(), project); };
        sub.OnSetText = [this, &lines, project](const QString& text) {
            Change([&] { lines.SetAsString(SetProjectValue(lines.AsString(), project, text)); });
        };
    }
}

void TColumnGridRules::AddOptionList(TGridColumn& column, TField& bits) {
    column.SetEditStyle(ebsPickList | ebsCheckList);
    column.SetCopyFields(bits.FieldName());
    column.OnGetListCheckState = [&bits](const QStringList&, int index) {
        return HasBit(bits, index);
    };
    column.OnSetListCheckState = [this, &bits](const QStringList&, int index, bool checked) {
        Change([&] { SetBit(bits, index, checked); });
    };
}

void TColumnGridRules::SetupTypeColumns() {
    AddOptionList(Add(u"cgColsType"_s, u"Type"_s, u"Тип поля"_s, 110), c.OptType);
    Add(u"cgColsValueType"_s, u"ValueType"_s, u"Тип значения"_s, 100).SetEditStyle(ebsPickList);
    Add(u"cgColsValueSize"_s, u"ValueSize"_s, u"Размер значения"_s, 70);
}

void TColumnGridRules::SetupOutputColumns() {
    TGridColumn& required = Add(u"cgColsRequired"_s, u"Required"_s, u"Вывод в отчет"_s, 170);
    required.SetEditStyle(ebsCheck | ebsPickList);
    required.OnGetCheckState = [this] { return CheckStateOf(c.AutoRequired.AsBoolean()); };
    required.OnSetCheckState = [this](TMultiCheckState state) {
        Change([&] { c.AutoRequired.SetAsBoolean(state == mcsChecked); });
    };
}

void TColumnGridRules::SetupStyle() {
    TGridColumn& style = Add(u"cgColsStyle"_s, u"Style"_s, u"Стиль"_s, 120);
    style.SetEditStyle(ebsCheck | ebsPickList);
    style.SetReadOnly(true);
    style.SetCheckCycle({mcsUnchecked, mcsHorizontal, mcsVertical});
    style.OnGetText = [this] {
        const int size = c.AutoSize.AsInteger();
        return c.Style.AsString() + (size == 1   ? u" (АвтоШирина)"_s
                                     : size == 2 ? u" (АвтоВысота)"_s
                                                 : QString());
    };
    style.OnGetCheckState = [this] {
        const int size = c.AutoSize.AsInteger();
        return size == 1 ? mcsHorizontal : size == 2 ? mcsVertical : mcsUnchecked;
    };
    style.OnSetCheckState = [this](TMultiCheckState state) {
        Change([&] {
            c.AutoSize.SetAsInteger(state == mcsHorizontal ? 1 : state == mcsVertical ? 2 : 0);
        });
    };
    style.OnDropDownList = [this](QStringList& items) {
        items = QStringList{u"Нет стиля"_s} + m_window.StyleNames();
    };
    style.OnCloseUpList = [this](const QStringList& items, int index) {
        Change([&] { c.Style.SetAsString(index <= 0 ? QString() : items.value(index)); });
        return true;
    };
}

void TColumnGridRules::SetupDereference() {
    TGridColumn& code = Add(u"cgColsCode"_s, u"Code"_s, u"Разыменовка"_s, 120);
    code.SetEditStyle(ebsCheck | ebsPickList | ebsCheckList | ebsEllipsis);
    code.SetCopyFields(u"Codes;IsName"_s);
    code.OnGetCheckState = [this] { return CheckStateOf(c.IsName.AsBoolean()); };
    code.OnSetCheckState = [this](TMultiCheckState state) {
        Change([&] { c.IsName.SetAsBoolean(state == mcsChecked); });
    };
    code.OnDropDownList = [this](QStringList& items) {
        const Ref<IDereferenceMapper> info = m_window.DereferenceInfo();
        items = info ? FromCommaText(info->Codes()) : QStringList();
    };
    code.OnCloseUpList = [](const QStringList&, int) { return false; };
    code.OnGetListCheckState = [this](const QStringList& items, int index) {
        return FromCommaText(c.Codes.AsString()).contains(items.value(index));
    };
    code.OnSetListCheckState = [this](const QStringList& items, int index, bool checked) {
        QStringList codes = FromCommaText(c.Codes.AsString());
        codes.removeAll(items.value(index));
        if (checked)
            codes << items.value(index);
        codes.sort();
        Change([&] {
            c.Codes.SetAsString(ToCommaText(codes));
            if (codes.isEmpty())
                c.Code.SetAsString(QString());
        });
    };
    code.OnEditButtonClick = [this] {
        const Ref<IDereferenceDialog> dialog = m_window.DereferenceDialog();
        bool named = c.IsName.AsBoolean();
        QString value = c.Code.AsString();
        int stage = c.ChangeField.AsInteger();
        if (!dialog->Edit(named, value, stage, c.Codes.AsString(), m_window.DereferenceInfo()))
            return;
        Change([&] {
            c.ChangeField.SetAsInteger(stage);
            c.IsName.SetAsBoolean(named);
            c.Code.SetAsString(value);
        });
    };
    TGridColumn& change = Add(u"cgColsChangeField"_s, u"ChangeField"_s, u"Разыменовать"_s, 110);
    change.SetEditStyle(ebsPickList);
    change.SetCopyFields(u"Code;Codes;IsName"_s);
}

void TColumnGridRules::SetupDigits() {
    TGridColumn& offset =
        Add(u"cgColsOffset"_s, u"Offset"_s, u"Количество незначимых чисел"_s, 120);
    offset.SetEditStyle(ebsPickList | ebsCheckList);
    offset.SetReadOnly(true);
    offset.SetCopyFields(u"EnumOffset;HighDigit"_s);
    offset.OnGetText = [this] {
        return columnedit::OffsetMaskText(c.Offset.AsInteger(), c.HighDigit.AsInteger());
    };
    offset.OnDropDownList = [this](QStringList& items) {
        items.clear();
        for (const columnedit::TOffsetItem& item :
             columnedit::FillOffsetList(c.EnumOffset.AsInteger(), c.HighDigit.AsInteger()))
            items << item.text;
    };
    offset.OnCloseUpList = [](const QStringList&, int) { return false; };
    offset.OnGetListCheckState = [this](const QStringList&, int index) {
        return columnedit::IsOffsetItemChecked(c.Offset.AsInteger(), c.EnumOffset.AsInteger(),
                                               c.HighDigit.AsInteger(), index);
    };
    offset.OnSetListCheckState = [this](const QStringList&, int index, bool checked) {
        int selected = c.Offset.AsInteger();
        columnedit::SetOffsetItemChecked(selected, c.EnumOffset.AsInteger(),
                                         c.HighDigit.AsInteger(), checked, index);
        Change([&] { c.Offset.SetAsInteger(selected); });
    };
    TGridColumn& mask =
        m_grid.Columns().Add({.name = u"cgColsMask"_s, .caption = u"Маска"_s, .width = 100});
    mask.OnCanEdit = [this] { return !c.ReadOnly.AsBoolean(); };
    mask.OnGetText = [this] {
        return columnedit::ClsMaskText(c.HighDigit.AsInteger(), c.EnumOffset.AsInteger());
    };
    mask.OnSetText = [this](const QString& text) {
        const columnedit::TClsMask parsed = columnedit::ParseClsMask(text);
        Change([&] {
            c.HighDigit.SetAsInteger(parsed.digits);
            c.EnumOffset.SetAsInteger(parsed.allowed);
        });
    };
}

void TColumnGridRules::SetupScriptColumn(TCoolGrid& grid, bool columns) {
    TGridColumn& script =
        grid.Columns().Add({.name = columns ? u"cgColsScript"_s : u"cgVariablesScript"_s,
                            .fieldName = u"Script"_s,
                            .caption = u"Скрипт"_s,
                            .width = 160,
                            .style = ebsEllipsis});
    script.SetReadOnly(true);
    TStaticSet& set = columns ? m_window.Document().Cols() : m_window.Document().Variables();
    TField& field = set.FieldByName(u"Script"_s);
    script.OnGetText = [&field] { return SplitLines(field.AsString()).join(u"\\n"_s); };
    script.OnGetHint = [&field] { return field.AsString(); };
    if (columns)
        script.OnCanEdit = [this] { return !c.ReadOnly.AsBoolean(); };
    else
        script.OnCanEdit = [this] { return !m_window.Document().P().External.AsBoolean(); };
    script.OnEditButtonClick = [this, columns] { EditScript(columns); };
}

void TColumnGridRules::Change(const std::function<void()>& change) const {
    TStaticSet& set = m_window.Document().Cols();
    if (!set.IsEditing())
        set.Edit();
    change();
    m_grid.Invalidate();
}

void TColumnGridRules::RenameField(const QString& text) const {
    if (!columnedit::IsValidIdentifier(text))
        throw Exception(u"Недопустимое имя колонки"_s);
    if (text.contains(u"__Ref__"))
        throw Exception(
            u"Недопустимое сочетание символов \"%1\" в имени колонки"_s.arg(u"__Ref__"_s));
    Change([&] {
        if (c.Caption.AsString() == c.FieldName.AsString())
            c.Caption.SetAsString(text);
        c.FieldName.SetAsString(text);
    });
}

void TColumnGridRules::EditScript(bool columns) const {
    TClmDocument& document = m_window.Document();
    TStaticSet& set = columns ? document.Cols() : document.Variables();
    set.CheckBrowseMode();
    if (set.IsEmpty())
        return;
    if (columns && c.CalcField.AsInteger() == 0)
        return;
    const TField& key = columns ? c.FieldName : document.P().Param;
    const QString name = key.AsString();
    document.StoreToTemplate({});
    set.Locate(key.FieldName(), name);
    QString script = set.FieldByName(u"Script"_s).AsString();
    const QString caption = columns ? u"Скрипт колонки \"%1\""_s.arg(name)
                                    : u"Скрипт обработки ограничения \"%1\""_s.arg(name);
    if (!m_window.EditScript(caption, script, 1))
        return;
    set.Edit();
    set.FieldByName(u"Script"_s).SetAsString(script);
    set.Post();
}

void TColumnGridRules::OpenLinkedFile() const {
    const QString path =
        LocatePath(c.FileName.AsString(), m_window.Document().Template().BaseFolder());
    OpenWithDesktop(path);
}

} // namespace tessara::creator
