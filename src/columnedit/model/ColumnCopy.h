#pragma once

#include "columnedit/model/ColumnProperties.h"
#include "columnedit/model/ColumnRecords.h"
#include "platform/api/ReportColumns.h"

#include <functional>

/// The copies between a column of a column set and a column record. Only what the enabled
/// properties allow is copied, so one record serves every kind of template.
namespace tessara::columnedit {

struct TColumnCopy {
    const TEnabledProperties& enabled;
    bool defaultTemplate = false;
    /// The project whose value a per-project copy takes from "name=value" lines.
    QString project;
    /// May be null: then the text format of a column is kept as it is.
    Ref<IZorStorage> styles;
    /// The index of the current column, which a criterion keeps as its total link.
    std::function<int()> columnIndex;

    /// Copies a column into the current record of `target` and posts it. `perProject` keeps only
    /// the current project's database names.
    void ReadColumn(const Ref<IColumnInfoX>& column, const TColumnRecords& target,
                    bool perProject) const;
    /// Copies only what identifies the field: note, caption, category, value type and size, the
    /// dereference and the style.
    void ReadColumnIdentity(const Ref<IColumnInfoX>& column, const TColumnRecords& target) const;
    /// Copies the current record into a column.
    void WriteColumn(const TColumnRecords& source, const Ref<IColumnInfoX>& column) const;

private:
    bool Enabled(std::initializer_list<TxProperty> properties) const {
        return enabled.IsPropEnabled(properties);
    }
    /// The codes and the title, where they are enabled; a column without a caption shows its
    /// name.
    void ReadCodesAndTitle(const Ref<IColumnInfoX>& column, const TColumnRecords& target) const;
};

/// A copy of `column` as the one column of `holder`, which is emptied first. Reading a column into
/// a record may change the column read, so a reader that must leave it alone reads a copy.
Ref<IColumnInfoX> CopyAsOnlyColumn(ITableInfoX& holder, const Ref<IColumnInfoX>& column);

/// The value that the line "project=value" of `lines` gives; empty without such a line.
QString ProjectValue(const QString& lines, const QString& project);

/// A new parameter list of the report objects.
Ref<IVariables> NewParameterList();

/// The text of a named property, empty when the column has none.
QString NamedText(const Ref<IZorProperties>& object, const QString& name);

} // namespace tessara::columnedit
