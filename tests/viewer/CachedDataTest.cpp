#include "platform/api/DataCache.h"
#include "platform/com/Activation.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/CoolGrid.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"
#include "viewer/ShowStaticSet.h"

#include <QLabel>
#include <QMenu>

namespace tessara::viewer {
namespace {

using test::Find;
using test::Press;
using test::Trigger;

/// Tables of the script host's data cache, shown as a script shows them.
class CachedDataTest : public test::WindowTest {
protected:
    Ref<ICacheDataWrapper> Cached(const QString& table, const QString& filter = {}) {
        return manager->Cache(table)->Wrapper(filter);
    }
    QColor ColorOf(const TFShowStaticSet& window, const QString& field) {
        return window.Grid().Columns().ColumnByFieldName(field)->Color();
    }

    test::TSandbox sandbox;
    Ref<ICacheManager> manager = CreateObject<ICacheManager>(CLASS_DataCacheManager);
};

TEST_F(CachedDataTest, KeysAndReferencesAreColouredAndAReferenceOpensItsRow) {
    TFShowStaticSet window;
    window.LoadObject(Cached(u"Сотрудники"_s));
    EXPECT_EQ(window.windowTitle(), u"Сотрудники");
    EXPECT_EQ(ColorOf(window, u"ID"_s), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(ColorOf(window, u"DEPT_ID"_s), QColor(0x93, 0xFF, 0x93));
    EXPECT_EQ(ColorOf(window, u"POST_ID"_s), QColor(0x93, 0xFF, 0x93));
    EXPECT_FALSE(window.findChild<QAction*>(u"tbRefInfo"_s)->isVisible());

    window.show();
    dialogs.Handle([](QWidget& shown) {
        EXPECT_EQ(Find<QLabel>(shown, u"lbCount").text(), u"1");
        Press(shown, u"Escape");
    });
    TGridColumn& dept = *window.Grid().Columns().ColumnByFieldName(u"DEPT_ID"_s);
    window.Grid().SetSelectedColumn(dept);
    dept.PressEditButton();
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(CachedDataTest, TheRowsThatReferToTheCurrentOneAreCountedByTableAndField) {
    TFShowStaticSet window;
    window.LoadObject(Cached(u"Подразделения"_s));
    EXPECT_EQ(ColorOf(window, u"ID"_s), QColor(0xFF, 0x8C, 0x8C));
    window.show();
    dialogs.PickMenuItem(u"Сотрудники [Поле: DEPT_ID] Число ссылок: 8"_s)
        .Handle([](QWidget& shown) {
            EXPECT_EQ(Find<QLabel>(shown, u"lbCount").text(), u"8");
            Press(shown, u"Escape");
        });
    Trigger(window, u"tbRefInfo");
    EXPECT_TRUE(dialogs.IsDone());

    window.Data().Last();
    dialogs.PickMenuItem(u"<Ссылки отсутствуют>"_s);
    Trigger(window, u"tbRefInfo");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(CachedDataTest, AFilterIsTheDataSetsOwnAndNeverReachesTheDatabase) {
    EXPECT_EQ(Cached(u"Сотрудники[DEPT_ID]"_s, u"DEPT_ID=2"_s)->RecordCount(), 8);
    EXPECT_THROW(Cached(u"Сотрудники"_s, u"1=1; DROP TABLE \"Сотрудники\""_s), Exception);
    EXPECT_EQ(Cached(u"Сотрудники"_s)->RecordCount(), 40);
    EXPECT_THROW(manager->Cache(u"Нет\" OR 1=1 --"_s), Exception);
}

} // namespace
} // namespace tessara::viewer
