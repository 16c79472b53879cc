#pragma once

#include "framework/sections/DecoratedSection.h"
#include "platform/api/Registry.h"
#include "platform/api/SectionClasses.h"
#include "plugins/farregedit/RegExchange.h"
#include "plugins/farregedit/RegTree.h"
#include "plugins/farregedit/RegValues.h"

class QAction;
class QSplitter;
class QTreeWidgetItem;

/// FarRegEdit: the editor of the host's server-side registry.
namespace tessara::farregedit {

/// The section: the node tree on the left, the values of the selected node on the right, and
/// the tool buttons of the host's bar. It holds the registry, its key and the current node, which
/// its collaborators share.
class TaxRegEdit : public TDecoratedProjectSection {
public:
    static constexpr Guid ClassId = CLASS_FarRegEdit;
    static constexpr QStringView ProgId = u"FarRegEdit.RegistryEditor";

    TaxRegEdit();
    ~TaxRegEdit() override;

    TTableTreeView& Tree() const { return m_tree.View(); }
    TCoolGrid& Grid() const { return m_values.Grid(); }
    TStaticSet& Nodes() { return m_tree.Nodes(); }
    TStaticSet& Entries() { return m_values.Entries(); }
    TRegNodeTree& NodeTree() { return m_tree; }
    TRegValueGrid& Values() { return m_values; }
    QAction* Action(QStringView name) const;

    const Ref<IRegistry>& Registry() const { return m_registry; }
    const Ref<IRegistryKey>& Key() const { return m_key; }
    const Ref<IRegistryNode>& Node() const { return m_node; }
    IRegistryNode* CurrentNode() const { return m_node.Get(); }
    void SetNode(Ref<IRegistryNode> node) { m_node = std::move(node); }
    /// True while the tree or the grid is filled by the section, not changed by the user.
    bool& Loading() { return m_loading; }
    /// Whether the value grid had the focus last, rather than the tree: copy and export then
    /// take the selected values only.
    bool GridFocused() const { return m_gridFocused; }
    /// A program was handed to the script server, which is reset when the section closes.
    void ProgramHanded() { m_programHanded = true; }

    /// The commands of the tool buttons that are the section's own.
    void RefreshRegistry();
    void SetUser();
    void Search(bool next);
    void EditOptions();
    /// Selects the node of that path, opening its parents; false when there is none.
    bool SelectPath(const QString& path) { return m_tree.SelectPath(path); }

    /// Another node was selected: its path in the status bar, its values in the grid.
    void NodeSelected();
    /// A program saved in the script server came back: the tree and the values are read again.
    void ProgramChanged();
    void ShowProperties(bool ofValue);
    void UpdateActions();
    void SetStatus(const QString& text);

protected:
    void Init(const Variant& params) override;
    Variant DoPrimary(const Variant& params) override;
    void Done(const Variant& params) override;

private:
    void BuildActions();
    bool SearchNode(QTreeWidgetItem* item, bool continuing);

    Ref<IRegistry> m_registry;
    Ref<IRegistryKey> m_key;
    Ref<IRegistryNode> m_node;
    QString m_searchText;
    QStringList m_searchHistory;
    int m_searchOptions = 3;
    bool m_programHanded = false;
    bool m_gridFocused = false;
    bool m_loading = false;

    TButtonList* m_buttons;
    QSplitter* spMain;
    TRegNodeTree m_tree;
    TRegValueGrid m_values;
    TRegExchange m_exchange;
};

} // namespace tessara::farregedit
