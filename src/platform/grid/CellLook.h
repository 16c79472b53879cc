#pragma once

#include "platform/grid/EditStyles.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

namespace tessara {

/// The font and colours of a cell, a record or a title. An invalid colour means the palette's.
struct TDrawInfo {
    QFont font;
    QColor textColor;
    QColor color;
};

/// Everything that is painted in one cell.
struct TCellLook : TDrawInfo {
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = false;
    TEditorButtonStyles style;
    bool showButtons = false; ///< Only the current cell shows its buttons.
    int buttonWidth = 0;      ///< 0 is the usual width.
    TMultiCheckState check = mcsUnchecked;
    QColor checkColor;
    QColor sample;
    QIcon icon;
    int level = 0;
    TNodeState node = nsNone;
};

} // namespace tessara
