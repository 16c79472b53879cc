#pragma once

#include "platform/com/rtti/PropInfo.h"

class QWidget;

/// What every widget publishes as a control: its place, size, alignment, anchors, state and hint.
/// The class table "TControl" holds these properties, so that scripts reach them by name.
namespace tessara {

inline constexpr TEnumInfo AlignType{u"TAlign", u"alNone alTop alBottom alLeft alRight alClient"};
inline constexpr TEnumInfo AnchorsType{u"TAnchors", u"akLeft akTop akRight akBottom"};

/// The property of that name in the control's class table.
const TPropInfo& ControlProperty(const QString& name);

/// 0 none, 1 top, 2 bottom, 3 left, 4 right, 5 the whole parent.
int ControlAlign(const QWidget& control);
/// Places the control along that side of its parent once, keeping its size across it.
void SetControlAlign(QWidget& control, int align);
/// Bits: 1 left, 2 top, 4 right, 8 bottom.
int ControlAnchors(const QWidget& control);
/// Keeps the control's distances to the anchored edges of its parent as the parent is resized.
void SetControlAnchors(QWidget& control, int anchors);
QString ControlHint(const QWidget& control);
void SetControlHint(QWidget& control, const QString& hint);
bool ControlShowHint(const QWidget& control);
void SetControlShowHint(QWidget& control, bool show);

} // namespace tessara
