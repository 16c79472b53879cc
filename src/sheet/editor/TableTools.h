#pragma once

#include "platform/api/F1Book.h"

class QAction;
class QMenu;
class QToolBar;

namespace tessara::sheet {

class TSheetTmpEditor;

/// The sheet tool bar's borders, its table master and its keeping of the titles and signatures
/// while the table's columns change.
class TTableTools {
public:
    /// Puts its buttons into the window's sheet tool bar.
    TTableTools(TSheetTmpEditor& window, QToolBar& bar);

    /// "Восстановить …" is only ever disabled here: it is enabled by keeping the titles.
    void EnableButtons(bool enabled);

    /// The borders of the button's kind on every range of the selection.
    void tbBordersClick();
    /// The kind of that item becomes the button's, and is drawn.
    void miBordersClick(int kind);
    /// The table master's menu, when the page has columns.
    void tbBordersCaptionsClick();
    /// Lays the table out in that mode; the page is marked when its sheet changed.
    void TableMaster(int mode);
    void tbBackupTitleClick();
    void tbRestoreTitleClick();

    int BorderKind() const { return m_borderKind; }

private:
    void BuildMenus();
    void PlaceButtons(QToolBar& bar);

    TSheetTmpEditor& m_window;
    QAction* tbBordersCaptions;
    QAction* tbBorders;
    QAction* tbBackupTitle;
    QAction* tbRestoreTitle;
    QMenu* pmTableMaster = nullptr;
    QMenu* pmBorders = nullptr;
    int m_borderKind = 0;
    /// The titles and signatures kept, until they are laid back.
    Ref<IF1Book> m_scratch;
};

} // namespace tessara::sheet
