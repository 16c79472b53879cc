#pragma once

#include "templates/CustomPageEditor.h"

namespace tessara::templates {
class TSheetRoundTrip;
}

namespace tessara::fixededit {

/// The page window of a static-data template: the stub matrix with its ways out to a
/// spreadsheet program and the clipboard.
class TStaticTmpEditor : public templates::TCustomPageEditor {
public:
    using TCustomPageEditor::TCustomPageEditor;

    void FormCreate() override;
    void AcceptExcelEdit(bool ask) override;
    QString StateKey() const override {
        return u"Software\\tovena\\Tessara\\FixedEdit\\Document"_s;
    }

    /// "Редактировать матрицу шаблона в Excel".
    void tbEditInExcelClick();
    void tbCopyClick();
    void tbPasteClick();

    templates::TSheetRoundTrip& SheetEdit() const { return *m_sheet; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    templates::TSheetRoundTrip* m_sheet = nullptr;
};

} // namespace tessara::fixededit
