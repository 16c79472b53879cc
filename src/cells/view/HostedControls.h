#pragma once

#include "cells/model/CellLinks.h"

#include <QObject>

#include <unordered_map>

namespace tessara::cells {

class TCellControl;

/// The live controls that the cells of a document host. Each is made when its cell first comes into
/// view, and lasts as long as the cell hosts it.
class THostedControls : public QObject {
public:
    explicit THostedControls(TCellControl& control) : m_control(control) {}

    /// Whether a control stands in for the cell's face.
    static bool Covers(const TCell& cell);

    /// Brings the controls in step with their cells.
    void Place();

    /// Frees the controls of the cell and of those inside it.
    void FreeWithin(const TCell& cell);

private:
    struct THosted {
        THostedKind Kind;
        QWidget* Widget;
        bool InView = false;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;

    void PlaceWithin(TCell& cell, const QRect& edges);
    void PlaceHostedControl(TCell& cell, const QRect& edges);
    QWidget* Create(THostedKind kind);
    void FreeIf(const std::function<bool(const TCell&, const THosted&)>& goes);
    TCell* FindCellByHostedControl(const QObject* widget) const;
    void ScrollBarChanged(const QObject* scrollBar, int position) const;

    TCellControl& m_control;
    std::unordered_map<TCell*, THosted> m_hosted;
};

} // namespace tessara::cells
