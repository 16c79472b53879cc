#include "columnedit/model/ClmTemplate.h"

#include "columnedit/model/ColumnCopy.h"
#include "platform/com/Activation.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/core/Xml.h"

#include <QDir>
#include <QFileInfo>

namespace tessara::columnedit {
namespace {

const QString LayerPrefix = u"@@Source.clm"_s;
const QString AuxiliaryObjectError =
    u"Не могу получить вспомогательный объект.\r\nЗарегистрируйте Tessara.ocx."_s;

Ref<ITableInfoX> NewTable() {
    return CreateObject<ITableInfoX>(CLSID_TableInfo, AuxiliaryObjectError);
}

Ref<IVariables> NewList() {
    return CreateObject<IVariables>(CLSID_Variables, AuxiliaryObjectError);
}

QString FileNameOf(const QString& path) {
    return ExtractFileName(NativePath(path));
}

bool IsResult(const Ref<IColumnInfoX>& column) {
    return column->Kind() == ColumnKind::Result || column->Kind() == ColumnKind::CrossResult;
}

int NamedInt(const Ref<IColumnInfoX>& column, const QString& name) {
    bool ok = false;
    const int value = NamedText(column, name).toInt(&ok);
    return ok ? value : 0;
}

/// The document of a file, or none when it cannot be read.
/// Nothing when the file is missing or cannot be read; `reason` then says why a file that is
/// there could not be read.
std::optional<TXmlDocument> TryLoad(const QString& path, QString& reason) {
    try {
        if (!FileExists(path))
            return std::nullopt;
        return TXmlDocument::Load(path);
    } catch (const std::exception& error) {
        reason = QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

} // namespace

bool IsLayerSource(const QString& source, QString* alias) {
    if (!source.contains(LayerPrefix))
        return false;
    if (alias)
        *alias = source.mid(13);
    return true;
}

bool DirectoryExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(NativePath(path)).isDir();
}

QString ResolvePath(const QString& base, const QString& relativeText) {
    QString folder = ExtractFilePath(NativePath(base));
    QString relative = relativeText;
    if (!base.isEmpty() && !relative.isEmpty()) {
        for (;;) {
            const qsizetype cut = relative.indexOf(QRegularExpression(u"[\\\\/]"_s));
            const QString segment = cut < 0 ? relative : relative.left(cut);
            if (segment == u".."_s) {
                QString parent = folder;
                while (parent.endsWith(u'/') && parent.size() > 1)
                    parent.chop(1);
                folder = ExtractFilePath(parent);
            } else if (segment != u"."_s) {
                break;
            }
            relative = cut < 0 ? QString() : relative.mid(cut + 1);
        }
    }
    const bool absolute = relative.startsWith(u'/') || (relative.size() > 1 && relative[1] == u':');
    if (relative.isEmpty() || absolute || relative.contains(u"\\\\"_s) ||
        relative.startsWith(u"//"_s))
        return relative.isEmpty() ? folder : relative;
    if (folder.isEmpty())
        return relative;
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder + relative
                                                           : folder + u'/' + relative;
}

QString CompareColumns(const Ref<IColumnInfoX>& a, const Ref<IColumnInfoX>& b, bool databaseNames) {
    QString text;
    const auto note = [&](bool differs, const QString& label) {
        if (differs)
            text += label + u';';
    };
    note(a->ValueSize() != b->ValueSize(), u"Размер значения"_s);
    note(!SameText(a->FieldName(), b->FieldName()), u"Имя поля"_s);
    note(a->Kind() != b->Kind(), u"Тип колонки"_s);
    note(!SameText(a->Style(), b->Style()), u"Текстовый формат"_s);
    note(!SameText(a->Name(), b->Name()), u"Имя"_s);
    note(a->Sort() != b->Sort(), u"Сортировать"_s);
    note(a->Group() != b->Group(), u"Группировать"_s);
    note(a->EnumGroup() != b->EnumGroup(), u"Группировка"_s);
    note(a->Code() != b->Code(), u"Разыменовка"_s);
    note(a->Named() != b->Named(), u"Разыменовывать"_s);
    note(a->Offset() != b->Offset(), u"Возможные смещения"_s);
    note(a->TotalLink() != b->TotalLink(), u"Колонка результата"_s);
    note(a->TotalsPosition() != b->TotalsPosition(), u"Строка результата"_s);
    note(!SameText(a->PrevName(), b->PrevName()), u"Строка заголовка"_s);
    note(!SameText(a->TotalName(), b->TotalName()), u"Строка результата"_s);
    note(a->EnumOffset() != b->EnumOffset(), u"Возможные смещения"_s);
    note(a->HighDigit() != b->HighDigit(), u"Количество цифр"_s);
    note(a->ValueType() != b->ValueType(), u"Тип значения"_s);
    note(a->Required() != b->Required(), u"Вывод в отчет"_s);
    note(a->DerefMode() != b->DerefMode(), u"Разыменовать"_s);
    if (databaseNames) {
        note(a->InterfaceFieldName() != b->InterfaceFieldName(), u"Имя поля в БД"_s);
        note(NamedText(a, u"_TableName"_s) != NamedText(b, u"_TableName"_s), u"Имя таблицы в БД"_s);
    }
    note(NamedInt(a, u"_Class"_s) != NamedInt(b, u"_Class"_s), u"Класс поля"_s);
    note(a->CalcKind() != b->CalcKind(), u"Время вычисления поля"_s);
    note(a->Script() != b->Script(), u"Скрипт"_s);
    return text;
}

void MergeColumns(const Ref<ITableInfoX>& source, const Ref<ITableInfoX>& target,
                  const QString& file, const TMergeOptions& options, TMergeReport& report) {
    for (const Ref<IColumnInfoX>& column : source->Items()) {
        const Ref<IColumnInfoX> existing = target->Find(column->Name());
        if (!existing) {
            const Ref<IColumnInfoX> added = target->Add();
            added->Assign(column);
            if (options.report) {
                added->Properties()->SetValue(options.fileProperty, file);
                if (options.stampReadOnly)
                    added->Properties()->SetValue(u"PrivateReadOnly"_s, true);
            }
            continue;
        }
        if (!options.report)
            continue;
        QString origin;
        try {
            origin = NamedText(existing, options.fileProperty);
        } catch (const std::exception&) {
            origin.clear();
        }
        if ((IsResult(column) || IsResult(existing)) && FileNameOf(origin) != FileNameOf(file)) {
            report.mismatch = report.resultClash = true;
            report.conflicts += file + u' ' + column->Name() + u": Поле-результат \""_s +
                                column->FieldName() + u"\" уже существует"_s +
                                (origin.isEmpty() ? QString() : u" в "_s + origin) + u"\r\n"_s;
        }
        const QString differences = CompareColumns(column, existing, options.databaseNames);
        if (!differences.isEmpty()) {
            report.mismatch = true;
            report.differences += file + u' ' + column->Name() + options.differencesSeparator +
                                  differences + options.existsText + origin + u"\r\n"_s;
        }
    }
}

struct TClmTemplate::TLinkedInfo {
    QStringList fieldNames;
    QStringList fieldLimit;
    QStringList parameterNames;
    QStringList parameterLimit;
    Ref<ITableInfoX> columns;
};

TClmTemplate::TClmTemplate(bool editing)
    : m_editing(editing), m_fields(NewTable()), m_linkedColumns(NewTable()),
      m_linkedFields(NewTable()), m_info(NewList()), m_parameters(NewList()),
      m_parameterScripts(NewList()), m_linkedParameters(NewList()), m_parameterSources(NewList()),
      m_loadedFiles(NewList()) {}

TClmTemplate::~TClmTemplate() = default;

void TClmTemplate::Clear() {
    m_project.clear();
    m_scriptStyle.clear();
    m_report.Clear();
    for (const Ref<ITableInfoX>& table : {m_fields, m_linkedColumns, m_linkedFields})
        table->Clear();
    for (const Ref<IVariables>& list : {m_info, m_parameters, m_parameterScripts,
                                        m_linkedParameters, m_parameterSources, m_loadedFiles})
        list->Clear();
    m_linked.clear();
    m_linkedOrder.clear();
    m_readFiles.clear();
    m_missing.clear();
    m_damaged.clear();
}

QStringList TClmTemplate::LinkedFiles() const {
    return m_linkedOrder;
}

void TClmTemplate::LoadFromFile(const QString& fileName, bool reportMissing) {
    Clear();
    QString reason;
    const std::optional<TXmlDocument> document = TryLoad(NativePath(fileName), reason);
    if (!document) {
        m_missing << fileName;
        if (!reason.isEmpty())
            m_damaged[fileName] = reason;
    } else if (const XmlElement root = document->Root()) {
        const QString folder = ExtractFilePath(NativePath(fileName));
        m_baseFolder = folder;
        m_readFiles << NativePath(fileName);
        m_currentFile = FileNameOf(fileName);
        if (const XmlElement fields = root.Child(u"Fields"))
            m_fields->LoadFromXML(fields);
        if (const XmlElement info = root.Child(u"Info"))
            m_info->LoadFromXML(info);
        if (m_editing)
            for (const Ref<IColumnInfoX>& field : m_fields->Items())
                field->Properties()->SetValue(u"PrivateFileName"_s, FileNameOf(fileName));
        if (const XmlElement parameters = root.Child(u"VarParameters"))
            m_parameters->LoadFromXML(parameters);
        if (const XmlElement scripts = root.Child(u"VarParametersScripts"))
            m_parameterScripts->LoadFromXML(scripts);
        m_project = NamedText(m_fields, u"Project"_s);
        m_scriptStyle = NamedText(m_fields, u"ScriptStyle"_s);
        m_report.Clear();
        QStringList chain{FoldCase(NativePath(fileName))};
        if (const XmlElement links = root.Child(u"LinkedFiles"))
            for (XmlElement link : links.Children()) {
                const QString name = link.Attribute(u"FileName");
                if (!AddLinkedFile(name))
                    continue;
                LoadLinkedFile(name, folder, link.Attribute(u"LinkedFields"), 0,
                               link.Attribute(u"LinkedParams"), chain);
            }
        ShowMismatches();
        // The changed linked columns are stored as their differences from the files' columns.
        GatherLinkedColumns();
        if (const XmlElement linkedFields = root.Child(u"LinkedFields"))
            m_linkedFields->LoadOverrides(linkedFields, m_linkedColumns);
        ApplyLinkedFields();
    } else {
        return;
    }
    if (m_missing.isEmpty() || !reportMissing)
        return;
    // A file that is there but damaged is named with the reason, apart from those not found.
    QStringList absent, damaged;
    for (const QString& name : m_missing) {
        if (const auto found = m_damaged.find(name); found != m_damaged.end())
            damaged << name + u": "_s + found->second;
        else
            absent << name;
    }
    QStringList parts;
    if (!absent.isEmpty()) {
        // A linked file is listed with its line break; the template's own file, which leaves no
        // other to list, without one.
        const bool ownFile = absent == QStringList{fileName};
        QString text = u"Не найдены файлы:\r\n"_s + absent.join(u"\r\n"_s);
        if (!ownFile)
            text += u"\r\n"_s;
        if (!m_editing)
            text += u"\r\nВозможно неверно задан путь к шаблонам.\r\nПуть к шаблонам задается "
                    u"кнопкой  \"Перечитать настройки шаблона\\Задать путь к clm-шаблонам\""_s;
        parts << text;
    }
    if (!damaged.isEmpty())
        parts << u"Не удалось прочитать файлы:\r\n"_s + damaged.join(u"\r\n"_s);
    if (OnWarning)
        OnWarning(parts.join(u"\r\n"_s));
}

bool TClmTemplate::AddLinkedFile(const QString& name) {
    const QString file = FileNameOf(name.trimmed());
    if (m_editing && m_linked.count(file)) {
        if (OnWarning)
            OnWarning(u"Файл \""_s + name + u"\" уже используется"_s);
        return false;
    }
    if (!m_linked.count(file)) {
        m_linked.emplace(file, std::make_unique<TLinkedInfo>());
        m_linkedOrder << file;
    }
    return true;
}

void TClmTemplate::LoadLinkedFile(const QString& name, const QString& folder,
                                  const QString& fieldLimit, int depth, const QString& paramLimit,
                                  QStringList& chain) {
    m_currentFile = FileNameOf(name);
    if (m_loadedFiles->Exists(name) && depth > 0)
        return;
    const QString path = ResolvePath(folder + u"x"_s, name);
    // A file that links back to one still being read would be read without end.
    if (chain.contains(FoldCase(path)))
        return;
    if (fieldLimit.trimmed().isEmpty())
        m_loadedFiles->SetValue(name, 1);
    QString reason;
    const std::optional<TXmlDocument> document = TryLoad(path, reason);
    if (!document || !document->Root()) {
        m_missing << name;
        if (!reason.isEmpty())
            m_damaged[name] = reason;
        // An unreadable file keeps what was chosen of it, so that saving does not forget it.
        if (depth == 0 && m_linked.count(FileNameOf(name))) {
            TLinkedInfo& info = *m_linked.at(FileNameOf(name));
            info.fieldLimit = FromCommaText(fieldLimit);
            info.parameterLimit = FromCommaText(paramLimit);
            info.columns = {};
        }
        return;
    }
    m_readFiles << path;
    const XmlElement root = document->Root();
    const QString fileFolder = ExtractFilePath(path);
    const Ref<IVariables> scratch = NewList();
    if (const XmlElement parameters = root.Child(u"VarParameters"))
        scratch->LoadFromXML(parameters);
    const Ref<ITableInfoX> columns = NewTable();
    if (const XmlElement fields = root.Child(u"Fields"))
        columns->LoadFromXML(fields);

    std::unique_ptr<TLinkedInfo> temporary;
    TLinkedInfo* info = nullptr;
    if (depth == 0 && m_linked.count(FileNameOf(name)))
        info = m_linked.at(FileNameOf(name)).get();
    else
        info = (temporary = std::make_unique<TLinkedInfo>()).get();
    info->fieldNames.clear();
    for (const Ref<IColumnInfoX>& column : columns->Items())
        info->fieldNames << column->Name();
    info->columns = columns->Clone();
    info->fieldLimit.clear();
    for (const QString& field : FromCommaText(fieldLimit))
        if (info->fieldNames.contains(field, Qt::CaseInsensitive))
            info->fieldLimit << field;
    if (!info->fieldLimit.isEmpty())
        for (int index = columns->Count() - 1; index >= 0; --index)
            if (!info->fieldLimit.contains(columns->Item(index)->Name(), Qt::CaseInsensitive))
                columns->Delete(index);
    info->parameterNames.clear();
    for (int index = 0; index < scratch->Count(); ++index)
        info->parameterNames << scratch->NameAt(index);
    info->parameterLimit.clear();
    for (const QString& parameter : FromCommaText(paramLimit))
        if (info->parameterNames.contains(parameter, Qt::CaseInsensitive))
            info->parameterLimit << parameter;
    if (!info->parameterLimit.isEmpty())
        for (const QString& parameter : info->parameterNames)
            if (!info->parameterLimit.contains(parameter, Qt::CaseInsensitive))
                scratch->Remove(parameter);

    if (depth == 0)
        for (int index = 0; index < scratch->Count(); ++index) {
            const QString parameter = scratch->NameAt(index);
            if (m_parameters->Exists(parameter) || m_linkedParameters->Exists(parameter))
                continue;
            m_linkedParameters->SetValue(parameter, scratch->ValueAt(index));
            m_parameterSources->SetValue(parameter, name);
        }
    if (!m_editing)
        m_parameters->Merge(m_linkedParameters);
    MergeColumns(columns, m_fields, m_currentFile,
                 {.report = true,
                  .fileProperty = u"PrivateFileName"_s,
                  .stampReadOnly = m_editing,
                  .differencesSeparator = u":  "_s,
                  .existsText = u"   Колонка уже существует в "_s,
                  .databaseNames = true},
                 m_report);
    if (!m_editing)
        for (const Ref<IColumnInfoX>& field : m_fields->Items())
            if (field->Properties()->Exists(u"PrivateReadOnly"_s))
                field->Properties()->Remove(u"PrivateReadOnly"_s);
    chain << FoldCase(path);
    if (const XmlElement links = root.Child(u"LinkedFiles"))
        for (XmlElement link : links.Children())
            LoadLinkedFile(link.Attribute(u"FileName"), fileFolder, link.Attribute(u"LinkedFields"),
                           depth + 1, link.Attribute(u"LinkedParams"), chain);
    chain.removeLast();
}

void TClmTemplate::ShowMismatches() {
    if (m_editing && m_report.mismatch && OnShowText)
        OnShowText(u"Найдены несоответствия в полях колонок"_s,
                   m_report.conflicts + u"\r\n"_s + m_report.differences);
}

void TClmTemplate::GatherLinkedColumns() {
    m_linkedColumns->Clear();
    TMergeReport ignored;
    for (const QString& file : m_linkedOrder)
        if (const Ref<ITableInfoX>& columns = m_linked.at(file)->columns)
            MergeColumns(columns, m_linkedColumns, file, {}, ignored);
}

void TClmTemplate::ApplyLinkedFields() {
    GatherLinkedColumns();
    for (int index = m_linkedFields->Count() - 1; index >= 0; --index) {
        const Ref<IColumnInfoX> entry = m_linkedFields->Item(index);
        const Ref<IColumnInfoX> field = m_fields->Find(entry->Name());
        if (!field)
            continue;
        if (field->InterfaceFieldName().isEmpty())
            field->SetInterfaceFieldName(entry->InterfaceFieldName());
        if (NamedText(field, u"_TableName"_s).isEmpty())
            field->Properties()->SetValue(u"_TableName"_s, NamedText(entry, u"_TableName"_s));
        field->Properties()->SetValue(u"_Class"_s, NamedInt(entry, u"_Class"_s));
    }
}

TClmTemplate::TLinkedInfo* TClmTemplate::FindLinked(const QString& name) const {
    const QString file = FileNameOf(name.trimmed());
    for (const auto& [key, info] : m_linked)
        if (SameText(key, file))
            return info.get();
    return nullptr;
}

TClmTemplate::TLinkedChoice TClmTemplate::LinkedChoice(const QString& file) const {
    const TLinkedInfo* found = FindLinked(file);
    if (!found)
        return {};
    const TLinkedInfo& info = *found;
    return {info.fieldLimit, info.fieldNames, info.parameterLimit, info.parameterNames};
}

void TClmTemplate::SetLinkedChoice(const QString& file, const QStringList& fields,
                                   const QStringList& params) {
    if (TLinkedInfo* info = FindLinked(file)) {
        info->fieldLimit = fields;
        info->parameterLimit = params;
    }
}

void TClmTemplate::RemoveLinkedFile(const QString& name) {
    const QString file = FileNameOf(name.trimmed());
    for (auto entry = m_linked.begin(); entry != m_linked.end(); ++entry)
        if (SameText(entry->first, file)) {
            m_linkedOrder.removeAll(entry->first);
            m_linked.erase(entry);
            return;
        }
}

QStringList TClmTemplate::ReloadLinkedFiles() {
    m_linkedParameters->Clear();
    m_parameterSources->Clear();
    m_loadedFiles->Clear();
    m_report.Clear();
    m_missing.clear();
    QStringList chain;
    for (const QString& file : QStringList(m_linkedOrder)) {
        const TLinkedInfo& info = *m_linked.at(file);
        LoadLinkedFile(file, m_baseFolder, ToCommaText(info.fieldLimit), 0,
                       ToCommaText(info.parameterLimit), chain);
    }
    ApplyLinkedFields();
    return m_missing;
}

QString TClmTemplate::GetStyleNames() const {
    try {
        return CreateObject<IZorStorage>(CLSID_StylesStorage)->StyleNames();
    } catch (const std::exception&) {
        return {};
    }
}

void TClmTemplate::SaveToFile(const QString& fileName) {
    TXmlDocument document;
    const XmlElement root = document.CreateRoot(u"Template");
    m_fields->Properties()->SetValue(u"Project"_s, m_project);
    m_fields->Properties()->SetValue(u"ScriptStyle"_s, m_scriptStyle);
    // Columns of linked files and the reader's marks are the linked files' to give.
    const Ref<ITableInfoX> own = m_fields->Clone();
    for (int index = own->Count() - 1; index >= 0; --index) {
        const Ref<IVariables> marks = own->Item(index)->Properties();
        if (VarToBoolDef(marks->Value(u"PrivateReadOnly"_s), false)) {
            own->Delete(index);
            continue;
        }
        marks->Remove(u"PrivateReadOnly"_s);
        marks->Remove(u"PrivateFileName"_s);
    }
    own->SaveToXML(root.Append(u"Fields"));
    m_info->SaveToXML(root.Append(u"Info"));
    m_parameters->SaveToXML(root.Append(u"VarParameters"));
    m_parameterScripts->SaveToXML(root.Append(u"VarParametersScripts"));
    ApplyLinkedFields();
    // A changed linked column that equals its file's column again is no change.
    for (int index = m_linkedFields->Count() - 1; index >= 0; --index) {
        const Ref<IColumnInfoX> changed = m_linkedFields->Item(index);
        const Ref<IColumnInfoX> original = m_linkedColumns->Find(changed->Name());
        if (original && CompareColumns(changed, original, true).isEmpty())
            m_linkedFields->Delete(index);
    }
    m_linkedFields->SaveOverrides(root.Append(u"LinkedFields"), m_linkedColumns);
    const XmlElement files = root.Append(u"LinkedFiles");
    for (const QString& file : m_linkedOrder) {
        const TLinkedInfo& info = *m_linked.at(file);
        const XmlElement element = files.Append(u"File");
        element.SetAttribute(u"FileName", file);
        element.SetAttribute(u"LinkedFields", ToCommaText(info.fieldLimit));
        element.SetAttribute(u"LinkedParams", ToCommaText(info.parameterLimit));
    }
    QByteArray bytes = document.ToBytes();
    // An empty text would replace the template with nothing.
    if (bytes.isEmpty())
        throw Exception(
            u"Не удалось преобразовать шаблон в текст. Файл \"%1\" не изменен."_s.arg(fileName));
    if (!bytes.endsWith("\r\n"))
        bytes += "\r\n";
    SaveFile(NativePath(fileName), bytes);
}

TClmLoadResult LoadClmSources(const QString& fileName, const QString& currentTemplate,
                              bool immediate, const QString& folder,
                              const std::function<Ref<IZorTemplate>(const QString&)>& get,
                              bool check) {
    TClmLoadResult result;
    if (fileName == u"@@Default.clm"_s) {
        result.empty = true;
        return result;
    }
    QStringList lines = SplitLines(fileName);
    lines.removeAll(QString());
    QString alias;
    const bool layer = !lines.isEmpty() && IsLayerSource(lines.first(), &alias);
    if (!layer)
        for (QString& line : lines) {
            if (immediate)
                continue;
            const QString inFolder = folder + line;
            line = FileExists(NativePath(inFolder))
                       ? inFolder
                       : ExtractFilePath(NativePath(currentTemplate)) + ExtractFileName(line);
        }
    result.text = layer ? u"Слой \""_s + lines.first().mid(13) + u"\""_s : lines.join(u"\r\n"_s);
    if (!get)
        return result;
    const Ref<IZorTemplates> templates =
        CreateObject<IZorTemplates>(CLSID_Templates, AuxiliaryObjectError);
    result.merged = templates->Add();
    const Ref<ITableInfoX> target = result.merged->TableInfo();
    TMergeReport report;
    for (const QString& line : lines) {
        const Ref<IZorTemplate> source = get(line);
        const Ref<ITableInfoX> columns = source->TableInfo();
        MergeColumns(columns, target, ExtractFileName(line), {.report = check}, report);
        // The named properties of the set come from the first source that has them.
        for (const QString& name : {u"Project"_s, u"ScriptStyle"_s})
            if (NamedText(target, name).isEmpty() && !NamedText(columns, name).isEmpty())
                target->Properties()->SetValue(name, NamedText(columns, name));
        result.merged->Parameters()->Merge(source->Parameters());
    }
    result.mismatch = report.mismatch;
    result.conflicts = report.conflicts;
    result.differences = report.differences;
    return result;
}

} // namespace tessara::columnedit
