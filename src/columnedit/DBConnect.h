#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

/// The dialog that asks for a database, a user and a password, and remembers them for the user.
namespace tessara::columnedit {

namespace ConnectOption {
enum : int {
    /// Read the last values on showing and write them on OK.
    Remember = 1,
    /// The password may be kept, in the desktop's keyring.
    SavePassword = 2,
};
}

/// Where a saved password is kept. Answers nothing, and saves nothing, without a keyring.
class TPasswordStore {
public:
    virtual ~TPasswordStore() = default;
    virtual std::optional<QString> Read(const QString& key) = 0;
    /// False when there is no keyring to write to.
    virtual bool Write(const QString& key, const QString& password) = 0;
    virtual void Remove(const QString& key) = 0;
};
/// The desktop's keyring.
std::unique_ptr<TPasswordStore> DesktopKeyring();

/// "Соединение с БД".
class TQVConnect : public QDialog {
public:
    explicit TQVConnect(QWidget* parent = nullptr,
                        std::unique_ptr<TPasswordStore> store = DesktopKeyring());
    ~TQVConnect() override;

    /// Shows the dialog; `info`, when not blank, replaces the prompt. True on OK.
    bool Execute(const QString& info, int options);
    /// "AliasName=…\nUSER NAME=…\npassword=…" of the values entered.
    QString ConnectionParams() const;

    /// Name=value lines: a name shown in the database list and the database it stands for. The
    /// caller fills them before Execute.
    QStringList& DatabaseAliases() { return m_databaseAliases; }
    /// Name=value lines: a name that may be typed as the user and the user it stands for.
    QStringList& UserAliases() { return m_userAliases; }

    /// The database of the box, through its alias when it is one.
    QString Database() const;
    /// The user of the box, through its alias when it is one.
    QString User() const;
    /// The typed password, or the configured default of the user when none was typed.
    QString Password() const;

private:
    void ReadSaved();
    void WriteSaved();
    void Browse();

    QLabel* lInfo;
    QComboBox* cbUserName;
    QLineEdit* edPassword;
    QComboBox* edDatabase;
    QCheckBox* chkPass;
    std::unique_ptr<TPasswordStore> m_store;
    QStringList m_databaseAliases;
    QStringList m_userAliases;
    int m_options = 0;
};

} // namespace tessara::columnedit
