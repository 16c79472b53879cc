#pragma once

#include <QDialog>

class QTreeWidget;

namespace tessara::fixededit {

class TStaticTmpEditor;

/// "Просмотр структуры шаблона": the page's rows as the tree of their totals, with the rows'
/// values beside them. Rows in no total stand at the top level.
class TTmpTreeView : public QDialog {
public:
    explicit TTmpTreeView(TStaticTmpEditor& editor);

    /// Fills the tree and shows it modally.
    void Execute();
    QTreeWidget& Tree() const { return *cgTree; }

private:
    void Fill();

    TStaticTmpEditor& m_editor;
    QTreeWidget* cgTree;
};

} // namespace tessara::fixededit
