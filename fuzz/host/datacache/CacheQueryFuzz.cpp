#include "host/datacache/DataCache.h"
#include "platform/core/Errors.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace tessara;

namespace {

/// The sample database, made once for the process.
host::TCacheManager& Manager() {
    static const QTemporaryDir folder;
    static const Ref<host::TCacheManager> manager =
        MakeRef<host::TCacheManager>(folder.filePath(u"DataCache.sqlite"_s));
    return *manager;
}

void Describe(ICacheData& data) {
    for (int i = 0; i < data.FieldCount(); ++i) {
        data.FieldName(i);
        data.DisplayLabel(i);
        data.DisplayFormat(i);
        data.EditMask(i);
    }
    data.RecordCount();
}

} // namespace

/// What a script asks of the data cache: a table name, a line break, and a filter over its fields,
/// which also stands as a field name for the dictionary. Names reach SQL only once checked against
/// the database, and the filter never does.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "cache_query";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);

    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString table = input.section(u'\n', 0, 0);
    const QString filter = input.section(u'\n', 1);
    const std::function<void()> uses[] = {
        [&] { Describe(*Manager().Cache(table)->Data(filter)); },
        [&] { Manager().Cache(table)->Wrapper(filter)->RecordCount(); },
        [&] { Manager().KeyFields(table); },
        [&] { Manager().ReferencedTable(table, filter); },
        [&] { Manager().ReferencingTables(table); },
    };
    for (const auto& use : uses) {
        try {
            use();
        } catch (const Exception&) {
            // A table or a filter that is refused.
        }
    }
    return 0;
}
