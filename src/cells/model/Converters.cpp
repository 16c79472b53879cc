#include "cells/model/Converters.h"

#include "platform/core/Errors.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"

#include <QLibrary>
#include <QScopeGuard>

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

void ExportByConverter(const TConverter& converter, ICell& root, const QString& fileName) {
    QLibrary library(converter.Library);
    if (!library.load())
        throw Exception(u"Библиотека \"%1\" не найдена"_s.arg(converter.Library));
    // Unloads also when the procedure is missing or raises.
    const auto unload = qScopeGuard([&] { library.unload(); });
    auto* procedure =
        reinterpret_cast<TCellExportProc*>(library.resolve(converter.ExportProc.toLatin1()));
    if (!procedure)
        throw Exception(u"Процедура \"%1\" не найдена"_s.arg(converter.ExportProc));
    procedure(&root, reinterpret_cast<const char16_t*>(fileName.utf16()));
}

} // namespace tessara::cells
