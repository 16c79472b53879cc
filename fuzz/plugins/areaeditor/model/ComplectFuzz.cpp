#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "plugins/areaeditor/model/ComplectFile.h"
#include "support/FileInput.h"

#include <cstdlib>

using namespace tessara;

/// The input is an exported complect file. A refused file stays as it was; a rewritten one must
/// rewrite again.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    const QString path = fuzz::TFileInput::Path(u"complect.xml"_s);
    SaveFile(path, QByteArrayView(data, qsizetype(size)));
    try {
        areaeditor::RewriteComplectFile(path, u"%root%\\Комплекты\\Основной"_s);
    } catch (const Exception&) {
        // The file is refused and stays as it was.
        if (ReadFile(path) != QByteArrayView(data, qsizetype(size)))
            std::abort();
        return 0;
    }
    areaeditor::RewriteComplectFile(path, u"%root%\\Комплекты\\Основной"_s);
    return 0;
}
