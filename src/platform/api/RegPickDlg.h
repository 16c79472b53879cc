#pragma once

#include "platform/api/Registry.h"

namespace tessara {

/// The dialog in which the user picks, or names, an entry of the server-side registry. Every
/// dialog object of the loaded library works on one form, so what one object sets (caption, path,
/// name, filters, options, key) holds for the next object and the next Execute.
class IRegPickDlg : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{7A4D2C61-3E95-4B08-9F17-C2E6A0B5D814}";

    /// Drops the current node; the nodes are read anew at the next showing.
    virtual void SetRegistryKey(const Ref<IRegistryKey>& key) = 0;
    /// "Открыть" until changed.
    virtual QString Caption() = 0;
    virtual void SetCaption(const QString& caption) = 0;
    /// The starting node path, or that of the node where a name was accepted.
    virtual QString Path() = 0;
    /// One trailing backslash is dropped.
    virtual void SetPath(const QString& path) = 0;
    /// The proposed entry name, or the accepted one.
    virtual QString FileName() = 0;
    virtual void SetFileName(const QString& name) = 0;

    /// Filters by position; an index outside the list reads 0 or empty, and writing there does
    /// nothing. A mask holds the PickTypeBit of each type that the filter lets through.
    virtual int FilterMask(int index) = 0;
    virtual void SetFilterMask(int index, int mask) = 0;
    virtual QString FilterName(int index) = 0;
    virtual void SetFilterName(int index, const QString& name) = 0;
    /// An entry name must end in it, letter case of Latin letters aside; empty lets any through.
    virtual QString FilterExt(int index) = 0;
    virtual void SetFilterExt(int index, const QString& ext) = 0;
    /// -1 when none is selected.
    virtual int FilterIndex() = 0;
    virtual void SetFilterIndex(int index) = 0;
    /// Whether the user may choose another filter.
    virtual bool FilterEnabled() = 0;
    virtual void SetFilterEnabled(bool enabled) = 0;
    /// RegPickOption bits.
    virtual int Options() = 0;
    virtual void SetOptions(int options) = 0;

    /// Shows the dialog modally; true when it closed with a name accepted.
    virtual bool Execute() = 0;
    virtual int FilterCount() = 0;
    /// Also lets the user choose the filter again.
    virtual void ClearFilters() = 0;
    /// Answers the new filter's position.
    virtual int AddFilter(int mask, const QString& ext, const QString& name) = 0;
};

inline constexpr Guid CLASS_RegPickDlg = "{7A4D2C62-3E95-4B08-9F17-C2E6A0B5D814}";
inline constexpr QStringView RegPickDlgProgId = u"tovena.RegPickDlg";

namespace RegPickOption {
enum : int {
    /// The chosen name must be that of an entry of the current node; otherwise a typed text that
    /// is no such name is followed as a node path below it.
    ExistingEntry = 1,
    /// The tree is hidden when the starting path was found.
    HideTree = 2,
};
}

/// The bit of a registry type in a filter mask: every type that is not one of RegType's eight
/// has the bit 1.
constexpr int PickTypeBit(int dataType) {
    switch (dataType) {
    case RegType::Integer:
        return 4;
    case RegType::Float:
        return 8;
    case RegType::String:
        return 2;
    case RegType::Boolean:
        return 16;
    case RegType::Binary:
        return 32;
    case RegType::Table:
        return 64;
    case RegType::Program:
        return 128;
    case RegType::FileName:
        return 256;
    default:
        return 1;
    }
}
/// All nine bits.
inline constexpr int PickAllTypes = 511;

} // namespace tessara
