#include "cells/tabells/PackageCommands.h"

#include "cells/model/FileFilters.h"
#include "cells/package/Package.h"
#include "cells/tabells/DocumentWindow.h"
#include "cells/tabells/FileCommands.h"
#include "cells/tabells/TabellsWindow.h"
#include "platform/core/Files.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace tessara::cells {

namespace {

/// Set on a document window once its user agreed to replace the file that its name meets.
constexpr char OverwriteAgreed[] = "tessaraOverwriteAgreed";

QMdiSubWindow* FrameOf(TDocumentWindow& document) {
    return qobject_cast<QMdiSubWindow*>(document.parentWidget());
}

/// Puts a window into the main window's client area, as much of it as fits.
QRect FittedWindow(const QRect& stored, const QSize& client) {
    const int left = std::max(0, stored.left());
    const int top = std::max(0, stored.top());
    return QRect(left, top, std::max(1, std::min(client.width() - left, stored.width())),
                 std::max(1, std::min(client.height() - top, stored.height())));
}

} // namespace

TPackageCommands::TPackageCommands(TTabellsWindow& main) : m_main(main) {
    mi_OpenPackage = MakeAction(&main, {u"mi_OpenPackage", u"Открыть &пакет ...", u"folder-open"},
                                [this] { OpenPackageClick(); });
    mi_SaveAsPackage =
        MakeAction(&main, {u"mi_SaveAsPackage", u"Сохранить как пак&ет ...", u"document-save-all"},
                   [this] { SaveAsPackageClick(); });
    sb_SavePackage = MakeAction(&main,
                                {u"sb_SavePackage", u"Сохранить пакет", u"document-save-all",
                                 u"Ctrl+A", u"Сохранить как пакет (Ctrl+A)"},
                                [this] { SavePackageClick(); });
    m_dialog.stateKey = FormsKey + u"\\dl_Package"_s;
    m_dialog.filter = u"Пакетный файл (*.pcl)|*.pcl"_s;
    m_dialog.defaultExt = u"pcl"_s;
    m_dialog.confirmOverwrite = false;
}

void TPackageCommands::EnableForDocuments(bool hasDocuments) {
    mi_SaveAsPackage->setEnabled(hasDocuments);
    sb_SavePackage->setEnabled(hasDocuments);
}

void TPackageCommands::ShowCommands(bool shown) {
    for (QAction* action : {mi_OpenPackage, mi_SaveAsPackage, sb_SavePackage})
        action->setVisible(shown);
}

void TPackageCommands::OpenPackage(const QString& fileName) {
    if (!FileExists(fileName))
        return;
    m_main.Files().CloseAllClick();
    const QByteArray bytes = ReadFile(fileName);
    const QSize client = m_main.MdiArea().viewport()->size();
    // A window takes its name once its document is read whole: one that fails keeps none.
    TDocumentWindow* reading = nullptr;
    QString readingName;
    const int count = ReadPackage(
        bytes,
        [&](const TPackageEntry& entry) -> TCellDocument& {
            reading = m_main.CreateDocument(false);
            readingName = entry.Name;
            FrameOf(*reading)->setGeometry(FittedWindow(entry.Window, client));
            return reading->Document();
        },
        [&] {
            reading->SetDocumentFileName(readingName);
            reading->MarkAsPackageEntry();
            reading->Document().SetModified(false);
        });
    Remember(fileName, count);
}

void TPackageCommands::SavePackage(const QString& fileName) {
    QList<TDocumentWindow*> documents;
    if (TDocumentWindow* active = m_main.ActiveDocument())
        documents << active;
    for (TDocumentWindow* document : m_main.Documents()) {
        if (!documents.contains(document))
            documents << document;
    }
    std::vector<TPackageItem> items;
    for (TDocumentWindow* document : documents) {
        document->Control().EndEdit(true);
        const QString name = document->FileName().isEmpty() ? document->Document().BodyCell()
                                                            : ExtractFileName(document->FileName());
        const QMdiSubWindow* frame = FrameOf(*document);
        items.push_back({{name, frame ? frame->geometry() : QRect()}, &document->Document()});
    }
    SaveOptions options;
    if (m_main.Options() & toBackups)
        options.backupPath = BackupFileName(fileName);
    WritePackage(fileName, items, options);
    for (std::size_t i = 0; i < items.size(); ++i) {
        documents[static_cast<int>(i)]->SetDocumentFileName(items[i].Entry.Name);
        documents[static_cast<int>(i)]->MarkAsPackageEntry();
        items[i].Document->SetModified(false);
    }
    Remember(fileName, static_cast<int>(items.size()));
}

void TPackageCommands::OpenPackageClick() {
    m_dialog.fileName = m_main.Files().StartFolder(m_dialog.fileName) + u"*.pcl"_s;
    const QString fileName = m_dialog.Open();
    if (!fileName.isEmpty())
        m_main.OpenFileByExtension(fileName);
}

void TPackageCommands::SaveAsPackageClick() {
    m_dialog.fileName = m_fileName.isEmpty() ? DefaultPack + u".pcl"_s : m_fileName;
    QString fileName = m_dialog.Save();
    if (fileName.isEmpty())
        return;
    if (ExtractFileExt(fileName).isEmpty())
        fileName += u".pcl"_s;
    if (TFileCommands::ConfirmOverwrite(fileName))
        SavePackage(fileName);
}

void TPackageCommands::SavePackageClick() {
    if (m_fileName.isEmpty())
        SaveAsPackageClick();
    else
        SavePackage(m_fileName);
}

bool TPackageCommands::AskSavePackage() {
    for (TDocumentWindow* document : m_main.Documents())
        document->Control().EndEdit(true);
    if (!IsPackageModified())
        return true;
    const Button answer = AskYesNoCancel(u"Сохранить пакет \"%1\"?"_s.arg(m_fileName));
    if (answer == Button::Cancel)
        return false;
    if (answer == Button::Yes) {
        SavePackage(m_fileName);
        return true;
    }
    for (TDocumentWindow* document : m_main.Documents()) {
        if (!document->FileName().isEmpty() && !FileExists(document->FileName()))
            document->Document().SetModified(false);
    }
    return true;
}

bool TPackageCommands::IsPackageModified() const {
    const QList<TDocumentWindow*> documents = m_main.Documents();
    if (documents.size() != m_count)
        return true;
    // The status asks every few moments: an edit in progress stays open, and counts.
    return std::ranges::any_of(documents, [](TDocumentWindow* document) {
        return document->Document().Modified() || document->Control().Editing().HasChanges();
    });
}

void TPackageCommands::Forget() {
    if (!m_fileName.isEmpty())
        m_main.Files().AddRecentFile(m_fileName);
    m_fileName.clear();
    m_count = 0;
    sb_SavePackage->setToolTip(u"Сохранить пакет"_s);
}

bool TPackageCommands::ConfirmPackageSave(TDocumentWindow& document) {
    const QString target = document.SaveTarget();
    if (!document.IsPackageEntry() || document.property(OverwriteAgreed).toBool() ||
        !FileExists(target))
        return true;
    if (!TFileCommands::ConfirmOverwrite(target))
        return false;
    document.setProperty(OverwriteAgreed, true);
    return true;
}

void TPackageCommands::Remember(const QString& fileName, int count) {
    m_fileName = fileName;
    m_count = count;
    sb_SavePackage->setToolTip(u"Сохранить пакет \"%1\""_s.arg(fileName));
}

} // namespace tessara::cells
