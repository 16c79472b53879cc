#pragma once

#include "platform/data/StaticSet.h"

#include <QStringList>

/// The working copy of a column set: one record of `ssCols` for each column.
namespace tessara::columnedit {

/// Items of the list fields; a field stores the item's position.
namespace ColType {
enum : int { Formula, Counter, Script, Field, Computed, Query };
}
namespace FieldType {
enum : int { Result, Standard, Criterion, Belt, Cross, CrossResult };
}
namespace CalcItem {
enum : int { Standard, BeforeGroup, OnForm };
}
namespace ChangeFieldItem {
enum : int { Standard, BeforeSort, BeforeGroup };
}

const QStringList& ColumnTypeItems();
const QStringList& TypeItems();
const QStringList& SortItems();
const QStringList& GroupItems();
const QStringList& UpperResultItems();
const QStringList& ValueTypeItems();
const QStringList& ChangeFieldItems();
const QStringList& CalcItems();
const QStringList& CtrlTotalItems();
const QStringList& VisibilityItems();

/// The fields of a column record, in their order. `ID` is the key and the order of the columns.
class TColumnRecords {
public:
    /// Adds the fields to an empty, closed data set.
    explicit TColumnRecords(TStaticSet& dataSet);

    TStaticSet& DataSet() const { return m_set; }

    TField &ID, &Name, &FieldName, &ColumnType, &Type, &Required, &EnumColumnType, &Caption, &Style,
        &Sort, &Group, &EnumGroup, &Named, &Code, &Codes, &Total, &UpperResult, &PrevName,
        &TotalName, &Offset, &EnumOffset, &HighDigit, &ValueType, &ValueSize, &AutoSize, &Div,
        &Note, &Options, &Script, &ChangeField, &Calc, &SkipPoint, &Parameters, &Category,
        &ResultScript, &TitleColor, &InterfaceFieldName, &InterfaceTableName, &CtrlTotal,
        &CtrlMovData, &ColWidth, &CalcOrder, &References, &InReferences, &EnumErrorNotify,
        &KitColLevel, &SaveToXML, &IgnoreField, &IsKeyField, &IsForeignKey, &TextFormat,
        &IsServiceField, &IsComplexField, &DropDownScript, &ErrorText, &EventScript, &SumSeparator,
        &OnChangeScript, &EDSFieldName, &DataSetNumber, &IgnoreAbsenceField, &Visibility,
        &BaseDiffer, &BaseHiddenDiffer, &Ref, &FilterColumn, &DerefParams, &ControlRule;

    /// The fields that the copy from a column fills, in their order: the ones that a comparison
    /// with the base template looks at. `Name`, the check results, the calculation order, the
    /// references, the base marks and the last four fields are left out.
    const std::vector<TField*>& ComparedFields() const { return m_compared; }

    /// Empties every field but `ID`, `Name`, `Ref`, `ColumnType` and `Required`.
    void ClearSettings() const;

private:
    TStaticSet& m_set;
    std::vector<TField*> m_compared;
};

/// One of the ten classes of the current record: 0 formula, 1 counter, 2 script, 3 field without
/// a name, 4 to 9 result, standard, criterion, belt, cross and cross-result fields.
int ColumnClass(const TColumnRecords& fields);
inline int ClassBit(int columnClass) {
    return 1 << columnClass;
}
const QStringList& ColumnClassNames();

/// Whether a check found a fault in the column: any of the first ten flags but the two that only
/// inform.
bool HasColumnError(int flags);

} // namespace tessara::columnedit
