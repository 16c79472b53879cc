#pragma once

#include "platform/core/Errors.h"
#include "templates/model/TemplateList.h"

#include <cstdlib>
#include <memory>

namespace tessara::fuzz {

/// Opens `path` into a list made by `makeList`, as an editor does, and lets `visit` look at it.
/// What opens must save through the pages, and open again to as many pages; a refusal ends the
/// input quietly.
template <class MakeList, class Visit>
void TemplateRoundTrip(MakeList makeList, const QString& path, const QString& savedPath,
                       Visit visit) {
    int count = 0;
    try {
        const std::unique_ptr<templates::TCustomTemplateList> list = makeList();
        list->LoadFromFile(path);
        visit(*list);
        count = list->Count();
        list->SaveToFile(savedPath);
    } catch (const Exception&) {
        return; // refusing the input is the right answer
    }
    const std::unique_ptr<templates::TCustomTemplateList> again = makeList();
    again->LoadFromFile(savedPath);
    visit(*again);
    if (again->Count() != count)
        std::abort();
}

} // namespace tessara::fuzz
