#pragma once

#include "platform/core/Text.h"

#include <functional>

class QAction;

namespace tessara {
class TCoolGrid;
class TStaticSet;
} // namespace tessara

namespace tessara::reportadmin {

class TaxReportAdm;

/// What the administrator does with template files: the template root, and opening and choosing
/// the template of a record.
class TTemplateCommands {
public:
    /// Wires the section's template root commands and the `Template` cells of both grids.
    explicit TTemplateCommands(TaxReportAdm& section);

    /// Asks for the template root and stores it in the host.
    void SetTemplateRoot();
    /// Opens every template file that a `Template` value stands for with the desktop's handler.
    void OpenTemplates(const QString& value);
    /// Asks for a template file inside the root and stores its reference in the current record.
    void ChooseTemplate(TStaticSet& set);

    /// The template files below the root that no report uses, relative to the root with "\".
    QStringList FindUnusedTemplates();
    /// Lists the unused templates and moves them into a folder that the user chooses; a file
    /// of the same name there is never replaced.
    void MoveUnusedTemplates();

    /// Hands a file to the desktop's handler for its kind; false when none took it.
    std::function<bool(const QString& path)> OnOpenFile;

private:
    void WireTemplateCell(TCoolGrid& grid, TStaticSet& set);

    TaxReportAdm& m_section;
};

} // namespace tessara::reportadmin
