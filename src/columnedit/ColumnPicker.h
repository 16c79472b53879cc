#pragma once

#include "platform/api/ReportColumns.h"

#include <memory>
#include <vector>

/// "Выберите колонку": lets the user choose one or several columns of a column set.
namespace tessara::columnedit {

class TFrmColumn;

class TColumnPicker {
public:
    TColumnPicker();
    ~TColumnPicker();

    /// The chosen columns in the order they were marked, or the current one; none when
    /// cancelled. The dialog is made on first use and kept.
    std::vector<Ref<IColumnInfoX>> SelectColumns(const Ref<ITableInfoX>& columns);
    /// Shows only the columns of one kind ("Тип"); an empty text shows all.
    void SetTypeFilter(const QString& type);
    bool IsVisible() const;
    TFrmColumn* Dialog() const { return m_dialog.get(); }

private:
    TFrmColumn& Form();
    std::unique_ptr<TFrmColumn> m_dialog;
};

} // namespace tessara::columnedit
