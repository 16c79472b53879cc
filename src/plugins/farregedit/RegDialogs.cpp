#include "plugins/farregedit/RegDialogs.h"

#include "platform/core/Convert.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace tessara::farregedit {
namespace {

QString OrDefault(const QString& text, const QString& fallback) {
    return text.trimmed().isEmpty() ? fallback : text;
}

QComboBox* Choice(QStringView name, const QStringList& items) {
    auto* box = Make<QComboBox>(name);
    box->addItems(items);
    return box;
}

} // namespace

void TRegOptions::Read() {
    const TSettings settings(KeyPath.toString());
    const TRegOptions defaults;
    TableFormat = settings.ReadInteger(u"TableFormat"_s, defaults.TableFormat);
    ParamsSave = settings.ReadBool(u"ParamsSave"_s, defaults.ParamsSave);
    RelativePathSaveEx = settings.ReadBool(u"RelativePathSaveEx"_s, defaults.RelativePathSaveEx);
    ExportExporterStamp = settings.ReadBool(u"ExportExporterStamp"_s, defaults.ExportExporterStamp);
    ProcessListMode = settings.ReadInteger(u"ProcessListMode"_s, defaults.ProcessListMode);
    XMLImportLogRoot =
        OrDefault(settings.ReadString(u"XMLImportLogRoot"_s), defaults.XMLImportLogRoot);
    DoNotformatXML = settings.ReadBool(u"DoNotformatXML"_s, defaults.DoNotformatXML);
    BackupCreateMode = settings.ReadInteger(u"BackupCreateMode"_s, defaults.BackupCreateMode);
    BackupSaveMode =
        std::min(settings.ReadInteger(u"BackupSaveMode"_s, defaults.BackupSaveMode), 1);
    BackupDir = settings.ReadString(u"BackupDir"_s, defaults.BackupDir);
    BackupFileName = OrDefault(settings.ReadString(u"BackupFileName"_s), defaults.BackupFileName);
}

void TRegOptions::Write() const {
    TSettings settings(KeyPath.toString());
    settings.WriteInteger(u"TableFormat"_s, TableFormat);
    settings.WriteBool(u"ParamsSave"_s, ParamsSave);
    settings.WriteBool(u"RelativePathSaveEx"_s, RelativePathSaveEx);
    settings.WriteBool(u"ExportExporterStamp"_s, ExportExporterStamp);
    settings.WriteInteger(u"ProcessListMode"_s, ProcessListMode);
    settings.WriteString(u"XMLImportLogRoot"_s, XMLImportLogRoot);
    settings.WriteBool(u"DoNotformatXML"_s, DoNotformatXML);
    settings.WriteInteger(u"BackupCreateMode"_s, BackupCreateMode);
    settings.WriteInteger(u"BackupSaveMode"_s, BackupSaveMode);
    settings.WriteString(u"BackupDir"_s, BackupDir);
    settings.WriteString(u"BackupFileName"_s, BackupFileName);
    settings.DeleteValue(u"ScriptSecur"_s);
}

TRegOptions& RegOptions() {
    static TRegOptions options;
    return options;
}

TfrmRegOptions::TfrmRegOptions(QWidget* parent)
    : QDialog(parent),
      chTableFormat(Make<QCheckBox>(u"chTableFormat",
                                    u"Сохранять таблицы в бинарном виде (в XML-формате)"_s)),
      chParamsSave(Make<QCheckBox>(u"chParamsSave", u"Сохранять служебные параметры"_s)),
      chRelativePath(Make<QCheckBox>(u"chRelativePath",
                                     u"Сохранять с относительным путем (относительно проекта)"_s)),
      chExporterStamp(Make<QCheckBox>(u"chExporterStamp",
                                      u"В том числе информацию об экспортере Ulx-скриптов"_s)),
      cbProcessListMode(
          Choice(u"cbProcessListMode", {u"Отображать протокол только при ошибках"_s,
                                        u"Обновлять содержимое после каждого импорта"_s,
                                        u"Дописывать после текущего содержимого"_s})),
      edLogRoot(Make<QLineEdit>(u"edLogRoot")),
      chDoNotFormat(Make<QCheckBox>(u"chDoNotFormat", u"Не форматировать XML-файлы"_s)),
      cbBackupCreate(
          Choice(u"cbBackupCreate",
                 {u"не использовать (отмена изменений будет невозможна)"_s,
                  u"хранить в памяти (повышенный расход памяти, не требуется прав записи в файл)"_s,
                  u"хранить во временном файле (требуются права записи в файл, не требуется "
                  u"дополнительная память)"_s})),
      cbBackupSave(Choice(u"cbBackupSave",
                          {u"не сохранять (невозможна ручная отмена изменений, при сбое импорта "
                           u"будет выполнена автоматическая отмена)"_s,
                           u"сохранить в отдельный файл (требуются права записи в файл, файл "
                           u"можно использовать для ручной отмены изменений)"_s})),
      edBackupDir(Make<QLineEdit>(u"edBackupDir")), edBackupFile(Make<QLineEdit>(u"edBackupFile")) {
    setObjectName(u"frmRegOptions"_s);
    setWindowTitle(u"Настройки редактора реестра"_s);
    auto* btDir = Make<QToolButton>(u"btBackupDir");
    btDir->setText(u"..."_s);
    auto* btFile = Make<QToolButton>(u"btBackupFile");
    btFile->setText(u"..."_s);
    auto* btInfo = Make<QPushButton>(u"btInfo", u"Reg &Info"_s);
    // Enter takes the options, as in every dialog, even though this button comes first.
    btInfo->setAutoDefault(false);
    auto* lbNotes = Make<QLabel>(
        u"lbNotes", u"Каталог задается относительно каталога программы, если он не содержит "
                    u"имени диска и не начинается с \"\\\\\"."_s);
    lbNotes->setWordWrap(true);
    auto* createGroup =
        Group(u" В процессе импорта резервные копии... "_s, cbBackupCreate).ToWidget();
    auto* saveGroup = Group(u" После импорта резервные копии... "_s,
                            Column{cbBackupSave,
                                   Form{{u"Каталог:"_s, Row{edBackupDir, btDir}},
                                        {u"Файл:"_s, Row{edBackupFile, btFile}}},
                                   lbNotes})
                          .ToWidget();
    saveGroup->setObjectName(u"gbBackupSave"_s);
    Column{chTableFormat,
           chParamsSave,
           chExporterStamp,
           chRelativePath,
           chDoNotFormat,
           Group(u" Поведение окна протокола при импорте  "_s, cbProcessListMode),
           Form{{u"Путь и имя узла хранения протоколов в реестре:"_s, edLogRoot}},
           createGroup,
           saveGroup,
           Row{btInfo, Stretch{}, OkCancel{}}}
        .AttachTo(this);
    connect(chTableFormat, &QCheckBox::clicked, this,
            [this] { chTableFormat->setTristate(false); });
    connect(chParamsSave, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            chExporterStamp->setChecked(false);
        UpdateEnabled();
    });
    connect(cbBackupCreate, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabled(); });
    connect(btInfo, &QPushButton::clicked, this, [this] { ShowInfo(); });
    connect(btDir, &QToolButton::clicked, this, [this] {
        const QString folder =
            BrowseFolder(u"Выбор каталога для сохранения резервных копий"_s, edBackupDir->text());
        if (!folder.isEmpty())
            edBackupDir->setText(folder);
    });
    connect(btFile, &QToolButton::clicked, this, [this] {
        TFileDialog dialog{.filter = u"Данные реестра в XML|*.xml|Все файлы (*.*)|*.*"_s,
                           .defaultExt = u"*.xml"_s,
                           .fileName = edBackupFile->text(),
                           .initialDir = edBackupDir->text()};
        const QString file = dialog.Save();
        if (!file.isEmpty())
            edBackupFile->setText(file);
    });
}

void TfrmRegOptions::Load() {
    const TRegOptions& options = RegOptions();
    // Grey stands only for a stored value that is neither choice; a click leaves it for good.
    const bool other = options.TableFormat != 0 && options.TableFormat != 1;
    chTableFormat->setTristate(other);
    chTableFormat->setCheckState(other                      ? Qt::PartiallyChecked
                                 : options.TableFormat == 0 ? Qt::Checked
                                                            : Qt::Unchecked);
    chParamsSave->setChecked(options.ParamsSave);
    chExporterStamp->setChecked(options.ExportExporterStamp);
    chRelativePath->setChecked(options.RelativePathSaveEx);
    cbProcessListMode->setCurrentIndex(std::clamp(options.ProcessListMode, 0, 2));
    edLogRoot->setText(options.XMLImportLogRoot);
    chDoNotFormat->setChecked(options.DoNotformatXML);
    cbBackupCreate->setCurrentIndex(std::clamp(options.BackupCreateMode, 0, 2));
    cbBackupSave->setCurrentIndex(std::clamp(options.BackupSaveMode, 0, 1));
    edBackupDir->setText(options.BackupDir);
    edBackupFile->setText(options.BackupFileName);
    UpdateEnabled();
}

void TfrmRegOptions::UpdateEnabled() {
    chExporterStamp->setEnabled(chParamsSave->isChecked());
    findChild<QWidget*>(u"gbBackupSave"_s)->setEnabled(cbBackupCreate->currentIndex() != 0);
}

bool TfrmRegOptions::Execute(IRegistry* registry) {
    m_registry = registry;
    Load();
    const bool accepted = exec() == Accepted;
    m_registry = nullptr;
    return accepted;
}

void TfrmRegOptions::accept() {
    TRegOptions& options = RegOptions();
    const TRegOptions defaults;
    if (chTableFormat->checkState() != Qt::PartiallyChecked)
        options.TableFormat = chTableFormat->isChecked() ? 0 : 1;
    options.ParamsSave = chParamsSave->isChecked();
    options.ExportExporterStamp = chExporterStamp->isChecked();
    options.RelativePathSaveEx = chRelativePath->isChecked();
    options.ProcessListMode = cbProcessListMode->currentIndex();
    options.XMLImportLogRoot = OrDefault(edLogRoot->text(), defaults.XMLImportLogRoot);
    options.DoNotformatXML = chDoNotFormat->isChecked();
    options.BackupCreateMode = cbBackupCreate->currentIndex();
    options.BackupSaveMode = cbBackupSave->currentIndex();
    options.BackupDir = OrDefault(edBackupDir->text(), defaults.BackupDir);
    if (!options.BackupDir.endsWith(u'\\'))
        options.BackupDir += u'\\';
    options.BackupFileName = OrDefault(edBackupFile->text(), defaults.BackupFileName);
    QDialog::accept();
}

void TfrmRegOptions::ShowInfo() {
    QStringList lines;
    try {
        if (m_registry)
            lines = m_registry->Info();
    } catch (const std::exception&) {
        return; // the facts are a courtesy; a registry that cannot give them shows nothing
    }
    QDialog window(this, Qt::Tool);
    window.setObjectName(u"fmRegInfo"_s);
    window.setWindowTitle(u"Registry Info"_s);
    auto* list = Make<QListWidget>(u"lbInfo");
    list->addItems(lines);
    list->setFrameShape(QFrame::NoFrame);
    list->setStyleSheet(u"QListWidget { background: palette(button); }"_s);
    Column{LayoutItem(list).Grow()}.Tight().AttachTo(&window);
    const int height = std::min(360, list->sizeHintForRow(0) * int(lines.size()) + 8);
    window.resize(334, std::max(height, 40));
    window.move(QGuiApplication::primaryScreen()->availableGeometry().center() -
                window.rect().center());
    window.exec();
}

TfmUsers::TfmUsers(QWidget* parent)
    : QDialog(parent), cbUser(Make<QComboBox>(u"cbUser")),
      chDelete(Make<QCheckBox>(u"chDelete", u"Удалить информацию"_s)) {
    setObjectName(u"fmUsers"_s);
    setWindowTitle(u"Пользователи реестра"_s);
    cbUser->setEditable(true);
    cbUser->setMinimumWidth(220);
    Column{Form{{u"&Пользователь:"_s, cbUser}}, chDelete, OkCancel{}}.AttachTo(this);
    connect(cbUser, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            chDelete->setChecked(false);
    });
}

void TfmUsers::SetUsers(const QStringList& users) {
    cbUser->clear();
    cbUser->addItems(users);
    cbUser->setCurrentIndex(-1);
}

QString TfmUsers::UserName() const {
    return cbUser->currentText();
}

bool TfmUsers::DeleteInfo() const {
    return chDelete->isChecked();
}

void TfmUsers::accept() {
    if (chDelete->isChecked()) {
        if (UserName().isEmpty())
            throw Exception(u"Системные данные удалению не подлежат"_s);
        const Button answer =
            AskYesNoCancel(u"Удалить информацию для пользователя \"%1\"?"_s.arg(UserName()));
        if (answer == Button::Cancel)
            return;
        if (answer == Button::No)
            chDelete->setChecked(false);
    }
    QDialog::accept();
}

TfmSearch::TfmSearch(QWidget* parent)
    : QDialog(parent), cbText(Make<QComboBox>(u"cbText")),
      chNodes(Make<QCheckBox>(u"chNodes", u"Имена узлов"_s)),
      chNames(Make<QCheckBox>(u"chNames", u"Имена значений"_s)),
      chValues(Make<QCheckBox>(u"chValues", u"Значения"_s)) {
    setObjectName(u"fmSearch"_s);
    setWindowTitle(u"Поиск"_s);
    cbText->setEditable(true);
    cbText->setMinimumWidth(260);
    cbText->setInsertPolicy(QComboBox::NoInsert);
    Column{Form{{u"&Искать:"_s, cbText}}, Group(u"Где искать"_s, Row{chNodes, chNames, chValues}),
           OkCancel{}}
        .AttachTo(this);
}

bool TfmSearch::Execute(QString& text, QStringList& history, int& options) {
    // The history holds at most eleven entries with the one about to be added.
    if (history.size() > 10)
        history.removeLast();
    cbText->clear();
    cbText->addItems(history);
    cbText->setCurrentText(text);
    chNodes->setChecked(options & NodeNames);
    chNames->setChecked(options & ValueNames);
    chValues->setChecked(options & ValueTexts);
    if (exec() != Accepted)
        return false;
    text = cbText->currentText();
    options = (chNodes->isChecked() ? NodeNames : 0) | (chNames->isChecked() ? ValueNames : 0) |
              (chValues->isChecked() ? ValueTexts : 0);
    AddToMRUList(history, text, 11);
    return true;
}

TfmProperties::TfmProperties(const QString& name, const std::optional<TRegistryAudit>& audit,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"fmProperties"_s);
    setWindowTitle(u"Параметры"_s);
    const auto time = [](double days) { return days == 0 ? QString() : DateTimeToStr(days); };
    const TRegistryAudit info = audit.value_or(TRegistryAudit{});
    auto* lbName = Make<QLabel>(u"lbName", name);
    QFont bold = lbName->font();
    bold.setBold(true);
    lbName->setFont(bold);
    Column{lbName,
           Form{{u"Время создания:"_s, Make<QLabel>(u"lbCreated", time(info.CreateDate))},
                {u"Пользователь:"_s, Make<QLabel>(u"lbCreateUser", info.CreateUser)},
                {u"Время изменения:"_s, Make<QLabel>(u"lbUpdated", time(info.UpdateDate))},
                {u"Пользователь:"_s, Make<QLabel>(u"lbUpdateUser", info.UpdateUser)}},
           CloseButton{}}
        .AttachTo(this);
}

} // namespace tessara::farregedit
