#pragma once

#include "platform/api/Registry.h"
#include "platform/core/Errors.h"
#include "platform/core/Text.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

/// The registry editor's options and its small dialogs.
namespace tessara::farregedit {

/// The per-user options. Only the table format, the service parameters and the relative paths
/// steer the export; the rest is kept for the user and shown.
struct TRegOptions {
    static constexpr QStringView KeyPath = u"Software\\Tovena\\KestorAx\\RegEdit";

    int TableFormat = 1; ///< 0: tables go as packed data
    bool ParamsSave = true;
    bool RelativePathSaveEx = true;
    bool ExportExporterStamp = true;
    int ProcessListMode = 1;
    QString XMLImportLogRoot = u"ПротоколыИмпорта"_s;
    bool DoNotformatXML = false;
    int BackupCreateMode = 0;
    int BackupSaveMode = 0;
    QString BackupDir = u"RegEdBak"_s;
    QString BackupFileName = u"RegEdBak.xml"_s;

    bool HexTables() const { return TableFormat == 0; }
    void Read();
    void Write() const;
};

/// The one record of the process, read when the library starts.
TRegOptions& RegOptions();

/// "Настройки редактора реестра".
class TfrmRegOptions : public QDialog {
public:
    explicit TfrmRegOptions(QWidget* parent = nullptr);

    /// Shows the record; on OK it holds what the user chose, and the caller writes it.
    bool Execute(IRegistry* registry);
    void accept() override;
    /// "Registry Info": the registry's facts, one a line.
    void ShowInfo();

private:
    void Load();
    void UpdateEnabled();

    IRegistry* m_registry = nullptr;
    QCheckBox* chTableFormat;
    QCheckBox* chParamsSave;
    QCheckBox* chRelativePath;
    QCheckBox* chExporterStamp;
    QComboBox* cbProcessListMode;
    QLineEdit* edLogRoot;
    QCheckBox* chDoNotFormat;
    QComboBox* cbBackupCreate;
    QComboBox* cbBackupSave;
    QLineEdit* edBackupDir;
    QLineEdit* edBackupFile;
};

/// "Пользователи реестра".
class TfmUsers : public QDialog {
public:
    explicit TfmUsers(QWidget* parent = nullptr);

    void SetUsers(const QStringList& users);
    QString UserName() const;
    bool DeleteInfo() const;
    void accept() override;

private:
    QComboBox* cbUser;
    QCheckBox* chDelete;
};

/// "Поиск": the text, its history and what is searched.
class TfmSearch : public QDialog {
public:
    enum Option { NodeNames = 1, ValueNames = 2, ValueTexts = 4 };

    explicit TfmSearch(QWidget* parent = nullptr);

    bool Execute(QString& text, QStringList& history, int& options);

private:
    QComboBox* cbText;
    QCheckBox* chNodes;
    QCheckBox* chNames;
    QCheckBox* chValues;
};

/// "Параметры": who made and changed a node or value, and when.
class TfmProperties : public QDialog {
public:
    TfmProperties(const QString& name, const std::optional<TRegistryAudit>& audit,
                  QWidget* parent = nullptr);
};

} // namespace tessara::farregedit
