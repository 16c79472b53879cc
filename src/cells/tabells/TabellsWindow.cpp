#include "cells/tabells/TabellsWindow.h"
#include "platform/core/Text.h"

#include "cells/model/CellLinks.h"
#include "cells/model/CellStructure.h"
#include "cells/model/GlobalContainer.h"
#include "cells/tabells/CellCommands.h"
#include "cells/tabells/CellFormatBar.h"
#include "cells/tabells/CellInspector.h"
#include "cells/tabells/CellParamsBar.h"
#include "cells/tabells/DocumentWindow.h"
#include "cells/tabells/FileCommands.h"
#include "cells/tabells/InspectorPlacement.h"
#include "cells/tabells/PackageCommands.h"
#include "cells/tabells/PrintCommands.h"
#include "cells/tabells/StatusLine.h"
#include "cells/tabells/TabellsSettings.h"
#include "cells/tabells/TestCellWindow.h"
#include "cells/tabells/TextFormatBar.h"
#include "cells/tabells/ViewCommands.h"
#include "platform/core/Files.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QActionGroup>
#include <QApplication>

#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

namespace tessara::cells {
namespace {

/// The Window menu shows its separator once documents follow its four commands.
constexpr int WindowMenuCommands = 4;

TDocumentWindow* DocumentOf(QMdiSubWindow* frame) {
    return frame ? dynamic_cast<TDocumentWindow*>(frame->widget()) : nullptr;
}

/// Moves a document window that the area placed partly out of sight back into view.
void KeepInside(QMdiSubWindow& frame, const QSize& area) {
    // An area not yet laid out, or too small for any document, leaves the placement alone.
    if (frame.isMaximized() || area.width() < 400 || area.height() < 300)
        return;
    QRect bounds = frame.geometry();
    bounds.setSize(bounds.size().boundedTo(area));
    bounds.moveLeft(std::clamp(bounds.left(), 0, area.width() - bounds.width()));
    bounds.moveTop(std::clamp(bounds.top(), 0, area.height() - bounds.height()));
    frame.setGeometry(bounds);
}

} // namespace

TTabellsWindow::TTabellsWindow(bool automation) : m_automation(automation) {
    setObjectName(u"fm_Tabells"_s);
    setWindowTitle(u"Редактор отчетов"_s);
    setAcceptDrops(true);
    // The first start fits a small or scaled screen; later ones take the kept placement.
    if (const QScreen* shown = screen())
        resize(QSize(1000, 700).boundedTo(shown->availableGeometry().size() * 9 / 10));
    else
        resize(1000, 700);
    SetShowBoundaries(true);

    m_mdi = Make<QMdiArea>(u"ma_Documents");
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    m_inspector = std::make_unique<TCellInspector>();
    m_inspector->InplaceObjects = HostedClassNames();
    m_inspector->OnGetDocName = [this](QString& name) {
        name = CanEditDocument() ? ActiveDocument()->FileName() : QString();
    };
    m_inspector->OnSetDocName = [this](const QString& name) {
        if (TDocumentWindow* document = ActiveDocument())
            document->SetDocumentFileName(name);
    };
    m_inspector->OnSetDocList = [this](QStringList& list) {
        list.clear();
        for (TDocumentWindow* document : Documents())
            list.append(document->Caption());
    };
    m_inspector->OnSelectDoc = [this](const QString& caption) {
        ActivateDocumentByCaption(caption);
    };
    m_inspector->OnKeyEvent = [this](QKeyEvent& key) {
        if (key.key() == Qt::Key_F11 && ActiveDocument()) {
            ActiveDocument()->setFocus();
            key.accept();
        }
    };

    m_settings = std::make_unique<TTabellsSettings>(*this);
    m_files = std::make_unique<TFileCommands>(*this);
    m_printing = std::make_unique<TPrintCommands>(*this);
    m_packages = std::make_unique<TPackageCommands>(*this);
    m_cellCommands = std::make_unique<TCellCommands>(*this);
    m_textBar = std::make_unique<TTextFormatBar>(*this);
    m_cellBar = std::make_unique<TCellFormatBar>(*this);
    m_paramsBar = std::make_unique<TCellParamsBar>(*this);
    m_status = std::make_unique<TStatusLine>(*this);
    setStatusBar(m_status->sb_DocStatus);
    m_placement = std::make_unique<TInspectorPlacement>(*this);
    m_cellBar->tb_CellFormat->addAction(m_placement->sb_CellInspector);
    m_cellBar->tb_CellFormat->addAction(m_cellCommands->mi_Calculator);
    m_viewCommands = std::make_unique<TViewCommands>(*this);
    m_testCell = std::make_unique<TTestCellWindow>(*this);

    addToolBar(m_textBar->tb_TextFormat);
    addToolBarBreak();
    addToolBar(m_cellBar->tb_CellFormat);
    addToolBarBreak();
    addToolBar(m_paramsBar->tb_CellParams);
    BuildMenus();

    connect(m_mdi, &QMdiArea::subWindowActivated, this,
            [this] { Guard([&] { SubWindowActivated(); }); });
    // The hint of a command shows in the status bar while the pointer is over it.
    for (QAction* action : findChildren<QAction*>()) {
        if (action->statusTip().isEmpty())
            action->setStatusTip(action->toolTip());
    }
    m_settings->LoadSettings();
    UpdateDocumentCommands(0);
}

TTabellsWindow::~TTabellsWindow() {
    // The widgets that call the collaborators go first, while these still exist.
    m_status->Stop();
    m_mdi->disconnect(this);
    m_inspector->SetRootControl(nullptr);
    // Closed frames are no longer listed but wait for the event loop to delete them.
    for (QMdiSubWindow* frame :
         m_mdi->viewport()->findChildren<QMdiSubWindow*>(Qt::FindDirectChildrenOnly))
        delete frame;
    for (QToolBar* bar : findChildren<QToolBar*>())
        delete bar;
}

void TTabellsWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    m_fileMenu = MakeMenu(this, u"mm_File", u"&Файл"_s);
    m_files->FillMenu(*m_fileMenu, {m_printing->mi_Print, m_printing->mi_PrintAll,
                                    m_printing->mi_PrinterSetup, m_printing->mi_Preview});
    m_editMenu = MakeMenu(this, u"mm_Edit", u"&Правка"_s);
    m_cellCommands->FillEditMenu(*m_editMenu);
    QMenu* view = MakeMenu(this, u"mm_View", u"&Вид"_s);
    m_viewCommands->FillViewMenu(*view);
    m_formatMenu = MakeMenu(this, u"mm_Format", u"Фор&мат"_s,
                            {m_textBar->mi_CellFont, m_textBar->mi_CellColor, Separator,
                             m_cellCommands->mi_CellFormat, m_cellCommands->mi_DocFormat});
    QMenu* service = MakeMenu(this, u"mm_Service", u"&Сервис"_s,
                              {m_cellCommands->mi_Calculator, m_viewCommands->mi_CellInspector,
                               m_viewCommands->mi_CellTest, Separator, m_settings->mi_Options});
    m_windowMenu = MakeMenu(this, u"mm_Window", u"&Окно"_s,
                            {MakeAction(this, {u"mi_MaxWindow", u"&Развернуть", u"window-maximize"},
                                        [this] {
                                            if (QMdiSubWindow* frame = m_mdi->activeSubWindow())
                                                frame->showMaximized();
                                        }),
                             MakeAction(this, {u"mi_MInWindow", u"&Свернуть", u"window-restore"},
                                        [this] {
                                            if (QMdiSubWindow* frame = m_mdi->activeSubWindow())
                                                frame->showNormal();
                                        }),
                             MakeAction(this, {u"mi_Cascade", u"&Каскадом", u"window-duplicate"},
                                        [this] {
                                            if (!Documents().isEmpty())
                                                m_mdi->cascadeSubWindows();
                                        }),
                             MakeAction(this, {u"mi_Tile", u"&Черепицой", u"view-grid"}, [this] {
                                 if (!Documents().isEmpty())
                                     m_mdi->tileSubWindows();
                             })});
    m_windowGroup = new QActionGroup(m_windowMenu);
    mi_WindowsBreak = m_windowMenu->addSeparator();
    mi_WindowsBreak->setObjectName(u"mi_WindowsBreak"_s);
    mi_WindowsBreak->setVisible(false);
    QMenu* help = MakeMenu(this, u"mm_Help", u"&Справка"_s, {m_settings->mi_About});
    for (QMenu* menu : {m_fileMenu, m_editMenu, view, m_formatMenu, service, m_windowMenu, help})
        bar->addMenu(menu);
}

QList<TDocumentWindow*> TTabellsWindow::Documents() const {
    QList<TDocumentWindow*> documents;
    for (QMdiSubWindow* frame : m_mdi->subWindowList()) {
        TDocumentWindow* document = DocumentOf(frame);
        if (document && !document->IsClosed())
            documents.append(document);
    }
    return documents;
}

TDocumentWindow* TTabellsWindow::ActiveDocument() const {
    TDocumentWindow* document = DocumentOf(m_mdi->activeSubWindow());
    if (!document) {
        // An inactive main window has no active child; the current one still is the document.
        document = DocumentOf(m_mdi->currentSubWindow());
    }
    return document && !document->IsClosed() ? document : nullptr;
}

TCellControl* TTabellsWindow::ActiveCellControl() const {
    TDocumentWindow* document = ActiveDocument();
    return document ? &document->Control() : nullptr;
}

TCell* TTabellsWindow::ActiveCell() const {
    TCellControl* control = ActiveCellControl();
    return control ? &control->SelectedCell() : nullptr;
}

bool TTabellsWindow::CanEditDocument() const {
    return !m_updating && ActiveDocument();
}

bool TTabellsWindow::CheckWindowLimit() {
    if (Documents().size() < WindowLimit)
        return true;
    RussMessageDlg(u"Слишком много открытых окон"_s, MsgType::Error);
    return false;
}

TDocumentWindow* TTabellsWindow::CreateDocument(bool limited) {
    if (limited && !CheckWindowLimit())
        return nullptr;
    auto* document = new TDocumentWindow(*this);
    QMdiSubWindow* frame = m_mdi->addSubWindow(document);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowIcon(Icon(u"x-office-spreadsheet"));
    frame->resize(560, 420);
    AddWindowMenuItem(*document);
    frame->show();
    m_mdi->setActiveSubWindow(frame);
    // The area may place the window again once the event loop runs, so it is checked then too.
    KeepInside(*frame, m_mdi->viewport()->size());
    Post(frame, [this, frame] { KeepInside(*frame, m_mdi->viewport()->size()); });
    return document;
}

void TTabellsWindow::OpenFileByExtension(const QString& fileName) {
    m_files->RemoveRecentFile(fileName);
    if (SameText(ExtractFileExt(fileName), u".cll"_s))
        OpenDocument(fileName);
    else if (SameText(ExtractFileExt(fileName), u".pcl"_s))
        m_packages->OpenPackage(fileName);
}

void TTabellsWindow::OpenStartFile(const QString& fileName) {
    Guard([&] { OpenFileByExtension(fileName); });
}

TDocumentWindow* TTabellsWindow::OpenDocument(const QString& fileName) {
    TDocumentWindow* document = CreateDocument();
    if (!document)
        return nullptr;
    try {
        document->LoadDocumentFile(fileName);
    } catch (...) {
        // What could not be read leaves no window behind.
        document->Document().SetModified(false);
        if (auto* frame = qobject_cast<QMdiSubWindow*>(document->parentWidget()))
            frame->close();
        throw;
    }
    // The window takes the document's size, as far as the area allows.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(document->parentWidget())) {
        const QSize wanted = document->Control().Root().Edges().size() + QSize(40, 70);
        frame->resize(wanted.boundedTo(m_mdi->viewport()->size()).expandedTo({400, 300}));
        KeepInside(*frame, m_mdi->viewport()->size());
    }
    return document;
}

TDocumentWindow* TTabellsWindow::FindDocumentByHandle(quint32 handle) const {
    for (TDocumentWindow* document : Documents()) {
        if (document->RootHandle() == handle)
            return document;
    }
    return nullptr;
}

void TTabellsWindow::ActivateDocumentByCaption(const QString& caption) {
    for (TDocumentWindow* document : Documents()) {
        if (SameText(document->Caption(), caption)) {
            ActivateDocument(*document);
            return;
        }
    }
}

void TTabellsWindow::ActivateDocument(TDocumentWindow& document) {
    document.SelectWindowClick();
}

void TTabellsWindow::UpdateDocumentCommands(int delta) {
    const int count = static_cast<int>(Documents().size()) + delta;
    const bool hasDocuments = count > 0;
    if (!hasDocuments) {
        const TUpdatingScope updating(*this);
        m_inspector->SetRootControl(nullptr);
        m_textBar->Clear();
        m_cellBar->Clear();
        m_paramsBar->Clear();
        m_packages->Forget();
    }
    m_files->EnableForDocuments(hasDocuments);
    m_packages->EnableForDocuments(hasDocuments);
    m_printing->EnableForDocuments(hasDocuments);
    m_textBar->EnableForDocuments(hasDocuments);
    m_cellBar->EnableForDocuments(hasDocuments);
    m_paramsBar->EnableForDocuments(hasDocuments);
    m_cellCommands->EnableForDocuments(hasDocuments);
    m_formatMenu->menuAction()->setVisible(hasDocuments);
    m_windowMenu->menuAction()->setVisible(hasDocuments);
    m_editMenu->menuAction()->setVisible(hasDocuments);
}

void TTabellsWindow::AddWindowMenuItem(TDocumentWindow& document) {
    QAction* item = m_windowMenu->addAction(QString());
    item->setCheckable(true);
    m_windowGroup->addAction(item);
    connect(item, &QAction::triggered, &document,
            [&document] { Guard([&] { document.SelectWindowClick(); }); });
    document.SetWindowMenuItem(item);
    UpdateWindowsBreak();
}

void TTabellsWindow::RemoveWindowMenuItem(TDocumentWindow& document) {
    if (QAction* item = document.WindowMenuItem()) {
        document.SetWindowMenuItem(nullptr);
        m_windowMenu->removeAction(item);
        item->deleteLater();
    }
    UpdateWindowsBreak();
}

void TTabellsWindow::UpdateWindowsBreak() {
    mi_WindowsBreak->setVisible(m_windowMenu->actions().size() > WindowMenuCommands + 1);
}

void TTabellsWindow::SetOptions(quint32 options) {
    m_options = options;
    m_textBar->tb_TextFormat->setProperty("flat", bool(options & toFlatButtons));
    for (QToolBar* bar :
         {m_textBar->tb_TextFormat, m_cellBar->tb_CellFormat, m_paramsBar->tb_CellParams}) {
        // Qt draws tool buttons flat; without the option they get a raised frame.
        bar->setStyleSheet(options & toFlatButtons
                               ? QString()
                               : u"QToolButton { border: 1px outset palette(mid); "
                                 u"border-radius: 2px; padding: 1px; }"
                                 u"QToolButton:checked { border-style: inset; }"_s);
    }
    m_placement->SetToggle(options & toDockedInspector);
    m_placement->SetInspectorDocked(options & toDockedInspector);
    SetAutoNaming(options & toFormulaCorrection);
    m_packages->ShowCommands(options & toPackages);
}

void TTabellsWindow::SelectCell(TCell& cell) {
    if (ErrorMessageShowing() || !ActiveDocument() || !m_windowMenu->menuAction()->isVisible())
        return;
    const TUpdatingScope updating(*this);
    m_textBar->Refresh(cell);
    m_cellBar->Refresh(cell);
    m_paramsBar->Refresh(cell);
    m_cellCommands->UpdateState(&cell);
}

void TTabellsWindow::RefreshBars() {
    if (TCell* cell = ActiveCell())
        SelectCell(*cell);
}

void TTabellsWindow::EditSelectionChange() {
    TCellControl* control = ActiveCellControl();
    TRichInplaceEdit* rich = control ? control->Editing().RichEditor() : nullptr;
    if (!rich)
        return;
    {
        const TUpdatingScope updating(*this);
        m_textBar->ShowFont(rich->SelectionFont());
    }
    m_status->SetStatusText(
        0, u"Позиция: %1 x %2"_s.arg(rich->CaretLine() + 1).arg(rich->CaretColumn() + 1));
}

void TTabellsWindow::Recalculated() {
    m_cellCommands->RefreshCalculator();
    m_testCell->RefreshIfVisible();
}

void TTabellsWindow::SubWindowActivated() {
    if (TDocumentWindow* document = ActiveDocument())
        document->Activated();
}

void TTabellsWindow::HandleShortcut(QKeyEvent& key) {
    if (!(key.modifiers() & Qt::ControlModifier))
        return;
    switch (key.key()) {
    case Qt::Key_N:
        m_files->CreateClick();
        break;
    case Qt::Key_O:
        m_files->OpenFileClick();
        break;
    case Qt::Key_S:
        m_files->SaveFileClick();
        break;
    default:
        return;
    }
    key.accept();
}

void TTabellsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F11 && ActiveDocument()) {
        ActiveDocument()->setFocus();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TTabellsWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !ErrorMessageShowing() &&
        ActiveDocument()) {
        // A bar's field that is being typed into keeps its text.
        m_textBar->CommitPending();
        m_cellBar->CommitPending();
        m_paramsBar->CommitPending();
    }
    QMainWindow::changeEvent(event);
}

void TTabellsWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TTabellsWindow::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            Guard([&] { OpenFileByExtension(url.toLocalFile()); });
    }
    event->acceptProposedAction();
}

bool TTabellsWindow::ClientWasLost() {
    // What the client took back went with it: such changes are the user's as much as unsaved
    // ones, and are asked about when the document closes.
    bool kept = false;
    for (TDocumentWindow* document : Documents()) {
        if (document->HandedOverChanges())
            document->Document().SetModified(true);
        kept = kept || document->Document().Modified();
    }
    if (!kept)
        return false;
    m_automation = false;
    QApplication::setQuitOnLastWindowClosed(true);
    show();
    raise();
    activateWindow();
    // Told once the call that brought the news has returned.
    QTimer::singleShot(0, this, [] {
        ShowWarning(u"Связь с программой, открывшей документы, потеряна.\r\nИзмененные "
                    "документы можно сохранить в файлы."_s);
    });
    return true;
}

void TTabellsWindow::closeEvent(QCloseEvent* event) {
    if (!m_packages->PackageFileName().isEmpty() && !m_packages->AskSavePackage()) {
        event->ignore();
        return;
    }
    for (TDocumentWindow* document : Documents()) {
        auto* frame = qobject_cast<QMdiSubWindow*>(document->parentWidget());
        if (frame && !frame->close()) {
            event->ignore();
            return;
        }
    }
    if (m_automation) {
        event->ignore();
        hide();
        return;
    }
    m_placement->dk_Inspector->hide();
    m_testCell->close();
    m_status->Stop();
    m_settings->SaveSettings();
    event->accept();
}

} // namespace tessara::cells
