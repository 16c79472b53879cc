#pragma once

#include "platform/core/Text.h"

#include <functional>
#include <memory>

class QAction;

namespace tessara {
class TCoolGrid;
class TStaticSet;
} // namespace tessara

namespace tessara::reportadmin {

class TaxReportAdm;
class Tfdetailnew;

/// What the administrator does with template files: the template root, and opening and choosing
/// the template of a record.
class TTemplateCommands {
public:
    /// Wires the section's template root commands and the `Template` cells of both grids.
    explicit TTemplateCommands(TaxReportAdm& section);
    ~TTemplateCommands();

    /// Copies the current base report, with a copy of its template when the user wants one.
    void CopyReport();
    /// Adds a sub-report to the current base report, copying or deriving its template.
    void CreateSubReport();
    /// Copies the template `source` to `target` (references below the root) with a new identity,
    /// or writes a derived template when only the target is ".cld". Asks before replacing a file.
    void CopyTemplateFile(bool copy, const QString& source, const QString& target);
    /// The new-element dialog, made on first use.
    Tfdetailnew& NewElementDialog();
    /// Forgets the new-element dialog, whose code mask has changed.
    void DropNewElementDialog();

    /// Asks for the template root and stores it in the host.
    void SetTemplateRoot();
    /// The references that a `Template` value stands for: a composite's identifiers become the
    /// templates of their base reports.
    QStringList References(const QString& value) const;
    /// Whether the reference names a file inside the template root.
    bool TemplateExists(const QString& reference) const;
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
    std::unique_ptr<Tfdetailnew> m_newElement;
};

} // namespace tessara::reportadmin
