// The whole process: zentrel started on a chart file of 10,000 or 100,000 boxes (the chart of
// BM_OpenChartFileToFirstPaintedTab, BenchChart.h) until its chart view has painted its first
// frame, as its window report says (ZT_WINDOW_REPORT, brief: a "frames 0 <n>" line with n
// above 0); the program's start-up, its services, the main window, the ribbon, the open, the
// layout and the first paint. Each round is a process of its own, in folders of its own
// (settings, data, run-time folder: no round hands its file to another). Target: 1.5 s and 400
// MB at 100,000 boxes. Counters: the first round and the largest resident size the process
// reached. The window stands on a screen of 1920 x 1080 (the offscreen platform's screen
// description).

#include "BenchChart.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

namespace {

using namespace kvx;

QString wholeProcessChart(int boxes)
{
    static QTemporaryDir folder;
    static std::map<int, QString> made;
    if (auto at = made.find(boxes); at != made.end())
        return at->second;
    const QString path = folder.filePath(QStringLiteral("organisation-%1.ztx").arg(boxes));
    made[boxes] =
        test::writeTestChart(path, bench::benchChart(boxes)).Written() ? path : QString();
    return made[boxes];
}

/// The largest resident size process `pid` reached, in megabytes; -1 when it cannot be read.
double wholeProcessPeakMB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression peak(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
    const QRegularExpressionMatch found = peak.match(QString::fromLatin1(status.readAll()));
    return found.hasMatch() ? found.captured(1).toDouble() / 1024.0 : -1;
}

/// Whether the report at `path` says the view of a chart of `boxes` boxes painted a frame.
bool wholeProcessPainted(const QString &path, int boxes)
{
    QFile report(path);
    if (!report.open(QIODevice::ReadOnly))
        return false;
    static const QRegularExpression frames(QStringLiteral("\\nframes 0 ([1-9]\\d*)\\n"));
    const QString text = QString::fromUtf8(report.readAll());
    return frames.match(text).hasMatch() &&
           text.contains(QStringLiteral("\nboxes 0 %1\n").arg(boxes));
}

void BM_WholeProcessFirstFrame(benchmark::State &state)
{
    const QString chart = wholeProcessChart(int(state.range(0)));
    if (chart.isEmpty()) {
        state.SkipWithError("the chart file was not written");
        return;
    }
    double firstSeconds = -1;
    double peakMB = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                   "XDG_RUNTIME_DIR"}) {
            const QString made = home.filePath(QString::fromLatin1(folder));
            QDir().mkpath(made);
            env.insert(QString::fromLatin1(folder), made);
        }
        QFile::setPermissions(home.filePath(QStringLiteral("XDG_RUNTIME_DIR")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        env.insert(QStringLiteral("HOME"), home.path());
        const QString report = home.filePath(QStringLiteral("report.txt"));
        // A screen of a desktop's size for the window.
        const QString screen = home.filePath(QStringLiteral("screen.json"));
        QFile config(screen);
        if (!config.open(QIODevice::WriteOnly) ||
            config.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, )"
                         R"("height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") <
                0) {
            state.SkipWithError("the screen's description was not written");
            return;
        }
        config.close();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screen);
        env.insert(QStringLiteral("ZT_WINDOW_REPORT"), report);
        // Without the lines of every box: writing those for 100,000 boxes, as the report does
        // at the start and after each frame, took the program longer than its own start.
        env.insert(QStringLiteral("ZT_WINDOW_REPORT_BRIEF"), QStringLiteral("1"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        program.start(QString::fromLatin1(ZT_ZENTREL_PROGRAM), {chart});
        bool painted = false;
        while (!painted && program.state() != QProcess::NotRunning && clock.elapsed() < 120000) {
            QThread::msleep(2);
            painted = wholeProcessPainted(report, int(state.range(0)));
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        peakMB = std::max(peakMB, wholeProcessPeakMB(program.processId()));
        program.kill();
        program.waitForFinished(30000);
        if (!painted) {
            state.SkipWithError("the program painted no frame of its chart");
            return;
        }
        state.SetIterationTime(seconds);
        if (firstSeconds < 0)
            firstSeconds = seconds;
    }
    state.counters["first_ms"] = firstSeconds * 1000;
    state.counters["resident_MB"] = peakMB;
}

} // namespace

BENCHMARK(BM_WholeProcessFirstFrame)
    ->ArgName("boxes")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
