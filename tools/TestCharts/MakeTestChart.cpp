// Writes a chart file of a generated organisation (TestChartWriter.h) for a test that runs the
// program on it, and lists its boxes on the standard output, one line each:
//   box <position id> <level> <name>
// Usage: MakeTestChart <file> <boxes> [--seed <n>] [--fields yes|no] [--type <file type>]
//                      [--shape tree|organisation]
// The file type is the engine's number (29, the current chart file, by default); the shape is
// the plain tree by default, the organisation's (the benchmarks' charts) on request. Exits 0 when
// the file was written, 1 when it could not be, 2 for wrong arguments.

#include "TestChartWriter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>

#include <cstdio>

namespace {

int makeTestChartUsage(const char *program)
{
    std::fprintf(stderr,
                 "usage: %s <file> <boxes> [--seed <n>] [--fields yes|no] [--type <file type>]"
                 " [--shape tree|organisation]\n",
                 program);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3)
        return makeTestChartUsage(argv[0]);
    kvx::test::STestChart chart;
    bool read = false;
    chart.boxes = arguments[2].toInt(&read);
    if (!read || chart.boxes < 1)
        return makeTestChartUsage(argv[0]);
    for (int at = 3; at < arguments.size(); at += 2) {
        if (at + 1 >= arguments.size())
            return makeTestChartUsage(argv[0]);
        const QString &option = arguments[at];
        const QString &value = arguments[at + 1];
        if (option == QLatin1String("--seed")) {
            chart.seed = value.toUInt(&read);
        } else if (option == QLatin1String("--type")) {
            chart.fileType = value.toInt(&read);
        } else if (option == QLatin1String("--shape")) {
            read = value == QLatin1String("tree") || value == QLatin1String("organisation");
            chart.shape = value == QLatin1String("organisation")
                              ? kvx::test::COrgGenerator::EShape::Organisation
                              : kvx::test::COrgGenerator::EShape::PlainTree;
        } else if (option == QLatin1String("--fields")) {
            read = (chart.fields = value == QLatin1String("yes")) || value == QLatin1String("no");
        } else {
            read = false;
        }
        if (!read)
            return makeTestChartUsage(argv[0]);
    }
    const kvx::test::STestChartResult written = kvx::test::writeTestChart(arguments[1], chart);
    if (!written.Written()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments[1]), qPrintable(written.error));
        return 1;
    }
    QTextStream out(stdout);
    for (const kvx::test::STestChartBox &box : written.boxes)
        out << "box " << box.id << ' ' << box.level << ' ' << box.name << '\n';
    return 0;
}
