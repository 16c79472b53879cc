#pragma once

#include "platform/api/ReportColumns.h"

namespace tessara {

namespace ulx {
class TLibrary;
}

inline constexpr Guid CLSID_axFuncInfo = "{6B1E0C09-52A7-4D38-9F41-7C0D5E2A9B10}";

/// Where in a report a script runs.
namespace ScriptKind {
enum : int {
    Other,
    CalcField,
    Column, ///< also a cell of a stub matrix
    MultiRowColumn,
    ColumnResult,
    MultiRowColumnResult,
    Totals,
    Parameters,
    Control,
    DropDown,
};
}

/// Knows what a script of a report may use.
class IFuncInfo : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{6B1E0D10-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();

    /// A ScriptKind.
    virtual int Kind() const = 0;
    virtual void SetKind(int value) = 0;
    /// The columns that scripts know by name and by field name; may be null. Being declared, they
    /// never reach the compiler's hook for unknown names.
    virtual Ref<ITableInfoX> Columns() const = 0;
    virtual void SetColumns(const Ref<ITableInfoX>& value) = 0;
};

/// The same object, as the compiler's OnRegisterFunctions hook needs it.
class IFuncPredefine : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{6B1E0D11-52A7-4D38-9F41-7C0D5E2A9B10}";

    /// Declares the columns, and the values and functions of the current kind.
    virtual void Predefine(ulx::TLibrary& library) const = 0;
};

} // namespace tessara
