// A look the reader sets on a box it made, inside the one step the read builds its chart in: a
// look the box refuses is dropped alone, and the looks set after it still take.
#include "OrganisationSupport.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Reader/BoxCommand.h"

#include <gtest/gtest.h>

namespace BoxCommandTest {

using namespace ZTML::test;

TEST(BoxCommand, ALookTheBoxRefusesInsideTheReadsStepLeavesTheLooksAfterItTaking)
{
    Organisation org(50, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    kvx::CSubChart *subChart = ZTX::DownLevelSubChartOf(org.project.Get());
    ASSERT_NE(subChart, nullptr);
    const auto boxes = ZTX::DownLevelBoxesOf(*subChart);
    ASSERT_GT(boxes.size(), 3u);
    kvx::CPosition *box = kvx::CPosition::Of(boxes[2].Get());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Format(kvx::CPosition::fsBox), nullptr);
    bool refused = true;
    bool taken = false;
    {
        kvx::CDoingScope step(org.project.Get());
        // Half a box look on a box without one of its own: the box refuses it.
        kvx::XPropAuto<kvx::CBoxStyleProp> half(kvx::CBoxStyle::mShape | kvx::CBoxStyle::mBorderStyle);
        half.m_shape = kvx::bsRoundRect;
        half.m_borderStyle = kvx::brDouble;
        refused = !ZT4::CBoxCommand::Set(*org.project, *box, half);
        kvx::XPropAuto<kvx::CBranchLayoutProp> branch(kvx::CBranchLayout::mDisplacement);
        branch.m_displacement.x = 0.5;
        taken = ZT4::CBoxCommand::Set(*org.project, *box, branch);
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(taken);
    kvx::CBranchLayout now(kvx::CBranchLayout::mDisplacement);
    ASSERT_TRUE(box->GetBranchLayout(now));
    EXPECT_EQ(now.m_displacement.x, 0.5);
    EXPECT_EQ(org.project->GetResult(), 0);
}

} // namespace BoxCommandTest
