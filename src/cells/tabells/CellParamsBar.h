#pragma once

#include <QIcon>
#include <QStringList>

class QAction;
class QComboBox;
class QLineEdit;
class QToolBar;

namespace tessara::cells {

class TCell;
class TTabellsWindow;

/// The bar of the cell's name, formula, output format and type, and the navigator of the records
/// of the cluster around it.
class TCellParamsBar {
public:
    explicit TCellParamsBar(TTabellsWindow& main);

    QToolBar* tb_CellParams;
    QComboBox* ed_CellName;
    QLineEdit* ed_CellFormula;
    QLineEdit* ed_CellFormat;
    QAction* ed_CellFormatBrackets;
    QComboBox* cb_OutText;
    QAction* sb_First;
    QAction* sb_Prior;
    QAction* sb_Next;
    QAction* sb_Last;
    QAction* sb_Insert;
    QAction* sb_Delete;

    /// The output types as the user knows them, by their value.
    static QStringList OutTypeNames();
    /// The picture beside each of them in the list.
    static QList<QIcon> OutTypeIcons();

    void EnableForDocuments(bool hasDocuments);
    void Clear();
    void Refresh(TCell& cell);
    void CommitPending();
    /// The name field is for cells outside clusters only.
    void EnableName(bool enabled);

    void NavigatorClick(int tag);

private:
    void RefreshNavigator(TCell& cell);
    void FillBookmarks();
    void ChooseBookmark(const QString& tab);

    TTabellsWindow& m_main;
    QList<class TFieldCommit*> m_commits;
};

} // namespace tessara::cells
