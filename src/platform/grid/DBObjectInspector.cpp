#include "platform/grid/DBObjectInspector.h"

#include "platform/data/DataSet.h"

namespace tessara {

TDBObjectInspector::TDBObjectInspector(QWidget* parent) : TObjectInspector(parent) {
    m_link.OnReset = m_link.OnScrolled = [this] { RefreshProps(); };
    m_link.OnLayoutChanged = m_link.OnDataChanged = [this] { viewport()->update(); };
    m_link.OnRecordChanged = [this](TField*) { viewport()->update(); };
    m_link.OnStateChanged = [this] {
        if (!DataSet()->IsEditing())
            RefreshProps();
    };
    m_link.OnUpdateData = [this] { Editor().Commit(); };
}

void TDBObjectInspector::SetDataSet(TDataSet* dataSet) {
    m_ownSource.SetDataSet(dataSet);
    SetDataSource(&m_ownSource);
}

TField* TDBObjectInspector::FindField(const QString& name) const {
    return m_link.Active() ? DataSet()->FindField(name) : nullptr;
}

bool TDBObjectInspector::CanChange() {
    return TObjectInspector::CanChange() && m_link.Active() && DataSet()->CanModify();
}

void TDBObjectInspector::BeginChange() {
    if (m_link.Active() && !DataSet()->IsEditing())
        DataSet()->Edit();
}

} // namespace tessara
