#pragma once

#include "columnedit/model/AuditInfo.h"
#include "columnedit/model/ClmTemplate.h"
#include "editors/creator/model/ColumnRows.h"

#include <functional>
#include <optional>

/// The column-settings template that the editor works on: the template with its linked files, the
/// rows that show it, its general settings and its history.
namespace tessara::creator {

/// The settings of the tab "Общие настройки".
struct TGeneralSettings {
    QString project;
    QString scriptStyle;
    QString algorithm;
    QString table;
};

/// What the document needs to ask or tell the user. Each may be empty: then no question is asked
/// and the answer is No.
struct TDocumentPrompts {
    std::function<void(const QString&text)> warning, error, notice;
    std::function<bool(const QString& text)> question;
    std::function<void(const QString& caption, const QString& text)> showText;
};

class TClmDocument {
public:
    TClmDocument();
    TClmDocument(const TClmDocument&) = delete;
    TClmDocument& operator=(const TClmDocument&) = delete;

    columnedit::TClmTemplate& Template() { return m_template; }
    TStaticSet& Cols() { return m_cols; }
    TStaticSet& Variables() { return m_variables; }
    TStaticSet& Audit() { return m_audit; }
    const TColumnRows& C() const { return m_c; }
    const TParamRows& P() const { return m_p; }
    TGeneralSettings settings;
    TDocumentPrompts prompts;
    /// The dereference codes that may be chosen; the codes read from a column are reduced to
    /// them. Without it every code is kept.
    std::function<std::optional<QStringList>()> OfferedCodes;
    /// Told after the current name changed.
    std::function<void()> OnFileNameChanged;
    /// Told after a row was stored or deleted, and whenever the modified mark changes.
    std::function<void()> OnChanged;

    /// Set by every change to a row, a parameter, a script, the settings or the linked files;
    /// cleared by opening, by "Очистить" and by a successful write only.
    bool Modified() const { return m_modified; }
    void SetModified(bool modified);

    const QString& FileName() const { return m_fileName; }
    /// Makes the name current; linked files are then found in its folder.
    void SetFileName(const QString& fileName);
    const columnedit::TVersionInfo& Version() const { return m_version; }

    /// "Очистить": an empty template without a name. The version values and the history stay.
    void Clear();
    /// Opens a template; a file that cannot be read leaves an empty template without a name.
    void Open(const QString& fileName);
    /// Appends one row from a column.
    void InsertCol(const Ref<IColumnInfoX>& column);
    /// The columns of every row as they stand, those of linked files too: what a column's script
    /// may refer to.
    Ref<ITableInfoX> AllColumns();
    /// Puts the rows into the template and, with a name, writes the file. Answers whether the
    /// file was written.
    bool StoreToTemplate(const QString& fileName);
    /// Reads the linked files anew into the template and the rows. False when two files define a
    /// result column of one name.
    bool ReloadLinkedFiles();
    /// "Сохранить" under the current name, which must not be empty.
    bool Save();
    /// "Сохранить шаблон" under a chosen name. When nothing is written the name stays as it was.
    bool SaveAs(const QString& chosen);
    /// The name that Save as writes for a chosen one: its extension becomes ".CLM" unless it is
    /// that already in some letter case.
    static QString TargetName(const QString& chosen);

    /// Whether the record being posted may be stored; raises with the reason when not.
    void CheckColumnRow();
    /// Switches the defaults of new rows off while the grid pastes.
    bool defaultsOff = false;

private:
    void ApplyDefaults();
    /// A stored or deleted row: the user's change unless the document itself is filling the rows.
    void RowsChanged();
    /// Empties the changed linked columns, but for those of files that cannot be read.
    void DropChangedLinkedFields();
    void StoreRows(bool writing);
    void ReadHistory();
    void WriteHistory();
    void ShowResultClash();
    bool Ask(const QString& text) const { return prompts.question && prompts.question(text); }

    columnedit::TClmTemplate m_template{true};
    TStaticSet m_cols, m_variables, m_audit;
    TColumnRows m_c;
    TParamRows m_p;
    TAuditRows m_a;
    QString m_fileName;
    columnedit::TVersionInfo m_version;
    QString m_auditText;
    QStringList m_unreadable; ///< linked files that could not be read at the last reading
    bool m_inserting = false;
    int m_filling = 0; ///< the document reads rows in: they change nothing of the user's
    bool m_modified = false;
};

} // namespace tessara::creator
