#pragma once

#include <QGroupBox>

class QAction;
class QToolBar;
class QTreeWidgetItem;

namespace tessara {
class TObjectInspector;
class TProperty;
} // namespace tessara

namespace tessara::areaeditor {

class TfrmInterfaceFrame;

/// The parameters of the region chosen in the frame's tree: its format string and its macros, each
/// an entry of the region's registry node, with the buttons that add, delete and rename macros.
class TRegionParams : public QGroupBox {
public:
    explicit TRegionParams(TfrmInterfaceFrame& frame);

    TObjectInspector& Inspector() const { return *oiParams; }
    /// The registry path of the region shown; empty when none is.
    const QString& RegionPath() const { return m_regionPath; }

    /// Shows the region of the tree's node `item`, its format first.
    void ShowRegion(const QTreeWidgetItem* item);
    /// Shows no region.
    void Clear();
    /// Enables the macro buttons for the row chosen.
    void SetButtons();

    void AddMacro();
    void DeleteMacro();
    void RenameMacro();
    /// Opens the frame's format string editor on `row`.
    void EditRow(TProperty& row);

private:
    /// The chosen row of the region shown; raises, naming `command`, without either.
    TProperty& CurrentRow(QStringView command) const;

    TfrmInterfaceFrame& m_frame;
    QString m_regionPath;

    QToolBar* tbParams;
    TObjectInspector* oiParams;
    QAction* tbAddMacro;
    QAction* tbDelMacro;
    QAction* tbRenameSub;
};

} // namespace tessara::areaeditor
