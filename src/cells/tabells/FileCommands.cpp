#include "cells/tabells/FileCommands.h"
#include "cells/tabells/PackageCommands.h"
#include "platform/core/Text.h"

#include "cells/model/CellInterface.h"
#include "cells/tabells/CellInspector.h"
#include "cells/tabells/DocumentWindow.h"
#include "cells/tabells/TabellsWindow.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace tessara::cells {
namespace {

/// Paths longer than this are shortened to their file name in the menu.
constexpr int LongRecentPath = 63;

QString RecentCaption(int number, const QString& path) {
    if (path.size() <= LongRecentPath)
        return u"&%1. %2"_s.arg(number).arg(PlainCaption(path));
    return u"&%1. \\... \\%2"_s.arg(number).arg(PlainCaption(ExtractFileName(path)));
}

const QString SheetCarrierClass = u"SheetCarrier.XLSContainer"_s;

/// The book is offered among the save types only where its object can be made.
QList<TSaveKind> SaveKinds() {
    QList<TSaveKind> kinds{TSaveKind::Document, TSaveKind::Package, TSaveKind::Converter};
    try {
        if (CreateOleObject(SheetCarrierClass))
            kinds.append(TSaveKind::SheetCarrier);
    } catch (const Exception&) {
    }
    return kinds;
}

} // namespace

TFileCommands::TFileCommands(TTabellsWindow& main)
    : m_main(main), m_filters(BuildFileFilters(LoadConverterList(), SaveKinds())) {
    mi_Create = MakeAction(
        &main, {u"mi_Create", u"&Создать", u"document-new", u"Ctrl+N", u"Создать документ"},
        [this] { CreateClick(); });
    mi_OpenFile = MakeAction(
        &main, {u"mi_OpenFile", u"&Открыть файл ...", u"document-open", u"Ctrl+O", u"Открыть файл"},
        [this] { OpenFileClick(); });
    mi_SaveFile = MakeAction(
        &main, {u"mi_SaveFile", u"Со&хранить файл", u"document-save", u"Ctrl+S", u"Сохранить файл"},
        [this] { SaveFileClick(); });
    mi_SaveFileAs =
        MakeAction(&main, {u"mi_SaveFileAs", u"Сохранить файл &как ...", u"document-save-as"},
                   [this] { SaveFileAsClick(); });
    mi_Close = MakeAction(&main, {u"mi_Close", u"&Закрыть", u"document-close"},
                          [this] { m_main.MdiArea().closeActiveSubWindow(); });
    mi_CloseAll = MakeAction(&main, {u"mi_CloseAll", u"Закрыть &все", u"window-close"},
                             [this] { CloseAllClick(); });
    mi_AppClose = MakeAction(&main, {u"mi_AppClose", u"В&ыход", u"application-exit"},
                             [this] { m_main.close(); });

    // These two keep their folders under Software\Tabells\Restore (TTabellsSettings).
    dl_OpenFile.filter = m_filters.OpenFilter();
    dl_SaveFile.filter = m_filters.SaveFilter();
    dl_SaveFile.confirmOverwrite = false;
    dl_SaveFile.extensionOfFilter = [this](int index) {
        return m_filters.ExtensionOfFilter(index);
    };
}

void TFileCommands::FillMenu(QMenu& menu, const QList<QAction*>& printing) {
    m_menu = &menu;
    const TPackageCommands& packages = m_main.Packages();
    AddActions(&menu, {mi_Create, mi_OpenFile, packages.mi_OpenPackage, mi_SaveFile, mi_SaveFileAs,
                       packages.mi_SaveAsPackage, mi_Close, mi_CloseAll, Separator});
    if (!printing.isEmpty()) {
        menu.addActions(printing);
        menu.addSeparator();
    }
    menu.addAction(mi_AppClose);
    m_fixedItems = static_cast<int>(menu.actions().size());
    RebuildRecentMenu();
}

void TFileCommands::EnableForDocuments(bool hasDocuments) {
    for (QAction* action : {mi_SaveFile, mi_SaveFileAs, mi_Close, mi_CloseAll})
        action->setEnabled(hasDocuments);
}

void TFileCommands::CreateClick() {
    m_main.CreateDocument();
}

void TFileCommands::OpenFileClick() {
    dl_OpenFile.filterIndex = 1;
    dl_OpenFile.fileName = StartFolder(dl_OpenFile.fileName) + u"*.cll"_s;
    for (const QString& file : dl_OpenFile.OpenSeveral())
        m_main.OpenFileByExtension(file);
}

void TFileCommands::SaveFileClick() {
    if (TDocumentWindow* document = m_main.ActiveDocument())
        Save(*document);
}

bool TFileCommands::SaveFileAsClick() {
    TDocumentWindow* document = m_main.ActiveDocument();
    return document && SaveAs(*document);
}

bool TFileCommands::Save(TDocumentWindow& document) {
    if (document.FileName().isEmpty() || document.SaveTarget().isEmpty())
        return SaveAs(document);
    if (!TPackageCommands::ConfirmPackageSave(document))
        return false;
    document.SaveDocument();
    return true;
}

bool TFileCommands::SaveAs(TDocumentWindow& document) {
    dl_SaveFile.filterIndex = 1;
    // A package's document is offered beside the package, whatever folder its entry names.
    const QString own = document.IsPackageEntry() ? ExtractFileName(NativePath(document.FileName()))
                                                  : document.FileName();
    dl_SaveFile.fileName =
        QDir::isAbsolutePath(NativePath(own))
            ? own
            : StartFolder(dl_SaveFile.fileName) + (own.isEmpty() ? DefaultFile + u".cll"_s : own);
    QString name = dl_SaveFile.Save();
    if (name.isEmpty())
        return false;
    const TFilterEntry* entry = m_filters.SaveEntry(dl_SaveFile.filterIndex);
    if (!entry)
        return false;
    if (ExtractFileExt(name).isEmpty())
        name += entry->Extension;
    if (!ConfirmOverwrite(name))
        return false;
    switch (entry->Kind) {
    case TSaveKind::Document:
        document.SaveDocumentTo(name);
        break;
    case TSaveKind::Package:
        m_main.Packages().SavePackage(name);
        break;
    case TSaveKind::SheetCarrier:
        ExportToSheetCarrier(document, name);
        break;
    case TSaveKind::Converter:
        m_filters.Export(*entry, *CellInterface(document.Document().Root()), name);
        break;
    }
    m_main.Inspector().Refresh();
    return true;
}

void TFileCommands::SaveDocumentAs(const QString& fileName) {
    if (TDocumentWindow* document = m_main.ActiveDocument())
        document->SaveDocumentTo(fileName);
}

void TFileCommands::ExportToSheetCarrier(TDocumentWindow& document, const QString& fileName) {
    const Ref<IDispatch> book = Require<IDispatch>(CreateOleObject(SheetCarrierClass));
    const Ref<ICell> cells = CellInterface(document.Document().Root());
    if (!cells)
        throw Exception(u"не могу получить ICell"_s);
    CallByName(*book, u"AssignCells"_s, {Variant::Unknown(cells)});
    CallByName(*book, u"SaveFile"_s, {fileName});
    CallByName(*book, u"CloseFile"_s);
}

bool TFileCommands::ConfirmOverwrite(const QString& fileName) {
    return !FileExists(fileName) ||
           RussMessageDlg(u"Заменить файл \"%1\"?"_s.arg(fileName), MsgType::Confirmation,
                          Button::Yes | Button::No) == Button::Yes;
}

QString TFileCommands::StartFolder(const QString& lastFile) const {
    const TDocumentWindow* active = m_main.ActiveDocument();
    const QString folder = active ? FolderOf(*active) : QString();
    return folder.isEmpty() ? ExtractFilePath(lastFile) : folder;
}

QString TFileCommands::FolderOf(const TDocumentWindow& document) const {
    const QString own = NativePath(document.FileName());
    if (!document.IsPackageEntry() && QDir::isAbsolutePath(own))
        return ExtractFilePath(own);
    // A document read from a package is named relative to it and lies where the package does.
    const QString package = NativePath(m_main.Packages().PackageFileName());
    return QDir::isAbsolutePath(package) ? ExtractFilePath(package) : QString();
}

void TFileCommands::CloseAllClick() {
    if (!m_main.Packages().PackageFileName().isEmpty() && !m_main.Packages().AskSavePackage())
        return;
    if (!m_main.CanEditDocument())
        return;
    for (TDocumentWindow* document : m_main.Documents()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(document->parentWidget()))
            frame->close();
    }
    m_main.UpdateDocumentCommands(0);
}

void TFileCommands::SetRecentFiles(const QStringList& files) {
    m_recent = files.mid(0, RecentMaximum);
    RebuildRecentMenu();
}

void TFileCommands::AddRecentFile(const QString& fileName) {
    if (fileName.isEmpty() || !FileExists(fileName))
        return;
    m_recent.removeIf([&](const QString& entry) { return SameText(entry, fileName); });
    m_recent.prepend(fileName);
    while (m_recent.size() > RecentMaximum)
        m_recent.removeLast();
    RebuildRecentMenu();
}

void TFileCommands::RemoveRecentFile(const QString& fileName) {
    if (m_recent.removeIf([&](const QString& entry) { return SameText(entry, fileName); }) > 0)
        RebuildRecentMenu();
}

void TFileCommands::RebuildRecentMenu() {
    if (!m_menu)
        return;
    const QList<QAction*> items = m_menu->actions();
    for (qsizetype i = m_fixedItems; i < items.size(); ++i) {
        m_menu->removeAction(items[i]);
        delete items[i];
    }
    if (m_recent.isEmpty())
        return;
    m_menu->addSeparator();
    for (int i = 0; i < m_recent.size(); ++i) {
        const QString path = m_recent[i];
        QAction* item = m_menu->addAction(RecentCaption(i + 1, path));
        item->setObjectName(u"mi_Restore%1"_s.arg(i + 1));
        item->setData(i);
        item->setToolTip(PlainHint(path));
        item->setStatusTip(path);
        QObject::connect(item, &QAction::triggered, m_menu,
                         [this, path] { Guard([&] { m_main.OpenFileByExtension(path); }); });
    }
}

} // namespace tessara::cells
