// The project's work at the end of a step over a real chart whose boxes changed: a placement
// reported by a box makes the project rebuild the chart's sub-chart lists.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/HierarchyEdit.h"
#include "Corvalin/Project/Project.h"
#include "PositionBoard.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "TopLevelDoubles.h"

#include <gtest/gtest.h>

namespace kvx::test::ProjectStepEndChartTest {

using position_board::MakeBox;
using position_board::MakeRecord;
using position_board::TopBoxes;

// A scenario that holds the hierarchy and lists it, so that the project finds its charts.
class HierarchyHolder final : public CDataHolded
{
public:
    HierarchyHolder(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    int GetClassId() override { return ciScenario; }
    bool AcceptChild(CDataUnknown *child) override
    {
        children.emplace_back(child);
        return true;
    }
    void RemoveChild(CDataUnknown *child) override
    {
        std::erase_if(children, [child](const auto &held) { return held.Get() == child; });
    }
    void GetChildren(int classId, XPtr<XIterator> *out) override
    {
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (const auto &child : children) {
            if (child->GetClassId() == classId)
                list->append(static_cast<XDataUnknown *>(child.Get()));
        }
        list->xiRestart();
        *out = XPtr<XIterator>(list.Get());
    }
    void WriteChildren(XAction &action) override
    {
        for (const auto &child : children)
            action.OnChild(child.Get());
    }
    void Finalize() override
    {
        children.clear();
        CDataHolded::Finalize();
    }
    std::vector<XPtr<CDataUnknown>> children;

private:
    ~HierarchyHolder() override = default;
};

class ProjectStepEndChart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = CProject::MakeProject();
        ASSERT_TRUE(project->Attach());
        scenario.Assign(new HierarchyHolder(project.Get(), 1));
        ASSERT_TRUE(project->InsertObject(scenario.Get()));
        project->OpenStep(0, 0, true);
        XPtr<CDataUnknown> made = project->CreateObject(scenario.Get(), ciHierarchy, 2, nullptr);
        hierarchy = XPtr<CHierarchy>(static_cast<XObj *>(made.Get()));
        ASSERT_TRUE(hierarchy);
        made = project->CreateObject(hierarchy.Get(), ciChart, 3, nullptr);
        chart = XPtr<CChart>(dynamic_cast<CChart *>(made.Get()));
        ASSERT_TRUE(chart);
        // The chart's main sub-chart and one its first box's branch continues on.
        CPosition *top = addSubChart(chart->GetId());
        for (int id : {10, 11})
            MakeRecord(*project, hierarchy.Get(), id);
        continued = MakeBox(*project, top, 10, CPosition::pfOwnSubChart);
        other = MakeBox(*project, top, 11);
        addSubChart(10);
        project->CloseStep(0, false);
    }
    void TearDown() override
    {
        subCharts.clear();
        chart.Release();
        hierarchy.Release();
        scenario.Release();
        if (project) {
            project->Detach();
            project.Release();
        }
    }

    CPosition *addSubChart(int id)
    {
        XPtr<TopBoxes> subChart;
        subChart.Assign(new TopBoxes(chart.Get(), id, ciSubChart));
        CPosition *top = MakeBox(*project, subChart.Get(), -1);
        project->InsertObject(subChart.Get());
        subCharts.push_back(subChart);
        return top;
    }

    TopLevelDoubles doubles;
    XPtr<CProject> project;
    XPtr<HierarchyHolder> scenario;
    XPtr<CHierarchy> hierarchy;
    XPtr<CChart> chart;
    std::vector<XPtr<TopBoxes>> subCharts;
    CPosition *continued = nullptr;
    CPosition *other = nullptr;
};

TEST_F(ProjectStepEndChart, ABoxPlacedInAStepRebuildsTheSubChartLists)
{
    ASSERT_EQ(chart->ViewSubChartCount(), 2u);
    project->OpenStep(0, 0, true);
    // Left out of the view, unrecorded: only a rebuild of the lists notices it.
    chart->SetBoxGrouping(continued, 0x10);
    CHierarchyEdit(*hierarchy).PlaceBox(other, -20, continued);
    project->CloseStep(0, false);
    EXPECT_EQ(chart->ViewSubChartCount(), 1u);
    EXPECT_EQ(chart->MainSubChartCount(), 2u);
}

} // namespace kvx::test::ProjectStepEndChartTest
