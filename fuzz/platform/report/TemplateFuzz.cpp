#include "platform/core/Errors.h"
#include "platform/report/Report.h"

using namespace tessara;

/// Whatever is accepted must save, and load again to the same text.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    const Ref content = report::NewTemplates();
    try {
        content->SetText(QString::fromUtf8(data, static_cast<qsizetype>(size)));
    } catch (const Exception&) {
        return 0;
    }
    const QString saved = content->Text();
    content->SetText(saved);
    if (content->Text() != saved)
        std::abort();
    return 0;
}
