#pragma once

#include "platform/com/Dispatch.h"
#include "platform/core/Xml.h"

namespace tessara {

inline constexpr Guid CLSID_ZorSheet = "{6B1E0C06-52A7-4D38-9F41-7C0D5E2A9B10}";

namespace ZorCellType {
enum : int { Empty, Boolean, Integer, Float, Text, Reference };
}

/// A named matrix of values with named columns. Rows and columns count from 0 and are known by
/// their position alone; one outside the matrix raises.
class IZorStratum : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{6B1E0D08-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();

    virtual QString Name() const = 0;
    virtual void SetName(const QString& value) = 0;

    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    /// Adds empty rows and columns at the end, or drops the last ones.
    virtual void Resize(int rows, int columns) = 0;
    /// The new, empty row or column gets the position `index`, which may equal the count.
    virtual void InsertRow(int index) = 0;
    virtual void InsertColumn(int index) = 0;
    virtual void DeleteRow(int index) = 0;
    virtual void DeleteColumn(int index) = 0;
    virtual void ExchangeRows(int first, int second) = 0;
    virtual void ExchangeColumns(int first, int second) = 0;

    virtual QString ColumnName(int column) const = 0;
    virtual void SetColumnName(int column, const QString& name) = 0;
    /// The first column of that name ignoring case, or -1. An empty name matches nothing.
    virtual int IndexOfColumn(const QString& name) const = 0;

    virtual Variant Value(int row, int column) const = 0;
    virtual void SetValue(int row, int column, const Variant& value) = 0;
    /// A ZorCellType.
    virtual int CellType(int row, int column) const = 0;

    /// These three carry the columns and the values; the stratum's own name is not among them.
    virtual void Assign(const Ref<IZorStratum>& source) = 0;
    virtual void SaveToXML(XmlElement element) const = 0;
    virtual void LoadFromXML(XmlElement element) = 0;
};

/// A list of strata. The first one of a page is its stub matrix.
class IZorSheet : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{6B1E0D09-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();

    virtual int Count() const = 0;
    virtual Ref<IZorStratum> Item(int index) const = 0;
    virtual Ref<IZorStratum> Add(const QString& name) = 0;
    virtual void Clear() = 0;
    virtual void Assign(const Ref<IZorSheet>& source) = 0;
};

/// The key of a row of a running report. The host makes these; the suite only shows them.
class IZorIndex : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{6B1E0D0A-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();

    virtual int Count() const = 0;
    virtual Variant Value(int index) const = 0;
    /// A ZorCellType.
    virtual int CellType(int index) const = 0;
};

} // namespace tessara
