#include "templates/RecentFiles.h"

#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/ui/Guard.h"
#include "templates/model/EditorTools.h"

#include <QMenu>

namespace tessara::templates {
namespace {

/// Marks the items that FillRecentFilesMenu made, so that the next call removes just those.
constexpr char RecentProperty[] = "tessaraRecentItem";

void TrimList(QStringList& list) {
    while (list.size() > TRecentFiles::Maximum)
        list.removeLast();
}

QIcon PictureOf(const QString& fileName, std::span<const TRecentPicture> pictures) {
    const QString extension = ExtractFileExt(fileName);
    for (const TRecentPicture& picture : pictures) {
        if (SameText(picture.extension, extension))
            return QIcon::fromTheme(picture.icon);
    }
    return {};
}

} // namespace

void FillRecentFilesMenu(QMenu& menu, QStringList& list, std::span<const TRecentPicture> pictures,
                         QAction* insertBefore, const std::function<void(int)>& onClick) {
    TrimList(list);
    for (QAction* action : menu.actions()) {
        if (action->property(RecentProperty).toBool()) {
            // The item may be the one whose click is being handled.
            menu.removeAction(action);
            action->setProperty(RecentProperty, false);
            action->deleteLater();
        }
    }
    QList<QAction*> items;
    for (int i = 0; i < list.size(); ++i) {
        auto* item = new QAction(PictureOf(list[i], pictures), list[i], &menu);
        item->setData(i);
        QObject::connect(item, &QAction::triggered, &menu,
                         [onClick, i] { Guard([&] { onClick(i); }); });
        items.append(item);
    }
    auto* separator = new QAction(&menu);
    separator->setSeparator(true);
    items.prepend(separator);
    for (QAction* item : items) {
        item->setProperty(RecentProperty, true);
        menu.insertAction(insertBefore, item);
    }
}

TRecentFiles::TRecentFiles(QMenu& menu, QAction* insertBefore, std::vector<TRecentPicture> pictures,
                           std::function<void(const QString&)> open)
    : m_menu(menu), m_insertBefore(insertBefore), m_pictures(std::move(pictures)),
      m_open(std::move(open)) {}

void TRecentFiles::Add(const QString& fileName) {
    if (const int index = IndexOfText(fileName, m_files); index >= 0)
        m_files.removeAt(index);
    m_files.prepend(fileName);
    FillMenu();
}

void TRecentFiles::SetFiles(const QStringList& files) {
    m_files = files;
    FillMenu();
}

QString TRecentFiles::CommaText() {
    TrimList(m_files);
    return ToCommaText(m_files);
}

void TRecentFiles::SetCommaText(const QString& text) {
    SetFiles(FromCommaText(text));
}

void TRecentFiles::FillMenu() {
    FillRecentFilesMenu(m_menu, m_files, m_pictures, m_insertBefore,
                        [this](int index) { OpenRecent(index); });
}

void TRecentFiles::OpenRecent(int index) {
    const QString name = m_files.value(index);
    if (!FileExists(NativePath(name)))
        throw Exception(u"Файл \"%1\" не найден"_s.arg(name));
    m_open(name);
}

} // namespace tessara::templates
