#include "viewer/showdst/ShowDst.h"

#include "platform/com/PluginLibrary.h"
#include "platform/core/Installation.h"
#include "platform/ui/Dialogs.h"

#include <QFile>

namespace tessara::viewer {

int ShowDstProgram(const QStringList& arguments) {
    using TShowDst = int(void*, void*, const char*, int);
    try {
        const TPluginLibrary library(LibraryFolder() + u"/UlxShow.so"_s);
        const QByteArray fileName = QFile::encodeName(arguments.value(0));
        return library.Export<TShowDst>("RDShowDst")(nullptr, nullptr, fileName.constData(), 1);
    } catch (const std::exception& error) {
        ShowMessageBox(ErrorText(error));
        return 1;
    }
}

} // namespace tessara::viewer
