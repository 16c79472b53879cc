#pragma once

#include <array>

class QAction;
class QLineEdit;
class QToolBar;

namespace tessara::cells {

class TCell;
class TTabellsWindow;

/// The bar of the cell's layout: alignments, attributes, borders, orientation, the number of
/// children and the header, body and footer cells.
class TCellFormatBar {
public:
    explicit TCellFormatBar(TTabellsWindow& main);

    QToolBar* tb_CellFormat;
    QAction* sb_LeftText;
    QAction* sb_HorzCenter;
    QAction* sb_RightText;
    QAction* sb_TopText;
    QAction* sb_VertCenter;
    QAction* sb_BottomText;
    QAction* sb_VerticalText;
    QAction* sb_HideText;
    QAction* sb_AutoSize;
    QAction* sb_LeftBorder;
    QAction* sb_TopBorder;
    QAction* sb_BottomBorder;
    QAction* sb_RightBorder;
    QAction* sb_Horizontal;
    QAction* sb_Vertical;
    QLineEdit* ed_CellCount;
    QAction* sb_Header;
    QAction* sb_BodyCell;
    QAction* sb_Footer;

    void EnableForDocuments(bool hasDocuments);
    void Clear();
    void Refresh(TCell& cell);
    void CommitPending();

    /// What typing a number into the count does: 1 becomes 0 or 2, more children are appended,
    /// fewer replace them.
    void CellCountAccept(const QString& text);

private:
    void HorzAlignmentClick(int tag);
    void VertAlignmentClick(int tag);
    void SetOutLinesClick(int tag, bool down);
    void OrientationClick(int tag);

    TTabellsWindow& m_main;
    class TFieldCommit* m_countCommit = nullptr;
    std::array<QAction*, 7> m_attributeButtons{};
};

} // namespace tessara::cells
