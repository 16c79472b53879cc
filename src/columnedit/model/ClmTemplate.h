#pragma once

#include "platform/api/ReportTemplates.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>

/// Column-settings templates: clm files that list the fields of a project with their settings,
/// and link further clm files whose fields they take over.
namespace tessara::columnedit {

/// Whether the source names a database layer, "@@Source.clm:" and its alias.
bool IsLayerSource(const QString& source, QString* alias = nullptr);
bool DirectoryExists(const QString& path);

/// `relative` against the folder of the file `base`: each leading ".." goes one folder up and a
/// "." stays; an absolute path or a network path is taken as it stands.
QString ResolvePath(const QString& base, const QString& relative);

/// The differing properties of two columns, each label followed by ";"; empty when equal.
/// `databaseNames` also compares the database field and table names.
QString CompareColumns(const Ref<IColumnInfoX>& a, const Ref<IColumnInfoX>& b, bool databaseNames);

/// What one merge of columns found; the marks stay set until cleared for a new read.
struct TMergeReport {
    bool mismatch = false;
    bool resultClash = false;
    QString conflicts;   ///< result fields defined twice
    QString differences; ///< fields defined twice, differently
    void Clear() { *this = {}; }
};

/// How columns are merged: whether to report, under which property name the source file is
/// stamped, the separators of the differences line, and whether to compare database names.
struct TMergeOptions {
    bool report = false;
    QString fileProperty = u"_PrivateFileName"_s;
    bool stampReadOnly = false;
    QString differencesSeparator = u": "_s;
    QString existsText = u" Колонка уже существует в "_s;
    bool databaseNames = false;
};

/// Adds the columns of `source` that `target` lacks; with reporting, a column that both have is
/// compared and a second result field is a clash. `file` is the file being merged.
void MergeColumns(const Ref<ITableInfoX>& source, const Ref<ITableInfoX>& target,
                  const QString& file, const TMergeOptions& options, TMergeReport& report);

/// A clm file with its linked files, read into report objects.
class TClmTemplate {
public:
    /// `editing`: stamp fields with their file, collect and show mismatches, refuse a file
    /// linked twice.
    explicit TClmTemplate(bool editing = false);
    ~TClmTemplate();
    TClmTemplate(const TClmTemplate&) = delete;
    TClmTemplate& operator=(const TClmTemplate&) = delete;

    /// Reads the file; the files that could not be read are reported when `reportMissing`.
    void LoadFromFile(const QString& fileName, bool reportMissing = false);
    void Clear();

    /// Writes the template in place of the file: the columns, the information values, the
    /// parameters with their scripts, the changed linked columns that still differ from their
    /// files, and the linked files with their choices. The changed linked columns that equal their
    /// file's again are dropped from the template. Raises, leaving the file as it was, when the
    /// document cannot be put into text or the file cannot be written.
    void SaveToFile(const QString& fileName);

    /// The choices of one directly linked file: the chosen names (empty: all) and all its names.
    struct TLinkedChoice {
        QStringList fields, allFields, params, allParams;
    };
    TLinkedChoice LinkedChoice(const QString& file) const;
    /// Sets the chosen names of a listed file; an unknown name does nothing.
    void SetLinkedChoice(const QString& file, const QStringList& fields, const QStringList& params);
    /// Lists a file by its bare name with nothing chosen; false, after the warning, when the name
    /// is listed already.
    bool AddLinkedFile(const QString& name);
    /// Forgets a listed file and its choices; a name that is not listed does nothing.
    void RemoveLinkedFile(const QString& name);
    /// Reads every listed file anew from the base folder into the columns and the collected
    /// parameters, then applies the changed linked columns. The columns of linked files must have
    /// been taken out of `Fields` before. Answers the files that could not be read.
    QStringList ReloadLinkedFiles();
    /// The folder against which linked files are found: that of the template's file.
    const QString& BaseFolder() const { return m_baseFolder; }
    void SetBaseFolder(const QString& folder) { m_baseFolder = folder; }
    void SetProject(const QString& project) { m_project = project; }
    void SetScriptStyle(const QString& style) { m_scriptStyle = style; }
    /// The changed columns of linked files, whole: what the template keeps of the user's edits.
    const Ref<ITableInfoX>& ChangedLinkedFields() const { return m_linkedFields; }
    /// The style names of the report styles, one on each line; empty without the styles object.
    QString GetStyleNames() const;

    const Ref<ITableInfoX>& Fields() const { return m_fields; }
    const Ref<ITableInfoX>& LinkedColumns() const { return m_linkedColumns; }
    const Ref<IVariables>& Info() const { return m_info; }
    const Ref<IVariables>& Parameters() const { return m_parameters; }
    const Ref<IVariables>& ParameterScripts() const { return m_parameterScripts; }
    const Ref<IVariables>& LinkedParameters() const { return m_linkedParameters; }
    const Ref<IVariables>& ParameterSources() const { return m_parameterSources; }
    const QString& Project() const { return m_project; }
    const QString& ScriptStyle() const { return m_scriptStyle; }
    /// The directly linked files, without folders.
    QStringList LinkedFiles() const;
    /// Every file read, the main one first, with full paths: the linked ones of every depth.
    const QStringList& ReadFiles() const { return m_readFiles; }
    /// The files that could not be read.
    const QStringList& Missing() const { return m_missing; }
    const TMergeReport& Report() const { return m_report; }

    /// Where warnings and, in editing mode, the mismatches go; without them nothing is shown.
    std::function<void(const QString& caption, const QString& text)> OnShowText;
    std::function<void(const QString& text)> OnWarning;

private:
    struct TLinkedInfo;
    void GatherLinkedColumns();
    TLinkedInfo* FindLinked(const QString& name) const;
    void LoadLinkedFile(const QString& name, const QString& folder, const QString& fieldLimit,
                        int depth, const QString& paramLimit, QStringList& chain);
    void ApplyLinkedFields();
    void ShowMismatches();

    bool m_editing;
    Ref<ITableInfoX> m_fields, m_linkedColumns, m_linkedFields;
    Ref<IVariables> m_info, m_parameters, m_parameterScripts, m_linkedParameters,
        m_parameterSources, m_loadedFiles;
    std::map<QString, std::unique_ptr<TLinkedInfo>> m_linked;
    QStringList m_linkedOrder;
    QString m_project, m_scriptStyle, m_currentFile, m_baseFolder;
    QStringList m_readFiles, m_missing;
    /// Why the files of `m_missing` that are there could not be read.
    std::map<QString, QString> m_damaged;
    TMergeReport m_report;
};

/// The outcome of finding and merging the sources of a column-settings template.
struct TClmLoadResult {
    Ref<IZorTemplate> merged;
    QString text; ///< the resolved sources, one on each line, or the layer's name
    bool empty = false;
    bool mismatch = false;
    QString conflicts, differences;
};

/// Finds the sources listed in `fileName` (one on each line) in `folder`, or else beside
/// `currentTemplate`, and merges what `get` gives for each; without `get` nothing is read.
TClmLoadResult LoadClmSources(const QString& fileName, const QString& currentTemplate,
                              bool immediate, const QString& folder,
                              const std::function<Ref<IZorTemplate>(const QString&)>& get,
                              bool check);

} // namespace tessara::columnedit
