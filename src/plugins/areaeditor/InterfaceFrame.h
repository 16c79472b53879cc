#pragma once

#include "platform/api/Dereference.h"
#include "platform/api/Registry.h"
#include "plugins/areaeditor/FormatEditor.h"
#include "plugins/areaeditor/RegionParams.h"
#include "plugins/areaeditor/RegionTree.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QToolBar;
class QToolButton;
class QTreeWidgetItem;

namespace tessara::areaeditor {

class TRegionCommands;

/// Raises an error of the frame's internal state, naming the frame.
[[noreturn]] void RaiseFrameError(const QString& message);

/// The region formats of one document type's active complect: groups, their variants chosen by
/// criteria, and the variants' regions with their format strings and macros. Everything lives in
/// the host registry; the frame keeps only its tree (TRegionTree). The chosen region's format and
/// macros are edited in TRegionParams.
class TfrmInterfaceFrame : public QWidget {
public:
    explicit TfrmInterfaceFrame(QWidget* parent = nullptr);
    ~TfrmInterfaceFrame() override;

    /// `documentTypes` is the comma text of "0001=Name" entries.
    void Initialize(Ref<IRegistry> registry, const QString& documentTypes, bool noExport,
                    Ref<IDereferenceInfo> dereference);
    /// Opens the selected document type's active complect.
    void Open();
    void Close();

    /// The regions base in the registry.
    static QString BasePath();
    /// The folder of the document type chosen in the combo box; empty when none is.
    QString DocumentFolder() const;
    bool EditingAllowed() const;
    /// A complect is shown, it was read whole, and the user may edit it.
    bool CanChange() const;
    /// The host registry's branch; raises before Initialize.
    IRegistryKey& Branch() const;
    /// The registry path of the active complect.
    QString ComplectPath() const;
    /// The application flag that lets groups and regions be added, renamed and deleted.
    bool HasAppFlag() const { return m_appFlag; }
    /// Re-reads the application flags and sets every button.
    void RefreshFlags();

    /// Runs the complect dialog on the complects path; the frame reloads afterwards.
    std::function<void(const QString& complectsPath)> SelectComplect;
    const Ref<IRegistry>& Registry() const { return m_registry; }

    TRegionTree& Tree() const { return *tvTree; }
    TRegionParams& Params() const { return *gbParams; }
    TObjectInspector& Inspector() const { return gbParams->Inspector(); }
    QToolButton& CriteriaButton() const { return tvTree->CriteriaButton(); }
    QGroupBox& TreeBox() const { return *gbFrame; }
    QComboBox& Documents() const { return *cbDocs; }
    const TFunctionsDescriptions* Functions() const { return m_functions.get(); }
    IDereferenceInfo* Dereference() const { return m_dereference.Get(); }

    /// Rebuilds the tree from the registry; a failure leaves it empty and raises.
    void Rebuild();
    /// After a structure change: rebuilds and selects the node of `path`, when given.
    void Reload(const QString& select = {});

    /// Writes the document type's regions, after a delnode of them, into an XML file.
    void DoExport(const QString& fileName);

    /// Opens the format string editor; answers the edited text, or nothing when cancelled. The
    /// owner may replace it.
    std::function<std::optional<QString>(const QString& text, const QString& title,
                                         const TFormatContext& context)>
        EditFormat;
    /// Opens the criteria pick list on `selection`; nothing when cancelled.
    std::function<std::optional<QString>(const QStringList& names, const QString& selection)>
        PickCriteria;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString DocPath() const;
    void LoadDocuments();
    void LoadCriteria();
    void SetButtons();
    void SetEmptyButtons();
    void SelectionChanged();
    QTreeWidgetItem* Current() const;
    void FailBuild(const QString& message);

    Ref<IRegistry> m_registry;
    Ref<IRegistryKey> m_branch;
    Ref<IDereferenceInfo> m_dereference;
    std::unique_ptr<TFunctionsDescriptions> m_functions;
    QStringList m_documentTypes;
    QString m_active;
    bool m_opened = false;
    bool m_rebuilding = false;
    /// The last rebuild failed: the tree is empty and only the complect dialog may be opened.
    bool m_failed = false;
    bool m_system = false;
    bool m_appFlag = false;
    bool m_noExport = true;

    QComboBox* cbDocs;
    QToolBar* tbMain;
    QGroupBox* gbFrame;
    TRegionTree* tvTree;
    TRegionParams* gbParams;
    std::unique_ptr<TRegionCommands> m_commands;
    QAction* tbFunctEdit;
    QAction* tbCritEdit;
    QAction* tbComplSelect;
    QAction* tbAddGroup;
    QAction* tbAddVar;
    QAction* tbAddReg;
    QAction* tbDel;
    QAction* tbCopyCrit;
    QAction* tbRename;
    QAction* tbDown;
    QAction* tbUp;
    QAction* tbExportRegions;
};

} // namespace tessara::areaeditor
