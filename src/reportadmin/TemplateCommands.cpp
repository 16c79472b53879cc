#include "reportadmin/TemplateCommands.h"

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "reportadmin/ReportAdmin.h"
#include "reportadmin/model/TemplateFiles.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace tessara::reportadmin {
namespace {

/// A reference may start with "..\", which stands for the root itself.
QString WithoutParentPrefix(QString reference) {
    reference = reference.trimmed();
    if (reference.startsWith(u"..\\"_s) || reference.startsWith(u"../"_s))
        reference.remove(0, 3);
    return reference;
}

void StoreTemplate(TStaticSet& set, const QString& reference) {
    if (!set.IsEditing())
        set.Edit();
    set[u"Template"_s].SetValue(reference);
}

} // namespace

TTemplateCommands::TTemplateCommands(TaxReportAdm& section) : m_section(section) {
    // The desktop's handler receives the path as one argument; no shell sees it.
    OnOpenFile = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    QObject::connect(section.tbSetPath, &QAction::triggered, section.tbSetPath,
                     [this] { Guard([&] { SetTemplateRoot(); }); });
    section.tbSetPath->setEnabled(true);
    section.miSetPath->setEnabled(true);
    QObject::connect(section.miSetPath, &QAction::triggered, section.miSetPath,
                     [this] { Guard([&] { SetTemplateRoot(); }); });
    WireTemplateCell(*section.cgCaptions, section.m_config.ssCaption);
    WireTemplateCell(*section.cgDetail, section.m_config.ssDetail);
}

void TTemplateCommands::WireTemplateCell(TCoolGrid& grid, TStaticSet& set) {
    TGridColumn& column = grid.Columns().ColumnByName(grid.objectName() + u"Template"_s);
    column.OnEditButtonClick = [this, &set, &grid] {
        if (!set.Active())
            return;
        QMenu menu(&grid);
        const QString value = set[u"Template"_s].AsString();
        QAction* open = menu.addAction(u"Открыть"_s);
        open->setEnabled(!value.trimmed().isEmpty());
        QAction* choose = menu.addAction(u"Выбрать"_s);
        choose->setEnabled(m_section.m_config.CanModifyCell(set, 0, false));
        QAction* chosen = menu.exec(QCursor::pos());
        if (chosen == open)
            Guard([&] { OpenTemplates(value); });
        else if (chosen == choose)
            Guard([&] { ChooseTemplate(set); });
    };
}

void TTemplateCommands::SetTemplateRoot() {
    const QString start = m_section.m_templateRoot.isEmpty()
                              ? m_section.Paths().GetPath(PathCode::TemplateRoot)
                              : m_section.m_templateRoot;
    const QString folder = BrowseFolder(u"Выбор папки с шаблонами"_s, NativePath(start));
    if (folder.isEmpty())
        return;
    m_section.Paths().SetPath(PathCode::TemplateRoot, folder);
    QString root = QString(folder).replace(u'/', u'\\');
    if (root.endsWith(u'\\'))
        root.chop(1);
    m_section.m_templateRoot = root;
}

void TTemplateCommands::OpenTemplates(const QString& value) {
    const TStaticSet& reports = m_section.m_config.ssCaption;
    const QStringList references =
        ExpandTemplateValue(value, [&](int code) -> std::optional<QString> {
            const Variant found = reports.Lookup(u"CLS"_s, code, u"Template"_s);
            if (found.IsNull())
                return std::nullopt;
            return found.ToString();
        });
    for (const QString& stored : references) {
        const QString reference = WithoutParentPrefix(stored);
        if (reference.isEmpty()) {
            ShowError(u"Отчет/документ с указанным кодом отсутствует"_s);
            continue;
        }
        const QString path = FileInsideRoot(m_section.m_templateRoot, reference);
        const bool exists = QFileInfo(path).isFile();
        if (!exists || !OnOpenFile(path))
            throw Exception(u"Ошибка при открытии файла \"%1\".  Код ошибки: %2.\r\n%3"_s.arg(
                NativePath(path), QString::number(exists ? 31 : 2),
                exists ? u"Нет приложения, сопоставленного с этим файлом."_s
                       : u"Не удается найти указанный файл."_s));
    }
}

void TTemplateCommands::ChooseTemplate(TStaticSet& set) {
    const QString& root = m_section.m_templateRoot;
    if (root.isEmpty())
        throw Exception(u"Не задан базовый путь к шаблонам"_s);
    if (!QFileInfo(NativePath(root)).isDir())
        throw Exception(u"Не найден базовый путь к шаблонам: "_s + root);
    const QString reference = WithoutParentPrefix(set[u"Template"_s].AsString());
    const QString chosen = m_section.ChooseTemplateFile(
        reference, FilterIndexOfReference(m_section.m_filter, reference));
    if (chosen.isEmpty())
        return;
    const std::optional<QString> inside = ReferenceInsideRoot(root, chosen);
    if (!inside)
        throw Exception(u"Путь к шаблонам должен начинаться с \"%1\""_s.arg(root));
    StoreTemplate(set, *inside);
}

} // namespace tessara::reportadmin
