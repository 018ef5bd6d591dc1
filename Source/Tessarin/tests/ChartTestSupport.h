#pragma once
// A generated organisation in a real project, and the main sub-chart of its first chart, for
// the chart library's tests. The project is taken apart (history first) when the holder goes.

#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"

#include <memory>

namespace kvx::test {

struct CGeneratedChart
{
    XPtr<CProject> project = CProject::MakeProject();
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    bool built = false;

    explicit CGeneratedChart(int boxes,
                             COrgGenerator::EShape shape = COrgGenerator::EShape::Organisation,
                             bool withPersons = false,
                             std::uint32_t seed = COrgGenerator::defaultSeed)
    {
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes, seed);
        generator->SetWithPersons(withPersons);
        generator->SetShape(shape);
        built = generator->Build() == COrgGenerator::EBuild::Built;
        if (!built)
            return;
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!chart || !chart->GetChartSubChart(&subChart))
            built = false;
    }
    ~CGeneratedChart()
    {
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CGeneratedChart(const CGeneratedChart &) = delete;
    CGeneratedChart &operator=(const CGeneratedChart &) = delete;
};

} // namespace kvx::test
