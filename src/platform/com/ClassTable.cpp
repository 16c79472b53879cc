#include "platform/com/ClassTable.h"

#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"

namespace tessara {
namespace {

TSettings ClassKey(const Guid& classId) {
    return TSettings(u"Classes\\CLSID\\"_s + classId.ToString());
}

TSettings ProgIdKey(const QString& progId) {
    return TSettings(u"Classes\\ProgID\\"_s + progId);
}

/// The class key's own value, which holds the description.
const QString DescriptionName = u"Description"_s;

QString ServerKey(ServerKind kind) {
    return kind == ServerKind::Library ? u"InprocServer32"_s : u"LocalServer32"_s;
}

/// The first line is "Library" or "Program", the second the file, and each further one a class
/// identifier with, after a blank, its program identifier and, after another, its description.
void ReadInstalledFile(const QString& path, std::vector<TClassEntry>& entries) {
    const QStringList lines = SplitLines(QString::fromUtf8(ReadFile(path)));
    const ServerKind kind =
        lines.value(0) == u"Program" ? ServerKind::Program : ServerKind::Library;
    const QString file = QDir::cleanPath(QDir(LibraryFolder()).filePath(lines.value(1)));
    for (const QString& line : lines.mid(2)) {
        if (const auto classId = Guid::FromString(line.section(u' ', 0, 0)))
            entries.push_back(
                {*classId, line.section(u' ', 1, 1), kind, file, line.section(u' ', 2)});
    }
}

const std::vector<TClassEntry>& InstalledEntries() {
    static const auto entries = [] {
        std::vector<TClassEntry> read;
        const QDir folder(LibraryFolder() + u"/classes"_s);
        for (const QString& name : folder.entryList({u"*.classes"_s}, QDir::Files))
            ReadInstalledFile(folder.filePath(name), read);
        return read;
    }();
    return entries;
}

} // namespace

std::optional<TClassEntry> FindClassEntry(const Guid& classId) {
    const TSettings key = ClassKey(classId);
    for (const ServerKind kind : {ServerKind::Library, ServerKind::Program}) {
        const QString file = key.ReadString(ServerKey(kind));
        if (FileExists(file))
            return TClassEntry{classId, key.ReadString(u"ProgID"_s), kind, file,
                               key.ReadString(DescriptionName)};
    }
    const auto found = std::ranges::find(InstalledEntries(), classId, &TClassEntry::classId);
    return found == InstalledEntries().end() ? std::nullopt : std::optional(*found);
}

std::optional<Guid> ClassIdFromProgId(const QString& progId) {
    if (progId.isEmpty())
        return std::nullopt;
    if (const auto classId = Guid::FromString(ProgIdKey(progId).ReadString(u"CLSID"_s)))
        return classId;
    for (const TClassEntry& entry : InstalledEntries()) {
        if (SameText(entry.progId, progId))
            return entry.classId;
    }
    return std::nullopt;
}

void RegisterClass(const TClassEntry& entry) {
    TSettings key = ClassKey(entry.classId);
    key.DeleteKey();
    key.WriteString(ServerKey(entry.kind), entry.file);
    if (!entry.description.isEmpty())
        key.WriteString(DescriptionName, entry.description);
    if (entry.progId.isEmpty())
        return;
    key.WriteString(u"ProgID"_s, entry.progId);
    ProgIdKey(entry.progId).WriteString(u"CLSID"_s, entry.classId.ToString());
}

void UnregisterClass(const TClassEntry& entry) {
    ClassKey(entry.classId).DeleteKey();
    if (!entry.progId.isEmpty())
        ProgIdKey(entry.progId).DeleteKey();
}

} // namespace tessara
