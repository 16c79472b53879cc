#include "cells/view/HostedControls.h"

#include "cells/model/CellLayout.h"
#include "cells/model/CellRecords.h"
#include "cells/model/CellValues.h"
#include "cells/view/CellControl.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace tessara::cells {

namespace {

TCell* BrowsedCell(const TCell& cell) {
    return cell.LinkKind() == lkScrollBar ? LinkedCell(cell) : nullptr;
}

QWidget* NewPanel() {
    auto* panel = new QLabel;
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAlignment(Qt::AlignCenter);
    panel->setTextFormat(Qt::PlainText);
    return panel;
}

void UpdateLinkedScrollBar(QScrollBar& bar, const TCell& cell) {
    bar.setOrientation(cell.Height() >= cell.Width() ? Qt::Vertical : Qt::Horizontal);
    const TCell* table = BrowsedCell(cell);
    if (!table)
        return;
    const QSignalBlocker quiet(bar);
    bar.setRange(0, std::max(0, GetRecordCount(*table) - 1));
    bar.setPageStep(GetVisibleRecords(*table));
    bar.setValue(GetRecNo(*table));
}

void TakeLooksAndText(QWidget& widget, TCell& cell) {
    QPalette palette(cell.Color(), cell.Color());
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, cell.Font().Color);
    widget.setPalette(palette);
    widget.setFont(cell.Font().ToQFont());
    if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        button->setText(PlainCaption(GetText(cell)));
    else
        static_cast<QLabel&>(widget).setText(GetText(cell));
}

} // namespace

bool THostedControls::Covers(const TCell& cell) {
    return cell.IsLeaf() && !cell.ClusterOwner() && HostedKind(cell) != THostedKind::None;
}

void THostedControls::Place() {
    FreeIf([](const TCell& cell, const THosted& hosted) {
        return !Covers(cell) || HostedKind(cell) != hosted.Kind;
    });
    PlaceWithin(m_control.Root(), m_control.Root().Edges());
    for (auto& [cell, hosted] : m_hosted)
        hosted.Widget->setVisible(std::exchange(hosted.InView, false));
}

void THostedControls::FreeWithin(const TCell& cell) {
    FreeIf([&](const TCell& host, const THosted&) { return cell.Contains(host); });
}

void THostedControls::FreeIf(const std::function<bool(const TCell&, const THosted&)>& goes) {
    std::erase_if(m_hosted, [&](const auto& entry) {
        if (!goes(*entry.first, entry.second))
            return false;
        entry.second.Widget->hide();
        entry.second.Widget->deleteLater(); // this may run inside one of its own events
        return true;
    });
}

void THostedControls::PlaceWithin(TCell& cell, const QRect& edges) {
    if (Covers(cell))
        return PlaceHostedControl(cell, edges);
    if (cell.ClusterKind() != ckNone)
        return;
    for (const auto& child : ChildrenWithin(cell, edges, m_control.VisibleArea()))
        PlaceWithin(*child, ChildEdges(*child, edges));
}

void THostedControls::PlaceHostedControl(TCell& cell, const QRect& edges) {
    if (!m_hosted.contains(&cell))
        m_hosted.insert({&cell, {HostedKind(cell), Create(HostedKind(cell))}});
    THosted& hosted = m_hosted.at(&cell);
    hosted.InView = true;
    QRect bounds = ContentRect(cell, edges).translated(-m_control.ScrollOrigin());
    if (auto* bar = qobject_cast<QScrollBar*>(hosted.Widget)) {
        bounds.adjust(1, 1, -1, -1);
        UpdateLinkedScrollBar(*bar, cell);
    } else {
        TakeLooksAndText(*hosted.Widget, cell);
    }
    hosted.Widget->setGeometry(bounds);
}

QWidget* THostedControls::Create(THostedKind kind) {
    QWidget* widget = nullptr;
    if (kind == THostedKind::Button) {
        widget = new QPushButton;
    } else if (kind == THostedKind::CheckBox) {
        widget = new QCheckBox;
    } else if (kind == THostedKind::RadioButton) {
        widget = new QRadioButton;
    } else if (kind == THostedKind::Panel) {
        widget = NewPanel();
    } else {
        auto* bar = new QScrollBar;
        Connect(bar, &QScrollBar::valueChanged, this,
                [this, bar](int position) { ScrollBarChanged(bar, position); });
        widget = bar;
    }
    widget->setParent(m_control.viewport());
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setCursor(Qt::ArrowCursor);
    widget->setAutoFillBackground(true);
    widget->setAttribute(Qt::WA_NoMousePropagation);
    widget->installEventFilter(this);
    widget->lower(); // an in-place editor goes over it
    return widget;
}

bool THostedControls::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_control.setFocus(Qt::MouseFocusReason);
        Guard([&] { m_control.SetSelectedCell(FindCellByHostedControl(watched)); });
    }
    return false;
}

TCell* THostedControls::FindCellByHostedControl(const QObject* widget) const {
    const auto found = std::ranges::find_if(
        m_hosted, [widget](const auto& entry) { return entry.second.Widget == widget; });
    return found == m_hosted.end() ? nullptr : found->first;
}

void THostedControls::ScrollBarChanged(const QObject* scrollBar, int position) const {
    const TCell* cell = FindCellByHostedControl(scrollBar);
    if (TCell* table = cell ? BrowsedCell(*cell) : nullptr)
        GotoRecord(*table, position);
}

} // namespace tessara::cells
