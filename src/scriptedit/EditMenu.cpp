// The context menu that every script editor shares.

#include "scriptedit/CustomEditor.h"
#include "scriptedit/EditorSearch.h"

#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>

namespace tessara::scriptedit {

namespace {

enum TMenuTag {
    tagSelectAll = 1,
    tagCopy,
    tagCut,
    tagPaste,
    tagDelete,
    tagFind,
    tagReplace,
    tagFindNext,
    tagGotoLine,
    tagFoldSeparator,
    tagCollapseAll,
    tagExpandAll,
    tagCustomize,
};

struct TMenuItem {
    const char16_t* Name;
    const char16_t* Caption;
    int Tag;
    const char16_t* Shortcut;
    const char16_t* Icon;
};

constexpr TMenuItem MenuItems[] = {
    {u"miSelectAll", u"Выделить все", tagSelectAll, u"Ctrl+A", nullptr},
    {u"miSeparator1", u"-", 0, nullptr, nullptr},
    {u"miCopy", u"Копировать", tagCopy, u"Ctrl+C", u"edit-copy"},
    {u"miCut", u"Вырезать", tagCut, u"Ctrl+X", u"edit-cut"},
    {u"miPaste", u"Вставить", tagPaste, u"Ctrl+V", u"edit-paste"},
    {u"miDelete", u"Удалить", tagDelete, u"Del", u"edit-delete"},
    {u"miSeparator2", u"-", 0, nullptr, nullptr},
    {u"miFind", u"Поиск...", tagFind, u"Ctrl+F", nullptr},
    {u"miReplace", u"Заменить...", tagReplace, u"Ctrl+R", nullptr},
    {u"miFindNext", u"Найти далее", tagFindNext, u"F3", nullptr},
    {u"miGotoLine", u"Перейти на строку...", tagGotoLine, u"Ctrl+G", nullptr},
    {u"miSeparator3", u"-", tagFoldSeparator, nullptr, nullptr},
    {u"miCollapseAll", u"Свернуть все", tagCollapseAll, nullptr, nullptr},
    {u"miExpandAll", u"Развернуть все", tagExpandAll, nullptr, nullptr},
    {u"miSeparator4", u"-", 0, nullptr, nullptr},
    {u"miCustomize", u"Настройки ...", tagCustomize, nullptr, nullptr},
};

/// The one menu of the process; its items act on the editor that showed it last.
class TEditMenu {
public:
    static TEditMenu& Instance() {
        static TEditMenu* menu = [] {
            auto* created = new TEditMenu;
            qAddPostRoutine([] { delete Instance().m_menu.data(); });
            return created;
        }();
        return *menu;
    }

    QMenu& Menu() { return *m_menu; }
    QList<QAction*> OwnItems() const { return m_items; }
    QPointer<TCustomEditor> Owner;

    void Click(int tag) {
        TCustomEditor* editor = Owner;
        if (!editor)
            return;
        Guard([&] { editor->EditMenuClick(tag); });
    }

private:
    TEditMenu() : m_menu(new QMenu) {
        m_menu->setObjectName(u"EditMenu"_s);
        for (const TMenuItem& item : MenuItems) {
            QAction* action = nullptr;
            if (QStringView(item.Caption) == u"-") {
                action = m_menu->addSeparator();
            } else {
                action = m_menu->addAction(QString::fromUtf16(item.Caption));
                if (item.Shortcut) {
                    action->setShortcut(QKeySequence(QString::fromUtf16(item.Shortcut)));
                    action->setShortcutContext(Qt::WidgetShortcut);
                    action->setShortcutVisibleInContextMenu(true);
                }
                if (item.Icon)
                    action->setIcon(Icon(item.Icon));
                const int tag = item.Tag;
                QObject::connect(action, &QAction::triggered, m_menu, [this, tag] { Click(tag); });
            }
            action->setObjectName(QString::fromUtf16(item.Name));
            action->setData(item.Tag);
            m_items.append(action);
        }
    }

    QPointer<QMenu> m_menu;
    QList<QAction*> m_items;
};

} // namespace

void TCustomEditor::ShowEditMenu(QPoint screenPoint) {
    HideHint();
    TEditMenu& shared = TEditMenu::Instance();
    QMenu& menu = shared.Menu();
    const QList<QAction*> own = shared.OwnItems();
    // The host's items of the last showing go.
    for (QAction* action : menu.actions()) {
        if (own.contains(action))
            continue;
        menu.removeAction(action);
        if (action->parent() == &menu)
            delete action;
    }

    const bool hasLines = !m_lines.IsEmpty();
    const bool search = HasOption(eoSearchAndReplace);
    const bool folding = HasOption(eoFolding);
    const bool clipboardText = !QGuiApplication::clipboard()->text().isEmpty();
    for (QAction* action : own) {
        const int tag = action->data().toInt();
        bool visible = true;
        bool enabled = true;
        switch (tag) {
        case tagCopy:
            enabled = m_selAvail;
            break;
        case tagCut:
        case tagDelete:
            enabled = !m_readOnly && m_selAvail;
            break;
        case tagPaste:
            enabled = !m_readOnly && clipboardText;
            break;
        case tagFind:
            visible = search;
            enabled = hasLines;
            break;
        case tagReplace:
            visible = search;
            enabled = !m_readOnly && hasLines;
            break;
        case tagFindNext:
            visible = search;
            enabled = hasLines && !GetActiveConfiguration().SearchText.isEmpty();
            break;
        case tagGotoLine:
            enabled = m_lines.Count() >= 2;
            break;
        case tagFoldSeparator:
        case tagCollapseAll:
        case tagExpandAll:
            visible = folding;
            break;
        case tagCustomize:
            enabled = static_cast<bool>(OnCustomize);
            break;
        default:
            break;
        }
        action->setVisible(visible);
        action->setEnabled(enabled);
    }

    if (QMenu* host = m_popupMenu) {
        QMetaObject::invokeMethod(host, "aboutToShow");
        QAction* first = own.front();
        const QList<QAction*> hostItems = host->actions();
        for (QAction* action : hostItems)
            menu.insertAction(first, action);
        menu.insertSeparator(first);
    }
    shared.Owner = this;
    menu.exec(screenPoint);
}

void TCustomEditor::EditMenuClick(int tag) {
    switch (tag) {
    case tagSelectAll:
        SelectAll();
        break;
    case tagCopy:
        CopyToClipboard();
        break;
    case tagCut:
        CutToClipboard();
        break;
    case tagPaste:
        PasteFromClipboard();
        break;
    case tagDelete:
        DeleteSelection(true);
        break;
    case tagFind:
        ExecuteFind();
        break;
    case tagReplace:
        ExecuteReplace();
        break;
    case tagFindNext:
        m_search->RepeatSearch();
        break;
    case tagGotoLine:
        ExecuteGotoLine();
        break;
    case tagCollapseAll:
        m_regions.SetAllCollapsed(true);
        break;
    case tagExpandAll:
        m_regions.SetAllCollapsed(false);
        break;
    case tagCustomize:
        Fire(OnCustomize);
        break;
    default:
        break;
    }
}

} // namespace tessara::scriptedit
