#pragma once

#include "framework/sections/DecoratedSection.h"
#include "platform/api/SectionClasses.h"

namespace tessara::areaeditor {

class TfrmInterfaceFrame;

/// AreaEditor: the section that edits the region formats of the host's document types.
class TfrmEditor : public TDecoratedProjectSection {
public:
    static constexpr Guid ClassId = CLASS_AreaEditor;
    static constexpr QStringView ProgId = u"AreaEditor.RegionsEditor";

    TfrmEditor();
    ~TfrmEditor() override;

    TfrmInterfaceFrame& Frame() { return *frmInterfaceFrame1; }

    /// "0007=Name" entries of DOCUMENTTYPES, as comma text: the identifier padded with "0" to
    /// four characters.
    static QString DocumentTypeEntry(const QString& id, const QString& name);

protected:
    void Init(const Variant& params) override;
    void Done(const Variant& params) override;
    Variant DoPrimary(const Variant& params) override;

private:
    TfrmInterfaceFrame* frmInterfaceFrame1;
    TButtonList* btnList;
};

} // namespace tessara::areaeditor
