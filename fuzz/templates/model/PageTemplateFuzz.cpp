#include "cells/model/CellDocument.h"
#include "platform/core/Files.h"
#include "support/FileInput.h"
#include "support/TemplateRoundTrip.h"
#include "templates/model/StaticTemplate.h"

using namespace tessara;
using namespace tessara::templates;

namespace {

/// A cells template: its one page keeps the cells document as its content.
std::unique_ptr<TCustomTemplateList> CellsList() {
    return std::make_unique<TCustomTemplateList>([](const Ref<IZorTemplate>& page) {
        return std::make_unique<TCustomTemplate>(page, TModelLevel::Basic);
    });
}

void ReadCells(TCustomTemplateList& list) {
    if (list.Count() == 0 || list[0]->Page()->ContentKind() != PageContent::Cells ||
        !list[0]->Page()->HasContent())
        return;
    cells::TCellDocument document;
    try {
        document.LoadFromStream(list[0]->Page()->Content());
    } catch (const EStreamError&) {
        // A damaged document is refused; the page stays.
    }
}

/// A resource template: static pages with the template's buttons and rules.
std::unique_ptr<TCustomTemplateList> ResourceList() {
    return std::make_unique<TStaticList>([](const Ref<IZorTemplate>& page) {
        return std::make_unique<TStaticTemplate>(page, TModelLevel::Belts);
    });
}

void ReadResource(TCustomTemplateList& list) {
    static_cast<TStaticList&>(list).GetButtons();
}

} // namespace

/// The input is a template file (.clx, .tmf, .eds, .sts, .xlm), read as a cells template and as a
/// resource template. What was saved once saves again to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    const QString path = fuzz::TFileInput::Path(u"page.tmf"_s);
    const QString saved = fuzz::TFileInput::Path(u"saved.tmf"_s);
    SaveFile(path, QByteArrayView(data, qsizetype(size)));
    fuzz::TemplateRoundTrip(CellsList, path, saved, ReadCells, true);
    fuzz::TemplateRoundTrip(ResourceList, path, saved, ReadResource, true);
    return 0;
}
