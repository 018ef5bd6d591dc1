#pragma once

// CChartTreeHolder: a generated organisation (without persons) in a project of its own and the
// chart object of its first chart, with the tree built, for the benchmarks and the peer run
// that lay out a chart's real node tree. Measure gives every box the size the measuring step
// would (drawn from the generator's seed); Undo takes the project's last step back.

#include "Corvalin/Project/Project.h"

#include <memory>
#include <vector>

namespace kvx {
class CTessarin;
class CZTGroupBox;
namespace test {
class COrgGenerator;
}
} // namespace kvx

namespace kvx::bench {

class CChartTreeHolder
{
public:
    explicit CChartTreeHolder(int boxes);
    ~CChartTreeHolder();
    CChartTreeHolder(const CChartTreeHolder &) = delete;
    CChartTreeHolder &operator=(const CChartTreeHolder &) = delete;

    /// Null when the organisation could not be built.
    CTessarin *Chart() const { return m_chart.get(); }
    int Boxes() const { return m_boxes; }
    std::size_t Nodes() const { return m_nodes.size(); }
    /// The project and the generator that built the organisation (for a benchmark that gives
    /// the chart more, as a user would, before it lays the chart out).
    CProject &Project() const { return *m_project; }
    test::COrgGenerator &Generator() const { return *m_generator; }
    void Measure();
    void Undo();

private:
    int m_boxes;
    XPtr<CProject> m_project;
    std::unique_ptr<test::COrgGenerator> m_generator;
    XPtr<XChSubChart> m_subChart;
    std::unique_ptr<CTessarin> m_chart;
    std::vector<CZTGroupBox *> m_nodes;
};

} // namespace kvx::bench
