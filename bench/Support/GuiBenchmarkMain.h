#pragma once
// The main of a benchmark program whose cases measure or draw text: the fonts need a Qt
// application, made before Google Benchmark reads its arguments and kept for the whole run.

#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

namespace kvx::bench {

/// What the program does with arguments neither Qt nor Google Benchmark took.
enum class EUnknownArguments { Refused, Ignored };

/// Makes the application (an `Application`: a widgets application for cases that paint
/// windows), runs the cases the arguments select and answers the exit code: 1 when an unknown
/// argument is refused, otherwise 0.
template <class Application = QGuiApplication>
inline int RunGuiBenchmarks(int &argc, char **argv,
                            EUnknownArguments unknown = EUnknownArguments::Refused)
{
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (unknown == EUnknownArguments::Refused && benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/// The same on the offscreen platform unless the environment names another.
template <class Application = QGuiApplication>
inline int RunOffscreenGuiBenchmarks(int &argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    return RunGuiBenchmarks<Application>(argc, argv);
}

} // namespace kvx::bench
