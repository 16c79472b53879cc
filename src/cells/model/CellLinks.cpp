#include "cells/model/CellLinks.h"

#include "cells/model/CellPaths.h"
#include "platform/core/Text.h"

namespace tessara::cells {

namespace {

/// By THostedKind.
constexpr std::array<QStringView, 6> ClassNames{u"nil",    u"TButton",      u"TCheckBox",
                                                u"TPanel", u"TRadioButton", u"TScrollBar"};

THostedKind KindOfClass(QStringView className) {
    const auto* found = std::ranges::find_if(
        ClassNames, [className](QStringView known) { return SameText(known, className); });
    return found == ClassNames.end() ? THostedKind::None
                                     : static_cast<THostedKind>(found - ClassNames.begin());
}

bool CanHoldScrollBar(const TCell& cell) {
    return cell.IsLeaf() && !cell.Records.Cluster;
}

void LinkScrollBar(TCell& cell) {
    TCell* host = &cell;
    if (TCell* partner = LinkedCell(cell)) {
        partner->Data().Link = cell.Name();
        partner->Data().LinkKind = lkScrollBar;
        if (!CanHoldScrollBar(cell))
            host = partner;
    }
    if (CanHoldScrollBar(*host)) {
        FreeHostedControl(*host);
        host->HostsLinkedScrollBar = true;
    }
}

} // namespace

QStringList HostedClassNames() {
    QStringList names;
    for (const QStringView name : std::span(ClassNames).subspan(1))
        names.append(name.toString());
    return names;
}

THostedKind HostedKind(const TCell& cell) {
    if (cell.HostsLinkedScrollBar)
        return THostedKind::ScrollBar;
    const QString& className = cell.Data().ControlClass;
    return className.isEmpty() ? THostedKind::None : KindOfClass(className);
}

QString GetControlClassName(const TCell& cell) {
    return ClassNames[static_cast<size_t>(HostedKind(cell))].toString();
}

void SetControlClass(TCell& cell, const QString& className) {
    FreeHostedControl(cell);
    if (KindOfClass(className) != THostedKind::None)
        cell.Data().ControlClass = className;
    cell.Changed();
}

void FreeHostedControl(TCell& cell) {
    cell.HostsLinkedScrollBar = false;
    cell.Data().ControlClass.clear();
}

TCell* LinkedCell(const TCell& cell) {
    return FindCellByPath(cell.Link(), {cell.FindDocument(), nullptr});
}

void ApplyLink(TCell& cell) {
    if (cell.LinkKind() == lkNone)
        FreeHostedControl(cell);
    else if (cell.LinkKind() == lkScrollBar)
        LinkScrollBar(cell);
    cell.Changed();
}

void ResolvePendingCells(TCell& cell) {
    cell.ForEach([](TCell& inner) {
        if (HostedKind(inner) == THostedKind::None)
            inner.Data().ControlClass.clear();
        if (inner.LinkKind() == lkScrollBar && !inner.Link().isEmpty())
            LinkScrollBar(inner);
    });
}

} // namespace tessara::cells
