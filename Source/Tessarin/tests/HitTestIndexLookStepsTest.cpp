// Steps that give a few boxes of a designed chart (every box showing its fields) looks of their
// own — a box resized as its handle resizes it (a fixed size), a border style — or every box a
// least size by the box-size command, each followed
// from its record as the chart's owner follows it, then undone and redone. Such a step makes,
// deletes, collapses, hides and re-types nothing: the chart keeps its tree, and the spatial
// index the paint and the hit tests answer from takes the new places without walking it
// (whether it did is the table's column; a fill, which is built, stands beside them). After
// every step the index holds exactly what an index built afresh over the chart holds, and the
// chart is laid out as a chart made afresh over the same sub-chart.

#include "ChartGeometrySupport.h"
#include "ChartStepSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "HitTestAnswerSupport.h"
#include "FieldEditSupport.h"
#include "HitTestFreshIndexSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kvx::test::HitTestIndexLookStepsTest {

using chartgeometry::geometry;
using chartsteps::followStep;
using chartsteps::undoSteps;
using hittestanswers::layOutAsAView;
using hittestfresh::expectAsAFreshIndex;

enum class ELook { Resize, BorderStyle, Fill, LeastSize };

struct SRow
{
    const char *what;
    ELook look;
    std::size_t count;
    /// Whether the index takes the places after the step, and after its undo and its redo
    /// (else it is built again, and the tree may be).
    bool refreshed;
    bool travelRefreshed;
};

void writeLook(CProject &project, const SRow &row, const std::vector<CPosition *> &touched)
{
    for (std::size_t i = 0; i < touched.size(); ++i) {
        CPosition *box = touched[i];
        switch (row.look) {
        case ELook::Resize: {
            // As the select tool's handle writes it: a fixed size, the height as tracked.
            XPropAuto<CPosLayoutProp> sizing(CPosLayout::mBoxSize);
            box->GetProp(&sizing, false);
            sizing.SetMembers(CPosLayout::mBoxSize | CPosLayout::mFixedSize |
                              CPosLayout::mAutoWidth | CPosLayout::mAutoHeight);
            sizing.m_options = poFixedSize;
            sizing.m_boxSize = CDSize(i % 2 ? 0.9 : 2.7, 0.8 + 0.1 * double(i % 3));
            ASSERT_EQ(project.ExecuteCommand(XCommand(box, &sizing)), 0) << row.what;
            break;
        }
        case ELook::BorderStyle: {
            XPropAuto<CBoxStyleProp> look(CBoxStyle::mBorderStyle);
            look.m_borderStyle = i % 2 ? brTriple : brDouble;
            ASSERT_EQ(project.ExecuteCommand(XCommand(box, &look)), 0) << row.what;
            break;
        }
        case ELook::LeastSize: {
            // The box-size command's least size, as a step over many boxes writes it.
            XPropAuto<CPosLayoutProp> sizing(CPosLayout::mBoxSize);
            sizing.m_boxSize = CDSize(1.3 + 0.1 * double(i % 4), 0.7 + 0.1 * double(i % 3));
            ASSERT_EQ(project.ExecuteCommand(XCommand(box, &sizing)), 0) << row.what;
            break;
        }
        case ELook::Fill: {
            XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
            look.m_background.m_type = bkSimple;
            look.m_background.m_color = 0x2040A0u + std::uint32_t(i) * 0x100u;
            ASSERT_EQ(project.ExecuteCommand(XCommand(box, &look)), 0) << row.what;
            break;
        }
        }
    }
}

TEST(HitTestIndexLookSteps, AFewBoxesGivenLooksOfTheirOwnKeepTheIndexAsAFreshOneThroughUndoAndRedo)
{
    const SRow rows[] = {
        {"one box resized by its handle", ELook::Resize, 1, true, true},
        // Taking a fixed size back from several boxes at once reports their sub-chart's
        // sizes: the undo and the redo build the chart.
        {"three boxes resized", ELook::Resize, 3, true, false},
        {"the border style of three boxes", ELook::BorderStyle, 3, true, true},
        // A fill is the box's format, not a box format of its own: its run reads the nodes
        // again, and the index is built.
        {"the fill of five boxes", ELook::Fill, 5, false, false},
        // Least sizes of many boxes keep the tree; their undo and redo build the chart.
        {"every box given a least size", ELook::LeastSize, 0, true, false},
    };
    for (const SRow &row : rows) {
        CGeneratedChart org(90, COrgGenerator::EShape::Organisation, true,
                            COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built) << row.what;
        CProject &project = *org.project;
        project.ClearHistory(true, true);
        const std::vector<CPosition *> &all = org.generator->Boxes();
        std::vector<CPosition *> touched;
        if (row.count == 0)
            touched.assign(all.begin() + 1, all.end());
        for (std::size_t i = 0; i < row.count; ++i)
            touched.push_back(all[1 + (11 * i + 5) % (all.size() - 1)]);
        CTessarin chart(org.subChart.Get());
        layOutAsAView(chart);
        CViewInfo view(1.0);
        CChartSpatialIndex *index = chart.HitTestIndex(&view);
        ASSERT_NE(index, nullptr) << row.what;
        // The chart's first edit stores the root's place with it (a chart saved after it
        // was shown holds it already): a value of a box the row leaves alone.
        {
            CFieldDef *surname = org.generator->Fields().Fields()[COrgFields::surnameField];
            followStep(project, chart, [&] {
                fieldedits::writeText(project, all.back(), surname, "Ng");
            });
        }
        const std::vector<double> before = geometry(chart);

        const int stepsBefore = undoSteps(project);
        std::uint64_t builds = index->Builds(), refreshes = index->Refreshes();
        EXPECT_FALSE(followStep(project, chart, [&] { writeLook(project, row, touched); }))
            << row.what << ": the tree is built again";
        const int made = undoSteps(project) - stepsBefore;
        ASSERT_GE(made, 1) << row.what;
        if (row.look == ELook::Resize) {
            EXPECT_NE(geometry(chart), before) << row.what << ": nothing moved";
        }
        ASSERT_EQ(chart.HitTestIndex(&view), index) << row.what;
        EXPECT_EQ(index->Refreshes() - refreshes, row.refreshed ? 1u : 0u)
            << row.what << ": the index was " << (row.refreshed ? "not " : "") << "refreshed";
        EXPECT_EQ(index->Builds() - builds, row.refreshed ? 0u : 1u) << row.what;
        ASSERT_NO_FATAL_FAILURE(expectAsAFreshIndex(chart, view, row.what));
        {
            CTessarin fresh(org.subChart.Get());
            layOutAsAView(fresh);
            EXPECT_EQ(geometry(chart), geometry(fresh)) << row.what;
        }

        for (const int steps : {-made, made}) {
            const std::string what = std::string(row.what) + (steps < 0 ? ", undone" : ", redone");
            builds = index->Builds();
            refreshes = index->Refreshes();
            const bool rebuilt = followStep(project, chart, [&] {
                ASSERT_EQ(project.ExecuteCommand(XCommand::ForInteger(ckUndoRedo, steps, nullptr)),
                          0)
                    << what;
            });
            if (row.travelRefreshed) {
                EXPECT_FALSE(rebuilt) << what << ": the tree is built again";
            }
            ASSERT_EQ(chart.HitTestIndex(&view), index) << what;
            EXPECT_EQ(index->Refreshes() - refreshes, row.travelRefreshed ? 1u : 0u)
                << what << ": the index was " << (row.travelRefreshed ? "not " : "") << "refreshed";
            EXPECT_EQ(index->Builds() - builds, row.travelRefreshed ? 0u : 1u) << what;
            ASSERT_NO_FATAL_FAILURE(expectAsAFreshIndex(chart, view, what));
            CTessarin fresh(org.subChart.Get());
            layOutAsAView(fresh);
            EXPECT_EQ(geometry(chart), geometry(fresh)) << what;
        }
    }
}

} // namespace kvx::test::HitTestIndexLookStepsTest
