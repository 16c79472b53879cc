#include "reportadmin/TemplateCommands.h"

#include "platform/api/ProjectModule.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Guid.h"
#include "platform/core/Xml.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FileTypes.h"
#include "platform/ui/Guard.h"
#include "reportadmin/DetailNewDialog.h"
#include "reportadmin/ReportAdmin.h"
#include "reportadmin/model/AdminUtils.h"
#include "reportadmin/model/ReportConfig.h"
#include "reportadmin/model/TemplateFiles.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <map>
#include <set>

namespace tessara::reportadmin {
namespace {

/// As the desktop's refusal to open a file is told in the section; `code` tells the cause.
QString OpenFailure(const QString& path, int code, const QString& reason) {
    return u"Ошибка при открытии файла \"%1\".  Код ошибки: %2.\r\n%3"_s.arg(
        NativePath(path), QString::number(code), reason);
}

void StoreTemplate(TStaticSet& set, const QString& reference) {
    if (!set.IsEditing())
        set.Edit();
    set[u"Template"_s].SetValue(reference);
}

} // namespace

TTemplateCommands::TTemplateCommands(TaxReportAdm& section) : m_section(section) {
    // The desktop's handler receives the path as one argument; no shell sees it. What it cannot
    // open is told as a missing association is.
    OnOpenFile = [](const QString& path) {
        OpenWithDesktop(path, [](const QString& failed, const QString& reason) {
            ShowError(OpenFailure(failed, 31, reason));
        });
        return true;
    };
    QObject::connect(section.tbSetPath, &QAction::triggered, section.tbSetPath,
                     [this] { Guard([&] { SetTemplateRoot(); }); });
    section.tbSetPath->setEnabled(true);
    section.miSetPath->setEnabled(true);
    QObject::connect(section.miSetPath, &QAction::triggered, section.miSetPath,
                     [this] { Guard([&] { SetTemplateRoot(); }); });
    QAction* copy = section.Form().findChild<QAction*>(u"tbCopy"_s);
    QObject::connect(copy, &QAction::triggered, copy, [this] { Guard([&] { CopyReport(); }); });
    copy->setEnabled(true);
    QAction* detail = section.Form().findChild<QAction*>(u"tbNewDetail"_s);
    QObject::connect(detail, &QAction::triggered, detail,
                     [this] { Guard([&] { CreateSubReport(); }); });
    detail->setEnabled(true);
    QAction* move = section.Form().findChild<QAction*>(u"tbMoveTemplates"_s);
    QObject::connect(move, &QAction::triggered, move,
                     [this] { Guard([&] { MoveUnusedTemplates(); }); });
    move->setEnabled(true);
    WireTemplateCell(*section.cgCaptions, section.m_config.ssCaption);
    WireTemplateCell(*section.cgDetail, section.m_config.ssDetail);
}

TTemplateCommands::~TTemplateCommands() = default;

void TTemplateCommands::WireTemplateCell(TCoolGrid& grid, TStaticSet& set) {
    TGridColumn& column = grid.Columns().ColumnByName(grid.objectName() + u"Template"_s);
    column.OnEditButtonClick = [this, &set, &grid] {
        if (!set.Active())
            return;
        QMenu menu(&grid);
        const QString value = set[u"Template"_s].AsString();
        QAction* open = menu.addAction(u"Открыть"_s);
        open->setEnabled(!value.trimmed().isEmpty());
        QAction* choose = menu.addAction(u"Выбрать"_s);
        choose->setEnabled(m_section.m_config.CanModifyCell(set, 0, false));
        QAction* chosen = menu.exec(QCursor::pos());
        if (chosen == open)
            Guard([&] { OpenTemplates(value); });
        else if (chosen == choose)
            Guard([&] { ChooseTemplate(set); });
    };
}

void TTemplateCommands::SetTemplateRoot() {
    // A kind whose templates lie where another path says refuses any folder: it says so before
    // one is chosen, by being given back the path it has.
    const QString current = m_section.Paths().GetPath(PathCode::TemplateRoot);
    m_section.Paths().SetPath(PathCode::TemplateRoot, current);
    const QString start = m_section.m_templateRoot.isEmpty() ? current : m_section.m_templateRoot;
    const QString folder = BrowseFolder(u"Выбор папки с шаблонами"_s, NativePath(start));
    if (folder.isEmpty())
        return;
    m_section.Paths().SetPath(PathCode::TemplateRoot, folder);
    QString root = QString(folder).replace(u'/', u'\\');
    if (root.endsWith(u'\\'))
        root.chop(1);
    m_section.m_templateRoot = root;
}

QStringList TTemplateCommands::References(const QString& value) const {
    const TStaticSet& reports = m_section.m_config.ssCaption;
    return ExpandTemplateValue(value, [&](int code) -> std::optional<QString> {
        const Variant found = reports.Lookup(u"CLS"_s, code, u"Template"_s);
        if (found.IsNull())
            return std::nullopt;
        return found.ToString();
    });
}

bool TTemplateCommands::TemplateExists(const QString& reference) const {
    try {
        return QFileInfo(FileInsideRoot(m_section.m_templateRoot, WithoutParentPrefix(reference)))
            .isFile();
    } catch (const std::exception&) {
        return false;
    }
}

void TTemplateCommands::OpenTemplates(const QString& value) {
    for (const QString& stored : References(value)) {
        const QString reference = WithoutParentPrefix(stored);
        if (reference.isEmpty()) {
            ShowError(u"Отчет/документ с указанным кодом отсутствует"_s);
            continue;
        }
        const QString path = FileInsideRoot(m_section.m_templateRoot, reference);
        const bool exists = QFileInfo(path).isFile();
        if (!exists || !OnOpenFile(path))
            throw Exception(OpenFailure(path, exists ? 31 : 2,
                                        exists ? u"Нет приложения, сопоставленного с этим файлом."_s
                                               : u"Не удается найти указанный файл."_s));
    }
}

void TTemplateCommands::ChooseTemplate(TStaticSet& set) {
    const QString& root = m_section.m_templateRoot;
    if (root.isEmpty())
        throw Exception(u"Не задан базовый путь к шаблонам"_s);
    if (!QFileInfo(NativePath(root)).isDir())
        throw Exception(u"Не найден базовый путь к шаблонам: "_s + root);
    const QString reference = WithoutParentPrefix(set[u"Template"_s].AsString());
    const QString chosen = m_section.ChooseTemplateFile(
        reference, FilterIndexOfReference(m_section.m_filter, reference));
    if (chosen.isEmpty())
        return;
    const std::optional<QString> inside = ReferenceInsideRoot(root, chosen);
    if (!inside)
        throw Exception(u"Путь к шаблонам должен начинаться с \"%1\""_s.arg(root));
    StoreTemplate(set, *inside);
}

} // namespace tessara::reportadmin

namespace tessara::reportadmin {
namespace {

/// The file masks of a dialog filter ("text|masks|..."), without "*.*", joined with ";".
QString FilterMasks(const QString& filter) {
    QStringList masks;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 1; i < parts.size(); i += 2)
        for (const QString& mask : parts[i].split(u';'))
            if (mask.trimmed() != u"*.*" && !mask.trimmed().isEmpty())
                masks << mask.trimmed();
    return masks.join(u';');
}

/// The template kinds that the host configures: the stream of each kind's configuration, and the
/// path and the sub-folder where its templates lie.
struct TTemplateKind {
    int stream;
    int rootCode;
    QStringView rootSuffix;
};
constexpr TTemplateKind TemplateKinds[] = {
    {PathStream::Reports, PathCode::TemplateRoot, u""},
    {PathStream::Documents, PathCode::TemplateRoot, u"\\Документы"},
    {PathStream::Controls, 302, u""},
    {PathStream::Imports, 308, u""},
    {PathStream::Exports, 307, u""},
    {PathStream::Generations, 310, u""},
};

/// The host's own path manager: a section placed behind another one's (which moves the codes of
/// its template kind) reaches it through the projects.
IPathManager& HostPaths(IPathManager& paths) {
    IPathManager* current = &paths;
    for (int depth = 0; depth < 8; ++depth) {
        const Ref<IProjectModule> module = As<IProjectModule>(Ref<IUnknown>(current));
        const Ref<IPathManager> below = module ? As<IPathManager>(module->GetProject()) : nullptr;
        if (!below || below.Get() == current)
            break;
        current = below.Get();
    }
    return *current;
}

} // namespace

QStringList TTemplateCommands::FindUnusedTemplates() {
    QString root = m_section.m_templateRoot.isEmpty()
                       ? m_section.Paths().GetPath(PathCode::TemplateRoot)
                       : m_section.m_templateRoot;
    root.replace(u'/', u'\\');
    TReportConfig& config = m_section.m_config;
    const TProgressDisplay progress(m_section.Paths(), u"Сбор информации"_s);
    config.Load(m_section.Paths());
    // What any configured section refers to stays, whichever root it lies under.
    IPathManager& host = HostPaths(m_section.Paths());
    std::vector<std::unique_ptr<TReportConfig>> configs;
    std::vector<TConfiguredSection> others;
    for (const TTemplateKind& kind : TemplateKinds) {
        const QString kindRoot = host.GetPath(kind.rootCode);
        if (kindRoot.isEmpty())
            continue;
        TReportConfig& other = *configs.emplace_back(std::make_unique<TReportConfig>());
        other.ssReports.Open();
        try {
            if (!columnedit::LoadSectionStaticSet(&host, other.ssReports, kind.stream))
                continue;
        } catch (const Exception& error) {
            throw Exception(u"Ошибка загрузки конфигурации шаблонов: "_s + error.Message());
        }
        others.push_back({kindRoot + kind.rootSuffix.toString(), &other.ssReports});
    }
    QStringList unused;
    try {
        unused = UnusedTemplates(root, config.ssReports, FilterMasks(m_section.m_filter), others);
    } catch (...) {
        config.ssReports.Close();
        throw;
    }
    config.ssReports.Close();
    return unused;
}

void TTemplateCommands::MoveUnusedTemplates() {
    const QStringList unused = FindUnusedTemplates();
    if (unused.isEmpty()) {
        MessageView(u"Нет шаблонов для перемещения."_s, u"Информация"_s, MsgType::Information);
        return;
    }
    QString root = m_section.m_templateRoot.isEmpty()
                       ? m_section.Paths().GetPath(PathCode::TemplateRoot)
                       : m_section.m_templateRoot;
    ShowText(u"Найдено %1 шаблонов"_s.arg(unused.size()), unused.join(u"\r\n"_s));
    const QString folder =
        BrowseFolder(u"Выбор папки для перемещения неиспользуемых шаблонов"_s, QDir::tempPath());
    if (folder.isEmpty())
        return;
    int moved = 0;
    int failed = 0;
    {
        const TProgressDisplay progress(m_section.Paths(), u"Перемещение шаблонов"_s);
        for (qsizetype i = 0; i < unused.size(); ++i) {
            progress.Percent(i, unused.size());
            const QString source = FileInsideRoot(root, unused[i]);
            const QString target = QDir(folder).filePath(ExtractFileName(source));
            // A rename would replace a file of that name; such a file stays where it is.
            if (!QFileInfo::exists(target) && QFile::rename(source, target))
                ++moved;
            else
                ++failed;
        }
    }
    QString text = u"Перемещено  файлов: %1"_s.arg(moved);
    if (failed > 0)
        text += u"\r\nОшибок копирования файлов:%1"_s.arg(failed);
    MessageView(text, u"Информация"_s, MsgType::Information);
}

} // namespace tessara::reportadmin

namespace tessara::reportadmin {
namespace {

/// `code` with each position of the user mask that holds a digit overwritten by that digit,
/// counted from the right: with "00****" 123456 becomes 3456.
int ProposedCode(qint64 code, const QString& userMask) {
    QString digits = QString::number(code).rightJustified(userMask.size(), u'0');
    const qsizetype offset = digits.size() - userMask.size();
    for (qsizetype i = 0; i < userMask.size(); ++i)
        if (userMask[i].isDigit())
            digits[offset + i] = userMask[i];
    return digits.toInt();
}

/// The fields that a new record takes from its source.
void CopyFields(TStaticSet& target, const std::map<QString, Variant>& values) {
    for (const auto& [name, value] : values)
        target[name].SetValue(value);
}

std::map<QString, Variant> SourceFields(const TStaticSet& source, const QStringList& names) {
    std::map<QString, Variant> values;
    for (const QString& name : names)
        values[name] = source[name].Value();
    return values;
}

} // namespace

Tfdetailnew& TTemplateCommands::NewElementDialog() {
    if (!m_newElement)
        m_newElement = std::make_unique<Tfdetailnew>(
            &m_section.Form(), m_section.m_config.CodeMask(), m_section.m_layoutClient != nullptr);
    return *m_newElement;
}

void TTemplateCommands::DropNewElementDialog() {
    m_newElement.reset();
}

void TTemplateCommands::CopyReport() {
    TReportConfig& config = m_section.m_config;
    TStaticSet& reports = config.ssCaption;
    if (!reports.Active() || reports.IsEmpty())
        return;
    if (reports.IsEditing())
        reports.Post();
    const qint64 current = reports[u"CLS"_s].AsInteger();
    QString name = reports[u"Name"_s].AsString();
    const QString source = WithoutParentPrefix(reports[u"Template"_s].AsString());
    QString target = source;
    int code = ProposedCode(current, config.UserMask());
    bool copy = true;
    if (!NewElementDialog().EditNewElement(name, target, code, code, copy, 0))
        return;
    const auto values =
        SourceFields(reports, {u"Params"_s, u"Options"_s, u"Generation"_s, u"Note"_s});
    bool sourceExists = false;
    try {
        sourceExists = QFileInfo(FileInsideRoot(m_section.m_templateRoot, source)).isFile();
    } catch (const Exception&) {
    }
    reports.Append();
    try {
        reports[u"CLS"_s].SetValue(code);
        reports[u"Name"_s].SetValue(name);
        CopyFields(reports, values);
        if (!copy || sourceExists)
            reports[u"Template"_s].SetValue(target);
        reports.Post();
    } catch (...) {
        reports.Cancel();
        throw;
    }
    CopyTemplateFile(copy && sourceExists, source, target);
}

void TTemplateCommands::CreateSubReport() {
    TReportConfig& config = m_section.m_config;
    TStaticSet& reports = config.ssCaption;
    TStaticSet& details = config.ssDetail;
    if (!reports.Active() || reports.IsEmpty())
        throw Exception(u"Нет базового элемента"_s);
    if (details.IsEditing())
        details.Post();
    const bool fromDetail = m_section.m_lastGrid == m_section.cgDetail && !details.IsEmpty();
    TStaticSet& source = fromDetail ? details : reports;
    const qint64 baseCode = reports[u"CLS"_s].AsInteger();
    QString name = source[u"Name"_s].AsString();
    const QString sourceTemplate = WithoutParentPrefix(source[u"Template"_s].AsString());
    QString target = sourceTemplate;
    int subCode = NextSubCode(config.SubCodesOf(baseCode));
    bool copy = true;
    Tfdetailnew& dialog = NewElementDialog();
    if (!dialog.EditNewElement(name, target, int(baseCode), subCode, copy, 1))
        return;
    CheckSubCode(subCode);
    // A derived template lies beside its source, which it names by its bare name.
    if (target.endsWith(u".cld"_s, Qt::CaseInsensitive))
        target = QString(ExtractFilePath(NativePath(sourceTemplate))).replace(u'/', u'\\') +
                 ExtractFileName(target);
    const auto values =
        SourceFields(source, {u"Params"_s, u"Generation"_s, u"Note"_s, u"Options"_s});
    {
        const bool bulk = std::exchange(config.BulkInsert, true);
        try {
            details.Append();
            details[u"CLS"_s].SetValue(baseCode);
            details[u"SubCLS"_s].SetValue(subCode);
            details[u"Name"_s].SetValue(name);
            details[u"Template"_s].SetValue(target);
            CopyFields(details, values);
        } catch (...) {
            config.BulkInsert = bulk;
            details.Cancel();
            throw;
        }
        config.BulkInsert = bulk;
    }
    try {
        CopyTemplateFile(copy, sourceTemplate, target);
    } catch (const std::exception& error) {
        ShowException(error);
    }
    details.Post();
    if (dialog.LayoutUpdate() &&
        MessageView(u"Для изменения раскладки необходимо сохранить текущие изменения. Сохранить?"_s,
                    u"Предупреждение"_s, MsgType::Warning,
                    Button::Ok | Button::Cancel) == Button::Ok) {
        m_section.Apply();
        m_section.SendPairs(
            TaxReportAdm::PairsVariant({{int(BaseId(baseCode)), int(SubId(baseCode, subCode))}}));
    }
}

void TTemplateCommands::CopyTemplateFile(bool copy, const QString& source, const QString& target) {
    if (!copy || source.compare(target, Qt::CaseInsensitive) == 0 || target.isEmpty())
        return;
    const QString& root = m_section.m_templateRoot;
    const QString targetPath = FileInsideRoot(root, target);
    if (QFileInfo::exists(targetPath) &&
        MessageView(u"Файл \"%1\" уже существует. Заменить?"_s.arg(NativePath(targetPath)),
                    u"Подтверждение"_s, MsgType::Confirmation,
                    Button::Yes | Button::No) != Button::Yes)
        return;
    if (target.endsWith(u".cld"_s, Qt::CaseInsensitive) &&
        !source.endsWith(u".cld"_s, Qt::CaseInsensitive)) {
        TXmlDocument derived;
        derived.CreateRoot("TableInfo").SetAttribute("FileName", ExtractFileName(source));
        SaveFile(targetPath, derived.ToBytes());
        return;
    }
    try {
        TXmlDocument document = TXmlDocument::Load(FileInsideRoot(root, source));
        if (const XmlElement guid = document.Root().Child("GUID"))
            guid.SetAttribute("X", Guid::New().ToString());
        SaveFile(targetPath, document.ToBytesIn(document.SourceEncoding()));
    } catch (const std::exception&) {
        throw Exception(
            u"Произошла ошибка при копировании файла \"%1\" в файл \"%2\""_s.arg(source, target));
    }
}

} // namespace tessara::reportadmin
