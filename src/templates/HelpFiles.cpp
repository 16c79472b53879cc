#include "templates/HelpFiles.h"

#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/core/Text.h"
#include "platform/ui/FileTypes.h"

#include <QUrl>

namespace tessara::templates {

QString HelpPage(const QString& topic) {
    const QString folder = DataFolder() + u"/help/"_s;
    const QString page = topic.section(u'#', 0, 0);
    if (!page.isEmpty() && FileExists(folder + page))
        return folder + topic;
    return folder + u"templates.html"_s;
}

void ShowHelp(const QString& topic) {
    const QString page = HelpPage(topic);
    const qsizetype hash = page.indexOf(u'#');
    QUrl url = QUrl::fromLocalFile(hash < 0 ? page : page.left(hash));
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    OpenWithDesktop(url.toString());
}

} // namespace tessara::templates
