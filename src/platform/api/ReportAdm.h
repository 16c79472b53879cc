#pragma once

#include "platform/com/Dispatch.h"
#include "platform/com/Members.h"

/// The report administrator's automation: a container adapts the section to one kind of template
/// through IReportAdm and hears of changed report identifiers through IWPAdmin.
namespace tessara {

/// Told of report identifiers that an apply changed.
class IWPAdmin : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{4E2B7C01-93C5-4D18-B6F2-0A7C15D9E301}";
    static const TInterfaceInfo& Members();

    /// Null, or an array of 32-bit integers of two dimensions, [0..1, 0..n-1]: element [0, i] the
    /// old identifier of change i, element [1, i] the new one.
    virtual void LayoutUpdate(const Variant& pairs) = 0;
};

/// The default interface of the section axRevAdm. Every member works on a section that has a
/// project, also before its initialisation.
class IReportAdm : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{4E2B7C02-93C5-4D18-B6F2-0A7C15D9E301}";
    static const TInterfaceInfo& Members();

    /// Hides the columns of both report grids whose fields are named in the comma list.
    virtual void HideFields(const QString& fields) = 0;
    /// Keeps the option columns whose tag shares a bit with `options`, and destroys the others.
    virtual void SetOptions(int options) = 0;
    virtual QString ItemName() = 0;
    /// Also names the first tab by its plural and loads the grids' stored settings.
    virtual void SetItemName(const QString& name) = 0;
    virtual int FilterIndex() = 0;
    virtual void SetFilterIndex(int index) = 0;
    /// The code mask, and the user mask unless the maker mode is on.
    virtual void SetCLSMask(const QString& mask, const QString& user) = 0;
    virtual QString Filter() = 0;
    virtual void SetFilter(const QString& filter) = 0;
    virtual QString DefaultExt() = 0;
    virtual void SetDefaultExt(const QString& extension) = 0;
    /// Null removes the client.
    virtual void UseLayoutUpdates(const Ref<IWPAdmin>& client) = 0;
    virtual void SetPathButtonVisibility(bool visible) = 0;
    /// The script object of the sub-report table when its grid has the focus, else of the base
    /// reports' table.
    virtual Ref<IDispatch> GetCaptionStaticSet() = 0;
    virtual Ref<IDispatch> GetCaptionCoolGrid() = 0;
    /// Hides the columns of both report grids whose own names are in the comma list.
    virtual void HideColumns(const QString& columns) = 0;
    virtual void ApplyUpdates() = 0;
    virtual void CancelUpdates() = 0;
    /// The index is not used.
    virtual Ref<IDispatch> GetDetailStaticSet(int index) = 0;
    virtual Ref<IDispatch> GetDetailCoolGrid(int index) = 0;
};

inline const TInterfaceInfo& IWPAdmin::Members() {
    using I = IWPAdmin;
    static const auto table =
        MemberTable<I>({Method(1, u"LayoutUpdate", &I::LayoutUpdate, u"Pairs")});
    return table;
}

inline const TInterfaceInfo& IReportAdm::Members() {
    using I = IReportAdm;
    static const auto table = MemberTable<I>({
        Method(1, u"HideFields", &I::HideFields, u"Fields"),
        Method(2, u"SetOptions", &I::SetOptions, u"Opts"),
        Property(3, u"ItemName", &I::ItemName, &I::SetItemName),
        Property(4, u"FilterIndex", &I::FilterIndex, &I::SetFilterIndex),
        Method(5, u"SetCLSMask", &I::SetCLSMask, u"Mask, User"),
        Property(6, u"Filter", &I::Filter, &I::SetFilter),
        Property(7, u"DefaultExt", &I::DefaultExt, &I::SetDefaultExt),
        Method(8, u"UseLayoutUpdates", &I::UseLayoutUpdates, u"WPAdm"),
        Method(9, u"SetPathButtonVisibility", &I::SetPathButtonVisibility, u"Visibility"),
        Method(10, u"GetCaptionStaticSet", &I::GetCaptionStaticSet),
        Method(11, u"GetCaptionCoolGrid", &I::GetCaptionCoolGrid),
        Method(12, u"HideColumns", &I::HideColumns, u"Columns"),
        Method(14, u"ApplyUpdates", &I::ApplyUpdates),
        Method(16, u"CancelUpdates", &I::CancelUpdates),
        Method(17, u"GetDetailStaticSet", &I::GetDetailStaticSet, u"Index"),
        Method(18, u"GetDetailCoolGrid", &I::GetDetailCoolGrid, u"Index"),
    });
    return table;
}

} // namespace tessara
