#pragma once

#include <QString>

namespace tessara {
class TObjectInspector;
class TProperty;
} // namespace tessara

namespace tessara::templates {
class TCustomTemplate;
}

namespace tessara::liveedit {

class TTmpEdit;

/// The settings' rows in the window's inspector: the filters, the totals and rounding flags, the
/// report's least width, the page setup of a spreadsheet base and the base template. The filters
/// keep the text shown until the window takes it; every other row reads and writes the dynamic
/// page at once.
class TSettingsOptions {
public:
    TSettingsOptions(TTmpEdit& window, TObjectInspector& inspector);

    /// Shows the dynamic page's filters; "Параметры страницы" only for a spreadsheet base.
    void ShowPage(bool spreadsheetBase);
    QString Filter() const;
    QString PreFilter() const;
    void SetFilters(const QString& filter, const QString& preFilter);

private:
    /// The dynamic page; null while the window has no settings.
    templates::TCustomTemplate* Page() const;
    void AddText(const QString& caption, const QString& tab);
    void AddFlag(const QString& caption, const QString& tab,
                 bool templates::TCustomTemplate::*flag);
    void AddTotals();
    void AddMinWidth();
    void AddPageSetup();
    void AddBase();

    TTmpEdit& m_window;
    TObjectInspector& m_inspector;
};

} // namespace tessara::liveedit
