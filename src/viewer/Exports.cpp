#include "platform/com/PluginExports.h"
#include "viewer/UlxShow.h"

#include <QFile>

namespace {

using namespace tessara;

TComServer& Server() {
    static TComServer server{FactoryOf<viewer::TUlxShow>(CLASS_UlxShow, u"tovena.UlxShow"_s,
                                                         u"Отладочные модальные диалоги"_s)};
    return server;
}

/// Every load of the library makes ShowDst the user's handler of .dst files.
const bool dstTypeRegistered = [] {
    viewer::RegisterDstType();
    return true;
}();

int Guarded(const std::function<int()>& call) {
    try {
        return call();
    } catch (...) {
        // Nothing leaves an export; a failure that was not shown yet has no text to show.
        return static_cast<int>(HResult::Fail);
    }
}

} // namespace

TESSARA_EXPORT_SERVER(Server)

/// Shows a packed table file; the name is in the local 8-bit encoding of file names.
extern "C" int ShowDst(const char* dstFile) {
    return Guarded([&] { return viewer::ShowDstFile(QFile::decodeName(dstFile ? dstFile : "")); });
}

/// As the system's run-a-library-function program calls it: only the command line counts.
extern "C" int RDShowDst(void* /*window*/, void* /*instance*/, const char* commandLine,
                         int /*show*/) {
    return Guarded(
        [&] { return viewer::RunShowDst(QFile::decodeName(commandLine ? commandLine : "")); });
}
