#include "platform/core/Installation.h"
#include "platform/core/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// How long each program takes, at a second start, from its process start to its main window
// shown on its sample, beside an empty Qt window; and how much memory each of its processes then
// holds. With DISPLAY set the programs run on that X display, otherwise off screen.
namespace tessara {
namespace {

struct TStart {
    const char* name;
    const char* program;
    QStringList arguments;
    /// The action that ends a program whose window only hides on closing.
    const char* closer = "1";
    /// Each start in an empty home, so that the program writes what a new user's store needs.
    bool freshHome = false;
};

/// The samples name the files they link; they are copied so that nothing changes the sources.
QString Samples() {
    static const QTemporaryDir folder;
    static const bool copied = [] {
        return QProcess::execute(u"cp"_s, {u"-r"_s, QStringLiteral(TESSARA_SOURCE_DIR "/samples"),
                                           folder.path()}) == 0;
    }();
    if (!copied)
        throw std::runtime_error("the samples cannot be copied");
    return folder.path() + u"/samples/"_s;
}

/// Marks the processes of one start: its descendants inherit it, even those started detached.
constexpr char RunVariable[] = "TESSARA_BENCH_RUN";

QProcessEnvironment Environment(const char* closer, const QByteArray& run,
                                const QString& home = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!home.isEmpty()) {
        environment.insert(u"HOME"_s, home);
        for (const QString& name : {u"XDG_CONFIG_HOME"_s, u"XDG_DATA_HOME"_s, u"XDG_CACHE_HOME"_s})
            environment.remove(name);
    }
    if (environment.contains(u"DISPLAY"_s))
        environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.insert(u"TESSARA_CLOSE_WHEN_SHOWN"_s, QString::fromLatin1(closer));
    environment.insert(QString::fromLatin1(RunVariable), QString::fromLatin1(run));
    return environment;
}

/// The resident memory of each process that carries the mark `run`, in bytes.
std::vector<qint64> ResidentSizes(const QByteArray& run) {
    std::vector<qint64> sizes;
    const QByteArray mark = QByteArray(RunVariable) + '=' + run;
    for (const QString& pid : QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile environ(u"/proc/"_s + pid + u"/environ"_s);
        if (!environ.open(QIODevice::ReadOnly) || !environ.readAll().split('\0').contains(mark))
            continue;
        QFile status(u"/proc/"_s + pid + u"/status"_s);
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                sizes.push_back(line.mid(6).trimmed().split(' ').first().toLongLong() * 1024);
        }
    }
    return sizes;
}

struct TMeasure {
    double seconds = 0;
    qint64 largestProcess = 0;
};

/// Starts the program and waits for the line that tells its window is shown; then lets it end.
TMeasure StartOnce(const TStart& start) {
    static int runs = 0;
    const QByteArray run =
        QByteArray::number(QCoreApplication::applicationPid()) + '-' + QByteArray::number(++runs);
    const QTemporaryDir home;
    QProcess process;
    process.setProcessEnvironment(
        Environment(start.closer, run, start.freshHome ? home.path() : QString()));
    process.setProgram(QString::fromLatin1(start.program).contains(u'/')
                           ? QString::fromLatin1(start.program)
                           : SuiteProgram(QString::fromLatin1(start.program)));
    QStringList arguments;
    for (const QString& argument : start.arguments)
        arguments << (argument.startsWith(u'-') ? argument : Samples() + argument);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start();
    QByteArray output;
    while (!output.contains("Показано окно: ") && clock.elapsed() < 60'000) {
        if (!process.waitForReadyRead(1) && process.state() == QProcess::NotRunning)
            break;
        output += process.readAllStandardOutput();
    }
    TMeasure measure{.seconds = clock.nsecsElapsed() / 1e9};
    for (qint64 size : ResidentSizes(run))
        measure.largestProcess = std::max(measure.largestProcess, size);
    if (!process.waitForFinished(60'000) || process.exitCode() != 0 ||
        !output.contains("Показано окно: "))
        throw std::runtime_error(std::string(start.program) + " did not show its window and end");
    return measure;
}

void Start(benchmark::State& state, const TStart& start) {
    try {
        StartOnce(start); // the first start writes the desktop files and fills the caches
        qint64 largest = 0;
        for (auto _ : state) {
            const TMeasure measure = StartOnce(start);
            state.SetIterationTime(measure.seconds);
            largest = std::max(largest, measure.largestProcess);
        }
        state.counters["MB"] = double(largest) / (1024 * 1024);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

QString BareWindow() {
    return ProgramFolder() + u"/BareWindow"_s;
}

QString HostFirstSection() {
    return ProgramFolder() + u"/HostFirstSection"_s;
}

const int Registered = [] {
    static const QByteArray bare = QFile::encodeName(BareWindow());
    static const QByteArray host = QFile::encodeName(HostFirstSection());
    static const TStart starts[] = {
        {"Start/BareWindow/Empty", bare.constData(), {}},
        {"Start/Tabells/Sample", "Tabells", {u"invoice.cll"_s}},
        {"Start/Creator/Sample", "Creator", {u"main.clm"_s}},
        {"Start/GuardEdit/Sample", "GuardEdit", {u"control.xlm"_s}},
        {"Start/FixedEdit/Sample", "FixedEdit", {u"budget.sts"_s}},
        {"Start/TileEdit/Sample", "TileEdit", {u"invoice.clx"_s}},
        {"Start/LiveEdit/Sample", "LiveEdit", {u"budget.cld"_s}},
        {"Start/AssetEdit/Sample", "AssetEdit", {u"document.tmf"_s}},
        {"Start/Editor/Sample", "Editor", {u"report.xlc"_s}},
        {"Start/ModuleHost/Sample", "ModuleHost", {u"document.tmf"_s}},
        {"Start/UlxDebug/Empty", "UlxDebug", {}},
        {"Start/UlxDebugWithHost/Sample", "ExecUlx", {u"sample.ulx"_s, u"-EDIT"_s}, "miTrayClose"},
        {"Start/ZepHost/Seed", "ZepHost", {}, "1", true},
        {"Start/ZepHost/FirstSection", host.constData(), {}},
    };
    for (const TStart& start : starts) {
        benchmark::RegisterBenchmark(start.name,
                                     [&start](benchmark::State& state) { Start(state, start); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    return 0;
}();

} // namespace
} // namespace tessara
