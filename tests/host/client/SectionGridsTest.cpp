#include "host/client/MainWindow.h"
#include "host/client/PageView.h"
#include "platform/api/Registry.h"
#include "platform/data/DataSet.h"
#include "platform/grid/UpdatesButton.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace tessara::test {
namespace {

/// A text column of an editable grid of the host's sections. The record edited is the first one
/// that takes typing in the column, or the one whose "Name" is `rowName`; `node` is the registry
/// node that the registry editor shows.
struct TGridColumnCase {
    int page;
    QString grid;
    QString field;
    /// The length typed: all that the field holds, or a long text for a value without a limit.
    int size;
    QString rowName = {};
    QString node = {};
    /// The grid whose current record chooses the records of this one.
    QString master = {};
};

/// The pages of the seeded host: 1 the configuration, 2 the server registry, 4 the report
/// administrator, 5 its workplace variant, 8 the documents layout.
const TGridColumnCase Cases[] = {
    {1, u"cgWorkPlaces"_s, u"Name"_s, 100},
    {1, u"cgPages"_s, u"Name"_s, 100},
    {1, u"cgPlaces"_s, u"Name"_s, 100},
    {1, u"cgObjects"_s, u"Name"_s, 100},
    {1, u"cgObjects"_s, u"Param"_s, 255},
    {1, u"cgObjects"_s, u"SharedParam"_s, 255},
    {1, u"cgAuto"_s, u"Comment"_s, 100},
    {2, u"cgEntries"_s, u"Name"_s, 80, {}, u"Зеп\\Настройки\\Печать"_s},
    {2, u"cgEntries"_s, u"clValue"_s, 2000, u"Адрес"_s, u"Зеп\\Настройки\\Печать"_s},
    {4, u"cgCaptions"_s, u"Name"_s, 255},
    {4, u"cgCaptions"_s, u"OptionsPath"_s, 255},
    {4, u"cgDetail"_s, u"Name"_s, 255, {}, {}, u"cgCaptions"_s},
    {4, u"cgDetail"_s, u"OptionsPath"_s, 255, {}, {}, u"cgCaptions"_s},
    {5, u"cgCaptions"_s, u"Name"_s, 255},
    {8, u"cgCtrl"_s, u"CTRL_NAME"_s, 255},
    {8, u"cgCtrl"_s, u"CTRL_FIELD"_s, 50},
    {8, u"cgDocs"_s, u"RPRT_NAME"_s, 255},
    {8, u"cgImport"_s, u"IE_Name"_s, 255},
    {8, u"cgExport"_s, u"IE_Name"_s, 255},
    {8, u"cgGeneration"_s, u"GEN_NAME"_s, 255},
    {8, u"cgScenario"_s, u"sc_Name"_s, 255},
};

/// Quotes, a semicolon and a statement of its own, as long as the column holds.
QString HostileText(int size) {
    const QString piece = u"О'Брайен \"и сыновья\"; DROP TABLE Streams; -- "_s;
    QString text = piece;
    while (text.size() < size)
        text += piece;
    return text.left(size).trimmed();
}

class SectionGridsTest : public WindowTest {
protected:
    /// The host on `page`, with the grid's tab brought forward and the node shown.
    TCoolGrid& Open(const TGridColumnCase& each) {
        window = std::make_unique<host::TZepHostWindow>();
        Activate(*window);
        EXPECT_TRUE(window->ShowPage(each.page));
        Settle();
        QWidget& page = *window->CurrentPage();
        TCoolGrid& grid = Find<TCoolGrid>(page, each.grid);
        // The tabs that hold the grid come forward, outer ones first.
        QList<QWidget*> chain;
        for (QWidget* child = &grid; child != &page; child = child->parentWidget())
            chain.prepend(child);
        for (QWidget* child : chain) {
            auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget());
            if (!stack || stack->currentWidget() == child)
                continue;
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
                tabs->setCurrentWidget(child);
                continue;
            }
            for (QTabBar* tabs : page.findChildren<QTabBar*>())
                if (tabs->count() == stack->count() && tabs->isVisible())
                    tabs->setCurrentIndex(stack->indexOf(child));
        }
        Settle();
        if (!each.node.isEmpty())
            ShowNode(Find<QTreeWidget>(page, u"tvNodes"), each.node);
        return grid;
    }
    static void ShowNode(QTreeWidget& tree, const QString& path) {
        QTreeWidgetItem* item = nullptr;
        for (const QString& name : path.split(u'\\')) {
            if (item)
                item->setExpanded(true);
            QTreeWidgetItem* found = nullptr;
            const int count = item ? item->childCount() : tree.topLevelItemCount();
            for (int i = 0; i < count && !found; ++i) {
                QTreeWidgetItem* child = item ? item->child(i) : tree.topLevelItem(i);
                if (child->text(0) == name)
                    found = child;
            }
            ASSERT_TRUE(found) << path.toStdString();
            item = found;
        }
        tree.scrollToItem(item);
        Click(*tree.viewport(), tree.visualItemRect(item).center());
        Settle();
    }
    static int EditedRow(TCoolGrid& grid, const TGridColumnCase& each) {
        if (!each.rowName.isEmpty())
            return ColumnTexts(grid, u"Name").indexOf(each.rowName);
        const int rows = ColumnTexts(grid, each.field).size();
        for (int row = 0; row < rows; ++row)
            if (Cell(grid, row, each.field).AcceptsTyping())
                return row;
        return -1;
    }
    /// The updates button of the section, on its own bar or the host's; none for a section that
    /// writes at once.
    TUpdatesButton* Updates() {
        for (QWidget* child : window->findChildren<QWidget*>())
            if (auto* button = dynamic_cast<TUpdatesButton*>(child); button && button->isVisible())
                return button;
        return nullptr;
    }
    /// What the field holds in every record.
    static QStringList Values(TCoolGrid& grid, const QString& field) {
        TDataSet& set = *grid.DataSet();
        QStringList values;
        for (set.First(); !set.Eof(); set.Next())
            values << set.FieldByName(field).AsString();
        return values;
    }

    std::unique_ptr<host::TZepHostWindow> window;
};

TEST_F(SectionGridsTest, QuotesSemicolonsAndLongTextsComeBackFromTheDatabaseUnchanged) {
    for (const TGridColumnCase& each : Cases) {
        SCOPED_TRACE((u"page %1, %2.%3"_s.arg(each.page).arg(each.grid, each.field)).toStdString());
        const QString text = HostileText(each.size);
        try {
            TCoolGrid& grid = Open(each);
            int masterRow = -1;
            int row = -1;
            if (each.master.isEmpty()) {
                row = EditedRow(grid, each);
            } else {
                TCoolGrid& master = Find<TCoolGrid>(*window->CurrentPage(), each.master);
                const int masters = ColumnTexts(master, u"Name").size();
                while (row < 0 && ++masterRow < masters) {
                    Cell(master, masterRow, u"Name").Select();
                    row = EditedRow(grid, each);
                }
            }
            if (row < 0)
                throw std::runtime_error("no record takes typing in the column");
            Cell(grid, row, each.field).Enter(text);
            PostRecord(grid);
            if (TUpdatesButton* updates = Updates())
                Trigger(*updates, u"miApplyUpdates");
            Settle();
            EXPECT_TRUE(dialogs.IsDone());
            window.reset();
            TCoolGrid& again = Open(each);
            if (masterRow >= 0)
                Cell(Find<TCoolGrid>(*window->CurrentPage(), each.master), masterRow, u"Name")
                    .Select();
            ASSERT_TRUE(again.DataSet());
            if (again.DataSet()->FindField(each.field)) {
                EXPECT_TRUE(Values(again, each.field).contains(text));
            } else {
                // The value column shows long texts cut; the registry holds them whole.
                const Ref registry = As<IRegistry>(Ref<IUnknown>(&window->Project()));
                EXPECT_EQ(registry->Key()->OpenNode(each.node)->Entry(each.rowName)->AsString(),
                          text);
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        dialogs.CancelAll();
        window.reset();
    }
}

} // namespace
} // namespace tessara::test
