#include "platform/core/Errors.h"
#include "platform/report/Report.h"
#include "support/FileInput.h"

using namespace tessara;

/// The input is a template file as it lies on disk, optionally followed by "\0PARENT\0" and the
/// file that it may name as its parent, "parent.sts"; see the seeds. What opens must save beside
/// it, and open again to the same text.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    const fuzz::TFileInput files({data, qsizetype(size)}, {"\0PARENT\0", 8}, u"heir.sts"_s,
                                 u"parent.sts"_s);
    const QString savedPath = files.Path(u"saved.sts"_s);
    const Ref content = report::NewTemplates();
    try {
        content->LoadFromFile(files.Path(u"heir.sts"_s));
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
