#include "sheet/editor/TableTools.h"

#include "platform/api/ReportStyles.h"
#include "platform/com/Activation.h"
#include "platform/ui/Actions.h"
#include "sheet/editor/SheetTmpEditor.h"
#include "sheet/model/F1Tools.h"
#include "sheet/model/TableMaster.h"

#include <QCursor>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <span>

namespace tessara::sheet {
namespace {

struct TMenuItem {
    QStringView name;
    QStringView text;
    QStringView icon;
};

/// By BorderKind.
constexpr TMenuItem BorderItems[] = {
    {u"miBorderBottom", u"Нижняя граница", u"format-border-set-bottom"},
    {u"miBorderTop", u"Верхняя граница", u"format-border-set-top"},
    {u"miBorderLeft", u"Левая граница", u"format-border-set-left"},
    {u"miBorderRight", u"Правая граница", u"format-border-set-right"},
    {u"miBorderNone", u"Нет границы", u"format-border-set-none"},
    {u"miBorderAll", u"Все границы", u"format-border-set-all"},
    {u"miBorderOutside", u"Внешние границы", u"format-border-set-external"},
    {u"miBorderThick", u"Толстая внешняя граница", u"format-border-style"},
};

/// By TableMasterMode.
constexpr TMenuItem MasterItems[] = {
    {u"miMasterWhole", u"Обновить всю таблицу", u"view-refresh"},
    {u"miMasterSelected", u"Обновить выделенные столбцы", u"dialog-rows-and-columns"},
    {u"miMasterNumbers", u"Пронумеровать видимые колонки", u"format-list-ordered"},
};

/// Puts `actions` into the bar right after the action of that name, or at its end.
void InsertAfter(QToolBar& bar, QStringView name, const QList<QAction*>& actions) {
    const QList<QAction*> present = bar.actions();
    QAction* before = nullptr;
    for (qsizetype i = 0; i + 1 < present.size(); ++i)
        if (present[i]->objectName() == name)
            before = present[i + 1];
    bar.insertActions(before, actions);
}

} // namespace

TTableTools::TTableTools(TSheetTmpEditor& window, QToolBar& bar) : m_window(window) {
    QWidget* owner = &window;
    tbBordersCaptions = MakeAction(
        owner, {u"tbBordersCaptions", u"Установить бордюры и названия столбцов", u"borderpainter"},
        [this] { tbBordersCaptionsClick(); });
    tbBorders =
        MakeAction(owner, {u"tbBorders", u"Установить границы", BorderItems[m_borderKind].icon},
                   [this] { tbBordersClick(); });
    tbBackupTitle = MakeAction(
        owner, {u"tbBackupTitle", u"Запомнить области заголовка и подписей", u"edit-copy"},
        [this] { tbBackupTitleClick(); });
    tbRestoreTitle = MakeAction(
        owner, {u"tbRestoreTitle", u"Восстановить области заголовка и подписей", u"edit-paste"},
        [this] { tbRestoreTitleClick(); });
    BuildMenus();
    PlaceButtons(bar);
    EnableButtons(false);
}

void TTableTools::BuildMenus() {
    QWidget* owner = &m_window;
    // An item's tag is its place in its table.
    const auto menu = [owner](QStringView name, std::span<const TMenuItem> items,
                              const std::function<void(int)>& click) {
        QList<QAction*> actions;
        for (int tag = 0; tag < int(items.size()); ++tag)
            actions << MakeAction(owner, {items[tag].name, items[tag].text, items[tag].icon},
                                  [click, tag] { click(tag); });
        return MakeMenu(owner, name, {}, actions);
    };
    pmTableMaster = menu(u"pmTableMaster", MasterItems, [this](int mode) { TableMaster(mode); });
    pmBorders = menu(u"pmBorders", BorderItems, [this](int kind) { miBordersClick(kind); });
    tbBorders->setMenu(pmBorders);
}

void TTableTools::PlaceButtons(QToolBar& bar) {
    InsertAfter(bar, u"tbConstruct", {tbBordersCaptions});
    InsertAfter(bar, u"tbDelRow", {tbBackupTitle, tbRestoreTitle, tbBorders});
    if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(tbBorders)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
}

void TTableTools::EnableButtons(bool enabled) {
    for (QAction* button : {tbBordersCaptions, tbBorders, tbBackupTitle})
        button->setEnabled(enabled);
    if (!enabled)
        tbRestoreTitle->setEnabled(false);
}

void TTableTools::miBordersClick(int kind) {
    m_borderKind = kind;
    tbBorders->setIcon(pmBorders->actions().value(kind)->icon());
    tbBorders->trigger();
}

void TTableTools::tbBordersClick() {
    const Ref<IF1Book>& book = m_window.Book();
    // Drawing selects each range in turn: the ranges are read first, and selected again after.
    struct TRange {
        int row1, col1, row2, col2;
    };
    std::vector<TRange> ranges(std::size_t(book->SelectionCount()));
    for (int i = 0; i < int(ranges.size()); ++i)
        book->SelectionRange(i + 1, ranges[i].row1, ranges[i].col1, ranges[i].row2, ranges[i].col2);
    for (const TRange& range : ranges)
        SetBordersOfRange(*book, range.row1, range.col1, range.row2, range.col2, m_borderKind);
    for (int i = 0; i < int(ranges.size()); ++i) {
        const TRange& range = ranges[i];
        if (i == 0)
            book->SetSelection(range.row1, range.col1, range.row2, range.col2);
        else
            book->AddSelection(range.row1, range.col1, range.row2, range.col2);
    }
}

void TTableTools::tbBordersCaptionsClick() {
    const TXLSTemplate* page = m_window.Page();
    if (!page || page->Table()->Count() < 1)
        return;
    pmTableMaster->exec(QCursor::pos());
}

void TTableTools::TableMaster(int mode) {
    TXLSTemplate& page = *m_window.Page();
    const Ref<IF1Book> book = m_window.Book();
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    book->SelectionRange(1, row1, col1, row2, col2);
    const TColumnSet columns = TableMasterColumns(*book, mode);
    Ref<IZorStorage> storage;
    const TStyleLookup styles = [&storage](const QString& name) {
        if (!storage)
            storage = CreateObject<IZorStorage>(CLSID_StylesStorage);
        return storage->Style(name);
    };
    // The book tells nobody of the work; whatever of it was done marks the page.
    m_window.DisconnectBooks();
    book->SetModified(false);
    const auto finish = [&] {
        m_window.ConnectBooks();
        book->SetSelection(row1, col1, row2, col2);
        if (book->Modified()) {
            book->SetModified(false);
            m_window.SetModified(true);
        }
    };
    try {
        m_window.Control()->ApplyUpdates();
        RunTableMaster(*book, page, mode, columns, styles);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TTableTools::tbBackupTitleClick() {
    Ref<IF1Book> scratch = CreateF1Book();
    BackupTitles(m_window.Book(), *m_window.Page(), *scratch);
    m_scratch = std::move(scratch);
    tbRestoreTitle->setEnabled(true);
}

void TTableTools::tbRestoreTitleClick() {
    if (!m_scratch)
        return;
    RestoreTitles(*m_window.Book(), *m_window.Page(), m_scratch);
    m_scratch = nullptr;
    tbRestoreTitle->setEnabled(false);
    m_window.RebuildDisplay();
}

} // namespace tessara::sheet
