// Runs a fuzz entry once over each of its seeds, so that the ordinary test build compiles every
// entry and finds at once an entry that no longer builds or a seed that fails. The fuzz preset
// links the entries with libFuzzer instead of this file.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

/// Feeds one file to the entry; an entry signals a fault by aborting, as under libFuzzer.
bool RunSeed(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray input = file.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()),
                           size_t(input.size()));
    return true;
}

} // namespace

/// Each argument is a seed file or a folder of them, taken in name order.
int main(int argc, char** argv) {
    int passed = 0;
    int failed = 0;
    for (int index = 1; index < argc; ++index) {
        const QString argument = QString::fromLocal8Bit(argv[index]);
        QStringList seeds{argument};
        if (QFileInfo(argument).isDir()) {
            const QDir folder(argument);
            seeds.clear();
            for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
                seeds << folder.filePath(name);
        }
        if (seeds.isEmpty()) {
            std::fprintf(stderr, "no seeds in %s\n", qPrintable(argument));
            ++failed;
        }
        for (const QString& seed : seeds)
            ++(RunSeed(seed) ? passed : failed);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}
