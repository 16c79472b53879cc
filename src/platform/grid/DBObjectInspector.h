#pragma once

#include "platform/data/DataSource.h"
#include "platform/grid/ObjectInspector.h"

namespace tessara {

/// An inspector of the current record of a data set. A row with a `fieldName` shows and stores that
/// field unless its handlers do. The record is put into editing before any handler that writes,
/// except that of the "..." button, and is left so until it is posted.
class TDBObjectInspector : public TObjectInspector {
public:
    explicit TDBObjectInspector(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return m_link.DataSource(); }
    void SetDataSource(TDataSource* source) { m_link.SetDataSource(source); }
    TDataSet* DataSet() const { return m_link.DataSet(); }
    /// Binds through a data source of the inspector's own.
    void SetDataSet(TDataSet* dataSet);

protected:
    TField* FindField(const QString& name) const override;
    bool CanChange() override;
    void BeginChange() override;

private:
    TDataSource m_ownSource;
    TDataLink m_link;
};

} // namespace tessara
