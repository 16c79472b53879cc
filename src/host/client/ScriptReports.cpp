#include "host/client/ScriptReports.h"

#include "host/client/Configuration.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace tessara::host {
namespace {

/// A report identifier as its code: the report's code and, for a sub-report, its number.
QString ReportCode(int report) {
    const int code = report / 100;
    const int sub = report % 100;
    return sub == 0 ? QString::number(code) : u"%1.%2"_s.arg(code).arg(sub, 2, 10, QChar(u'0'));
}

} // namespace

TScriptReports::TScriptReports(const Ref<IConfigStore>& store, int page)
    : m_page(page), m_widget(std::make_unique<QWidget>()) {
    auto* tvReports = Make<QTreeWidget>(u"tvReports");
    tvReports->setHeaderLabels({u"Отчет"_s, u"Код"_s});
    tvReports->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tvReports->header()->setStretchLastSection(false);
    tvReports->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QTreeWidgetItem* group = nullptr;
    const std::vector<TPageReport> reports =
        store ? ReadPageReports(*store, page) : std::vector<TPageReport>{};
    for (const TPageReport& report : reports) {
        if (report.Report < 0) {
            group = new QTreeWidgetItem(tvReports, {report.Name, u"Группа"_s});
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
            continue;
        }
        const QStringList texts{report.Name, ReportCode(report.Report)};
        if (group)
            new QTreeWidgetItem(group, texts);
        else
            new QTreeWidgetItem(tvReports, texts);
    }
    m_count = int(reports.size());
    tvReports->expandAll();
    tvReports->resizeColumnToContents(1);
    auto* lbNote =
        Make<QLabel>(u"lbNote", reports.empty() ? u"На странице нет отчетов."_s
                                                : u"Отчеты страницы (только просмотр)"_s);
    Column{lbNote, tvReports}.AttachTo(m_widget.get());
}

TScriptReports::~TScriptReports() = default;

} // namespace tessara::host
