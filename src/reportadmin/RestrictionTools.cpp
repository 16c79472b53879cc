#include "reportadmin/RestrictionTools.h"

#include "platform/core/Errors.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "reportadmin/ParamsDialog.h"
#include "reportadmin/ReportAdmin.h"
#include "reportadmin/TemplateCommands.h"
#include "reportadmin/model/AdminUtils.h"
#include "reportadmin/model/Restrictions.h"
#include "reportadmin/model/TemplateReader.h"

#include <QMenu>

namespace tessara::reportadmin {

TRestrictionTools::TRestrictionTools(TaxReportAdm& section) : m_section(section) {
    WireParamsCell(*section.cgCaptions, section.m_config.ssCaption);
    WireParamsCell(*section.cgDetail, section.m_config.ssDetail);
    const auto wire = [](QAction* action, auto run) {
        QObject::connect(action, &QAction::triggered, action, [run] { Guard(run); });
        action->setEnabled(true);
    };
    wire(section.tbShowAlgorithms, [this] { ShowAlgorithms(); });
    wire(section.tbFindAlgorithm, [this] { FindTemplates(false); });
    wire(section.tbBadRestrictions, [this] { ShowInvalidRestrictions(); });
    const QList<QAction*> searches = section.tbFindAlgorithm->menu()->actions();
    searches.value(0)->setObjectName(u"miFindAlgorithm"_s);
    searches.value(1)->setObjectName(u"miFindSection"_s);
    wire(searches.value(0), [this] { FindTemplates(false); });
    wire(searches.value(1), [this] { FindTemplates(true); });
}

QString TRestrictionTools::Limits() {
    return m_section.Paths().GetPath(PathCode::AlgorithmLimits);
}

void TRestrictionTools::WireParamsCell(TCoolGrid& grid, TStaticSet& set) {
    TGridColumn& column = grid.Columns().ColumnByName(grid.objectName() + u"Params"_s);
    column.OnGetHint = [this, &set] {
        if (!set.Active() || set.IsEmpty())
            return QString();
        const TFrmParams* dialog = ParamsDialog();
        return dialog ? dialog->DescribeParams(set[u"Params"_s].AsString()) : QString();
    };
    column.OnEditButtonClick = [this, &set] { EditParams(set); };
}

TFrmParams* TRestrictionTools::ParamsDialog() {
    if (m_params || !m_section.m_paths)
        return m_params;
    try {
        if (const Ref<IParamsCollection> params =
                As<IParamsCollection>(m_section.Paths().GetObject(PathObject::Params)))
            m_params = new TFrmParams(*params, &m_section.Form());
    } catch (const std::exception&) {
        // Without the host's parameters there is no dialog; the next use asks again.
    }
    return m_params;
}

QStringList TRestrictionTools::AllowedRestrictions(const QString& templateValue) {
    TTemplateReader reader(m_section.m_templateRoot);
    return reportadmin::AllowedRestrictions(
        reader, m_section.TemplateCommands().References(templateValue), Limits());
}

void TRestrictionTools::EditParams(TStaticSet& set) {
    if (!set.Active() || set.IsEmpty())
        return;
    TFrmParams* dialog = ParamsDialog();
    if (!dialog)
        return;
    const bool wildcard = m_section.m_config.UserMask() == MakerUserMask;
    QString allowed;
    if (!wildcard) {
        const QString reference = set[u"Template"_s].AsString();
        if (reference.trimmed().isEmpty())
            throw Exception(u"Не могу установить доступные ограничения для элемента, так как имя "
                            u"шаблона не задано"_s);
        allowed = ToCommaText(AllowedRestrictions(reference));
    }
    QString value = set[u"Params"_s].AsString();
    if (!dialog->EditVisibleParams(value, wildcard, allowed))
        return;
    const bool editing = set.IsEditing();
    if (!editing)
        set.Edit();
    set[u"Params"_s].SetValue(value);
    if (!editing)
        set.Post();
}

void TRestrictionTools::WalkTemplates(
    const Ref<IDispProgress>& progress, const QString& caption,
    const std::function<void(TTemplateReader& reader, const QString& reference)>& visit) {
    TStaticSet& reports = m_section.m_config.ssCaption;
    const TUpdateScope frozen(reports);
    const TProgressDisplay scope(progress, caption);
    TTemplateReader reader(m_section.m_templateRoot);
    const int count = reports.RecordCount();
    int index = 0;
    reports.ForEachRecord([&] {
        scope.Percent(index++, count);
        const QString reference = reports[u"Template"_s].AsString();
        if (!reference.trimmed().isEmpty())
            visit(reader, reference);
    });
}

void TRestrictionTools::ShowAlgorithms() {
    TStaticSet& reports = m_section.m_config.ssCaption;
    if (!reports.Active())
        return;
    TTemplateReader reader(m_section.m_templateRoot);
    QStringList lines;
    m_section.cgCaptions->Records().ForSelection(
        [&] {
            lines << QString();
            const QString reference = reports[u"Template"_s].AsString();
            if (!reference.trimmed().isEmpty())
                lines << reader.Open(reference).Algorithms();
            return true;
        },
        true);
    ShowText(u"Список алгоритмов"_s, lines.join(u"\r\n"_s));
}

void TRestrictionTools::FindTemplates(bool sections) {
    const std::optional<QString> name =
        InputQuery(u"Ввод"_s, sections ? u"Введите имя секции"_s : u"Введите имя алгоритма"_s);
    if (!name || name->isEmpty())
        return;
    TStaticSet& reports = m_section.m_config.ssCaption;
    const Ref<IDispProgress> progress =
        As<IDispProgress>(m_section.Paths().GetObject(PathObject::Progress));
    if (!reports.Active() || !progress)
        return;
    QStringList found;
    WalkTemplates(progress,
                  sections ? u"Отображение всех шаблонов, использующих данную секцию"_s
                           : u"Отображение всех шаблонов, использующих данный алгоритм"_s,
                  [&](TTemplateReader& reader, const QString& reference) {
                      QStringList names;
                      try {
                          const TTemplateContent& content = reader.Open(reference);
                          names = sections ? content.Sections() : content.Algorithms();
                      } catch (const std::exception&) {
                          // A template that cannot be read uses nothing.
                      }
                      if (ContainsName(names, *name))
                          found << reference;
                  });
    const QString text = !found.isEmpty()
                             ? found.join(u"\r\n"_s)
                             : (sections ? u"Секция не используется ни в одном из шаблонов"_s
                                         : u"Алгоритм не используется ни в одном из шаблонов"_s);
    ShowText((sections ? u"Список шаблонов, использующих секцию "_s
                       : u"Список шаблонов, использующих алгоритм "_s) +
                 *name,
             text);
}

void TRestrictionTools::ShowInvalidRestrictions() {
    TStaticSet& reports = m_section.m_config.ssCaption;
    if (!reports.Active())
        return;
    const QString limits = Limits();
    QString text;
    WalkTemplates(As<IDispProgress>(m_section.Paths().GetObject(PathObject::Progress)),
                  u"Поиск недопустимых органичений для алгоритмов"_s,
                  [&](TTemplateReader& reader, const QString& reference) {
                      if (!m_section.TemplateCommands().TemplateExists(reference))
                          return;
                      // Each report is checked against the table of its own template alone.
                      QStringList allowed;
                      try {
                          allowed =
                              AlgorithmLimitLines(limits, reader.Open(reference).TableAlgorithms());
                      } catch (const std::exception&) {
                          // A template that cannot be read allows nothing.
                      }
                      const QStringList invalid =
                          InvalidRestrictions(reports[u"Params"_s].AsString(), allowed);
                      if (!invalid.isEmpty())
                          text +=
                              InvalidRestrictionsBlock(reports[u"CLS"_s].DisplayText(),
                                                       reports[u"Name"_s].DisplayText(), invalid);
                  });
    ShowText(u"Список отчетов с некорректными параметрами ограничений "_s, text);
}

} // namespace tessara::reportadmin
