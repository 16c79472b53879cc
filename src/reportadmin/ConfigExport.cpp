#include "reportadmin/ConfigExport.h"

#include "columnedit/model/TableEntries.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/values/EditMask.h"
#include "reportadmin/ReportAdmin.h"
#include "reportadmin/model/AdminUtils.h"

#include <QFile>
#include <QMenu>
#include <QTabBar>

namespace tessara::reportadmin {

QString ReplacePathPrefix(const QString& path, const QString& from, const QString& to) {
    if (from.isEmpty())
        return path;
    if (path.compare(from, Qt::CaseInsensitive) == 0 ||
        (path.startsWith(from) && path.mid(from.size(), 1) == u"\\"))
        return to + path.mid(from.size());
    return path;
}

TConfigExport::TConfigExport(TaxReportAdm& section) : m_section(section) {
    ssSave.setObjectName(u"ssSave"_s);
    ssSave.AddField(u"CLS"_s, TFieldType::Integer);
    ssSave.AddField(u"Name"_s, TFieldType::String, 255);
    ssSave.AddField(u"Params"_s, TFieldType::Memo);
    ssSave.AddField(u"Template"_s, TFieldType::String, 255);
    ssSave.AddField(u"Generation"_s, TFieldType::String, 100);
    ssSave.AddField(u"Options"_s, TFieldType::Integer);
    ssSave.AddField(u"Note"_s, TFieldType::Memo);
    ssSave.AddField(u"OptionsPath"_s, TFieldType::String, 255);
    ssSave.AddField(u"ControlType"_s, TFieldType::Integer);
    QAction* save = section.Form().findChild<QAction*>(u"tbSaveConfig"_s);
    QObject::connect(save, &QAction::triggered, save, [this] { Guard([&] { Export(false); }); });
    const QList<QAction*> items = save->menu()->actions();
    for (int i = 0; i < items.size(); ++i) {
        items[i]->setEnabled(true);
        items[i]->setObjectName(i == 1 ? u"miSaveDetails"_s : u"miSaveBase"_s);
        QObject::connect(items[i], &QAction::triggered, items[i],
                         [this, i] { Guard([&] { Export(i == 1); }); });
    }
    save->setEnabled(true);
}

void TConfigExport::Export(bool details) {
    TReportConfig& config = m_section.m_config;
    TStaticSet& table = details ? config.ssDetail : config.ssCaption;
    TCoolGrid& grid = details ? *m_section.cgDetail : *m_section.cgCaptions;
    if (!table.Active() || table.IsEmpty())
        throw Exception(u"Нельзя сохранить пустую раскладку"_s);
    const QString folder =
        BrowseFolder(u"Выбор папки для сохранения конфигурации"_s, NativePath(m_folder));
    if (folder.isEmpty())
        return;
    m_folder = folder;
    const QString location = m_section.Paths().GetPath(PathCode::ExportedConfigurations);
    const qsizetype slash = location.lastIndexOf(u'\\');
    m_registryFolder =
        ReplacePathPrefix(location.left(std::max<qsizetype>(slash, 0)),
                          m_section.Paths().GetPath(PathCode::RegistryRoot), u"%root%"_s);
    m_entryName = location.mid(slash + 1);
    m_exported.clear();
    // The records as the grid shows them, pending edits included; the reports that a composite
    // lists come from the stored configuration.
    config.Load(m_section.Paths());
    try {
        grid.Records().ForSelection(
            [&] {
                ssSave.Close();
                ssSave.Open();
                ssSave.Append();
                for (TField* field : ssSave.Fields())
                    if (field->FieldName() != u"CLS" && table.FindField(field->FieldName()))
                        field->SetValue(table[field->FieldName()].Value());
                ssSave.Post();
                const qint64 code = config.ssCaption[u"CLS"_s].AsInteger();
                ExportRecord(
                    int(details ? SubId(code, table[u"SubCLS"_s].AsInteger()) : BaseId(code)));
                return true;
            },
            true);
    } catch (...) {
        config.ssReports.Close();
        throw;
    }
    config.ssReports.Close();
    ShowNotice(u"Раскладка успешно сохранена"_s);
}

void TConfigExport::ExportRecord(int id) {
    if (!m_exported.insert(id).second)
        return;
    ssSave.Edit();
    ssSave[u"CLS"_s].SetValue(id);
    ssSave.Post();
    const QString name = u"%1/Конфигурация_%2(%3.%4).xml"_s.arg(
        NativePath(m_folder), m_section.tsReports->tabText(0),
        FormatClassifierCode(m_section.m_config.CodeMask(), CodeOfId(id)),
        QString::number(SubCodeOfId(id)).rightJustified(2, u'0'));
    if (QFile::exists(name) && IsReadOnlyFile(name))
        QFile::setPermissions(name, QFile::permissions(name) | QFileDevice::WriteOwner);
    columnedit::ExportTableToXML(ssSave, name, m_registryFolder, 0, m_entryName);
    const QString reference = ssSave[u"Template"_s].AsString();
    TStaticSet& stored = m_section.m_config.ssReports;
    for (const QString& part : reference.split(u',')) {
        int listed = 0;
        if (!TryParseInt(part.trimmed(), listed) || listed <= 0 || !stored.Locate(u"CLS"_s, listed))
            continue;
        ssSave.Close();
        ssSave.Open();
        ssSave.Append();
        for (TField* field : ssSave.Fields())
            if (stored.FindField(field->FieldName()))
                field->SetValue(stored[field->FieldName()].Value());
        ssSave.Post();
        ExportRecord(listed);
    }
}

} // namespace tessara::reportadmin
