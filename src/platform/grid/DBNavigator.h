#pragma once

#include <QPointer>
#include <QToolBar>

namespace tessara {

class TCoolGrid;

enum TNavigateButton {
    nbFirst = 0x001,
    nbPrior = 0x002,
    nbNext = 0x004,
    nbLast = 0x008,
    nbInsert = 0x010,
    nbDelete = 0x020,
    nbEdit = 0x040,
    nbPost = 0x080,
    nbCancel = 0x100,
    nbAll = 0x1FF,
};
Q_DECLARE_FLAGS(TNavigateButtons, TNavigateButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TNavigateButtons)

/// Buttons that move through the records of a grid and edit them, enabled as the grid allows.
/// Its actions are named "nbFirst" to "nbCancel". It may stand alone or inside another tool bar.
class TDBNavigator : public QToolBar {
public:
    explicit TDBNavigator(TCoolGrid* grid = nullptr, QWidget* parent = nullptr);

    TCoolGrid* Grid() const;
    void SetGrid(TCoolGrid* grid);
    void SetVisibleButtons(TNavigateButtons buttons);
    /// Keeps buttons disabled whatever the grid allows.
    void SetDisabledButtons(TNavigateButtons buttons);
    /// In the order of the buttons.
    void SetHints(const QStringList& hints);
    /// On at first; the grid's `goConfirmDelete` is needed as well.
    void SetConfirmDelete(bool confirm) { m_confirmDelete = confirm; }

private:
    void Press(TNavigateButton button);
    bool IsPossible(TNavigateButton button) const;
    void UpdateButtons();

    QPointer<TCoolGrid> m_grid;
    std::unique_ptr<QObject> m_watch;
    TNavigateButtons m_disabled;
    bool m_confirmDelete = true;
};

} // namespace tessara
