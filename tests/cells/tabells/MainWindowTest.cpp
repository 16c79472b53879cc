#include "TabellsTest.h"

#include "platform/core/Files.h"

#include <QLineEdit>

namespace tessara::cells::test {
namespace {

TEST_F(TabellsTest, NewDocumentIsUntitledAndListedInTheWindowMenu) {
    EXPECT_FALSE(Find<QAction>(*window, u"mi_SaveFile").isEnabled());
    TDocumentWindow& document = NewDocument();
    EXPECT_EQ(document.windowTitle(), u"Без имени");
    EXPECT_EQ(document.WindowMenuItem()->text(), u"(Root)");
    EXPECT_TRUE(Find<QAction>(*window, u"mi_SaveFile").isEnabled());
    EXPECT_FALSE(Document().Modified());
}

} // namespace
} // namespace tessara::cells::test
