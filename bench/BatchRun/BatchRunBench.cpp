// The program zentrel run as a scheduled job runs it, with no display: wall time from the
// process's start to its end, and its peak memory, on generated organisations (plain trees
// whose boxes show their fields) written by the engine. Rows: "-c" of a chart of 10,000 boxes
// (target under 3 s), "-pt chart PDF x out.pdf" of it (under 10 s), and "-c" at 100,000 boxes
// (under 2 GB peak). Each row runs three rounds; the first
// round's time is printed beside the warm median (first_s, median_s), the peak in peak_MB.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Smorvale/Model/XProject.h"

#include <QtGui/QGuiApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

class CBenchWriterApp final : public CZentrelBaseApp
{};

QTemporaryDir &benchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

/// The chart file of `boxes` boxes, written once per size; empty when it could not be made.
QString chartFile(int boxes)
{
    static std::map<int, QString> made;
    if (auto at = made.find(boxes); at != made.end())
        return at->second;
    static CBenchWriterApp app;
    const QString path =
        benchFolder().filePath(QStringLiteral("organisation-%1.ztx").arg(boxes));
    XPtr<CProject> project = CProject::MakeProject(&app);
    project->Attach();
    bool written = false;
    {
        test::COrgGenerator generator(*project, boxes);
        generator.SetShape(test::COrgGenerator::EShape::PlainTree);
        generator.SetDesign(test::COrgGenerator::EDesign::Default);
        written = generator.Build() == test::COrgGenerator::EBuild::Built &&
                  XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                   path.toStdWString().c_str(), ftCurrentChart, false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    made[boxes] = written ? path : QString();
    return made[boxes];
}

/// One run of the program: its wall time in seconds, its peak resident memory in MB, whether
/// it ended with status 0.
struct SProcessRun
{
    double seconds = 0;
    double peakMb = 0;
    bool ok = false;
};

/// The switch that makes this program the launcher of one run: a child forked from a large
/// process counts that process's pages in its peak, so the run is started from a small one.
constexpr const char *kLaunchSwitch = "--zt-launch";

/// The launcher: runs argv[0] with its arguments without a display, waits for it, and writes
/// its exit status, peak memory (KiB) and wall time (s) on stdout.
int launch(char **argv)
{
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        return 1;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%d %ld %.6f\n", WIFEXITED(status) ? WEXITSTATUS(status) : 255,
                long(usage.ru_maxrss), seconds);
    return 0;
}

SProcessRun runProgram(const std::vector<std::string> &arguments)
{
    const QString home = benchFolder().path();
    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("CUPS_SERVER"), home + QStringLiteral("/no-cups.sock"));
    launcher.setProcessEnvironment(env);
    QStringList words{QString::fromLatin1(kLaunchSwitch), QStringLiteral(ZT_ZENTREL_PROGRAM)};
    for (const std::string &word : arguments)
        words.append(QString::fromStdString(word));
    launcher.start(QCoreApplication::applicationFilePath(), words);
    SProcessRun run;
    if (!launcher.waitForFinished(600000) || launcher.exitCode() != 0)
        return run;
    const QStringList said = QString::fromLatin1(launcher.readAllStandardOutput())
                                 .split(u' ', Qt::SkipEmptyParts);
    if (said.size() != 3)
        return run;
    run.ok = said.at(0).toInt() == 0;
    run.peakMb = said.at(1).toDouble() / 1024.0;
    run.seconds = said.at(2).toDouble();
    return run;
}

/// Three rounds of `arguments` (with `prepare` before each); the median as the benchmark's
/// time, the first round and the peak beside it.
template <typename Prepare>
void timeRounds(benchmark::State &state, const std::vector<std::string> &arguments,
                Prepare prepare)
{
    std::vector<double> rounds;
    double peak = 0;
    for (auto _ : state) {
        prepare();
        const SProcessRun run = runProgram(arguments);
        if (!run.ok) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        rounds.push_back(run.seconds);
        peak = std::max(peak, run.peakMb);
    }
    std::vector<double> sorted = rounds;
    std::sort(sorted.begin(), sorted.end());
    state.counters["first_s"] = rounds.front();
    state.counters["median_s"] = sorted[sorted.size() / 2];
    state.counters["peak_MB"] = peak;
}

void BM_ConvertRunOfAChart(benchmark::State &state)
{
    const QString chart = chartFile(int(state.range(0)));
    if (chart.isEmpty()) {
        state.SkipWithError("the chart could not be written");
        return;
    }
    timeRounds(state, {"-c", chart.toStdString()}, [] {});
}

void BM_PrintToPdfRunOfAChart(benchmark::State &state)
{
    const QString chart = chartFile(int(state.range(0)));
    if (chart.isEmpty()) {
        state.SkipWithError("the chart could not be written");
        return;
    }
    const QString pdf = benchFolder().filePath(QStringLiteral("out.pdf"));
    timeRounds(state, {"-pt", chart.toStdString(), "PDF", "x", pdf.toStdString()},
               [pdf] { QFile::remove(pdf); });
}

} // namespace

BENCHMARK(BM_ConvertRunOfAChart)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintToPdfRunOfAChart)
    ->Arg(10000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (argc > 2 && std::string(argv[1]) == kLaunchSwitch)
        return launch(argv + 2);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
