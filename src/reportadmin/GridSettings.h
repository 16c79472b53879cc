#pragma once

#include "platform/core/Text.h"

#include <vector>

class QToolButton;

namespace tessara {
class IRegistryNode;
class TCoolGrid;
} // namespace tessara

namespace tessara::reportadmin {

class TaxReportAdm;

/// The look and sort order of the section's grids in the host's registry: the defaults of all
/// users and the user's own, per section class and kind of item, and the tool button that
/// manages them.
class TGridSettings {
public:
    explicit TGridSettings(TaxReportAdm& section);

    /// The tool button "Сохранить настройки текущей страницы" with its drop-down.
    QToolButton* MakeButton();

    QString DefaultGridPath() const;
    QString UserRegistryPath() const;
    QString UserGridPath() const;
    void SaveGridRegNode(IRegistryNode& node, TCoolGrid& grid);
    /// False when the node does not hold the grid's state.
    bool LoadGridRegNode(IRegistryNode& node, TCoolGrid& grid);
    /// The user's own settings of the grid, else the defaults; a grid without either stays.
    void LoadGridDefaults(TCoolGrid& grid);
    void LoadAllGridDefaults();
    /// Every grid of the section, in the order of its components.
    void SaveGridsRegNode(IRegistryNode& node);
    void LoadGridsRegNode(IRegistryNode& node);
    void SaveDefaults();
    void LoadDefaults();
    void DeleteDefaults();
    void SaveUserSettings();
    void DeleteUserSettings();
    void DeleteAllUserSettings();

private:
    std::vector<TCoolGrid*> Grids() const;

    TaxReportAdm& m_section;
};

} // namespace tessara::reportadmin
