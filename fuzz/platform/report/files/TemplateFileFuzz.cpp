#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/report/Report.h"

#include <QFile>
#include <QTemporaryDir>

using namespace tessara;

namespace {

/// Where the template file ends and the file that it may name as its parent, "parent.sts", begins.
constexpr QByteArrayView ParentMark("\0PARENT\0", 8);

} // namespace

/// The input is a template file as it lies on disk, optionally followed by the mark and its
/// parent; see the seeds. What opens must save beside it, and open again to the same text.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    static const QTemporaryDir folder;
    const QByteArrayView input(data, qsizetype(size));
    const qsizetype mark = input.indexOf(ParentMark);
    const QString heirPath = folder.filePath(u"heir.sts"_s);
    const QString parentPath = folder.filePath(u"parent.sts"_s);
    const QString savedPath = folder.filePath(u"saved.sts"_s);
    SaveFile(heirPath, mark < 0 ? input : input.first(mark));
    if (mark < 0)
        QFile::remove(parentPath);
    else
        SaveFile(parentPath, input.sliced(mark + ParentMark.size()));
    const Ref content = report::NewTemplates();
    try {
        content->LoadFromFile(heirPath);
    } catch (const Exception&) {
        return 0; // refusing the input is the right answer
    }
    const QString text = content->Text();
    content->SaveToFile(savedPath);
    const Ref again = report::NewTemplates();
    again->LoadFromFile(savedPath);
    if (again->Text() != text)
        std::abort();
    return 0;
}
