#include "platform/ui/FileDialogs.h"

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>

namespace tessara {
namespace {

QStringList NameFilters(const QString& filter) {
    static const QRegularExpression patternsInBrackets(uR"(\s*\(\*[^)]*\)\s*$)"_s);
    const QStringList parts = filter.split(u'|', Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u"*.*"_s, u"*"_s).replace(u';', u' ');
        filters.append(u"%1 (%2)"_s.arg(QString(parts[i]).remove(patternsInBrackets), patterns));
    }
    return filters;
}

QString SuffixFor(const QString& nameFilter, const QString& defaultExt) {
    static const QRegularExpression onlyExtension(uR"(\(\*\.(\w+)\)$)"_s);
    const QRegularExpressionMatch match = onlyExtension.match(nameFilter);
    return match.hasMatch() && !defaultExt.isEmpty() ? match.captured(1)
                                                     : defaultExt.section(u'.', -1);
}

void SetFilters(QFileDialog* dialog, const TFileDialog& request) {
    const QStringList filters = NameFilters(request.filter);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.value(request.filterIndex - 1));
    const auto followFilter = [dialog, defaultExt = request.defaultExt] {
        dialog->setDefaultSuffix(SuffixFor(dialog->selectedNameFilter(), defaultExt));
    };
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, followFilter);
    followFilter();
    if (request.extensionOfFilter) {
        QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                         [dialog, extensionOf = request.extensionOfFilter](const QString& filter) {
                             auto* edit = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
                             if (!edit || edit->text().isEmpty())
                                 return;
                             const int index = dialog->nameFilters().indexOf(filter) + 1;
                             edit->setText(ChangeFileExt(edit->text(), extensionOf(index)));
                         });
    }
}

constexpr QStringView KeptFolder = u"Folder";

/// The columns of the dialog's detailed list.
enum { NameColumn, SizeColumn, TypeColumn, DateColumn };

/// "425 байт", "2,6 КБ", "4,8 МБ": as a file list shows a size.
QString FileSizeText(qint64 bytes) {
    static const QStringList units{u"КБ"_s, u"МБ"_s, u"ГБ"_s, u"ТБ"_s};
    if (bytes < 1024)
        return u"%1 байт"_s.arg(bytes);
    double value = double(bytes);
    qsizetype unit = -1;
    while (value >= 1024 && unit + 1 < units.size()) {
        value /= 1024;
        ++unit;
    }
    return QLocale().toString(value, 'f', 1) + u' ' + units[unit];
}

/// The file list with its sizes and dates in Russian: Qt writes them in the machine's locale, as
/// "425 bytes", "2.58 KiB" and "29 Dec 2026 04:01:51".
class TRussianFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == SizeColumn)
            return files->isDir(source) ? QString() : FileSizeText(files->size(source));
        if (index.column() == DateColumn)
            return QLocale().toString(files->lastModified(source), u"dd.MM.yyyy HH:mm");
        return QIdentityProxyModel::data(index, role);
    }
};

/// The columns after the name take the width of what they show, and the name the rest; the
/// dialog grows, as far as its screen allows, when the names would not fit beside them. Done
/// once the dialog is shown and whenever a folder has been read.
void FitColumns(QFileDialog* dialog) {
    auto* view = dialog->findChild<QTreeView*>(u"treeView"_s);
    auto* files = dialog->findChild<QFileSystemModel*>();
    if (!view || !files)
        return;
    const auto fit = [dialog, view] {
        int others = 0;
        for (const int column : {SizeColumn, TypeColumn, DateColumn}) {
            view->resizeColumnToContents(column);
            others += view->columnWidth(column);
        }
        view->resizeColumnToContents(NameColumn);
        const int names =
            std::max(view->columnWidth(NameColumn), view->fontMetrics().averageCharWidth() * 24);
        const int missing = names + others - view->viewport()->width();
        if (missing > 0 && dialog->screen()) {
            const QRect room = dialog->screen()->availableGeometry();
            dialog->resize(std::min(dialog->width() + missing, room.width()), dialog->height());
        }
        view->setColumnWidth(NameColumn, std::max(names, view->viewport()->width() - others));
    };
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, fit);
    QTimer::singleShot(0, view, fit);
}

/// The user's documents folder, or the home folder when there is none.
QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

/// The file of the document that a window shows: its window file path, or that of the current
/// sub-window of its document area; only an absolute path in an existing folder counts.
QString DocumentFileOf(const QWidget& window) {
    QString file = window.windowFilePath();
    if (file.isEmpty()) {
        if (const auto* area = window.findChild<QMdiArea*>()) {
            if (const QMdiSubWindow* document = area->currentSubWindow()) {
                file = document->windowFilePath();
                if (file.isEmpty() && document->widget())
                    file = document->widget()->windowFilePath();
            }
        }
    }
    file = NativePath(file);
    const QString folder = ExtractFilePath(file);
    return QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir() ? file : QString();
}

QString CurrentDocumentFolder() {
    return ExtractFilePath(CurrentDocumentFile());
}

/// The proposed file's folder, else the one the caller gives, else the current document's, else
/// the one the dialog was last used in (in this run, then in an earlier one), else the documents
/// folder; never the process's current folder.
QString StartFolder(const TFileDialog& request) {
    const QString path = NativePath(request.fileName);
    if (QDir::isAbsolutePath(path))
        return ExtractFilePath(path);
    if (!request.initialDir.isEmpty())
        return request.initialDir;
    if (const QString document = CurrentDocumentFolder(); !document.isEmpty())
        return document;
    if (!request.lastFolder.isEmpty() && QFileInfo(request.lastFolder).isDir())
        return request.lastFolder;
    if (!request.stateKey.isEmpty()) {
        const QString kept = TSettings(request.stateKey).ReadString(KeptFolder.toString());
        if (!kept.isEmpty() && QFileInfo(kept).isDir())
            return kept;
    }
    return DocumentsFolder();
}

void Propose(QFileDialog* dialog, const TFileDialog& request) {
    dialog->setDirectory(NativePath(StartFolder(request)));
    dialog->selectFile(ExtractFileName(NativePath(request.fileName)));
}

void KeepFolder(const TFileDialog& request) {
    if (request.stateKey.isEmpty())
        return;
    try {
        TSettings(request.stateKey).WriteString(KeptFolder.toString(), request.lastFolder);
    } catch (const Exception& error) {
        // The folder is a convenience: the chosen file is what counts.
        AppLog().Error(request.stateKey + u": "_s + error.Message());
    }
}

QStringList Ask(TFileDialog& request, QFileDialog::FileMode mode) {
    const bool saving = mode == QFileDialog::AnyFile;
    const TModal<QFileDialog> dialog;
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(mode);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog->setProxyModel(new TRussianFileList(dialog.Get()));
    FitColumns(dialog.Get());
    if (!request.title.isEmpty())
        dialog->setWindowTitle(request.title);
    SetFilters(dialog.Get(), request);
    Propose(dialog.Get(), request);
    if (!dialog.Execute())
        return {};

    const QStringList files = dialog->selectedFiles();
    request.fileName = files.value(0);
    request.lastFolder = ExtractFilePath(request.fileName);
    KeepFolder(request);
    request.filterIndex = dialog->nameFilters().indexOf(dialog->selectedNameFilter()) + 1;
    return files;
}

} // namespace

QString CurrentDocumentFile() {
    // In the dialog's owner or the windows below it, else in a window of the program that is shown.
    for (QWidget* window = DialogOwner() ? DialogOwner()->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (const QString file = DocumentFileOf(*window); !file.isEmpty())
            return file;
    }
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isWindow()) {
            if (const QString file = DocumentFileOf(*window); !file.isEmpty())
                return file;
        }
    }
    return {};
}

QString TFileDialog::Open() {
    return Ask(*this, QFileDialog::ExistingFile).value(0);
}

QStringList TFileDialog::OpenSeveral() {
    return Ask(*this, QFileDialog::ExistingFiles);
}

QString TFileDialog::Save() {
    return Ask(*this, QFileDialog::AnyFile).value(0);
}

QString BrowseFolder(const QString& title, const QString& initialDir) {
    return QFileDialog::getExistingDirectory(
        DialogOwner(), title, initialDir.isEmpty() ? DocumentsFolder() : NativePath(initialDir));
}

} // namespace tessara
