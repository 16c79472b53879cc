#pragma once

#include "platform/grid/EditStyles.h"

#include <QList>

namespace tessara {

class TProperty;

/// A row as it stands on the screen.
struct TShownRow {
    TProperty* property;
    TNodeState node;
};

/// The rows that are neither hidden nor inside a collapsed row, in order.
QList<TShownRow> ShownRows(const QList<TProperty*>& properties, bool showDisabled);

/// The index after the last descendant of a row.
qsizetype SubtreeEnd(const QList<TProperty*>& properties, qsizetype index);

/// The nearest row before `index` with a smaller level, or -1.
qsizetype ParentRow(const QList<TProperty*>& properties, qsizetype index);

} // namespace tessara
