#include "platform/data/DataLink.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

namespace tessara {

TDataLink::~TDataLink() {
    if (m_source)
        std::erase(m_source->m_links, this);
}

void TDataLink::SetDataSource(TDataSource* source) {
    if (source == m_source)
        return;
    if (m_source)
        std::erase(m_source->m_links, this);
    m_source = source;
    if (m_source)
        m_source->m_links.push_back(this);
    Fire(OnReset);
}

TDataSet* TDataLink::DataSet() const {
    return m_source ? m_source->DataSet() : nullptr;
}

bool TDataLink::Active() const {
    return DataSet() && DataSet()->Active();
}

} // namespace tessara
