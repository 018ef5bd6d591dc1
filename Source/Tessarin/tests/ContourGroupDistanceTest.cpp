// The group distance every node answers the outline engine: the one the box design of its
// position's chart gives, read once for all the nodes of a layout run and read anew in the
// run after the design changed.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ChartRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ContourGroupDistanceTest {

using Shape = COrgGenerator::EShape;

/// Every node's spacing answer in one layout run: the group distance, and the group
/// distance its position answers when asked for its whole spacing.
struct SAnswer
{
    double node = -1;
    double position = -2;
};

std::vector<SAnswer> answersInRun(CTessarin &chart)
{
    std::vector<SAnswer> answers;
    chart.Outline().OpenLayoutRun();
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            XChPosition *position = node->GetRecord();
            if (!position || !node->AsBox())
                return;
            double values[9] = {};
            static_cast<nsLayout::IContour &>(*node).EmployeeSpace(values);
            XPropAuto<CSpacingStyleProp> spacing(CSpacingStyle::AllMembers);
            position->AsDataUnknown()->GetProp(&spacing, true);
            static_cast<std::vector<SAnswer> *>(data)->push_back(
                {values[4], spacing.m_groupDistance});
        },
        wfHidden, &answers);
    chart.Outline().CloseLayoutRun();
    return answers;
}

/// Gives the box design for every level of `box`'s chart the group distance `distance`, in
/// one undoable step.
void setDesignGroupDistance(CGeneratedChart &org, CZTGroupBox &box, double distance)
{
    auto *position = dynamic_cast<CPosition *>(box.GetRecord());
    ASSERT_NE(position, nullptr);
    XPtr<XChart> chart;
    XPtr<XChBoxDesign> design;
    ASSERT_TRUE(position->GetChart(&chart) && chart);
    ASSERT_TRUE(chart->GetBoxDesign(-1, &design) && design);
    CDoingScope step(org.project.Get());
    XPtr<CDataUnknown> item = CPositionProps::DesignDefaultItem(design.Get(), xpSpacingStyle, true);
    ASSERT_TRUE(item);
    XPropAuto<CSpacingStyleProp> spacing(CSpacingStyle::mGroupDistance);
    spacing.m_groupDistance = distance;
    item->SetProp(&spacing);
}

TEST(ContourGroupDistance, EveryNodeAnswersTheDesignsGroupDistanceOfItsRunAfterEachEdit)
{
    CGeneratedChart org{80, Shape::Organisation, false, 5, COrgGenerator::EDesign::Default};
    ASSERT_TRUE(org.built);
    CTessarin chart{org.subChart.Get()};
    chart.Init();
    CZTGroupBox *first = nullptr;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto *&found = *static_cast<CZTGroupBox **>(data);
            if (!found && node->AsBox() && node->GetRecord())
                found = node;
        },
        wfHidden, &first);
    ASSERT_NE(first, nullptr);

    // Each distance set between layouts: the whole chart is laid out after the edit (as the
    // view does), then every node answers in a run of its own.
    const double distances[] = {0.75, 0.3125, 0.75, 1.5};
    for (const double distance : distances) {
        setDesignGroupDistance(org, *first, distance);
        CViewUpdateInfo update;
        update.m_layoutInfo.m_scopeMask = CLayoutInfo::scIncremental;
        chart.Reconstruct(update);
        const std::vector<SAnswer> answers = answersInRun(chart);
        ASSERT_GT(answers.size(), 40u);
        for (std::size_t at = 0; at < answers.size(); ++at) {
            EXPECT_EQ(answers[at].position, distance) << "box " << at;
            EXPECT_EQ(answers[at].node, distance) << "box " << at << ", distance " << distance;
        }
    }
}

} // namespace kvx::test::ContourGroupDistanceTest
