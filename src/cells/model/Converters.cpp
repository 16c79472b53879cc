#include "cells/model/Converters.h"

#include "platform/core/Settings.h"
#include "platform/core/Text.h"

namespace tessara::cells {

std::vector<TConverter> LoadConverterList() {
    const TSettings formats(u"Software\\Tabells\\FileFormats"_s);
    std::vector<TConverter> converters;
    for (const QString& description : formats.ValueNames()) {
        const QStringList items = FromCommaText(formats.ReadString(description));
        if (items.size() >= 4)
            converters.push_back({description, items[0], items[1], items[2], items[3]});
    }
    return converters;
}

} // namespace tessara::cells
