#pragma once

#include <QString>

namespace tessara::templates {

/// "О программе..." of the template editors: picture and title `index`, the versions and the
/// program's path.
void ShowAboutBox(int index);
/// The title of each editor, by index.
QString AboutTitle(int index);

/// Shows the modules in use through the optional module-information library. Its absence is
/// silent.
void ShowModuleInfo(const QString& caption);
/// Whether the library could be loaded; it is tried once.
bool LoadToolsModule();

} // namespace tessara::templates
