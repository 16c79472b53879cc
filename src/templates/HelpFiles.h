#pragma once

#include <QString>

namespace tessara::templates {

/// Opens a help topic, such as "TemplateProperties.htm#Filter", when a page of that name is
/// installed beside the user guide; otherwise the user guide itself.
void ShowHelp(const QString& topic = {});
/// The page that ShowHelp would open.
QString HelpPage(const QString& topic);

} // namespace tessara::templates
