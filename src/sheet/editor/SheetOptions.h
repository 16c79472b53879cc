#pragma once

#include <QString>

class QWidget;

namespace tessara {
class TObjectInspector;
class TProperty;
} // namespace tessara

namespace tessara::sheet {

class TSheetTmpEditor;
class TXLSTemplate;

/// The page's options in the inspector of its window ("Общие настройки"): filters, borders,
/// the table's place, rounding, cross reports, belts, scripts, page breaks, scaling, duplicates,
/// the page setup, the project and the multi-row switches. Most items read and write the page at
/// once; the ten that the window keeps are taken from the page on loading and put back on
/// storing.
class TSheetOptions {
public:
    TSheetOptions(TSheetTmpEditor& window, TObjectInspector& inspector);

    /// The items the window keeps, from the page.
    void ShowPage();
    /// Shows the page's values anew, as after a sheet command moved the table.
    void ShowValues();
    /// And back into it.
    void StoreToPage();
    TProperty* Item(const QString& tab) const;
    TObjectInspector& Inspector() const { return m_inspector; }

private:
    TXLSTemplate& Page() const;
    bool HasPage() const;
    void AddItems();
    void AddGroups();
    void AddTableItems();
    void AddSpecialItems();
    void EditText(TProperty& item, const QString& caption);
    /// The dots of "Внешний бордюр для области результата": the page style's borders in the
    /// book's border dialog.
    void EditResultBorders();
    void EditScript(TProperty& item, bool totals);
    void ChooseScale(int index);

    TSheetTmpEditor& m_window;
    TObjectInspector& m_inspector;
};

} // namespace tessara::sheet
