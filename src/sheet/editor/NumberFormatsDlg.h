#pragma once

#include "platform/api/F1Book.h"
#include "platform/api/ReportStyles.h"
#include "platform/core/Text.h"
#include "platform/data/StaticSet.h"

#include <QDialog>

#include <map>

class QAction;

namespace tessara {
class TCoolGrid;
class TGridColumn;
} // namespace tessara

namespace tessara::sheet {

/// The setting EditorAccountName of Editor.ini: the logon domain whose users may change the
/// centralized number formats. Empty as installed, and then nobody may.
QString EditorAccountName();
/// The domain part of an account name of the system's user database: "DOMAIN\user" and
/// "user@domain" have one, a plain local name has none. A domain equal to the computer's name is
/// a local logon and counts as none.
QString LogonDomainOf(const QString& account, const QString& computerName);
/// The logon domain of the user running the program.
QString GetLogonDomain();
QString GetComputerNameText();
/// Whether the user's logon domain is `domainName`, ignoring letter case; never for an empty one.
bool IsPrivilegedUser(const QString& domainName);

/// "Числовые форматы": the named number formats of the report columns, each with the mask shared
/// by everybody and this workstation's own mask that overrides it. Only privileged users change
/// the shared masks.
class TNumberFormatsDlg : public QDialog {
public:
    TNumberFormatsDlg(QWidget* parent, bool privileged);
    ~TNumberFormatsDlg() override;

    /// Reads the formats from the storage and shows them.
    void Execute();
    void tbAddClick();
    void tbDeleteClick();
    void tbSaveStylesClick();

    TCoolGrid& Grid() const { return *cgStyles; }
    TStaticSet& Formats() { return ssStyles; }
    /// What the preview column shows for the current record.
    QString PreviewText() const;

private:
    void LoadFormats();
    void UpdateDeleteButton();
    bool HasCentralized() const;
    bool HasUser() const;
    /// Whether the current record's cell in `column` may change, before the column's own option.
    bool MayEdit(const TGridColumn& column) const;
    /// The book's number dialog for the mask in `field`.
    void EditMask(TGridColumn& column, TField& field);
    void AddColumns();
    TGridColumn& AddMaskColumn(const QString& fieldName);
    void ColourEditable(TGridColumn& column);
    /// A checked action of the grid's menu that shows the hidden column `columnName`.
    void ShowColumnAction(const QString& name, const QString& caption, const QString& columnName);

    TStaticSet ssStyles;
    TField& IsUser;
    TField& Name;
    TField& Mask;
    TField& CentralizedMask;
    TField& UserMask;
    TCoolGrid* cgStyles;
    QAction* tbAdd;
    QAction* tbDelete;
    QAction* tbSaveStyles;
    Ref<IF1Book> m_book;
    Ref<IZorStorage> m_storage;
    QString m_createError;
    /// The centralized masks as they were read, which a user without the privilege keeps.
    std::map<QString, QString, TextLess> m_loadedCentralized;
    bool m_privileged;
    bool m_loading = false;
};

} // namespace tessara::sheet
