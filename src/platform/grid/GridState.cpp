#include "platform/grid/GridState.h"

#include "platform/grid/CoolGrid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tessara {
namespace {

QString Key(const TGridColumn& column) {
    return column.objectName().isEmpty()
               ? column.FieldName() + u'/' + column.Title().caption.value_or(QString())
               : column.objectName();
}

/// Only what the user can change is taken, so that the program's own choices hold.
void ApplyColumn(TGridColumn& column, const QJsonObject& state) {
    if (const int width = state[u"width"].toInt(); width > 0 && column.Options().testFlag(coSizing))
        column.SetWidth(width);
    if (state.contains(u"visible"))
        column.ShowByUser(state[u"visible"].toBool());
    column.ChangeTitle().collapsed = state[u"collapsed"].toBool();
}

} // namespace

QString GridState(const TCoolGrid& grid) {
    QJsonArray columns;
    for (const TGridColumn* column : grid.Columns()) {
        QJsonObject state{{u"key"_s, Key(*column)},
                          {u"width"_s, column->Width()},
                          {u"collapsed"_s, column->Title().collapsed}};
        if (column->ShownByUser())
            state.insert(u"visible", column->Visible());
        columns.append(state);
    }
    const QJsonObject state{{u"plane"_s, grid.PlaneView()}, {u"columns"_s, columns}};
    return QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact));
}

void ApplyGridState(TCoolGrid& grid, const QString& state) {
    const QJsonObject object = QJsonDocument::fromJson(state.toUtf8()).object();
    QMultiHash<QString, TGridColumn*> byKey;
    for (int i = grid.Columns().Count() - 1; i >= 0; --i)
        byKey.insert(Key(grid.Columns()[i]), &grid.Columns()[i]);
    QList<TGridColumn*> known;
    for (const QJsonValue& entry : object[u"columns"].toArray()) {
        if (TGridColumn* column = byKey.take(entry[u"key"].toString())) {
            ApplyColumn(*column, entry.toObject());
            known.append(column);
        }
    }
    // An order of only some of the columns could put one under a wrong title.
    if (byKey.isEmpty() && grid.Options().testFlag(goColumnMove))
        for (TGridColumn* column : known)
            grid.Columns().Move(*column, grid.Columns().Count() - 1);
    grid.SetPlaneView(object[u"plane"].toBool(grid.PlaneView()));
}

} // namespace tessara
