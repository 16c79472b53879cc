#pragma once

#include "platform/com/ConnectionPoint.h"
#include "platform/com/OleControlBase.h"

#include <QWidget>

namespace tessara {

/// The base of a control: an automation object with events that lends its widget to a TAxControl.
/// As it stands it takes any size, has no state to save and leaves all keys to its widgets. A
/// control makes its widget with itself and gives it in Widget().
class TActiveXControl : public TOleControl<TEventSource, QWidget> {};

} // namespace tessara
