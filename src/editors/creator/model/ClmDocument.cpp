#include "editors/creator/model/ClmDocument.h"

#include "columnedit/model/ColumnCopy.h"
#include "framework/model/SharedHelpers.h"
#include "platform/com/Activation.h"
#include "platform/core/Convert.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"

#include <QFile>
#include <QScopeGuard>

namespace tessara::creator {
namespace {

using columnedit::TClmTemplate;

const QString ResultClash = u"Шаблон содержит неуникальные поля-результаты и не будет сохранен"_s;

/// The template's information values as the properties of a scratch object, for the version
/// routines, and back.
Ref<IZorProperties> InfoCarrier(const Ref<IVariables>& info) {
    const Ref<ITableInfoX> carrier = CreateObject<ITableInfoX>(CLSID_TableInfo);
    carrier->Properties()->Assign(info);
    return carrier;
}

/// Remembers the current record and holds the display; both come back however the work ends.
class THeldPosition {
public:
    explicit THeldPosition(TStaticSet& set)
        : m_set(set), m_bookmark(set.Active() && !set.IsEmpty() ? set.Bookmark() : NoBookmark) {
        m_set.DisableControls();
    }
    ~THeldPosition() {
        if (m_set.Active() && m_bookmark != NoBookmark)
            m_set.TryGotoBookmark(m_bookmark);
        m_set.EnableControls();
    }

private:
    TStaticSet& m_set;
    TBookmark m_bookmark;
};

/// While the document fills its rows from the template, rather than the user changing them.
class TFilling {
public:
    explicit TFilling(int& depth) : m_depth(++depth) {}
    ~TFilling() { --m_depth; }
    TFilling(const TFilling&) = delete;
    TFilling& operator=(const TFilling&) = delete;

private:
    int& m_depth;
};

/// Deletes the records whose flag is set.
void DeleteMarked(TStaticSet& set, const TField& flag) {
    set.First();
    while (!set.Eof())
        if (flag.AsBoolean())
            set.Delete();
        else
            set.Next();
}

} // namespace

void TClmDocument::DropChangedLinkedFields() {
    // While a linked file cannot be read, its changed columns have no rows to come back from.
    const Ref<ITableInfoX> changed = m_template.ChangedLinkedFields();
    for (int index = changed->Count() - 1; index >= 0; --index)
        if (m_unreadable.isEmpty() ||
            m_template.LinkedColumns()->IndexOf(changed->Item(index)->Name()) >= 0)
            changed->Delete(index);
}

TClmDocument::TClmDocument() : m_c(m_cols), m_p(m_variables), m_a(m_audit) {
    m_cols.setObjectName(u"ssCols"_s);
    m_variables.setObjectName(u"ssVariables"_s);
    m_audit.setObjectName(u"ssAudit"_s);
    m_cols.OnNewRecord = [this] { ApplyDefaults(); };
    m_cols.BeforePost = [this] { CheckColumnRow(); };
    // A new parameter belongs to this template, as the ones read from it do.
    m_variables.OnNewRecord = [this] {
        m_p.External.SetAsBoolean(false);
        m_p.FileName.SetAsString(m_fileName);
    };
    // A parameter is known by its name: a row without one would restrict nothing.
    m_variables.BeforePost = [this] {
        if (!m_inserting && m_p.Param.AsString().trimmed().isEmpty())
            throw Exception(u"Поле : "_s + m_p.Param.DisplayLabel() + u" должно быть определено"_s);
    };
    for (TStaticSet* set : {&m_cols, &m_variables}) {
        set->AfterPost = [this] { RowsChanged(); };
        set->AfterDelete = [this] { RowsChanged(); };
    }
    m_cols.Open();
    m_variables.Open();
    m_audit.Open();
    m_template.OnWarning = [this](const QString& text) {
        if (prompts.warning)
            prompts.warning(text);
    };
    m_template.OnShowText = [this](const QString& caption, const QString& text) {
        if (prompts.showText)
            prompts.showText(caption, text);
    };
}

void TClmDocument::SetFileName(const QString& fileName) {
    m_fileName = fileName;
    m_template.SetBaseFolder(ExtractFilePath(NativePath(fileName)));
    if (OnFileNameChanged)
        OnFileNameChanged();
}

void TClmDocument::SetModified(bool modified) {
    m_modified = modified;
    if (OnChanged)
        OnChanged();
}

void TClmDocument::RowsChanged() {
    if (m_filling == 0 && !m_inserting)
        m_modified = true;
    if (OnChanged)
        OnChanged();
}

void TClmDocument::Clear() {
    const TFilling filling(m_filling);
    SetFileName({});
    settings.project.clear();
    settings.algorithm.clear();
    settings.table.clear();
    m_template.Clear();
    m_unreadable.clear();
    m_cols.Cancel();
    m_variables.Cancel();
    m_cols.Clear();
    m_variables.Clear();
    SetModified(false);
}

void TClmDocument::Open(const QString& fileName) {
    if (fileName.trimmed().isEmpty())
        return;
    const TFilling filling(m_filling);
    {
        THeldPosition cols(m_cols), variables(m_variables);
        Clear();
        m_template.LoadFromFile(fileName, true);
        m_unreadable = m_template.Missing();
        ReadHistory();
        settings.project = m_template.Project();
        settings.scriptStyle = m_template.ScriptStyle();
        for (const Ref<IColumnInfoX>& column : m_template.Fields()->Items())
            InsertCol(column);
        const Ref<ITableInfoX> fields = m_template.Fields();
        if (settings.algorithm.isEmpty())
            settings.algorithm = columnedit::NamedText(fields, u"_Algorithm"_s);
        if (settings.table.isEmpty())
            settings.table = columnedit::NamedText(fields, u"_TableName"_s);
        const Ref<IVariables> parameters = m_template.Parameters();
        const Ref<IVariables> scripts = m_template.ParameterScripts();
        for (int index = 0; index < parameters->Count(); ++index) {
            const QString name = parameters->NameAt(index);
            m_variables.AppendRecord({name, parameters->ValueAt(index), false, fileName,
                                      scripts->Value(name).ToString()});
        }
        const Ref<IVariables> linked = m_template.LinkedParameters();
        for (int index = 0; index < linked->Count(); ++index)
            m_variables.AppendRecord(
                {linked->NameAt(index), linked->ValueAt(index), true,
                 m_template.ParameterSources()->Value(linked->NameAt(index)).ToString(),
                 QString()});
    }
    // A file that is there but cannot be read must not be replaced by the empty template.
    const bool unreadable =
        m_template.Missing().contains(fileName) && FileExists(NativePath(fileName));
    SetFileName(unreadable ? QString() : fileName);
    m_cols.First();
    m_variables.First();
    SetModified(false);
}

void TClmDocument::InsertCol(const Ref<IColumnInfoX>& column) {
    const bool inserting = std::exchange(m_inserting, true);
    const auto restore = qScopeGuard([&] { m_inserting = inserting; });
    const std::optional<QStringList> offered = OfferedCodes ? OfferedCodes() : std::nullopt;
    m_cols.Append();
    try {
        m_c.Read(column, offered ? &*offered : nullptr);
        m_cols.Post();
    } catch (const EAbort&) {
        m_cols.Cancel();
        throw;
    } catch (const Exception& error) {
        m_cols.Cancel();
        if (prompts.notice)
            prompts.notice(error.Message());
    }
}

void TClmDocument::ApplyDefaults() {
    if (m_inserting || defaultsOff)
        return;
    const auto preset = [](TField& field, const Variant& value) {
        if (field.IsNull() || field.AsString().isEmpty())
            field.SetValue(value);
    };
    preset(m_c.FieldName, u"Поле"_s);
    preset(m_c.Type, TypeItem::Standard);
    preset(m_c.OptType, 2);
    preset(m_c.Sort, 0);
    preset(m_c.Group, 0);
    preset(m_c.OptGroup, 1);
    preset(m_c.IsName, false);
    preset(m_c.UpperResult, 1);
    preset(m_c.ReadOnly, false);
    preset(m_c.SaveCategory, false);
    preset(m_c.FileName, m_fileName);
    m_c.Caption.SetAsString(m_c.FieldName.AsString());
    m_c.TableName.SetAsString(QString());
    m_c.Class.SetAsInteger(0);
}

void TClmDocument::CheckColumnRow() {
    if (m_inserting)
        return;
    if (m_c.FieldName.AsString().isEmpty())
        throw Exception(u"Поле : "_s + m_c.FieldName.DisplayLabel() + u" должно быть определено"_s);
    if (!IsRecordUnique({&m_c.FieldName}))
        throw Exception(u"Значение поля : "_s + m_c.FieldName.DisplayLabel() + u" =\""_s +
                        m_c.FieldName.AsString() + u"\" должно быть уникальным"_s);
    const int type = m_c.Type.AsInteger();
    const int valueType = m_c.ValueType.AsInteger();
    const bool sum =
        (type == TypeItem::Result || type == TypeItem::CrossResult) &&
        (valueType == ColumnValueType::Fraction || valueType == ColumnValueType::Float) &&
        m_c.Group.AsInteger() == ColumnGroup::Sum;
    const QString name = m_c.FieldName.AsString();
    if (sum && !m_c.SaveCategory.AsBoolean() &&
        !Ask(u"Для полей с суммами поле \"Алгоритм\" должно быть заполнено. Уверены что хотите "
             u"сохранить поле \"%1\" с пустым алгоритмом?"_s.arg(name)))
        throw EAbort();
    if (!sum && m_c.SaveCategory.AsBoolean() &&
        !Ask(u"Поле \"Алгоритм\" должно быть заполнено только для полей с суммами. Уверены что "
             u"хотите сохранить поле \"%1\" с заполненным алгоритмом?"_s.arg(name)))
        throw EAbort();
}

void TClmDocument::StoreRows(bool writing) {
    const Ref<ITableInfoX> fields = m_template.Fields();
    const Ref<ITableInfoX> changed = m_template.ChangedLinkedFields();
    fields->Clear();
    m_template.Parameters()->Clear();
    // An emptied script, or that of a deleted parameter, must not be written again.
    m_template.ParameterScripts()->Clear();
    m_template.LinkedParameters()->Clear();
    fields->SetProperty(u"_Algorithm"_s, settings.algorithm);
    fields->SetProperty(u"_TableName"_s, settings.table);
    if (writing)
        DropChangedLinkedFields();
    m_cols.ForEachRecord([&] {
        Ref<IColumnInfoX> column;
        if (m_c.ReadOnly.AsBoolean()) {
            const int existing = changed->IndexOf(m_c.FieldName.AsString());
            if (existing >= 0)
                changed->Delete(existing);
            column = changed->Add();
        } else {
            column = fields->Add();
        }
        m_c.Write(column, settings.algorithm);
    });
    m_variables.ForEachRecord([&] {
        if (m_p.External.AsBoolean())
            return;
        m_template.Parameters()->SetValue(m_p.Param.AsString(), m_p.Note.AsString());
        if (!m_p.Script.AsString().isEmpty())
            m_template.ParameterScripts()->SetValue(m_p.Param.AsString(), m_p.Script.AsString());
    });
}

Ref<ITableInfoX> TClmDocument::AllColumns() {
    const Ref<ITableInfoX> columns = CreateObject<ITableInfoX>(CLSID_TableInfo);
    const THeldPosition cols(m_cols);
    m_cols.CheckBrowseMode();
    m_cols.ForEachRecord([&] { m_c.Write(columns->Add(), settings.algorithm); });
    return columns;
}

bool TClmDocument::StoreToTemplate(const QString& fileName) {
    {
        THeldPosition cols(m_cols), variables(m_variables);
        m_cols.CheckBrowseMode();
        m_variables.CheckBrowseMode();
        StoreRows(!fileName.isEmpty());
    }
    if (fileName.isEmpty())
        return false;
    m_template.SetProject(settings.project);
    m_template.SetScriptStyle(settings.scriptStyle);
    const QString path = NativePath(fileName);
    if (IsReadOnlyFile(path)) {
        if (!Ask(u"Файл \"%1\" разрешен только для чтения. %2 Хотите разрешить запись?"_s.arg(
                fileName, u"\n\r"_s)))
            return false;
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    }
    WriteHistory();
    m_template.SaveToFile(path);
    SetFileName(fileName);
    SetModified(false);
    if (prompts.notice)
        prompts.notice(u"Шаблон сохранен"_s);
    return true;
}

bool TClmDocument::ReloadLinkedFiles() {
    THeldPosition cols(m_cols), variables(m_variables);
    m_cols.CheckBrowseMode();
    m_variables.CheckBrowseMode();
    // What follows shows the linked files anew; it changes nothing that the file would keep.
    const TFilling filling(m_filling);
    DropChangedLinkedFields();
    StoreRows(false);
    DeleteMarked(m_cols, m_c.ReadOnly);
    DeleteMarked(m_variables, m_p.External);
    StoreRows(false);
    m_unreadable = m_template.ReloadLinkedFiles();
    const Ref<IVariables> linked = m_template.LinkedParameters();
    for (int index = 0; index < linked->Count(); ++index)
        m_variables.AppendRecord(
            {linked->NameAt(index), linked->ValueAt(index), true,
             m_template.ParameterSources()->Value(linked->NameAt(index)).ToString(), QString()});
    for (const Ref<IColumnInfoX>& column : m_template.Fields()->Items()) {
        bool readOnly = false;
        try {
            readOnly = VarToBoolDef(column->Property(u"PrivateReadOnly"_s), false);
        } catch (const Exception&) {
            continue;
        }
        if (readOnly)
            InsertCol(column);
    }
    return !m_template.Report().resultClash;
}

void TClmDocument::ShowResultClash() {
    if (prompts.showText)
        prompts.showText(u"Найдены несоответствия в полях колонок"_s,
                         m_template.Report().conflicts);
}

bool TClmDocument::Save() {
    if (!ReloadLinkedFiles()) {
        ShowResultClash();
        if (prompts.error)
            prompts.error(ResultClash + u'.');
        return false;
    }
    return StoreToTemplate(m_fileName);
}

QString TClmDocument::TargetName(const QString& chosen) {
    if (SameText(ExtractFileExt(chosen), u".CLM"))
        return chosen;
    return ChangeFileExt(chosen, u".CLM"_s);
}

bool TClmDocument::SaveAs(const QString& chosen) {
    const QString previous = m_fileName;
    bool written = false;
    const auto restore = qScopeGuard([&] {
        if (written)
            return;
        SetFileName(previous);
        ReloadLinkedFiles();
    });
    SetFileName(chosen);
    const QString target = TargetName(chosen);
    if (!ReloadLinkedFiles()) {
        ShowResultClash();
        if (prompts.error)
            prompts.error(ResultClash);
        return false;
    }
    if (FileExists(NativePath(target)) &&
        !Ask(u"Файл \"%1\" уже существует. Заменить его?"_s.arg(ExtractFileName(target))))
        return false;
    written = StoreToTemplate(target);
    return written;
}

void TClmDocument::ReadHistory() {
    const Ref<IZorProperties> carrier = InfoCarrier(m_template.Info());
    m_version = columnedit::ReadVersionInfo(carrier);
    m_audit.Clear();
    for (const QString& entry :
         columnedit::AuditEntries(columnedit::ReadAuditInformation(carrier))) {
        const columnedit::TAuditEntry parsed = columnedit::ParseAuditEntry(entry);
        m_audit.AppendRecord({parsed.author, parsed.computer,
                              parsed.date.isValid() ? Variant::Date(ToDayNumber(parsed.date.date(),
                                                                                parsed.date.time()))
                                                    : Variant()});
    }
    columnedit::AddAuditEntry(carrier);
    m_auditText = columnedit::ReadAuditInformation(carrier);
    m_audit.First();
}

void TClmDocument::WriteHistory() {
    const Ref<IZorProperties> carrier = InfoCarrier(m_template.Info());
    columnedit::WriteVersionInfo(carrier, m_version);
    columnedit::WriteAuditInformation(carrier, m_auditText);
    columnedit::UpdateLastAuditEntry(carrier);
    m_version = columnedit::ReadVersionInfo(carrier);
    m_auditText = columnedit::ReadAuditInformation(carrier);
    m_template.Info()->Merge(carrier->Properties());
}

} // namespace tessara::creator
