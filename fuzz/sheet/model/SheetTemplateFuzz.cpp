#include "platform/api/F1Book.h"
#include "platform/com/Activation.h"
#include "platform/com/ClassFactory.h"
#include "platform/workbook/book/F1Book.h"
#include "sheet/model/XLSTemplate.h"
#include "support/FileInput.h"
#include "support/TemplateRoundTrip.h"

using namespace tessara;

/// The input is a spreadsheet template or a package of them (.xlc, .xlp). Every page's sheet is
/// read into a book of its own, which here is the book without its window. A second save may
/// differ from the first: a blank cell in the default format may be written once and dropped the
/// next time.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    static const TClassOverride book(FactoryOf<workbook::TF1Book>(CLSID_F1Book));
    const QString path = fuzz::TFileInput::Path(u"page.xlc"_s);
    SaveFile(path, QByteArrayView(data, qsizetype(size)));
    fuzz::TemplateRoundTrip(
        [] {
            return std::make_unique<templates::TCustomTemplateList>(
                sheet::TXLSTemplate::PageClass());
        },
        path, fuzz::TFileInput::Path(u"saved.xlc"_s),
        [](templates::TCustomTemplateList& list) {
            for (int i = 0; i < list.Count(); ++i) {
                auto& page = static_cast<sheet::TXLSTemplate&>(*list[i]);
                page.UpdateTitleFields();
                page.Book()->LastUsedRow();
            }
        });
    return 0;
}
