#pragma once

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "templates/model/TemplateList.h"

#include <cstdlib>
#include <memory>

namespace tessara::fuzz {

/// Opens `path` into a list made by `makeList`, as an editor does, and lets `visit` look at it.
/// What opens must save through the pages, and open again to as many pages; with `stable`, saving
/// it once more must write the same bytes. A refusal ends the input quietly.
template <class MakeList, class Visit>
void TemplateRoundTrip(MakeList makeList, const QString& path, const QString& savedPath,
                       Visit visit, bool stable = false) {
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
    if (!stable)
        return;
    const QString twice = savedPath + u".again"_s;
    again->SaveToFile(twice);
    if (ReadFile(twice) != ReadFile(savedPath))
        std::abort();
}

} // namespace tessara::fuzz
