#pragma once

#include "platform/api/Registry.h"

#include <QDialog>

#include <memory>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessara::exchange {
class TRegistryDataExchange;
}

namespace tessara::areaeditor {

/// "Комплекты настроек": the complects of one document type, with their status; copies, deletes,
/// renames, activates, exports and imports them.
class TfrmComplectSelect : public QDialog {
public:
    TfrmComplectSelect(Ref<IRegistry> registry, QString complectsPath, QWidget* parent = nullptr);
    ~TfrmComplectSelect() override;

    QTreeWidget& List() const { return *lvComplects; }
    /// The selected complect's name; empty when none is.
    QString Selected() const;
    void Select(const QString& name);

    void Fill();
    void Copy();
    void Delete();
    /// In-place editing ended with `caption`.
    void Renamed(QTreeWidgetItem* item, const QString& caption);
    void Activate();
    void Export(const QString& fileName);
    void Import(const QString& fileName);

private:
    IRegistryKey& Branch() const { return *m_branch; }
    exchange::TRegistryDataExchange& Exchange();
    QString ActiveName() const;
    bool IsSystem(const QString& name) const;
    void SetButtons();
    /// Opens the caption editor of the complect `name`, holding `typed` when it is given.
    void EditCaption(const QString& name, const QString& typed = {});

    Ref<IRegistry> m_registry;
    Ref<IRegistryKey> m_branch;
    QString m_path;
    std::unique_ptr<exchange::TRegistryDataExchange> m_exchange;
    bool m_filling = false;
    QTreeWidget* lvComplects;
    QAction* tbCopy;
    QAction* tbDelete;
    QAction* tbRename;
    QAction* tbActivate;
    QAction* tbImport;
    QAction* tbExport;
};

/// Shows the dialog on the complects node at `complectsPath`.
void RunComplectSelect(Ref<IRegistry> registry, const QString& complectsPath);

} // namespace tessara::areaeditor
