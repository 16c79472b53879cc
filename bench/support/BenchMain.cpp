#include "ChildProcess.h"
#include "platform/ui/Application.h"

#ifdef TESSARA_BENCH_X11
#include "XDisplay.h"
#endif

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    const QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, QFile::encodeName(home.path()));
#ifdef TESSARA_BENCH_X11
    const tessara::test::TXDisplay display;
    if (!display.Running())
        qputenv("QT_QPA_PLATFORM", "offscreen");
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif

    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        const tessara::TApplication application(argc, argv);
        const QStringList arguments = QCoreApplication::arguments().mid(3);
        const auto routine = tessara::bench::ChildRoutines().find(QString::fromLocal8Bit(argv[2]));
        return routine == tessara::bench::ChildRoutines().end() ? 2 : routine->second(arguments);
    }
    benchmark::Initialize(&argc, argv);
    const tessara::TApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
