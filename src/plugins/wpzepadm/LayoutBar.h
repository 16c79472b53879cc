#pragma once

#include <QString>

class QToolButton;

namespace tessara {
class TDBNavigator;
class TUpdatesButton;
} // namespace tessara

/// The tool-bar pieces that the two layout sections set up alike.
namespace tessara::wpzepadm {

/// A flat tool button that shows its icon, with its text also as the tooltip.
void SetUpToolButton(QToolButton* tool, const QString& text, const QString& icon);
/// "Изменения", with its text beside the icon.
void SetUpUpdatesButton(TUpdatesButton* updates);
/// The hints of the navigator's buttons.
void SetNavigatorHints(TDBNavigator* navigator);

} // namespace tessara::wpzepadm
