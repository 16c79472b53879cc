#include "platform/ui/DesktopSession.h"
#include "platform/core/Text.h"
#include "support/XServer.h"

#include <gtest/gtest.h>

#include <utility>

namespace tessara {
namespace {

using namespace tessara::test;

TEST(DesktopSessionTest, LayoutIdentifiersNameTheirLanguage) {
    const std::pair<QString, QString> cases[] = {{u"00000419"_s, u"ru"_s}, {u"00000409"_s, u"us"_s},
                                                 {u"00010419"_s, u"ru"_s}, {u"0000041a"_s, u""_s},
                                                 {u"ru"_s, u""_s},         {u""_s, u""_s}};
    for (const auto& [identifier, layout] : cases)
        EXPECT_EQ(XkbLayoutOfIdentifier(identifier), layout) << identifier.toStdString();
    EXPECT_EQ(IdentifierOfXkbLayout(u"ru"), u"00000419");
    EXPECT_EQ(IdentifierOfXkbLayout(u"xx"), u"");
}

TEST(DesktopSessionTest, AGroupIsLockedOnlyWhenTheConfigurationHasItsLayout) {
    TXServer server;
    if (const std::string why = server.PrepareKeyboard(u"us,ru"_s); !why.empty())
        GTEST_SKIP() << why;
    EXPECT_EQ(XkbLayouts(), (QStringList{u"us"_s, u"ru"_s}));
    EXPECT_EQ(ActiveXkbLayout(), u"us");

    EXPECT_TRUE(LockKeyboardLayout(u"00000419"));
    EXPECT_EQ(ActiveXkbLayout(), u"ru");
    EXPECT_EQ(ActiveKeyboardLayout(), u"00000419");
    // A layout the user has not configured changes nothing.
    EXPECT_FALSE(LockXkbLayout(u"de"));
    EXPECT_FALSE(LockKeyboardLayout(u"12345678"));
    EXPECT_EQ(ActiveXkbLayout(), u"ru");

    ASSERT_TRUE(server.SetKeyboardLayouts(u"us"_s));
    EXPECT_FALSE(LockXkbLayout(u"ru"));
    EXPECT_EQ(ActiveXkbLayout(), u"us");
}

TEST(DesktopSessionTest, AKeyboardOfOneLayoutIsLeftAsItIs) {
    TXServer server;
    if (server.Display().isEmpty())
        GTEST_SKIP() << "no Xvfb";
    server.UseInThisProcess();
    ASSERT_EQ(XkbLayouts(), QStringList{u"us"_s});
    EXPECT_EQ(ActiveKeyboardLayout(), u"00000409");
    EXPECT_FALSE(LockXkbLayout(u"ru"));
    EXPECT_TRUE(LockXkbLayout(u"us"));
    EXPECT_EQ(ActiveXkbLayout(), u"us");
}

TEST(DesktopSessionTest, TheWindowManagerIsAskedToActivateAWindow) {
    TXServer server;
    if (server.Display().isEmpty())
        GTEST_SKIP() << "no Xvfb";
    server.UseInThisProcess();
    TWindowManagerStub manager(server.Display());
    EXPECT_EQ(ActiveDesktopWindow(), 0u);
    const quint64 window = manager.CreateWindow();
    manager.SetActiveWindow(window);
    EXPECT_EQ(ActiveDesktopWindow(), window);

    EXPECT_TRUE(ActivateDesktopWindow(window));
    EXPECT_EQ(manager.NextActivation(), window);
    EXPECT_FALSE(ActivateDesktopWindow(0));
}

TEST(DesktopSessionTest, WithoutADisplayNothingHappens) {
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    EXPECT_TRUE(XkbLayouts().isEmpty());
    EXPECT_FALSE(LockXkbLayout(u"ru"));
    EXPECT_EQ(ActiveDesktopWindow(), 0u);
    EXPECT_FALSE(ActivateDesktopWindow(1));
    if (!display.isNull())
        qputenv("DISPLAY", display);
}

} // namespace
} // namespace tessara
