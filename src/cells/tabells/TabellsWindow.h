#pragma once

#include "cells/model/CellStream.h"

#include <QMainWindow>

#include <memory>

class QActionGroup;
class QMdiArea;
class QMenu;

namespace tessara::cells {

class TCell;
class TCellControl;
class TCellCommands;
class TCellFormatBar;
class TCellInspector;
class TCellParamsBar;
class TDocumentWindow;
class TFileCommands;
class TInspectorPlacement;
class TPackageCommands;
class TPrintCommands;
class TStatusLine;
class TTabellsSettings;
class TTestCellWindow;
class TTextFormatBar;
class TViewCommands;

/// What the automation object hears of the documents.
class IDocumentListener {
public:
    virtual void DocumentChanged() = 0;
    virtual void DocumentMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                 QPoint screen) = 0;

protected:
    ~IDocumentListener() = default;
};

/// Options of the program; the default sets the first four.
enum TTabellsOption : quint32 {
    toPackages = 1,    ///< the package commands are offered
    toFlatButtons = 2, ///< tool buttons are flat
    toBackups = 4,     ///< a file that is replaced stays under its backup name
    toDockedInspector = 8,
    toFormulaCorrection = 16,
};
constexpr quint32 DefaultTabellsOptions = 15;

/// The main window: the open documents and the commands that act on the active one. Each family
/// of commands is a collaborator of its own; this class holds what they share.
class TTabellsWindow : public QMainWindow {
public:
    /// An automation server keeps the window hidden and the program running when it is closed.
    explicit TTabellsWindow(bool automation = false);
    ~TTabellsWindow() override;

    static constexpr int WindowLimit = 100;

    /// The program that drove this one ended while it held documents. Modified ones, and ones
    /// whose changes only that program had taken, stay as the user's: the window comes on
    /// screen, says so and from then on closes as a program started alone, offering to save
    /// them. Answers whether it stays; without such a document it does not.
    bool ClientWasLost();

    QList<TDocumentWindow*> Documents() const;
    TDocumentWindow* ActiveDocument() const;
    TCellControl* ActiveCellControl() const;
    /// The selected cell of the active document; null without one.
    TCell* ActiveCell() const;
    /// False while the window writes its own fields, and without a document.
    bool CanEditDocument() const;

    /// Shows "Слишком много открытых окон" when the limit is reached.
    bool CheckWindowLimit();
    /// A new empty document window; null at the limit, which packages do not have.
    TDocumentWindow* CreateDocument(bool limited = true);
    /// Opens a ".cll" file, or a ".pcl" package; another extension opens nothing. The name leaves
    /// the recent list.
    void OpenFileByExtension(const QString& fileName);
    /// A file that cannot be read opens no window, and raises.
    TDocumentWindow* OpenDocument(const QString& fileName);
    /// The file named on the command line; what goes wrong is shown.
    void OpenStartFile(const QString& fileName);
    TDocumentWindow* FindDocumentByHandle(quint32 handle) const;
    void ActivateDocumentByCaption(const QString& caption);
    void ActivateDocument(TDocumentWindow& document);

    /// Enables what needs a document, counting `delta` more or fewer windows than are open.
    void UpdateDocumentCommands(int delta);
    void AddWindowMenuItem(TDocumentWindow& document);
    void RemoveWindowMenuItem(TDocumentWindow& document);

    quint32 Options() const { return m_options; }
    void SetOptions(quint32 options);

    /// The tool bars follow the cell. Document windows call it whenever their selection changes.
    void SelectCell(TCell& cell);
    /// The rich-text editor's selection moved.
    void EditSelectionChange();
    /// A document was recalculated.
    void Recalculated();
    /// Refreshes the tool bars from the active document.
    void RefreshBars();

    /// Set while the window writes its own fields, so that their change events do nothing.
    bool Updating() const { return m_updating; }

    /// For keys that a document window does not handle itself.
    void HandleShortcut(QKeyEvent& key);

    QMdiArea& MdiArea() const { return *m_mdi; }
    TFileCommands& Files() const { return *m_files; }
    TPrintCommands& Printing() const { return *m_printing; }
    TPackageCommands& Packages() const { return *m_packages; }
    TCellCommands& CellCommands() const { return *m_cellCommands; }
    TStatusLine& Status() const { return *m_status; }
    TTabellsSettings& Settings() const { return *m_settings; }
    TCellInspector& Inspector() const { return *m_inspector; }
    TInspectorPlacement& InspectorPlacement() const { return *m_placement; }
    TTestCellWindow& TestCell() const { return *m_testCell; }
    TTextFormatBar& TextBar() const { return *m_textBar; }
    TCellFormatBar& CellBar() const { return *m_cellBar; }
    TCellParamsBar& ParamsBar() const { return *m_paramsBar; }
    TViewCommands& ViewCommands() const { return *m_viewCommands; }

    QMenu* FileMenu() const { return m_fileMenu; }

    /// One listener at a time hears of the documents; a later one takes over.
    void SetDocumentListener(IDocumentListener* listener) { m_listener = listener; }
    /// Only the listener that still listens is removed.
    void RemoveDocumentListener(const IDocumentListener* listener) {
        if (m_listener == listener)
            m_listener = nullptr;
    }
    /// The active document became modified after having been not modified.
    void FireDocumentChange() {
        if (m_listener)
            m_listener->DocumentChanged();
    }
    /// A mouse button was released over a document; the point is on the screen.
    void FireDocumentMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                             QPoint screen) {
        if (m_listener)
            m_listener->DocumentMouseUp(button, modifiers, screen);
    }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TUpdatingScope;

    void BuildMenus();
    void SubWindowActivated();
    void UpdateWindowsBreak();

    QMdiArea* m_mdi;
    std::unique_ptr<TTabellsSettings> m_settings;
    std::unique_ptr<TFileCommands> m_files;
    std::unique_ptr<TPrintCommands> m_printing;
    std::unique_ptr<TPackageCommands> m_packages;
    std::unique_ptr<TTextFormatBar> m_textBar;
    std::unique_ptr<TCellFormatBar> m_cellBar;
    std::unique_ptr<TCellParamsBar> m_paramsBar;
    std::unique_ptr<TCellCommands> m_cellCommands;
    std::unique_ptr<TViewCommands> m_viewCommands;
    std::unique_ptr<TStatusLine> m_status;
    std::unique_ptr<TCellInspector> m_inspector;
    std::unique_ptr<TInspectorPlacement> m_placement;
    std::unique_ptr<TTestCellWindow> m_testCell;

    QMenu* m_fileMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_formatMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QAction* mi_WindowsBreak = nullptr;
    QActionGroup* m_windowGroup = nullptr;
    quint32 m_options = DefaultTabellsOptions;
    bool m_updating = false;
    bool m_automation;
    IDocumentListener* m_listener = nullptr;
};

/// Sets the updating flag for its lifetime.
class TUpdatingScope {
public:
    explicit TUpdatingScope(TTabellsWindow& window) : m_window(window), m_was(window.m_updating) {
        window.m_updating = true;
    }
    ~TUpdatingScope() { m_window.m_updating = m_was; }
    Q_DISABLE_COPY_MOVE(TUpdatingScope)

private:
    TTabellsWindow& m_window;
    bool m_was;
};

} // namespace tessara::cells
