// The project over a real hierarchy, chart and boxes: its work at the end of a step (a box's
// placement makes it rebuild the chart's sub-chart lists), and its commands that restyle and
// attach boxes.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Project/Project.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XCommand.h"
#include "TopLevelDoubles.h"
#include "TreeEditBoard.h"

#include <gtest/gtest.h>

namespace kvx::test::ProjectChartBoxesTest {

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

class ProjectChartBoxes : public ::testing::Test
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
        for (int id : {10, 11, 20, 21, 22, 23})
            MakeRecord(*project, hierarchy.Get(), id);
        continued = MakeBox(*project, top, 10, CPosition::pfOwnSubChart);
        other = MakeBox(*project, top, 11);
        for (int id : {20, 21, 22, 23})
            boxes[id] = MakeBox(*project, other, id);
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
    std::map<int, CPosition *> boxes;
};

TEST_F(ProjectChartBoxes, ABoxPlacedInAStepRebuildsTheSubChartLists)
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

TEST_F(ProjectChartBoxes, CommandsRestyleAndAttachRealBoxes)
{
    using tree_edit_board::TreeBoard;
    const auto command = [](std::vector<CPosition *> chosen, std::int32_t style) {
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (CPosition *box : chosen)
            list->append(static_cast<XChPosition *>(box));
        list->xiRestart();
        return XCommand(static_cast<XIterator *>(list.Get()), style);
    };
    ASSERT_EQ(TreeBoard::Text(other), "11(20,21,22,23)");

    // These commands stop the step's recording: they are checked forwards only.
    EXPECT_EQ(project->ExecuteCommand(command({boxes.at(21), boxes.at(22)}, 7)), 0);
    EXPECT_EQ(TreeBoard::Text(other), "11(20,G(21,22),23)") << "peers gathered in a new group";
    EXPECT_EQ(boxes.at(21)->ParentBox()->BranchStyle(), 7);

    const XCommand attach(static_cast<XChPosition *>(boxes.at(23)),
                          static_cast<XChPosition *>(boxes.at(20)), 2);
    EXPECT_EQ(project->ExecuteCommand(attach), 0);
    EXPECT_EQ(TreeBoard::Text(other), "11(20(23),G(21,22))");

    CPosition *group = boxes.at(21)->ParentBox();
    EXPECT_EQ(project->ExecuteCommand(command({boxes.at(20), boxes.at(21), boxes.at(22)}, 5)), 0);
    EXPECT_EQ(other->BranchStyle(), 5) << "every child chosen: the parent takes the style";
    EXPECT_EQ(group->BranchStyle(), 0) << "a full group is reset";
}

} // namespace kvx::test::ProjectChartBoxesTest
