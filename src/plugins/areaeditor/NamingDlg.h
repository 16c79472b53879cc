#pragma once

#include "platform/api/Dereference.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessara::areaeditor {

/// "Выберете способ разыменовки": picks dotted dereference paths from the host's tree, with an
/// optional output mask.
class TNamingDlg : public QDialog {
public:
    TNamingDlg(IDereferenceInfo& info, bool spelledOut, QWidget* parent = nullptr);

    /// The chosen paths and "@" + the mask as comma text; empty when cancelled or when the
    /// service has no roots, in which case no dialog is shown.
    static QString Choose(IDereferenceInfo* info, bool spelledOut);

    /// The chosen paths, then "@" + the mask when there is one, as comma text.
    QString Result() const;

    QTreeWidget& Tree() const { return *treeCodes; }
    QListWidget& Chosen() const { return *lbCode; }
    QLineEdit& Mask() const { return *DerefMask; }
    QStatusBar& Status() const { return *sb; }

    /// The dotted path of a node.
    static QString PathOf(const QTreeWidgetItem* item);
    void Add();
    void AddAll();
    void Remove();
    void RemoveAll();
    void Move(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* MakeNode(const QString& name, QTreeWidgetItem* parent);
    void Expanded(QTreeWidgetItem* item);
    void Selected();
    void SetOrderButtons();
    int Level(const QTreeWidgetItem* item) const;

    IDereferenceInfo& m_info;
    QStringList m_extraRoots;
    QTreeWidget* treeCodes;
    QListWidget* lbCode;
    QLineEdit* DerefMask;
    QStatusBar* sb;
    QAction* tbUp;
    QAction* tbDown;
};

} // namespace tessara::areaeditor
