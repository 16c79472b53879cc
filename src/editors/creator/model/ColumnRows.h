#pragma once

#include "columnedit/model/ColumnRecords.h"
#include "platform/api/ReportColumns.h"
#include "platform/data/StaticSet.h"

#include <QStringList>

/// The rows of the column-settings editor: one record for each column and each restriction
/// parameter of a template, and what a column and a record make of each other.
namespace tessara::creator {

/// Items of the list fields; a field stores the item's position. Kinds, sorting and grouping
/// read as in the column-set editor.
using columnedit::GroupItems;
using columnedit::SortItems;
using columnedit::TypeItems;
const QStringList& ChangeFieldItems();
const QStringList& UpperResultItems();
const QStringList& ValueTypeItems();
const QStringList& NotTotalItems();
const QStringList& RequiredItems();
const QStringList& CalcFieldItems();

namespace TypeItem {
enum : int { Result, Standard, Criterion, Belt, Cross, CrossResult };
}
namespace RequiredItem {
enum : int { Always, ForCalculation, VisibleOnly };
}
namespace NotTotalItem {
enum : int { Yes, No };
}

/// The fields of a column record `ssCols`, in their order.
class TColumnRows {
public:
    /// Adds the fields to an empty, closed data set.
    explicit TColumnRows(TStaticSet& set);
    TStaticSet& Set() const { return m_set; }

    TField &FieldName, &AliasName, &TableName, &Type, &OptType, &Style, &Sort, &Group, &OptGroup,
        &Code, &Codes, &IsName, &ChangeField, &InterStyle, &UpperResult, &Total, &Offset, &PrevName,
        &TotalName, &EnumOffset, &HighDigit, &ValueType, &ValueSize, &Note, &NotTotal, &Required,
        &ReadOnly, &FileName, &AutoRequired, &Caption, &AutoSize, &Category, &SaveCategory, &Class,
        &CalcField, &Script, &ForeignTableName, &ForeignKey, &Restriction;

    /// Fills the record being inserted from a column. `Codes` is reduced to `offeredCodes` when
    /// that is given.
    void Read(const Ref<IColumnInfoX>& column, const QStringList* offeredCodes = nullptr) const;
    /// Writes the current record into a fresh column; `algorithm` goes to those that carry it.
    void Write(const Ref<IColumnInfoX>& column, const QString& algorithm) const;

private:
    TStaticSet& m_set;
};

/// The fields of a parameter record `ssVariables`.
class TParamRows {
public:
    explicit TParamRows(TStaticSet& set);
    TStaticSet& Set() const { return m_set; }
    TField &Param, &Note, &External, &FileName, &Script;

private:
    TStaticSet& m_set;
};

/// The fields of a history record `ssAudit`.
class TAuditRows {
public:
    explicit TAuditRows(TStaticSet& set);
    TField &Author, &CompName, &UpdateDate;
};

/// The split positions that a code of `highDigit` digits can have: bits 0 to `highDigit`, all 32
/// from 31 digits on.
int DigitBits(int highDigit);
} // namespace tessara::creator
