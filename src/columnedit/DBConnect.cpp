#include "columnedit/DBConnect.h"

#include "platform/core/IniFile.h"
#include "platform/core/Installation.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <qt6keychain/keychain.h>

namespace tessara::columnedit {
namespace {

const QString KeyPath = u"Software\\tovena\\DBConnect"_s;
const QString InitialUser = u"SYSDBA"_s;
const QString KeyringService = u"Tessara.DBConnect"_s;
constexpr int RecentCount = 10;

class TDesktopKeyring : public TPasswordStore {
public:
    std::optional<QString> Read(const QString& key) override {
        QKeychain::ReadPasswordJob job(KeyringService);
        job.setAutoDelete(false);
        job.setKey(key);
        Run(job);
        if (job.error() != QKeychain::NoError)
            return std::nullopt;
        return job.textData();
    }
    bool Write(const QString& key, const QString& password) override {
        QKeychain::WritePasswordJob job(KeyringService);
        job.setAutoDelete(false);
        job.setKey(key);
        job.setTextData(password);
        Run(job);
        return job.error() == QKeychain::NoError;
    }
    void Remove(const QString& key) override {
        QKeychain::DeletePasswordJob job(KeyringService);
        job.setAutoDelete(false);
        job.setKey(key);
        Run(job);
    }

private:
    static void Run(QKeychain::Job& job) {
        QEventLoop loop;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        job.start();
        loop.exec();
    }
};

} // namespace

std::unique_ptr<TPasswordStore> DesktopKeyring() {
    return std::make_unique<TDesktopKeyring>();
}

TQVConnect::TQVConnect(QWidget* parent, std::unique_ptr<TPasswordStore> store)
    : QDialog(parent), lInfo(Make<QLabel>(u"lInfo")), cbUserName(Make<QComboBox>(u"cbUserName")),
      edPassword(Make<QLineEdit>(u"edPassword")), edDatabase(Make<QComboBox>(u"edDatabase")),
      chkPass(Make<QCheckBox>(u"chkPass")), m_store(std::move(store)) {
    setObjectName(u"QVConnect"_s);
    setWindowTitle(u"Соединение с БД"_s);
    lInfo->setText(u"Введите необходимые данные для подключения к БД"_s);
    lInfo->setWordWrap(true);
    cbUserName->setEditable(true);
    cbUserName->setEditText(InitialUser);
    edPassword->setEchoMode(QLineEdit::Password);
    // Typed letters become lower case, as the databases of the host expect.
    Connect(edPassword, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toLower()) {
            const int cursor = edPassword->cursorPosition();
            edPassword->setText(text.toLower());
            edPassword->setCursorPosition(cursor);
        }
    });
    edDatabase->setEditable(true);
    edDatabase->setMinimumWidth(280);
    auto* browse = Make<QToolButton>(u"btBrowse");
    browse->setText(u"…"_s);
    browse->setToolTip(u"Выбрать файл базы данных"_s);
    Connect(browse, &QToolButton::clicked, this, [this] { Browse(); });
    chkPass->setText(u"Сохранять пароль"_s);
    chkPass->setToolTip(u"Сохранять пароль между вызовами"_s);
    Column{lInfo,
           Form{{u"&Имя пользователя:"_s, cbUserName},
                {u"&Пароль:"_s, edPassword},
                {u"&База данных:"_s, Row{LayoutItem(edDatabase).Grow(), browse}.Tight()}},
           chkPass, OkCancel{}}
        .AttachTo(this);
}

TQVConnect::~TQVConnect() = default;

namespace {

/// The value of the alias `name`, or `name` itself when no alias has it.
QString Resolved(const QStringList& aliases, const QString& name) {
    for (const QString& line : aliases)
        if (SameText(GetNamePart(line).trimmed(), name))
            return GetValuePart(line).trimmed();
    return name;
}

/// The alias whose value is `value`, or `value` itself.
QString AliasOf(const QStringList& aliases, const QString& value) {
    for (const QString& line : aliases)
        if (SameText(GetValuePart(line).trimmed(), value))
            return GetNamePart(line).trimmed();
    return value;
}

} // namespace

QString TQVConnect::Database() const {
    return Resolved(m_databaseAliases, edDatabase->currentText().trimmed());
}

QString TQVConnect::User() const {
    return Resolved(m_userAliases, cbUserName->currentText().trimmed());
}

QString TQVConnect::Password() const {
    if (!edPassword->text().isEmpty())
        return edPassword->text();
    if (!SameText(User(), InitialUser))
        return {};
    // The default password of the installation; empty as shipped.
    return LoadModuleIni(u"ZorEdit.ini"_s).ReadString(u"DataBase", u"DefaultPassword");
}

QString TQVConnect::ConnectionParams() const {
    return u"AliasName=%1\nUSER NAME=%2\npassword=%3"_s.arg(Database(), User(), Password());
}

void TQVConnect::Browse() {
    TFileDialog dialog{u"База данных"_s, u"Базы данных (*.gdb;*.fdb;*.sqlite)|*.gdb;*.fdb;*.sqlite|"
                                         u"Все файлы (*.*)|*.*"_s};
    const QString file = dialog.Open();
    if (!file.isEmpty())
        edDatabase->setEditText(file);
}

void TQVConnect::ReadSaved() {
    const TSettings settings(KeyPath);
    if (!settings.Exists())
        return;
    // The user box starts with its initial text; a saved user takes its place.
    const QString user = settings.ReadString(u"UserName"_s);
    const QString shown = cbUserName->currentText().trimmed();
    if ((shown.isEmpty() || shown == InitialUser) && !user.isEmpty())
        cbUserName->setEditText(AliasOf(m_userAliases, user));
    if (Database().isEmpty())
        edDatabase->setEditText(settings.ReadString(u"DataBaseName"_s));
    const QStringList recent = FromCommaText(settings.ReadString(u"Last"_s));
    edDatabase->insertItems(0, recent);
    if (edDatabase->currentText().isEmpty() && !recent.isEmpty())
        edDatabase->setEditText(recent.first());
    if (edPassword->text().isEmpty() && (m_options & ConnectOption::SavePassword) && m_store) {
        const std::optional<QString> saved = m_store->Read(User() + u'@' + Database());
        if (saved && !saved->isEmpty()) {
            edPassword->setText(*saved);
            chkPass->setChecked(true);
        }
    }
}

void TQVConnect::WriteSaved() {
    TSettings settings(KeyPath);
    settings.WriteString(u"UserName"_s, User());
    settings.WriteString(u"DataBaseName"_s, Database());
    QStringList recent = FromCommaText(settings.ReadString(u"Last"_s));
    recent.removeIf([this](const QString& name) { return SameText(name, Database()); });
    recent.prepend(Database());
    while (recent.size() > RecentCount)
        recent.removeLast();
    settings.WriteString(u"Last"_s, ToCommaText(recent));
    settings.DeleteValue(u"Password"_s);
    const QString key = User() + u'@' + Database();
    if (!m_store)
        return;
    if ((m_options & ConnectOption::SavePassword) && chkPass->isChecked()) {
        if (!m_store->Write(key, edPassword->text()))
            ShowWarning(u"Хранилище паролей рабочего стола недоступно, пароль не сохранен."_s);
    } else {
        m_store->Remove(key);
    }
}

bool TQVConnect::Execute(const QString& info, int options) {
    m_options = options;
    if (!info.trimmed().isEmpty())
        lInfo->setText(info);
    chkPass->setVisible(options & ConnectOption::SavePassword);
    const QString typed = edDatabase->currentText();
    edDatabase->clear();
    for (const QString& line : m_databaseAliases)
        edDatabase->addItem(GetNamePart(line).trimmed());
    edDatabase->setEditText(typed);
    if (options & ConnectOption::Remember)
        ReadSaved();
    if (exec() != QDialog::Accepted)
        return false;
    if (options & ConnectOption::Remember)
        WriteSaved();
    return true;
}

} // namespace tessara::columnedit
