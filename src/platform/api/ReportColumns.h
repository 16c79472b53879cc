#pragma once

#include "platform/api/ReportStyles.h"
#include "platform/api/ReportValues.h"

namespace tessara {

inline constexpr Guid CLSID_TableInfo = "{6B1E0C04-52A7-4D38-9F41-7C0D5E2A9B10}";
inline constexpr Guid CLSID_TableList = "{6B1E0C05-52A7-4D38-9F41-7C0D5E2A9B10}";

// The codes are plain integers: they are item positions in the editors, and a column gives back
// whatever was written to it.
namespace ColumnKind {
enum : int { Formula, Result, Standard, Criterion, Belt, Cross, CrossResult, Counter, Script };
}

namespace ColumnCalc {
enum : int { OnForm = -1, Field, Standard, BeforeGroup, Query };
}

namespace ColumnValueType {
enum : int { Integer, String, Fraction, Data, Flag, Date, Float };
}

namespace ColumnGroup {
enum : int { None, Key, Sum, Last, Min, Max, Generalization, OtherLevelTotal };
}

namespace ColumnRequired {
enum : int {
    Automatic = 0x01, ///< AlwaysOutput follows the use of the column
    AlwaysOutput = 0x02,
    CalcField = 0x04,
    IgnoreInScripts = 0x08,
    AlwaysInGrid = 0x10,
    Hidden = 0x20,
    NotInTotals = 0x40,
    HideInDynamic = 0x80,
};
}

namespace ColumnVisibility {
enum : int {
    Used,
    Unused, ///< inherited and switched off here, but can be switched on
    Private,
    Locked, ///< inherited and not to be changed
    UnusedInHeir,
    LockedInHeir,
};
}

namespace QueryFlag {
enum : int { Data = 0x80 };
}

/// One column of a report. A new one is a standard field with everything else empty or 0.
class IColumnInfoX : public Extends<IZorProperties> {
public:
    static constexpr Guid Iid = "{6B1E0D05-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();

    virtual QString Name() const = 0;
    virtual void SetName(const QString& value) = 0;
    virtual QString FieldName() const = 0;
    virtual void SetFieldName(const QString& value) = 0;
    virtual QString Caption() const = 0;
    virtual void SetCaption(const QString& value) = 0;
    /// A ColumnKind.
    virtual int Kind() const = 0;
    virtual void SetKind(int value) = 0;
    /// A ColumnCalc.
    virtual int CalcKind() const = 0;
    virtual void SetCalcKind(int value) = 0;
    /// ColumnRequired bits.
    virtual int Required() const = 0;
    virtual void SetRequired(int value) = 0;
    /// Bits of display options.
    virtual int Options() const = 0;
    virtual void SetOptions(int value) = 0;
    /// A ColumnVisibility.
    virtual int Visibility() const = 0;
    virtual void SetVisibility(int value) = 0;
    /// The name of the base template's column that this one derives from.
    virtual QString Reference() const = 0;
    virtual void SetReference(const QString& value) = 0;
    /// A ColumnValueType.
    virtual int ValueType() const = 0;
    virtual void SetValueType(int value) = 0;
    virtual int ValueSize() const = 0;
    virtual void SetValueSize(int value) = 0;
    virtual int Divider() const = 0;
    virtual void SetDivider(int value) = 0;
    /// The name of a style of IZorStorage.
    virtual QString Style() const = 0;
    virtual void SetStyle(const QString& value) = 0;
    virtual QString TextFormat() const = 0;
    virtual void SetTextFormat(const QString& value) = 0;
    virtual int AutoSize() const = 0;
    virtual void SetAutoSize(int value) = 0;
    virtual int Width() const = 0;
    virtual void SetWidth(int value) = 0;
    virtual int Level() const = 0;
    virtual void SetLevel(int value) = 0;
    virtual int Sort() const = 0;
    virtual void SetSort(int value) = 0;
    /// A ColumnGroup.
    virtual int Group() const = 0;
    virtual void SetGroup(int value) = 0;
    /// 0 for a column that is totalled, else a criterion's key; in control templates the kind of
    /// sum.
    virtual int TotalLink() const = 0;
    virtual void SetTotalLink(int value) = 0;
    virtual int TotalsPosition() const = 0;
    virtual void SetTotalsPosition(int value) = 0;
    virtual QString PrevName() const = 0;
    virtual void SetPrevName(const QString& value) = 0;
    virtual QString TotalName() const = 0;
    virtual void SetTotalName(const QString& value) = 0;
    /// The masks of the column types, groupings and offsets that may be chosen.
    virtual int EnumColumnType() const = 0;
    virtual void SetEnumColumnType(int value) = 0;
    virtual int EnumGroup() const = 0;
    virtual void SetEnumGroup(int value) = 0;
    virtual int EnumOffset() const = 0;
    virtual void SetEnumOffset(int value) = 0;
    /// How a classifier code is split.
    virtual int Offset() const = 0;
    virtual void SetOffset(int value) = 0;
    virtual int HighDigit() const = 0;
    virtual void SetHighDigit(int value) = 0;
    virtual int SkipPoint() const = 0;
    virtual void SetSkipPoint(int value) = 0;
    /// Dereferencing: whether, with which code of which codes, at what stage, with what parameters.
    virtual bool Named() const = 0;
    virtual void SetNamed(bool value) = 0;
    virtual QString Code() const = 0;
    virtual void SetCode(const QString& value) = 0;
    virtual QString Codes() const = 0;
    virtual void SetCodes(const QString& value) = 0;
    virtual int DerefMode() const = 0;
    virtual void SetDerefMode(int value) = 0;
    virtual QString DerefParams() const = 0;
    virtual void SetDerefParams(const QString& value) = 0;
    virtual QString Note() const = 0;
    virtual void SetNote(const QString& value) = 0;
    /// The algorithm that supplies the field.
    virtual QString Category() const = 0;
    virtual void SetCategory(const QString& value) = 0;
    virtual QString InterfaceFieldName() const = 0;
    virtual void SetInterfaceFieldName(const QString& value) = 0;
    virtual QString Script() const = 0;
    virtual void SetScript(const QString& value) = 0;
    virtual QString ResultScript() const = 0;
    virtual void SetResultScript(const QString& value) = 0;
    virtual QString ChangeScript() const = 0;
    virtual void SetChangeScript(const QString& value) = 0;

    /// Whether the column stands for a field: true for all but formulas, counters and scripts.
    bool Active() const {
        return Kind() >= ColumnKind::Result && Kind() <= ColumnKind::CrossResult;
    }
    bool Hidden() const { return Required() & ColumnRequired::Hidden; }
    void SetHidden(bool value) {
        const int others = Required() & ~ColumnRequired::Hidden;
        SetRequired(value ? others | ColumnRequired::Hidden : others);
    }

    /// Here and in all report objects: replaces the whole content, named properties included,
    /// with a copy that shares nothing with `source`.
    virtual void Assign(const Ref<IColumnInfoX>& source) = 0;
};

/// A column set: the table of a page, a query, or a list of fields.
class ITableInfoX : public Extends<IZorProperties> {
public:
    static constexpr Guid Iid = "{6B1E0D06-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();

    virtual int Count() const = 0;
    virtual Ref<IColumnInfoX> Item(int index) const = 0;
    /// All columns, for a range-for; the set may be changed meanwhile.
    virtual std::vector<Ref<IColumnInfoX>> Items() const = 0;
    /// Appends a new column.
    virtual Ref<IColumnInfoX> Add() = 0;
    virtual void Delete(int index) = 0;
    virtual void Exchange(int first, int second) = 0;
    /// Deletes the columns and keeps the settings of the table.
    virtual void DeleteAll() = 0;
    /// Makes the set as new.
    virtual void Clear() = 0;

    /// The first match ignoring case, or -1. An empty text matches nothing. All three are indexed.
    /// The base of a derived column is `base->IndexOf(column->Reference())`.
    virtual int IndexOf(const QString& name) const = 0;
    virtual int IndexOfField(const QString& fieldName) const = 0;
    virtual int IndexOfReference(const QString& reference) const = 0;
    /// Null when there is no such column.
    Ref<IColumnInfoX> Find(const QString& name) const { return ItemOrNull(IndexOf(name)); }
    Ref<IColumnInfoX> FindField(const QString& name) const {
        return ItemOrNull(IndexOfField(name));
    }

    /// The name of a query.
    virtual QString Name() const = 0;
    virtual void SetName(const QString& value) = 0;
    /// QueryFlag bits.
    virtual int Flags() const = 0;
    virtual void SetFlags(int value) = 0;
    virtual QString Filter() const = 0;
    virtual void SetFilter(const QString& value) = 0;
    /// The filter applied before grouping.
    virtual QString PreFilter() const = 0;
    virtual void SetPreFilter(const QString& value) = 0;
    virtual QString SortBeforeGroup() const = 0;
    virtual void SetSortBeforeGroup(const QString& value) = 0;
    /// The script that sets up the parameters.
    virtual QString Script() const = 0;
    virtual void SetScript(const QString& value) = 0;
    /// The script of the totals.
    virtual QString ResultScript() const = 0;
    virtual void SetResultScript(const QString& value) = 0;
    virtual int TableRowCount() const = 0;
    virtual void SetTableRowCount(int value) = 0;
    /// The option bits of the page.
    virtual int Options() const = 0;
    virtual void SetOptions(int value) = 0;
    /// The rows of such a table are laid out by hand, and its scripts address cells by the names
    /// of row and column. Any column may be needed then, so required output does not apply.
    virtual bool MultiRow() const = 0;
    virtual void SetMultiRow(bool value) = 0;
    /// The look of the result area, or null. The page's settings store it; the set does not.
    virtual Ref<IZorStyle> Style() const = 0;
    virtual void SetStyle(const Ref<IZorStyle>& value) = 0;

    /// The categories of the columns as comma text, sorted and without repeats.
    virtual QString Algorithms() const = 0;
    /// Sets the properties "_References" and "_InReferences" of every column to comma texts of
    /// column names. "_References" of a formula is the editor's to set, and stays.
    virtual void ComputeReferences() = 0;
    /// Leaves in `columns` the name and the new required flags of each automatic column whose
    /// AlwaysOutput should change; names given in it restrict the answer. Changes no column.
    virtual void RequiredOutput(const Ref<IVariables>& columns) const = 0;

    virtual void Assign(const Ref<ITableInfoX>& source) = 0;
    /// An independent copy with the settings and properties of the table: the "column list".
    virtual Ref<ITableInfoX> Clone() const = 0;

    virtual void SaveToXML(XmlElement element) const = 0;
    virtual void LoadFromXML(XmlElement element) = 0;
    /// Writes of each column only what differs from the column of its name in `base`. Loading
    /// over the same base gives the whole columns back; LoadFromXML gives just the differences.
    virtual void SaveOverrides(XmlElement element, const Ref<ITableInfoX>& base) const = 0;
    virtual void LoadOverrides(XmlElement element, const Ref<ITableInfoX>& base) = 0;

private:
    Ref<IColumnInfoX> ItemOrNull(int index) const { return index < 0 ? nullptr : Item(index); }
};

/// The queries of a page.
class ITableListX : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{6B1E0D07-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();

    virtual int Count() const = 0;
    virtual Ref<ITableInfoX> Item(int index) const = 0;
    virtual std::vector<Ref<ITableInfoX>> Items() const = 0;
    virtual Ref<ITableInfoX> Add() = 0;
    virtual void Clear() = 0;
    /// The first query of that name ignoring case, or -1.
    virtual int IndexOf(const QString& name) const = 0;
    virtual void Assign(const Ref<ITableListX>& source) = 0;
};

} // namespace tessara
