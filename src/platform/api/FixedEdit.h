#pragma once

#include "platform/api/TemplatesTextModule.h"

/// The template editors that a host program drives: it creates one of these classes, hands it a
/// text module with Exec, and the user edits the module's template in the editor's window until
/// the host lets the object go. Every save puts the template back into the module as text.
namespace tessara {

/// "FixedEdit.AssetEditor": resource templates, served by AssetEdit, one process per object.
inline constexpr Guid CLSID_AssetEditor = "{A3F0C7D2-4B19-4E6A-8C53-27D9E1B60A41}";
/// "FixedEdit.Editor": spreadsheet templates.
inline constexpr Guid CLSID_Editor = "{A3F0C7D3-4B19-4E6A-8C53-27D9E1B60A41}";
/// Declared with the others; no program serves them.
inline constexpr Guid CLSID_KitEditor = "{A3F0C7D4-4B19-4E6A-8C53-27D9E1B60A41}";
inline constexpr Guid CLSID_FixedEditor = "{A3F0C7D5-4B19-4E6A-8C53-27D9E1B60A41}";

class IFixedEdit : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{A3F0C7D1-4B19-4E6A-8C53-27D9E1B60A41}";

    /// Shows the editor with the module's template. A modified template of an earlier module is
    /// offered for saving into that module first; a Cancel there keeps it and still shows the
    /// window. Raises with the editor's text when the module's template cannot be read, and while
    /// the editor has a dialog open.
    virtual void Exec(const Ref<ITemplatesTextModule>& templateModule) = 0;
    /// Asked before the host lets the object go: a modified template is offered for saving into
    /// its module ("Сохранить изменения в шаблоне?"); Yes saves it, No leaves its edits to be
    /// dropped. False when the user cancelled: the editor and its edits stay. Raises, as Exec does,
    /// while the editor has a dialog open.
    virtual bool QueryClose() = 0;

    static const TInterfaceInfo& Members() {
        using I = IFixedEdit;
        static const auto table = MemberTable<I>({
            Method(2, u"Exec", &I::Exec, u"TemplateModule"),
            Method(3, u"QueryClose", &I::QueryClose),
        });
        return table;
    }
};

class TFixedEditProxy : public TProxy<IFixedEdit> {
public:
    void Exec(const Ref<ITemplatesTextModule>& templateModule) override {
        Call(&IFixedEdit::Exec, templateModule);
    }
    bool QueryClose() override { return Call(&IFixedEdit::QueryClose); }
};
inline const TRemoteInterface<TFixedEditProxy> FixedEditRemoting;

} // namespace tessara
