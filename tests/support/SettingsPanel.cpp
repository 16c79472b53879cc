#include "support/SettingsPanel.h"

#include "support/WindowTest.h"

#include <QAction>

#include <gtest/gtest.h>

namespace tessara::test {

void CheckSettingsPanelDocking(QWidget& window, QAction& params) {
    QWidget& panel = *window.findChild<QWidget*>(QStringLiteral("pnlParams"));
    if (!params.isChecked())
        params.trigger();
    Settle();
    ASSERT_TRUE(panel.isVisible());
    ASSERT_EQ(panel.window(), &window);

    Trigger(panel, u"tbDocking");
    Settle();
    QWidget* floating = panel.window();
    ASSERT_NE(floating, &window);
    EXPECT_EQ(floating->windowTitle(), u"Общие настройки");
    EXPECT_TRUE(floating->isVisible());

    floating->close();
    Settle();
    EXPECT_EQ(panel.window(), &window);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(params.isChecked());

    params.trigger();
    Settle();
    ASSERT_EQ(panel.window(), floating) << "the panel floats until it is docked again";
    EXPECT_TRUE(panel.isVisible());

    Trigger(panel, u"tbDocking");
    Settle();
    EXPECT_EQ(panel.window(), &window);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(params.isChecked());
    EXPECT_FALSE(floating->isVisible());
}

} // namespace tessara::test
