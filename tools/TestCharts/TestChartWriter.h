#pragma once
// Chart files of generated organisations for the tests that run the program as a process, for
// the end-to-end run and for the benchmarks that open a chart file: a COrgGenerator
// organisation (by default a plain tree of subordinates) in the new chart's design, every box
// showing its person's full name, title and department, drawn by two charts, written through
// the engine's writer. One seed and one size always give the same chart.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/tests/support/OrgGenerator.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

namespace kvx::test {

/// What chart file to make.
struct STestChart
{
    int boxes = 50;
    std::uint32_t seed = COrgGenerator::defaultSeed;
    /// Whether the boxes' persons hold their field values (without, every box is empty).
    bool fields = true;
    int fileType = ftCurrentChart;
    /// The tree's shape; the organisation's (assistants and co-workers among the subordinates)
    /// for the charts of the benchmarks.
    COrgGenerator::EShape shape = COrgGenerator::EShape::PlainTree;
};

/// One box of a written chart, in the order the generator made them (the top box first).
struct STestChartBox
{
    long id = 0;     ///< the box's position id, which the file keeps
    int level = 0;   ///< 1 for the top box
    QString name;    ///< the full name it shows (empty without fields)
};

/// The boxes of a written chart; empty, with `error` set, when it could not be made or written.
struct STestChartResult
{
    std::vector<STestChartBox> boxes;
    QString error;
    bool Written() const { return error.isEmpty() && !boxes.empty(); }
    /// The names the boxes show, the top box first.
    QStringList Names() const;
};

/// Makes the organisation `chart` asks for and writes it to `path` (replacing a file there).
STestChartResult writeTestChart(const QString &path, const STestChart &chart);

/// The names a chart of `boxes` boxes of `seed`, written to `path` as `fileType`, shows, the
/// top box first; none when it could not be made or written.
QStringList writeOrganisation(const QString &path, int boxes,
                              std::uint32_t seed = COrgGenerator::defaultSeed,
                              int fileType = ftCurrentChart);

} // namespace kvx::test
