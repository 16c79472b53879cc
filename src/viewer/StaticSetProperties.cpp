#include "viewer/StaticSetProperties.h"

#include "framework/adapters/AdapterInterfaces.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "viewer/InspectorRows.h"
#include "viewer/model/ViewerText.h"

namespace tessara::viewer {
namespace {

const QStringList StateNames{
    u"dsInactive"_s,   u"dsBrowse"_s,       u"dsEdit"_s,     u"dsInsert"_s,   u"dsSetKey"_s,
    u"dsCalcFields"_s, u"dsFilter"_s,       u"dsNewValue"_s, u"dsOldValue"_s, u"dsCurValue"_s,
    u"dsBlockRead"_s,  u"dsInternalCalc"_s, u"dsOpening"_s};

const QStringList KindNames{u"ft_String"_s,   u"ft_Smallint"_s, u"ftInteger"_s,
                            u"ft_Float"_s,    u"ft_Date"_s,     u"ft_Time"_s,
                            u"ft_DateTime"_s, u"ft_Formated"_s, u"ft_Blob"_s};

const QStringList TypeNames{
    u"ftString"_s,      u"ftSmallint"_s, u"ftInteger"_s,   u"ftWord"_s,       u"ftBoolean"_s,
    u"ftFloat"_s,       u"ftCurrency"_s, u"ftBCD"_s,       u"ftDate"_s,       u"ftTime"_s,
    u"ftDateTime"_s,    u"ftBytes"_s,    u"ftVarBytes"_s,  u"ftAutoInc"_s,    u"ftBlob"_s,
    u"ftMemo"_s,        u"ftGraphic"_s,  u"ftFmtMemo"_s,   u"ftParadoxOle"_s, u"ftDBaseOle"_s,
    u"ftTypedBinary"_s, u"ftCursor"_s,   u"ftFixedChar"_s, u"ftWideString"_s, u"ftLargeint"_s,
    u"ftADT"_s,         u"ftArray"_s,    u"ftReference"_s, u"ftDataSet"_s,    u"ftOraBlob"_s,
    u"ftOraClob"_s,     u"ftVariant"_s,  u"ftInterface"_s, u"ftIDispatch"_s,  u"ftGuid"_s};

QString NameAt(const QStringList& names, int number, int first, const QString& other) {
    return InRange(number, first, first + int(names.size()) - 1) ? names[number - first] : other;
}

QString BoolText(bool value) {
    return value ? u"true"_s : u"false"_s;
}

/// The name and the key text of a row: its path from the top.
QString FormatNewtab(const QString& prefix, const QString& name) {
    return prefix.isEmpty() ? name : prefix + u'.' + name;
}

} // namespace

TfStaticSetProperties::TfStaticSetProperties(QWidget* parent)
    : QDialog(parent), oiPropStaticSet(Make<TObjectInspector>(u"oiPropStaticSet")) {
    setObjectName(u"fStaticSetProperties"_s);
    setWindowTitle(u"Статистические данные"_s);
    AddRowCommands(*oiPropStaticSet);
    oiPropStaticSet->SetSplitPosition(180);
    Column{LayoutItem(oiPropStaticSet).Grow(), CloseButton{}}.AttachTo(this);
    resize(480, 560);
}

void TfStaticSetProperties::Execute(const Ref<IStaticSet>& dataSet) {
    if (!dataSet)
        return;
    Fill(dataSet);
    exec();
}

void TfStaticSetProperties::Fill(const Ref<IStaticSet>& dataSet) {
    oiPropStaticSet->Clear();
    m_dataSet = dataSet;
    oiPropStaticSet->BeginUpdate();
    const auto end = qScopeGuard([this] { oiPropStaticSet->EndUpdate(); });
    const auto add = [this](const QString& prefix, const QString& name, const QString& value,
                            int level) -> TProperty& {
        TProperty& row = oiPropStaticSet->Add({.name = name,
                                               .tab = FormatNewtab(prefix, name),
                                               .level = level,
                                               .style = ebsEllipsis,
                                               .readOnly = true});
        row.SetValue(value);
        row.OnEditButtonClick = [&row] { ShowText(row.Name(), row.Value()); };
        return row;
    };
    IStaticSet& set = *dataSet;
    const std::pair<QString, QString> settings[] = {
        {u"KeyFieldNames"_s, set.KeyFieldNames()},
        {u"IndexFieldNames"_s, set.IndexFieldNames()},
        {u"CachedUpdates"_s, BoolText(set.CachedUpdates())},
        {u"SQL"_s, set.SQL()},
        {u"RecordCount"_s, QString::number(set.RecordCount())},
        {u"Filter"_s, set.Filter()},
        {u"Filtered"_s, BoolText(set.Filtered())},
        {u"FieldsCount"_s, QString::number(set.FieldCount())},
        {u"Active"_s, BoolText(set.Active())},
        {u"State"_s, NameAt(StateNames, set.State(), 0, {})},
        {u"Modified"_s, BoolText(set.Modified())},
    };
    for (const auto& [name, value] : settings)
        add({}, name, value, 0);
    for (int i = 0; i < set.FieldCount(); ++i) {
        const Ref<IField> field = set.Fields(i);
        const QString name = field->FieldName();
        const QObject* wrapped = field->Wrapped();
        TProperty& top = add(
            {}, name,
            u"%1: %2"_s.arg(wrapped ? wrapped->objectName() : QString(), field->ClassName()), 0);
        top.SetCollapsed(true);
        top.SetBold(true);
        const Variant value = field->Value();
        const std::pair<QString, QString> rows[] = {
            {u"DisplayText"_s, field->DisplayText()},
            {u"Value"_s,
             value.IsNull() || value.IsEmpty() ? u"[NULL]"_s : VariantToTextDef(value, {})},
            {u"FieldType"_s, NameAt(KindNames, field->TypeCode(), 1, u"ft_Unknown"_s)},
            {u"DataType"_s, NameAt(TypeNames, field->DataType(), 1, u"ftUnknown"_s)},
            {u"Size"_s, QString::number(field->Size())},
            {u"Visible"_s, BoolText(field->Visible())},
            {u"Required"_s, BoolText(field->Required())},
            {u"DisplayFormat"_s, field->DisplayFormat()},
            {u"EditFormat"_s, field->EditFormat()},
            {u"EditMask"_s, field->EditMask()},
        };
        for (const auto& [rowName, rowValue] : rows)
            add(name, rowName, rowValue, 1);
    }
}

} // namespace tessara::viewer
