#include "framework/AdminUnlock.h"
#include "support/WindowTest.h"

namespace tessara::test {
namespace {

using AdminUnlockTest = WindowTest;

TEST_F(AdminUnlockTest, OnlyTheInstalledKeywordUnlocks) {
    dialogs.Enter("").ExpectMessage("Неверный пароль");
    EXPECT_FALSE(AdminUnlockDialog());

    InstallKeyword("AdminKeyword", "КЛЮЧ");
    dialogs.Enter("ключ").ExpectMessage("Редактирование с правами администратора");
    EXPECT_TRUE(AdminUnlockDialog());

    dialogs.Handle([](QWidget& dialog) {
        Type(dialog, u"ключ");
        EXPECT_EQ(Find<QLineEdit>(dialog, u"edValue").displayText(), "****");
        SavePicture(dialog, "AdminUnlock");
        Press(dialog, u"Esc");
    });
    EXPECT_FALSE(AdminUnlockDialog());
}

} // namespace
} // namespace tessara::test
