#include "ChartTreeHolder.h"

#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"

#include <random>

namespace kvx::bench {

CChartTreeHolder::CChartTreeHolder(int boxes)
    : m_boxes(boxes)
    , m_project(CProject::MakeProject())
{
    m_project->Attach();
    m_generator = std::make_unique<test::COrgGenerator>(*m_project, boxes);
    m_generator->SetWithPersons(false);
    if (m_generator->Build() != test::COrgGenerator::EBuild::Built)
        return;
    auto *chart =
        dynamic_cast<XChart *>(static_cast<XDataUnknown *>(m_generator->Charts().front()));
    if (!chart || !chart->GetChartSubChart(&m_subChart))
        return;
    m_project->ClearHistory(true, true);
    m_chart = std::make_unique<CTessarin>(m_subChart.Get());
    m_chart->Init();
    m_chart->ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        },
        wfHidden | wfCollapsed, &m_nodes);
}

CChartTreeHolder::~CChartTreeHolder()
{
    m_chart.reset();
    m_subChart.Release();
    m_generator.reset();
    m_project->ClearHistory(true, true);
    m_project->Detach();
}

void CChartTreeHolder::Measure()
{
    std::mt19937 random(test::COrgGenerator::defaultSeed);
    std::uniform_real_distribution<double> widths(1.2, 2.2), heights(0.6, 1.2);
    for (CZTGroupBox *node : m_nodes) {
        const double width = widths(random), height = heights(random);
        if (CZTBox *box = node->AsBox())
            box->SetAdjustedSize(CDSize(width, height));
    }
}

void CChartTreeHolder::Undo()
{
    m_project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -1, nullptr));
}

} // namespace kvx::bench
