#include "columnedit/DBConnect.h"
#include "platform/core/Settings.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"

#include <QComboBox>
#include <QLineEdit>

#include <map>

namespace tessara::test {
namespace {

using namespace columnedit;

/// A keyring in memory; `present` false stands for a desktop without one.
struct TFakeKeyring : TPasswordStore {
    std::map<QString, QString>* saved;
    bool present = true;
    explicit TFakeKeyring(std::map<QString, QString>* store) : saved(store) {}
    std::optional<QString> Read(const QString& key) override {
        const auto found = saved->find(key);
        return found == saved->end() ? std::nullopt : std::optional(found->second);
    }
    bool Write(const QString& key, const QString& password) override {
        if (present)
            (*saved)[key] = password;
        return present;
    }
    void Remove(const QString& key) override { saved->erase(key); }
};

class DBConnectTest : public WindowTest {
protected:
    /// Enters the database and the password, ticks saving as asked and presses OK.
    QString Connect(const QString& database, const QString& password, bool save,
                    int options = ConnectOption::Remember | ConnectOption::SavePassword,
                    bool keyring = true, const QString& message = {}) {
        auto store = std::make_unique<TFakeKeyring>(&saved);
        store->present = keyring;
        TQVConnect dialog(nullptr, std::move(store));
        dialogs.Handle([&](QWidget&) {
            Find<QComboBox>(dialog, u"edDatabase").setEditText(database);
            Find<QLineEdit>(dialog, u"edPassword").setText(password);
            Find<QCheckBox>(dialog, u"chkPass").setChecked(save);
            Trigger(dialog, u"btOk");
        });
        if (!message.isEmpty())
            dialogs.Answer(Button::Ok, message);
        EXPECT_TRUE(dialog.Execute(u"Подключение к БД реестра"_s, options));
        return dialog.ConnectionParams();
    }
    std::map<QString, QString> saved;
};

TEST_F(DBConnectTest, DefaultPasswordRecentListAndTheKeyring) {
    InstallSetting(u"ZorEdit.ini"_s, u"DataBase"_s, u"DefaultPassword"_s, u"masterkey"_s);
    EXPECT_EQ(Connect(u"reg.sqlite"_s, {}, false),
              u"AliasName=reg.sqlite\nUSER NAME=SYSDBA\npassword=masterkey");
    for (int index = 0; index < 12; ++index)
        Connect(u"db%1.sqlite"_s.arg(index), u"x"_s, false);
    Connect(u"DB11.sqlite"_s, u"x"_s, false);
    const QStringList recent =
        FromCommaText(TSettings(u"Software\\tovena\\DBConnect"_s).ReadString(u"Last"_s));
    EXPECT_EQ(recent.size(), 10);
    EXPECT_EQ(recent.first(), u"DB11.sqlite");
    EXPECT_EQ(recent.filter(u"db11.sqlite"_s, Qt::CaseInsensitive).size(), 1);

    // The saved user takes the place of the initial one.
    TSettings(u"Software\\tovena\\DBConnect"_s).WriteString(u"UserName"_s, u"ivanov"_s);
    EXPECT_TRUE(Connect(u"reg.sqlite"_s, u"x"_s, false).contains(u"USER NAME=ivanov"));
    TSettings(u"Software\\tovena\\DBConnect"_s).WriteString(u"UserName"_s, u"SYSDBA"_s);

    // A saved password lives in the keyring, never in the settings.
    Connect(u"reg.sqlite"_s, u"secret"_s, true);
    EXPECT_EQ(saved[u"SYSDBA@reg.sqlite"_s], u"secret");
    EXPECT_FALSE(TSettings(u"Software\\tovena\\DBConnect"_s).Contains(u"Password"_s));
    // Without the option to save it, it is deleted.
    Connect(u"reg.sqlite"_s, u"secret"_s, true, ConnectOption::Remember);
    EXPECT_TRUE(saved.empty());
    // With no keyring the user is told, and nothing is kept.
    Connect(u"reg.sqlite"_s, u"secret"_s, true, 3, false, u"пароль не сохранен"_s);
    EXPECT_TRUE(saved.empty());
}

TEST_F(DBConnectTest, AliasesAreListedAndStandForTheirDatabaseAndUser) {
    TQVConnect dialog(nullptr, std::make_unique<TFakeKeyring>(&saved));
    dialog.DatabaseAliases() << u"Реестр=/data/reg.sqlite"_s;
    dialog.UserAliases() << u"Администратор=SYSDBA"_s;
    QStringList listed;
    dialogs.Handle([&](QWidget&) {
        auto& database = Find<QComboBox>(dialog, u"edDatabase");
        for (int index = 0; index < database.count(); ++index)
            listed << database.itemText(index);
        database.setEditText(u"реестр"_s);
        Find<QComboBox>(dialog, u"cbUserName").setEditText(u"Администратор"_s);
        Find<QLineEdit>(dialog, u"edPassword").setText(u"x"_s);
        Trigger(dialog, u"btOk");
    });
    ASSERT_TRUE(dialog.Execute({}, ConnectOption::Remember));
    EXPECT_TRUE(listed.contains(u"Реестр"_s));
    EXPECT_EQ(dialog.ConnectionParams(),
              u"AliasName=/data/reg.sqlite\nUSER NAME=SYSDBA\npassword=x");
    // The resolved values are remembered.
    EXPECT_EQ(TSettings(u"Software\\tovena\\DBConnect"_s).ReadString(u"DataBaseName"_s),
              u"/data/reg.sqlite");
}

} // namespace
} // namespace tessara::test
