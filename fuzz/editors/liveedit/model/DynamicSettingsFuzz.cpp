#include "editors/liveedit/model/DynamicTemplate.h"
#include "platform/api/F1Book.h"
#include "platform/com/Activation.h"
#include "platform/com/ClassFactory.h"
#include "platform/workbook/book/F1Book.h"
#include "support/FileInput.h"

#include <QFile>

using namespace tessara;

/// The input is a .cld, optionally followed by "\0BASE\0" and its base template, which lies
/// beside it as "base.sts" and as "base.xlc"; see the seeds. What opens must save, and open again.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    static const TClassOverride book(FactoryOf<workbook::TF1Book>(CLSID_F1Book));
    const fuzz::TFileInput files({data, qsizetype(size)}, {"\0BASE\0", 6}, u"main.cld"_s,
                                 u"base.sts"_s);
    QFile::remove(files.Path(u"base.xlc"_s));
    QFile::copy(files.Path(u"base.sts"_s), files.Path(u"base.xlc"_s));
    const QString savedPath = files.Path(u"saved.cld"_s);
    try {
        liveedit::TDynamicTemplate settings;
        settings.LoadFromFile(files.Path(u"main.cld"_s));
        settings.HasSpreadsheetBase();
        settings.SaveToFile(savedPath);
    } catch (const Exception&) {
        return 0; // refusing the input is the right answer
    }
    liveedit::TDynamicTemplate again;
    again.LoadFromFile(savedPath);
    return 0;
}
