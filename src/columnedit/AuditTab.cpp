#include "columnedit/AuditTab.h"

#include "platform/core/Convert.h"
#include "platform/data/DateFields.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QSplitter>

namespace tessara::columnedit {

TAuditTab::TAuditTab(TEditorContext& context)
    : m_context(context), oiVersion(Make<TObjectInspector>(u"oiVersion")),
      cgAudit(Make<TCoolGrid>(u"cgAudit")) {
    ssAudit.setObjectName(u"ssAudit"_s);
    ssAudit.AddField<TStringField>(u"Author"_s, 30).SetDisplayLabel(u"Пользователь"_s);
    ssAudit.AddField<TStringField>(u"CompName"_s, 30).SetDisplayLabel(u"Компьютер"_s);
    ssAudit.AddField<TDateTimeField>(u"UpdateDate"_s).SetDisplayLabel(u"Дата изменения"_s);
    for (const auto& [name, tab] : {std::pair{u"Дата последнего изменения"_s, u"UpdateDate"_s},
                                    {u"Версия"_s, u"CurrentVersion"_s},
                                    {u"Дата версии"_s, u"CurrentVersionDate"_s},
                                    {u"Версия изменения"_s, u"UpdateVersion"_s},
                                    {u"Дата версии изменения"_s, u"UpdateVersionDate"_s}})
        oiVersion->Add({.name = name, .tab = tab, .readOnly = true});
    oiVersion->PropByTab(u"UpdateVersion"_s).SetVisible(false);
    oiVersion->PropByTab(u"UpdateVersionDate"_s).SetVisible(false);
    oiVersion->SetSplitPosition(200);
    cgAudit->SetDataSet(&ssAudit);
    cgAudit->SetReadOnly(true);
    cgAudit->Columns().Add({.fieldName = u"Author"_s, .width = 160, .sortable = true});
    cgAudit->Columns().Add({.fieldName = u"CompName"_s, .width = 160, .sortable = true});
    cgAudit->Columns().Add({.fieldName = u"UpdateDate"_s, .width = 160, .sortable = true});
    cgAudit->OnSortByColumns = [this](const QString& fields) {
        ssAudit.SetIndexFieldNames(fields);
    };
    auto* splitter = Make<QSplitter>(u"spAudit", Qt::Vertical);
    Split(splitter, {oiVersion, LayoutItem(cgAudit).Grow()}).ToWidget();
    m_page = Column{splitter}.Tight().ToWidget();
    m_page->setObjectName(u"tsAudit"_s);
    (void)m_context;
}

void TAuditTab::Load(const Ref<IZorProperties>& page, bool admin) {
    m_version = ReadVersionInfo(page);
    const QStringList values = {m_version.updateDate, m_version.currentVersion,
                                m_version.currentVersionDate, m_version.updateVersion,
                                m_version.updateVersionDate};
    for (int index = 0; index < 5; ++index)
        oiVersion->Properties()[index]->SetValue(values[index]);
    const QStringList entries = AuditEntries(ReadAuditInformation(page));
    if (!admin)
        AddAuditEntry(page);
    m_auditText = ReadAuditInformation(page);
    ssAudit.Close();
    ssAudit.Open();
    TField& author = ssAudit.FieldByName(u"Author"_s);
    TField& computer = ssAudit.FieldByName(u"CompName"_s);
    TField& date = ssAudit.FieldByName(u"UpdateDate"_s);
    for (const QString& text : entries) {
        // A date that is empty or was written in another form is shown empty.
        const TAuditEntry entry = ParseAuditEntry(text);
        ssAudit.Append();
        author.SetValue(entry.author.left(30));
        computer.SetValue(entry.computer.left(30));
        if (entry.date.isValid())
            date.SetValue(Variant::Date(ToDayNumber(entry.date.date(), entry.date.time())));
        ssAudit.Post();
    }
    ssAudit.First();
}

void TAuditTab::Save(const Ref<IZorProperties>& page, bool admin) {
    WriteVersionInfo(page, m_version);
    WriteAuditInformation(page, m_auditText);
    if (!admin)
        UpdateLastAuditEntry(page);
    m_version.updateDate = ReadVersionInfo(page).updateDate;
    oiVersion->Properties()[0]->SetValue(m_version.updateDate);
}

} // namespace tessara::columnedit
