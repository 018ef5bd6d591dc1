// Boxes added to a designed chart in one step, as the Add Subordinate tool adds them (each box
// with the looks of its level): the chart takes them into the tree it has, without building
// it again, whether one box or a hundred came, and the chart brought up to date after the
// step, its undo and its redo lays out every box and connector exactly as a chart made afresh
// over the same sub-chart. The design gives every box a drop shadow: the run after each of
// those steps takes the shadowed boxes from its first walk, never walking the tree for them,
// and holds as many as a fresh chart finds, the new boxes' among them.

#include "ChartGeometrySupport.h"
#include "ChartStepSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Position/Position.h"
#include "ShadowCastersSupport.h"
#include "Tessarin/Chart/ChartLayoutSteps.h"
#include "Tessarin/Chart/ChartShadowReach.h"
#include "Tessarin/Views/ChartRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::ChartBoxesAddedTest {

using chartgeometry::geometry;
using chartgeometry::shadowCasters;
using chartsteps::undoSteps;

/// Runs `edit` as one undoable step and brings `chart` up to date from its record as the
/// chart's owner does; answers the init kind the record asked for (-1 for no record).
int followStep(CProject &project, CTessarin &chart, const std::function<void()> &edit)
{
    project.OpenStep(0, 0, true);
    edit();
    XUpdator *record = project.FinishStep();
    if (!record)
        return -1;
    CViewUpdateInfo update(&chart, record);
    const int asked = update.m_initKind;
    if (update.IsNeedReconstruction())
        chart.Reconstruct(update);
    record->Reset();
    return asked;
}

std::size_t boxCount(CTessarin &chart)
{
    return chartgeometry::nodesOf(chart, wfHidden).size();
}

/// Expects `chart` to lay out as a chart made afresh over its sub-chart, its last run to have
/// found every box that casts a shadow (as its position answers) without walking the tree.
void expectAsFresh(CTessarin &chart, XChSubChart *subChart, std::uint64_t treeWalksBefore,
                   const char *what)
{
    CTessarin fresh(subChart);
    fresh.Init();
    EXPECT_EQ(geometry(chart), geometry(fresh)) << what;
    const CChartShadowReach &reach = chart.LayoutSteps().ShadowReach();
    EXPECT_GT(reach.Shadowed(), 0u) << what << ": the design casts shadows";
    EXPECT_EQ(reach.Shadowed(), shadowCasters(chart)) << what;
    EXPECT_EQ(reach.TreeWalks(), treeWalksBefore) << what << ": the reach walked the tree";
}

TEST(ChartBoxesAdded, BoxesAddedInOneStepJoinTheTreeAndLayOutAsAChartMadeAfresh)
{
    for (const int count : {1, 21, 99}) {
        SCOPED_TRACE(count);
        CGeneratedChart org(300, COrgGenerator::EShape::Organisation, false,
                            COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built);
        CTessarin chart(org.subChart.Get());
        chart.Init();
        const std::size_t before = boxCount(chart);
        const int instance = chart.GetChartInstance();
        CPosition *manager = org.generator->Boxes()[3];

        const int stepsBefore = undoSteps(*org.project);
        std::uint64_t treeWalks = chart.LayoutSteps().ShadowReach().TreeWalks();
        const int asked = followStep(*org.project, chart, [&] {
            for (int i = 0; i < count; ++i) {
                XPtr<XChPosition> made;
                ASSERT_TRUE(manager->AddBox(CPosition::awSubordinate, &made) && made);
            }
        });
        const int made = undoSteps(*org.project) - stepsBefore;
        ASSERT_GE(made, 1);
        EXPECT_EQ(asked, ikPositions) << "the boxes join the tree";
        EXPECT_EQ(chart.GetChartInstance(), instance) << "the tree is not built again";
        EXPECT_EQ(boxCount(chart), before + std::size_t(count));
        expectAsFresh(chart, org.subChart.Get(), treeWalks, "added");

        // Undo and redo: the chart follows each as a chart made afresh.
        for (const int steps : {-made, made}) {
            treeWalks = chart.LayoutSteps().ShadowReach().TreeWalks();
            followStep(*org.project, chart, [&] {
                ASSERT_EQ(org.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, steps,
                                                                           nullptr)),
                          0);
            });
            EXPECT_EQ(boxCount(chart), steps < 0 ? before : before + std::size_t(count));
            expectAsFresh(chart, org.subChart.Get(), treeWalks, steps < 0 ? "undo" : "redo");
        }
    }
}

} // namespace kvx::test::ChartBoxesAddedTest
