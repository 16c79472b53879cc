#pragma once

#include "platform/api/DataShow.h"
#include "platform/com/ComObject.h"

namespace tessara::host {

/// The host's data-show viewer, as far as the template editors use it: the table of a page as a
/// grid of empty rows, the same table on a sheet, and the pictures of report buttons.
class TDataShow : public Implements<TComObject, IGrids> {
public:
    void SetColumns(const Ref<ITableInfoX>& columns, int mode, int rows) override;
    QWidget* CreateView(QWidget* parent) override;
    Ref<IXLSContainer> RenderTable() override;
    QList<QIcon> ButtonPictures() override;

private:
    /// The columns that the report shows.
    std::vector<Ref<IColumnInfoX>> Shown() const;

    Ref<ITableInfoX> m_columns;
    int m_mode = 1;
    int m_rows = 1;
};

} // namespace tessara::host
