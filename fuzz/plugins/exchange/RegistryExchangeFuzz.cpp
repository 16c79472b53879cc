#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/data/RegistryRows.h"
#include "plugins/exchange/RegistryDataExchange.h"
#include "support/FileInput.h"

#include <QDir>
#include <QTemporaryDir>

using namespace tessara;
using namespace tessara::exchange;

namespace {

/// The registry lives in the user's data folder, here one of the fuzzer's own in memory where
/// there is a memory file system. It is never released: the database connections would outlive
/// Qt's at the end of the process.
IRegistry& OpenRegistry() {
    static const QTemporaryDir folder(
        (QDir(u"/dev/shm"_s).exists() ? u"/dev/shm"_s : QDir::tempPath()) + u"/registry-XXXXXX"_s);
    const QString home = folder.path();
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + u"/data"_s));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + u"/config"_s));
    static const auto* held = new Ref<IRegistry>(CreateObject<IRegistry>(CLSID_FileRegistry));
    return *held->Get();
}

/// Imports as `format` and writes what came in out again as registry XML.
void ImportAndExport(TRegistryDataExchange& exchange, const QString& path, int format) {
    try {
        exchange.ImportFromFile(path, {}, format,
                                ExchangeFlag::Recursive | ExchangeFlag::NoProtocol, {}, {});
    } catch (const Exception&) {
        return; // refusing the input is the right answer
    }
    try {
        exchange.ExportToFile(fuzz::TFileInput::Path(u"out.xml"_s), {}, FormatXml,
                              ExchangeFlag::Recursive | ExchangeFlag::HexTables, {}, u"Зеп"_s);
    } catch (const Exception&) {
        // A value that XML cannot carry, such as a text with a null character, is refused.
    }
}

} // namespace

/// The input is a registry XML file (.xml, .xrg) or a registry table file (.rg), read as each of
/// them and as the registry dialog's import. Nothing of it stays in the registry.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    static IRegistry& registry = OpenRegistry();
    TRegistryDataExchange exchange(u"Зеп"_s);
    exchange.SetRegistry(Ref<IRegistry>(&registry));
    const QString path = fuzz::TFileInput::Path(u"input.xml"_s);
    SaveFile(path, QByteArrayView(data, qsizetype(size)));
    registry.StartTransaction();
    ImportAndExport(exchange, path, FormatXml);
    ImportAndExport(exchange, path, FormatTable);
    try {
        TStream stream(QByteArray(data, qsizetype(size)));
        ImportRegistryRows(stream, *registry.Key());
    } catch (const Exception&) {
        // refused as well
    }
    registry.Rollback();
    return 0;
}
