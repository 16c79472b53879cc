#pragma once

#include "cells/view/CellControl.h"

#include <QWidget>

namespace tessara {
class TStream;
}

class QAction;
class QLabel;
class QStatusBar;

namespace tessara::cells {

class TTabellsWindow;

/// One open document in the main window: its control, its file name and its handle.
///
/// The window lives inside a QMdiSubWindow and is destroyed with it.
class TDocumentWindow : public QWidget {
public:
    explicit TDocumentWindow(TTabellsWindow& main);
    ~TDocumentWindow() override;

    TCellControl& Control() { return *cc_Root; }
    TCellDocument& Document() { return cc_Root->Document(); }

    const QString& FileName() const { return m_fileName; }
    /// Renames the window and marks the document modified; loading and saving clear the mark.
    /// The document is no longer one of a package's.
    void SetDocumentFileName(const QString& name);
    /// The document was read from or written into the open package: its name is the package
    /// entry's, and it saves beside the package under that entry's file name.
    void MarkAsPackageEntry();
    bool IsPackageEntry() const { return m_packageEntry; }
    /// The caption: the file name, or "Без имени".
    QString Caption() const;

    /// A document that cannot be read leaves the window as it was, and raises.
    void LoadDocumentFile(const QString& fileName);
    /// Saves under a new name, which the window takes.
    void SaveDocumentTo(const QString& name);
    /// Saves under the file name, with ".cll" for another extension; the name stays.
    void SaveDocument();
    /// The file that SaveDocument writes; empty for a package's document when no package folder
    /// is known or the entry names no file, which then has to be saved under a chosen name.
    QString SaveTarget() const;

    /// For programs that hand documents over whole: each answers the window's handle and leaves
    /// the document not modified. Saving writes from the start of the stream and keeps what
    /// follows the document there.
    quint32 LoadFromOleStream(TStream& stream, const QString& name);
    quint32 SaveToOleStream(TStream& stream);
    quint32 LoadFileReturnHandle(const QString& fileName);
    /// Changes that only the program that took the document holds besides this window: the
    /// document was handed over while modified, and has been neither saved nor replaced since.
    bool HandedOverChanges() const { return m_handedOverChanges; }

    quint32 RootHandle() const { return m_rootHandle; }
    QAction* WindowMenuItem() const { return m_menuItem; }
    void SetWindowMenuItem(QAction* item);
    /// Restores a minimised window and activates it.
    void SelectWindowClick();

    /// Once the window agreed to close, until it is gone.
    bool IsClosed() const { return m_closed; }

    /// Runs when the window becomes the active one.
    void Activated();

    /// The next number of the per-user counter, 0 when it cannot be kept.
    static quint32 NextRootHandle();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool AskToClose();
    void ShowModifiedState();
    void UpdateCellSize(const TCell& cell);
    void MenuCaption();

    TTabellsWindow& m_main;
    bool m_handedOverChanges = false;
    TCellControl* cc_Root;
    QStatusBar* sb_RootStatus;
    QLabel* m_statePanel;
    QLabel* m_sizePanel;
    QString m_fileName;
    bool m_packageEntry = false;
    QAction* m_menuItem = nullptr;
    quint32 m_rootHandle = 0;
    bool m_closed = false;
};

} // namespace tessara::cells
