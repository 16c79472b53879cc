#include "cells/model/FileFilters.h"
#include "platform/core/Text.h"

#include "platform/core/Files.h"

namespace tessara::cells {
namespace {

QString FilterOf(const QList<TFilterEntry>& entries) {
    QStringList parts;
    for (const TFilterEntry& entry : entries)
        parts << u"%1 (*%2)|*%2"_s.arg(entry.Description, entry.Extension);
    return parts.join(u'|');
}

} // namespace

QString TFileFilters::OpenFilter() const {
    return FilterOf(Open);
}

QString TFileFilters::SaveFilter() const {
    return FilterOf(Save);
}

const TFilterEntry* TFileFilters::SaveEntry(int index) const {
    return index >= 1 && index <= Save.size() ? &Save[index - 1] : nullptr;
}

QString TFileFilters::ExtensionOfFilter(int index) const {
    const TFilterEntry* entry = SaveEntry(index);
    return entry ? entry->Extension : QString();
}

void TFileFilters::Export(const TFilterEntry& entry, ICell& root, const QString& fileName) const {
    if (entry.Kind == TSaveKind::Converter && entry.Converter >= 0 &&
        entry.Converter < static_cast<int>(Converters.size()))
        ExportByConverter(Converters[static_cast<size_t>(entry.Converter)], root, fileName);
}

TFileFilters BuildFileFilters(const std::vector<TConverter>& converters,
                              const QList<TSaveKind>& saveKinds) {
    const TFilterEntry document{u"Файл документа"_s, u".cll"_s, TSaveKind::Document};
    const TFilterEntry package{u"Пакетный файл"_s, u".pcl"_s, TSaveKind::Package};
    TFileFilters filters;
    filters.Converters = converters;
    filters.Open = {document, package};
    for (const TFilterEntry& entry : {document, package}) {
        if (saveKinds.contains(entry.Kind))
            filters.Save.append(entry);
    }
    for (int i = 0; i < static_cast<int>(converters.size()); ++i) {
        const TConverter& converter = converters[static_cast<size_t>(i)];
        if (converter.Library.isEmpty())
            continue;
        const TFilterEntry entry{converter.Description, u"."_s + converter.Extension,
                                 TSaveKind::Converter, i};
        if (!converter.ImportProc.isEmpty())
            filters.Open.append(entry);
        if (!converter.ExportProc.isEmpty() && saveKinds.contains(TSaveKind::Converter))
            filters.Save.append(entry);
    }
    if (saveKinds.contains(TSaveKind::SheetCarrier))
        filters.Save.append({u"Excel файл"_s, u".xls"_s, TSaveKind::SheetCarrier});
    return filters;
}

QString FixSaveExtension(const QString& name, const TFileFilters& filters, int index) {
    return name.isEmpty() ? name : ChangeFileExt(name, filters.ExtensionOfFilter(index));
}

QString BackupFileName(const QString& fileName) {
    const QString extension = ExtractFileExt(fileName);
    return ChangeFileExt(fileName, u".~"_s + extension.mid(1, extension.size() - 2));
}

} // namespace tessara::cells
