#pragma once

namespace tessara::reportadmin {

class TaxReportAdm;

/// The two information pages: the versions of the template files below the root, and the
/// report scripts of the registry with what they include.
class TInfoPageCommands {
public:
    /// Wires the section's two page buttons, which the first load enables.
    explicit TInfoPageCommands(TaxReportAdm& section);

    /// Enables the buttons once the section has loaded.
    void Loaded();
    /// "Информация о версиях шаблонов".
    void ShowVersionsInfo();
    /// "Информация о скриптах": nothing without the registry's script properties or before the
    /// script lists are loaded.
    void ShowScriptsInfo();

private:
    TaxReportAdm& m_section;
};

} // namespace tessara::reportadmin
