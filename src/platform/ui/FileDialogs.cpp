#include "platform/ui/FileDialogs.h"

#include "platform/core/Files.h"
#include "platform/ui/Widgets.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>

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

void Propose(QFileDialog* dialog, const TFileDialog& request) {
    const QString path = NativePath(request.fileName);
    const QString folder = QDir::isAbsolutePath(path) ? ExtractFilePath(path) : request.initialDir;
    if (!folder.isEmpty())
        dialog->setDirectory(NativePath(folder));
    dialog->selectFile(ExtractFileName(path));
}

QStringList Ask(TFileDialog& request, QFileDialog::FileMode mode) {
    const bool saving = mode == QFileDialog::AnyFile;
    const TModal<QFileDialog> dialog;
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(mode);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.title.isEmpty())
        dialog->setWindowTitle(request.title);
    SetFilters(dialog.Get(), request);
    Propose(dialog.Get(), request);
    if (!dialog.Execute())
        return {};

    const QStringList files = dialog->selectedFiles();
    request.fileName = files.value(0);
    request.initialDir = ExtractFilePath(request.fileName);
    request.filterIndex = dialog->nameFilters().indexOf(dialog->selectedNameFilter()) + 1;
    return files;
}

} // namespace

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
    return QFileDialog::getExistingDirectory(DialogOwner(), title, NativePath(initialDir));
}

} // namespace tessara
