#pragma once

#include "platform/api/RegPickDlg.h"
#include "platform/data/StaticSet.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QToolBar;
class QTreeWidgetItem;

namespace tessara {
class TCoolGrid;
class TTableTreeView;
} // namespace tessara

namespace tessara::viewer {

/// One filter of the type box: a name, the PickTypeBit mask, and the extension that names must
/// end in (empty for any).
struct TPickFilter {
    QString name;
    int mask = 0;
    QString ext;
};

/// The form of the registry dialog: the nodes of a key as a tree, the entries of the selected
/// node, the name of the entry that the user picks or types, and the type filters.
class TRegDlg : public QDialog {
public:
    TRegDlg();
    ~TRegDlg() override;

    void SetRegistryKey(const Ref<IRegistryKey>& key);
    QString Path() const { return m_path; }
    void SetPath(const QString& path);
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString& name) { m_fileName = name; }
    int Options() const { return m_options; }
    void SetOptions(int options) { m_options = options; }

    const std::vector<TPickFilter>& Filters() const { return m_filters; }
    /// Null outside the list.
    TPickFilter* FilterAt(int index);
    /// Changing a filter's name or mask also shows in the box and the entries.
    void FilterChanged(int index);
    int AddFilter(const TPickFilter& filter);
    void ClearFilters();
    int FilterIndex() const;
    void SetFilterIndex(int index);
    bool FilterEnabled() const;
    void SetFilterEnabled(bool enabled);

    /// True when a name was accepted.
    bool Execute();

    // What the form shows, for those who drive it.
    TTableTreeView& Tree() const { return *tvNodes; }
    TStaticSet& Entries() { return ssEntries; }
    TStaticSet& Nodes() { return ssNodes; }
    QString StatusPath() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void DefineTables();
    void ReloadNodes();
    bool SelectPath(QTreeWidgetItem* node, const QString& path);
    void tvNodesChange();
    void LoadEntries(const Ref<IStream>& table);
    bool AcceptsEntry() const;
    void bChooseClick();
    bool NavigateTo(QTreeWidgetItem* node, const QString& text);
    bool AcceptName(const QString& name);
    bool DeleteQuery(QTreeWidgetItem* item);
    void BeforeNodeDelete();
    void BeforeNodePost();
    void CheckNodeName(const QString& name) const;
    void tbImportClick();
    void tbRefreshClick();

    TStaticSet ssNodes;
    TStaticSet ssEntries;
    QToolBar* tbTools;
    TTableTreeView* tvNodes;
    TCoolGrid* cgEntries;
    QSplitter* spNodes;
    QLineEdit* eName;
    QComboBox* cbFilter;
    QPushButton* bChoose;
    QPushButton* bCancel;
    QStatusBar* sbPath;
    QLabel* lbPath;

    Ref<IRegistryKey> m_key;
    Ref<IRegistryNode> m_node;
    QString m_path;
    QString m_fileName;
    int m_options = 0;
    bool m_reload = true;
    std::vector<TPickFilter> m_filters;
};

/// The one form of the loaded library, made on first use.
TRegDlg& SharedRegDlg();

/// Compares Latin letters without regard to case, and every other character exactly.
bool SameLatinText(QStringView a, QStringView b);

} // namespace tessara::viewer
