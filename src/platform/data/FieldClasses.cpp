#include "platform/data/FieldClasses.h"

#include "platform/com/rtti/Published.h"
#include "platform/core/Text.h"
#include "platform/data/DataSet.h"
#include "platform/data/HostFields.h"

#include <array>

namespace tessara {

namespace {

constexpr TEnumInfo AlignmentType{u"TAlignment", u"taLeftJustify taRightJustify taCenter"};
constexpr TEnumInfo FieldKindType{u"TFieldKind",
                                  u"fkData fkCalculated fkLookup fkInternalCalc fkAggregate"};

TPropInfo AlignmentProperty(TFieldAlignment byDefault) {
    return Published(u"Alignment", &TField::Alignment, &TField::SetAlignment)
        .Enum(AlignmentType)
        .Default(byDefault);
}

TPropInfo SizeProperty(int byDefault) {
    return Published(u"Size", &TField::Size, &TField::SetSize).Default(byDefault);
}

TPropInfo DisplayFormatProperty() {
    return Published(u"DisplayFormat", &TField::DisplayFormat, &TField::SetDisplayFormat);
}

// clang-format off
const TClassInfo FieldClass{Binding<TField>(), u"TField", u"TComponent", {
    Published(u"FieldName", &TField::FieldName, &TField::SetFieldName),
    Published(u"FieldKind", &TField::FieldKind, &TField::SetFieldKind).Enum(FieldKindType).Default(0),
    Published(u"Index", &TField::Index, &TField::SetIndex).NotStored(),
    Published(u"DisplayLabel", &TField::DisplayLabel, &TField::SetDisplayLabel)
        .StoredIf<TField>([](TField& field) { return field.DisplayLabel() != field.FieldName(); }),
    Published(u"DisplayWidth", &TField::DisplayWidth, &TField::SetDisplayWidth)
        .StoredIf<TField>([](TField& field) { return field.DisplayWidth() != field.DefaultWidth(); }),
    AlignmentProperty(TFieldAlignment::Left),
    Published(u"EditMask", &TField::EditMask, &TField::SetEditMask),
    Published(u"Required", &TField::Required, &TField::SetRequired).Default(false),
    Published(u"ReadOnly", &TField::ReadOnly, &TField::SetReadOnly).Default(false),
    Published(u"Visible", &TField::Visible, &TField::SetVisible).Default(true),
    Published(u"LookupDataSet", &TField::LookupDataSet, &TField::SetLookupDataSet),
    Published(u"KeyFields", &TField::KeyFields),
    Published(u"LookupKeyFields", &TField::LookupKeyFields),
    Published(u"LookupResultField", &TField::LookupResultField),
    Published(u"AttributeSet", &TField::AttributeSet),
}};

const TClassInfo FieldClasses[] = {
    {Binding<TStringField>(), u"TStringField", u"TField", {SizeProperty(TStringField::DefaultSize)}},
    {Binding<TLongStringField>(), u"TLongStringField", u"TStringField", {SizeProperty(0)}},
    {Binding<TINNField>(), u"TINNField", u"TStringField"},
    {Binding<TFullINNCalcField>(), u"TFullINNCalcField", u"TINNField", {
        Published(u"Links", &TFullINNCalcField::Links)}},
    {Binding<TStrFormatedField>(), u"TStrFormatedField", u"TStringField", {
        Published(u"InMask", &TStrFormatedField::InMask)}},

    {Binding<TNumericField>(), u"TNumericField", u"TField", {
        AlignmentProperty(TFieldAlignment::Right),
        DisplayFormatProperty(),
        Published(u"EditFormat", &TField::EditFormat, &TField::SetEditFormat)}},
    {Binding<TIntegerField>(), u"TIntegerField", u"TNumericField"},
    {Binding<TSmallintField>(), u"TSmallintField", u"TIntegerField"},
    {Binding<TWordField>(), u"TWordField", u"TIntegerField"},
    {Binding<TAutoIncField>(), u"TAutoIncField", u"TIntegerField"},
    {Binding<TLargeintField>(), u"TLargeintField", u"TIntegerField"},
    {Binding<TStringsField>(), u"TStringsField", u"TIntegerField", {
        AlignmentProperty(TFieldAlignment::Left),
        Published<TStringsField>(u"Items", [](TStringsField& field) -> auto& { return field.Items(); }),
        Published(u"OffsetItems", &TStringsField::OffsetItems, &TStringsField::SetOffsetItems).Default(0)}},
    {Binding<TClsField>(), u"TClsField", u"TIntegerField", {
        AlignmentProperty(TFieldAlignment::Left),
        Published(u"ClsType", &TClsField::ClsType).Default(0),
        Published(u"LockMode", &TClsField::LockMode),
        Published(u"Links", &TClsField::Links)}},
    {Binding<TNamedClsField>(), u"TNamedClsField", u"TClsField", {
        Published(u"ClsName", &TNamedClsField::ClsName)}},
    {Binding<TFormatedField>(), u"TFormatedField", u"TClsField", {
        Published(u"InMask", &TFormatedField::InMask)}},
    {Binding<TOrgMasterField>(), u"TOrgMasterField", u"TIntegerField", {
        Published(u"LockMode", &TOrgMasterField::LockMode),
        Published(u"Links", &TOrgMasterField::Links)}},
    {Binding<TAccMasterField>(), u"TAccMasterField", u"TOrgMasterField", {
        Published(u"AccMode", &TAccMasterField::AccMode)}},
    {Binding<TDFAccMasterField>(), u"TDFAccMasterField", u"TAccMasterField"},
    {Binding<TFacialAccMasterField>(), u"TFacialAccMasterField", u"TAccMasterField"},

    {Binding<TFloatField>(), u"TFloatField", u"TNumericField"},
    {Binding<TCurrencyField>(), u"TCurrencyField", u"TFloatField"},
    {Binding<TBCDField>(), u"TBCDField", u"TFloatField"},
    {Binding<TFltFormatedField>(), u"TFltFormatedField", u"TFloatField", {
        Published(u"InMask", &TFltFormatedField::InMask)}},
    {Binding<TExpressionField>(), u"TExpressionField", u"TFloatField", {
        Published(u"Expression", &TExpressionField::Expression, &TExpressionField::SetExpression)}},

    {Binding<TBooleanField>(), u"TBooleanField", u"TField"},
    {Binding<TBoolField>(), u"TBoolField", u"TBooleanField"},
    {Binding<TWordBoolField>(), u"TWordBoolField", u"TBooleanField"},

    {Binding<TDateTimeField>(), u"TDateTimeField", u"TField", {DisplayFormatProperty()}},
    {Binding<TDateField>(), u"TDateField", u"TDateTimeField"},
    {Binding<TNewDateField>(), u"TNewDateField", u"TDateField"},
    {Binding<TTimeField>(), u"TTimeField", u"TDateTimeField"},

    {Binding<TBytesField>(), u"TBytesField", u"TField", {SizeProperty(TBytesField::DefaultSize)}},
    {Binding<TBlobField>(), u"TBlobField", u"TField"},
    {Binding<TGraphicField>(), u"TGraphicField", u"TBlobField"},
    {Binding<TMemoField>(), u"TMemoField", u"TBlobField"},
};

struct TTypeRow {
    TFieldType type;
    TStorageKind storage;
    QStringView className;
};

constexpr TTypeRow Types[] = {
    {TFieldType::String,      TStorageKind::Text,    u"TStringField"},
    {TFieldType::FixedChar,   TStorageKind::Text,    u"TStringField"},
    {TFieldType::WideString,  TStorageKind::Text,    u"TStringField"},
    {TFieldType::Guid,        TStorageKind::Text,    u"TStringField"},
    {TFieldType::Memo,        TStorageKind::Text,    u"TMemoField"},
    {TFieldType::FmtMemo,     TStorageKind::Text,    u"TMemoField"},
    {TFieldType::OraClob,     TStorageKind::Text,    u"TMemoField"},
    {TFieldType::Smallint,    TStorageKind::Integer, u"TSmallintField"},
    {TFieldType::Integer,     TStorageKind::Integer, u"TIntegerField"},
    {TFieldType::Word,        TStorageKind::Integer, u"TWordField"},
    {TFieldType::AutoInc,     TStorageKind::Integer, u"TAutoIncField"},
    {TFieldType::Largeint,    TStorageKind::Integer, u"TLargeintField"},
    {TFieldType::Boolean,     TStorageKind::Integer, u"TBooleanField"},
    {TFieldType::Float,       TStorageKind::Float,   u"TFloatField"},
    {TFieldType::Currency,    TStorageKind::Float,   u"TCurrencyField"},
    {TFieldType::BCD,         TStorageKind::Float,   u"TBCDField"},
    {TFieldType::Date,        TStorageKind::Float,   u"TDateField"},
    {TFieldType::Time,        TStorageKind::Float,   u"TTimeField"},
    {TFieldType::DateTime,    TStorageKind::Float,   u"TDateTimeField"},
    {TFieldType::Bytes,       TStorageKind::Bytes,   u"TBytesField"},
    {TFieldType::VarBytes,    TStorageKind::Bytes,   u"TBytesField"},
    {TFieldType::Blob,        TStorageKind::Bytes,   u"TBlobField"},
    {TFieldType::ParadoxOle,  TStorageKind::Bytes,   u"TBlobField"},
    {TFieldType::DBaseOle,    TStorageKind::Bytes,   u"TBlobField"},
    {TFieldType::TypedBinary, TStorageKind::Bytes,   u"TBlobField"},
    {TFieldType::OraBlob,     TStorageKind::Bytes,   u"TBlobField"},
    {TFieldType::Graphic,     TStorageKind::Bytes,   u"TGraphicField"},
};

/// The properties that travel with a field's definition, in the order in which they are set.
constexpr QStringView DefiningProperties[] = {
    u"Size", u"DisplayLabel", u"DisplayWidth", u"Alignment", u"EditMask", u"DisplayFormat",
    u"EditFormat", u"Required", u"ReadOnly", u"Visible", u"AttributeSet", u"Items", u"OffsetItems",
    u"Links", u"LockMode", u"AccMode", u"ClsType", u"ClsName", u"InMask", u"Formats",
};
// clang-format on

const TTypeRow* FindType(TFieldType type) {
    const auto found = std::ranges::find(Types, type, &TTypeRow::type);
    return found == std::end(Types) ? nullptr : found;
}

QString ReadSetting(TField& field, const TPropInfo& property) {
    if (property.kind != PropKind::Class)
        return property.get(field).ToString();
    return ToCommaText(static_cast<TStrings*>(property.getObject(field))->Lines());
}

void WriteSetting(TField& field, const TPropInfo& property, const QString& text) {
    if (property.kind == PropKind::Class)
        static_cast<TStrings*>(property.getObject(field))->SetLines(FromCommaText(text));
    else if (property.IsOrdinal())
        property.set(field, std::clamp(Variant(text).ToInt(), property.minimum, property.maximum));
    else
        property.set(field, text);
}

} // namespace

std::unique_ptr<TField> NewField(TFieldType type) {
    const TTypeRow* row = FindType(type);
    if (!row)
        throw EDatabaseError(u"Тип поля [%1] не определен"_s.arg(int(type)));
    std::unique_ptr<TField> field = NewField(row->className.toString());
    field->SetDataType(type);
    return field;
}

std::unique_ptr<TField> NewField(const QString& className) {
    const TClassInfo* info = FindClass(className);
    if (!info)
        return nullptr;
    if (!info->InheritsFrom(u"TField"))
        throw EDatabaseError(u"Класс \"%1\" не является классом поля"_s.arg(className));
    return std::unique_ptr<TField>(static_cast<TField*>(info->Create().release()));
}

std::optional<TStorageKind> StorageKindOf(TFieldType type) {
    const TTypeRow* row = FindType(type);
    return row ? std::optional(row->storage) : std::nullopt;
}

TFieldDef TFieldDef::Of(const TField& field) {
    const TClassInfo& info = ClassOf(field);
    TFieldDef definition{info.Name(), field.FieldName(), field.DataType()};
    auto& owner = const_cast<TField&>(field); // Property tables know no constant objects.
    // Every packed table asks for each of these on each field: their keys are folded once.
    static const auto keys = [] {
        std::array<QString, std::size(DefiningProperties)> folded;
        for (size_t i = 0; i < folded.size(); ++i)
            folded[i] = FoldCase(DefiningProperties[i].toString());
        return folded;
    }();
    for (size_t i = 0; i < keys.size(); ++i) {
        const QStringView name = DefiningProperties[i];
        const TPropInfo* property = info.FindFoldedProperty(keys[i]);
        if (!property || !property->IsStored(owner))
            continue;
        if (const QString text = ReadSetting(owner, *property); !text.isEmpty())
            definition.settings.emplaceBack(name.toString(), text);
    }
    return definition;
}

std::unique_ptr<TField> TFieldDef::Create() const {
    std::unique_ptr<TField> field = NewField(className);
    if (!field || field->StorageKind() != StorageKindOf(type))
        field = NewField(type);
    field->SetDataType(type);
    field->SetFieldName(name);
    for (const auto& [setting, text] : settings) {
        const TPropInfo* property = ClassOf(*field).FindProperty(setting);
        if (property && std::ranges::count(DefiningProperties, QStringView(setting)))
            WriteSetting(*field, *property, text);
    }
    return field;
}

} // namespace tessara
