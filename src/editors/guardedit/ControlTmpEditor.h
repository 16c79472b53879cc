#pragma once

#include "templates/CustomPageEditor.h"
#include "templates/model/ControlTemplate.h"

namespace tessara::guardedit {

using templates::TControlTemplate;

/// The page window of a control template: the control options in the inspector and a stub grid
/// that only shows the matrix.
class TControlTmpEditor : public templates::TCustomPageEditor {
public:
    using TCustomPageEditor::TCustomPageEditor;

    void FormCreate() override;
    void BuildOptions() override;
    void SetModified(bool value) override;
    QString StubCellGetText(int column) override;
    void UpdateExcelViewState() override;
    void StoreExcelView() override;
    QString StateKey() const override {
        return u"Software\\tovena\\Tessara\\GuardEditor\\Document"_s;
    }
    Qt::WindowFlags WindowButtons() const override;
    QString ItemHint(const TProperty& item) const override;

    /// Shows the page's table as the report would lay it out.
    void Preview();

    TControlTemplate& ControlPage() const;

private:
    void EditFilterScript();
    void EditCaptionColumns();

    TProperty* m_controlLevel = nullptr;
    TProperty* m_checkId = nullptr;
    TProperty* m_deleteFilter = nullptr;
    TProperty* m_controlFilter = nullptr;
    TProperty* m_captionFilter = nullptr;
};

} // namespace tessara::guardedit
