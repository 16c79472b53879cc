#include "platform/data/DataSource.h"

#include "platform/data/DataSet.h"

#include <QPointer>

namespace tessara {

TDataSource::~TDataSource() {
    if (m_dataSet)
        m_dataSet->m_notifier.Remove(*this);
    m_dataSet = nullptr;
    while (!m_links.empty())
        m_links.back()->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->m_notifier.Remove(*this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->m_notifier.Add(*this);
    ForEachLink([](TDataLink& link) { Fire(link.OnReset); });
}

void TDataSource::ForEachLink(const std::function<void(TDataLink&)>& visit) {
    const QPointer<QObject> alive(this);
    for (TDataLink* link : std::vector(m_links))
        if (alive && std::ranges::count(m_links, link))
            visit(*link);
}

} // namespace tessara
