#pragma once

class QAction;
class QWidget;

namespace tessara::test {

/// What every template editor's settings panel ("pnlParams") does with its toggle `params` and
/// its docking button: shown docked in `window`, floated into "Общие настройки", put back hidden
/// with `params` raised when that window closes, floated again by `params`, and docked for good
/// by the docking button. Leaves the panel docked and shown.
void CheckSettingsPanelDocking(QWidget& window, QAction& params);

} // namespace tessara::test
