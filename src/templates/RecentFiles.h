#pragma once

#include <QStringList>

#include <functional>
#include <span>

class QAction;
class QMenu;
class QWidget;

namespace tessara::templates {

/// The picture of a recent file of this extension (with its dot, any letter case).
struct TRecentPicture {
    QString extension;
    QString icon; ///< a Breeze name
};

/// Rebuilds the recent files in `menu` before `insertBefore`: a separator, then the entries in
/// list order. The items it made the last time go first; other items stay. The list keeps at
/// most ten entries. `onClick` gets the entry's index.
void FillRecentFilesMenu(QMenu& menu, QStringList& list, std::span<const TRecentPicture> pictures,
                         QAction* insertBefore, const std::function<void(int index)>& onClick);

/// The list of recent files of a window, newest first, and its place in a menu.
class TRecentFiles {
public:
    static constexpr int Maximum = 10;

    /// `open` runs for an entry that the user picks and that still exists.
    TRecentFiles(QMenu& menu, QAction* insertBefore, std::vector<TRecentPicture> pictures,
                 std::function<void(const QString& fileName)> open);

    const QStringList& Files() const { return m_files; }
    /// Moves the name to the top (it is compared ignoring case) and refills the menu.
    void Add(const QString& fileName);
    void SetFiles(const QStringList& files);
    /// At most ten names, as comma text.
    QString CommaText();
    void SetCommaText(const QString& text);
    void FillMenu();
    /// What a click on entry `index` does.
    void OpenRecent(int index);

private:
    QMenu& m_menu;
    QAction* m_insertBefore;
    std::vector<TRecentPicture> m_pictures;
    std::function<void(const QString&)> m_open;
    QStringList m_files;
};

} // namespace tessara::templates
