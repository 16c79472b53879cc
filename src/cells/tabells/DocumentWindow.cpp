#include "cells/tabells/DocumentWindow.h"
#include "cells/tabells/ToolFields.h"
#include "platform/core/Text.h"

#include "cells/model/CellValues.h"
#include "cells/tabells/CellCommands.h"
#include "cells/tabells/CellInspector.h"
#include "cells/tabells/FileCommands.h"
#include "cells/tabells/PackageCommands.h"
#include "cells/tabells/TabellsWindow.h"
#include "cells/tabells/TestCellWindow.h"
#include "platform/core/Files.h"
#include "platform/core/Settings.h"
#include "platform/core/Stream.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace tessara::cells {
TDocumentWindow::TDocumentWindow(TTabellsWindow& main) : m_main(main) {
    setObjectName(u"fm_Root"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    cc_Root = Make<TCellControl>(u"cc_Root");
    sb_RootStatus = Make<QStatusBar>(u"sb_RootStatus");
    sb_RootStatus->setSizeGripEnabled(false);
    m_statePanel = new QLabel;
    m_statePanel->setMinimumWidth(150);
    m_sizePanel = new QLabel;
    m_sizePanel->setMinimumWidth(50);
    sb_RootStatus->addWidget(m_statePanel);
    sb_RootStatus->addWidget(m_sizePanel, 1);
    Column{LayoutItem(cc_Root).Grow(), sb_RootStatus}.Tight().AttachTo(this);
    setFocusProxy(cc_Root);

    SetDocumentFileName({});
    Document().Root().Reset();
    Document().OnSelectCell = [this](TCell& cell) {
        UpdateCellSize(cell);
        if (m_main.ActiveDocument() == this)
            m_main.SelectCell(cell);
    };
    cc_Root->OnCellSizing = [this](TCell& cell) {
        UpdateCellSize(cell);
        if (m_main.Inspector().CurrentCell() == &cell)
            m_main.Inspector().Refresh();
    };
    cc_Root->OnEditSelectionChange = [this] { m_main.EditSelectionChange(); };
    cc_Root->OnEditButtonClick = [this](TCell& cell) {
        TTextInplaceEdit* editor = cc_Root->Editing().TextEditor();
        if (!editor)
            return;
        if (auto text = EnterText(cell.Name(), editor->Text()))
            editor->LoadText(*text), editor->SetModified(true);
    };
    cc_Root->OnMouseDown = [this](const QMouseEvent&) { m_main.Inspector().FinishEdit(); };
    cc_Root->OnMouseUp = [this](const QMouseEvent& event) {
        m_main.FireDocumentMouseUp(event.button(), event.modifiers(),
                                   event.globalPosition().toPoint());
    };
    Document().OnRecalculate = [this] { m_main.Recalculated(); };
    Document().OnChange = [this] {
        ShowModifiedState();
        if (m_main.ActiveDocument() == this)
            m_main.Inspector().ShowChanges();
    };
    Document().SetModified(false);
    m_main.UpdateDocumentCommands(+1);
    m_rootHandle = NextRootHandle();
}

TDocumentWindow::~TDocumentWindow() {
    if (m_main.Inspector().RootControl() == cc_Root)
        m_main.Inspector().SetRootControl(nullptr);
    Document().OnSelectCell = nullptr;
    Document().OnRecalculate = nullptr;
    Document().OnChange = nullptr;
}

QString TDocumentWindow::Caption() const {
    return m_fileName.isEmpty() ? u"Без имени"_s : m_fileName;
}

void TDocumentWindow::SetDocumentFileName(const QString& name) {
    m_fileName = name;
    m_packageEntry = false;
    // File dialogs start beside the document.
    setWindowFilePath(QDir::isAbsolutePath(NativePath(name)) ? NativePath(name) : QString());
    setWindowTitle(PlainCaption(Caption()));
    MenuCaption();
    Document().SetModified(true);
}

void TDocumentWindow::MenuCaption() {
    if (!m_menuItem)
        return;
    m_menuItem->setText(PlainCaption(m_fileName.isEmpty()
                                         ? u"("_s + Document().Root().Name() + u")"_s
                                         : ExtractFileName(m_fileName)));
}

void TDocumentWindow::SetWindowMenuItem(QAction* item) {
    m_menuItem = item;
    MenuCaption();
}

void TDocumentWindow::LoadDocumentFile(const QString& fileName) {
    // The document reads into a new root and swaps it in only once the whole file was read, so
    // that a damaged file leaves the window, its name and its root as they were.
    if (!Document().LoadFromFile(fileName))
        throw Exception(u"Файл \"%1\" не найден"_s.arg(fileName));
    SetDocumentFileName(fileName);
    m_handedOverChanges = false;
    cc_Root->setFocus();
    Document().SetModified(false);
    cc_Root->ScrollInView(Document().Root());
    m_main.SelectCell(cc_Root->SelectedCell());
}

void TDocumentWindow::MarkAsPackageEntry() {
    m_packageEntry = true;
    setWindowFilePath(SaveTarget());
}

QString TDocumentWindow::SaveTarget() const {
    QString target = m_fileName;
    if (m_packageEntry) {
        // An entry's folder is not kept: "../x.cll" or "/x.cll" in a package still lands beside it.
        const QString package = NativePath(m_main.Packages().PackageFileName());
        const QString name = ExtractFileName(NativePath(m_fileName));
        if (!QDir::isAbsolutePath(package) || name.isEmpty() || name == u"." || name == u"..")
            return {};
        target = ExtractFilePath(package) + name;
    }
    return SameText(ExtractFileExt(target), u".cll"_s) ? target : ChangeFileExt(target, u".cll"_s);
}

void TDocumentWindow::SaveDocument() {
    const QString target = SaveTarget();
    SaveOptions options;
    if (m_main.Options() & toBackups)
        options.backupPath = BackupFileName(target);
    Document().SaveToFile(target, options);
    Document().SetModified(false);
    m_handedOverChanges = false;
}

void TDocumentWindow::SaveDocumentTo(const QString& name) {
    const QString previous = m_fileName;
    const bool packageEntry = m_packageEntry;
    m_fileName = name;
    m_packageEntry = false;
    try {
        SaveDocument();
    } catch (...) {
        m_fileName = previous;
        m_packageEntry = packageEntry;
        throw;
    }
    SetDocumentFileName(SaveTarget());
    Document().SetModified(false);
}

quint32 TDocumentWindow::LoadFromOleStream(TStream& stream, const QString& name) {
    stream.Seek(0);
    Document().LoadFromStream(stream.Bytes());
    SetDocumentFileName(name);
    Document().SetModified(false);
    m_handedOverChanges = false;
    return m_rootHandle;
}

quint32 TDocumentWindow::SaveToOleStream(TStream& stream) {
    stream.Seek(0);
    stream.WriteBytes(Document().SaveToStream());
    m_handedOverChanges = m_handedOverChanges || Document().Modified();
    Document().SetModified(false);
    return m_rootHandle;
}

quint32 TDocumentWindow::LoadFileReturnHandle(const QString& fileName) {
    LoadDocumentFile(fileName);
    return m_rootHandle;
}

quint32 TDocumentWindow::NextRootHandle() {
    try {
        TSettings tools(u"Software\\Tabells\\Tools"_s);
        const int handle = tools.ReadInteger(u"RootHandle"_s, 0);
        tools.WriteInteger(u"RootHandle"_s, handle + 1);
        return static_cast<quint32>(handle);
    } catch (const std::exception&) {
        return 0;
    }
}

void TDocumentWindow::SelectWindowClick() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (frame->isMinimized())
            frame->showNormal();
        m_main.MdiArea().setActiveSubWindow(frame);
    }
}

void TDocumentWindow::Activated() {
    // The window under an error message is activated again when it closes; that is no new start.
    if (ErrorMessageShowing())
        return;
    cc_Root->setFocus();
    m_main.Inspector().SetRootControl(cc_Root);
    if (m_menuItem)
        m_menuItem->setChecked(true);
    m_main.SelectCell(cc_Root->SelectedCell());
    if (m_main.TestCell().isVisible()) {
        Document().ActivateNames();
        m_main.TestCell().RefreshIfVisible();
    }
}

void TDocumentWindow::ShowModifiedState() {
    m_statePanel->setText(Document().Modified() ? u"Документ изменен"_s : QString());
}

void TDocumentWindow::UpdateCellSize(const TCell& cell) {
    m_sizePanel->setText(u"Размер ячейки: %1 x %2 (мм)"_s.arg(Millimetres(cell.Width()),
                                                              Millimetres(cell.Height())));
}

bool TDocumentWindow::AskToClose() {
    cc_Root->EndEdit(true);
    if (!Document().Modified())
        return true;
    switch (RussMessageDlg(u"Сохранить изменения для \"%1\"?"_s.arg(Caption()),
                           MsgType::Confirmation, Button::Yes | Button::No | Button::Cancel)) {
    case Button::Yes: {
        bool saved = false;
        Guard([&] { saved = m_main.Files().Save(*this); });
        return saved;
    }
    case Button::No:
        return true;
    default:
        return false;
    }
}

void TDocumentWindow::closeEvent(QCloseEvent* event) {
    if (m_closed || !AskToClose()) {
        event->setAccepted(m_closed);
        return;
    }
    m_closed = true;
    event->accept();
    // The window is deleted later; its root's name is free for the next document at once.
    Document().Withdraw();
    m_main.Files().AddRecentFile(m_fileName);
    m_main.RemoveWindowMenuItem(*this);
    if (m_main.Inspector().RootControl() == cc_Root)
        m_main.Inspector().SetRootControl(nullptr);
    m_main.UpdateDocumentCommands(0);
}

void TDocumentWindow::keyPressEvent(QKeyEvent* event) {
    m_main.HandleShortcut(*event);
}

} // namespace tessara::cells
