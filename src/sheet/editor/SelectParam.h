#pragma once

#include "platform/api/ReportColumns.h"
#include "platform/data/StaticSet.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace tessara::sheet {

/// "Выбор поля": the query and the field of a title placeholder, and its dereferencing. The fields
/// offered are those of a column set whose columns carry their query's name as their category.
class TfSelectParam : public QDialog {
public:
    explicit TfSelectParam(QWidget* parent);

    /// Shows the dialog on `query`, `field` and `naming`; answers the new placeholder, or nothing
    /// when cancelled or when the query or the field was left empty.
    QString Execute(const Ref<ITableInfoX>& params, const QString& query, const QString& naming,
                    const QString& field);

private:
    void DefineTable();
    /// The field list anew, for the query chosen.
    void cbQueriesChange();
    bool SSParamsFilterRecord() const;

    TStaticSet SSParams;
    QComboBox* cbQueries;
    QComboBox* cbField;
    QLineEdit* NamingEdit;
};

} // namespace tessara::sheet
