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
    /// The grid column of "Округление", or -1.
    int RoundingColumn() const;
    /// Rewrites every row's total after a row was inserted at `shift`, or, for a negative one,
    /// after the row at -shift - 1 was deleted.
    void RenumberExpressions(int shift);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void TakeRowButtons();

    templates::TSheetRoundTrip* m_sheet = nullptr;
};

} // namespace tessara::fixededit
