#include "platform/grid/PropertyRows.h"

#include "platform/grid/Property.h"

namespace tessara {

qsizetype SubtreeEnd(const QList<TProperty*>& properties, qsizetype index) {
    const int level = properties[index]->Level();
    const auto isOutside = [level](const TProperty* next) { return next->Level() <= level; };
    return std::find_if(properties.begin() + index + 1, properties.end(), isOutside) -
           properties.begin();
}

QList<TShownRow> ShownRows(const QList<TProperty*>& properties, bool showDisabled) {
    const auto isOffered = [&](const TProperty* row) {
        return row->Visible() && (showDisabled || row->Enabled());
    };
    QList<TShownRow> rows;
    for (qsizetype i = 0; i < properties.size();) {
        TProperty* row = properties[i];
        const qsizetype end = SubtreeEnd(properties, i);
        if (isOffered(row)) {
            const bool hasChildren =
                std::any_of(properties.begin() + i + 1, properties.begin() + end, isOffered);
            rows.append({row, !hasChildren ? nsLeaf : row->Collapsed() ? nsClosed : nsOpen});
        }
        const bool hidesChildren = !row->Visible() || (isOffered(row) && row->Collapsed());
        i = hidesChildren ? end : i + 1;
    }
    return rows;
}

qsizetype ParentRow(const QList<TProperty*>& properties, qsizetype index) {
    qsizetype parent = index - 1;
    while (parent >= 0 && properties[parent]->Level() >= properties[index]->Level())
        --parent;
    return parent;
}

} // namespace tessara
