#pragma once

#include "framework/sections/DecoratedSection.h"
#include "platform/api/Registry.h"
#include "platform/api/SectionClasses.h"
#include "platform/core/Xml.h"
#include "platform/data/StaticSet.h"

#include <memory>

class QAction;
class QKeyEvent;
class QMenu;
class QSplitter;
class QTreeWidgetItem;

namespace tessara {
class TCoolGrid;
class TGridColumn;
class TTableTreeView;
namespace exchange {
class TRegistryDataExchange;
}
} // namespace tessara

/// FarRegEdit: the editor of the host's server-side registry.
namespace tessara::farregedit {

/// The captions of the value types, by code; empty for a type that the menu does not offer.
QString TypeCaption(int type);
/// What the value grid shows for a value of `type` with `data`.
QString ValueText(int type, const QByteArray& data);
/// A name that no other value of `names` has, letter case aside: "Параметр #1" for an empty one,
/// else the part before "#" and the next number.
QString UniqueValueName(QString name, const QStringList& others);
/// A "major.minor" version as major * 65536 + minor; the format that the editor reads is 1.1.
int XmlFormatVersion(const QString& text);
inline constexpr int SupportedXmlVersion = 65537;

class TaxRegEdit : public TDecoratedProjectSection {
public:
    static constexpr Guid ClassId = CLASS_FarRegEdit;
    static constexpr QStringView ProgId = u"FarRegEdit.RegistryEditor";

    TaxRegEdit();
    ~TaxRegEdit() override;

    TTableTreeView& Tree() const { return *tvNodes; }
    TCoolGrid& Grid() const { return *cgEntries; }
    TStaticSet& Nodes() { return ssNodes; }
    TStaticSet& Entries() { return ssEntries; }
    QAction* Action(QStringView name) const;
    IRegistryNode* CurrentNode() const { return m_node.Get(); }

    /// The commands of the tool buttons.
    void RefreshRegistry();
    void SetUser();
    void ImportData();
    void ExportData();
    void Search(bool next);
    void CopyNodeData();
    void PasteNodeData();
    void EditOptions();
    /// Imports each file in turn; the first failure stops the rest. The tree is read again in
    /// every case.
    void ImportFiles(const QStringList& files);

    /// The tree's node commands.
    void InsertNode();
    void RenameNode();
    void DeleteNode();
    /// Selects the node of that path, opening its parents; false when there is none.
    bool SelectPath(const QString& path);
    /// The value commands.
    void SetValueType(int type);
    void ClearValue();
    void EditValue();

protected:
    void Init(const Variant& params) override;
    Variant DoPrimary(const Variant& params) override;
    void Done(const Variant& params) override;

private:
    bool TreeKey(QKeyEvent& key);
    void BuildActions();
    void BuildGrid();
    void BuildTree();
    void LoadNodes();
    QString ItemPath(const QTreeWidgetItem* item) const;
    int ItemId(const QTreeWidgetItem* item) const;
    void NodeSelected();
    void LoadEntries(int keepId);
    void ItemEdited(QTreeWidgetItem* item);
    void CheckNodeName(const QString& name) const;
    bool SiblingNamed(const QTreeWidgetItem* item, const QString& name) const;
    void PostEntry();
    void DeleteEntry();
    void EntryScrolled();
    QByteArray CurrentInfo() const;
    int CurrentType() const;
    void StoreInfo(const QByteArray& bytes);
    void EditProgram();
    void EditTable();
    void LoadBinary();
    void SaveBinary();
    void ShowProperties(bool ofValue);
    void UpdateActions();
    void ReloadTree();
    void SetStatus(const QString& text);
    QStringList SelectedValueNames() const;
    exchange::TRegistryDataExchange& Exchange();
    void ImportFile(const QString& file);
    void CopyNode(XmlElement parent, IRegistryNode& node, const QString& path,
                  const QStringList& only, bool recurse);
    void PasteNode(XmlElement element, const QString& path);
    bool SearchNode(QTreeWidgetItem* item, bool continuing);
    QTreeWidgetItem* NextItem(QTreeWidgetItem* item);
    void ProgramChanged();

    Ref<IRegistry> m_registry;
    Ref<IRegistryKey> m_key;
    Ref<IRegistryNode> m_node;
    std::unique_ptr<TXmlDocument> m_clipboard;
    std::unique_ptr<exchange::TRegistryDataExchange> m_exchange;
    QString m_searchText;
    QStringList m_searchHistory;
    int m_searchOptions = 3;
    bool m_programHanded = false;
    bool m_gridFocused = false;
    bool m_loading = false;
    int m_renamedId = 0;
    QString m_renamedFrom;

    TStaticSet ssNodes;
    TStaticSet ssEntries;
    TButtonList* m_buttons;
    QSplitter* spMain;
    TTableTreeView* tvNodes;
    TCoolGrid* cgEntries;
    TGridColumn* m_valueColumn = nullptr;
    QMenu* pmDataTypes;
    QMenu* pmNodes;
};

} // namespace tessara::farregedit
