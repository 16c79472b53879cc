#pragma once

#include "cells/model/Cell.h"

/// Links between cells, and the controls that cells host. A document only says which control a
/// cell has; the view makes it.
namespace tessara::cells {

enum class THostedKind { None, Button, CheckBox, Panel, RadioButton, ScrollBar };

/// "TButton", "TCheckBox", "TPanel", "TRadioButton", "TScrollBar"
QStringList HostedClassNames();

THostedKind HostedKind(const TCell& cell);

/// "nil" for a cell without a control.
QString GetControlClassName(const TCell& cell);

/// A name that is not among HostedClassNames leaves the cell without a control.
void SetControlClass(TCell& cell, const QString& className);

void FreeHostedControl(TCell& cell);

/// The cell that the link's text leads to.
TCell* LinkedCell(const TCell& cell);

/// Acts on a changed link: a scroll-bar link makes the two cells name each other and puts the bar
/// into the one that is a plain leaf; no link at all removes the hosted control.
void ApplyLink(TCell& cell);

/// Completes the controls and links of cells just read, once all their partners exist.
void ResolvePendingCells(TCell& cell);

} // namespace tessara::cells
