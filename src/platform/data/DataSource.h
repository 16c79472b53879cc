#pragma once

#include "platform/data/DataLink.h"

#include <QObject>

namespace tessara {

/// Stands between a data set and its views, so that one call gives all of them another data set.
class TDataSource : public QObject {
public:
    explicit TDataSource(QObject* owner = nullptr) : QObject(owner) {}
    ~TDataSource() override;

    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* dataSet);

private:
    friend class TDataLink;
    friend class TDataNotifier;

    /// Links, and the source itself, may go away meanwhile.
    void ForEachLink(const std::function<void(TDataLink&)>& visit);

    TDataSet* m_dataSet = nullptr;
    std::vector<TDataLink*> m_links;
};

} // namespace tessara
