#pragma once

#include "platform/api/ReportColumns.h"
#include "platform/api/SheetCarrier.h"

#include <QIcon>
#include <QList>

class QWidget;

namespace tessara {

/// The data-show viewer of the host: it shows the table of a page as the report lays it out.
inline constexpr Guid CLASS_AXDATASHOW = "{7A3D2F10-6C41-4E8B-9D25-B84E0C17F3A6}";

class IGrids : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{7A3D2F11-6C41-4E8B-9D25-B84E0C17F3A6}";

    /// The table to show; `mode` 1 shows the columns with empty rows, `rows` of them.
    virtual void SetColumns(const Ref<ITableInfoX>& columns, int mode, int rows) = 0;
    /// A new view of the table, owned by `parent`: one grid column for each visible column, with
    /// its caption and width, and the table's "TitleHeight".
    virtual QWidget* CreateView(QWidget* parent) = 0;
    /// The table laid out on a new book from column 2 on: the titles from row 2, one row for each
    /// title level, a group title merged over its columns; the field names in the hidden row
    /// under them, named "TableRow" when there are several title rows; the rows with lines all
    /// round, and a frame around them.
    virtual Ref<IXLSContainer> RenderTable() = 0;
    /// The pictures that report buttons can have, by index.
    virtual QList<QIcon> ButtonPictures() = 0;
};

} // namespace tessara
