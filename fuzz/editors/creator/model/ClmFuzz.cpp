#include "editors/creator/model/ClmDocument.h"
#include "platform/core/Errors.h"
#include "support/FileInput.h"

using namespace tessara;
using namespace tessara::creator;

namespace {

QStringList RowNames(TClmDocument& document) {
    QStringList names;
    document.Cols().ForEachRecord([&] {
        names << document.C().FieldName.AsString() +
                     (document.C().ReadOnly.AsBoolean() ? u"*"_s : QString());
    });
    return names;
}

} // namespace

/// The input is a column-settings file, optionally followed by "\0LINK\0" and the file that it
/// links as "base.clm"; see the seeds. What opens must save, and open again to the same rows.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    const fuzz::TFileInput files({data, qsizetype(size)}, {"\0LINK\0", 6}, u"main.clm"_s,
                                 u"base.clm"_s);
    const QString savedPath = files.Path(u"saved.clm"_s);
    try {
        TClmDocument document;
        document.Open(files.Path(u"main.clm"_s));
        if (document.FileName().isEmpty())
            return 0; // refused as unreadable
        const QStringList rows = RowNames(document);
        if (!document.StoreToTemplate(savedPath))
            return 0;
        TClmDocument reopened;
        reopened.Open(savedPath);
        if (RowNames(reopened) != rows)
            std::abort();
    } catch (const Exception&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
