// A chart in the new chart's design written as a chart document and read back: every box
// comes back with the least size it was saved with, the design's for most boxes and its own
// for a box of a fixed size, so that the boxes read are measured as the boxes saved were.
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace DesignedRoundTripTest {

using namespace ZTML::test;
using kvx::test::COrgGenerator;

/// The least size `box` answers, its design's where it holds none of its own.
std::pair<double, double> leastSizeOf(kvx::CPosition &box)
{
    kvx::CPosLayout layout(kvx::CPosLayout::mBoxSize);
    if (!box.GetPosLayout(layout, true) || !(layout.m_members & kvx::CPosLayout::mBoxSize))
        return {-1.0, -1.0};
    return {layout.m_boxSize.cx, layout.m_boxSize.cy};
}

TEST(DesignedRoundTrip, EveryBoxComesBackWithTheLeastSizeItWasSavedWith)
{
    Organisation org(60, COrgGenerator::EShape::Organisation, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);

    const std::vector<kvx::CPosition *> saved = DocumentBoxesOf(*org.project);
    const std::vector<kvx::CPosition *> read = DocumentBoxesOf(*back.project);
    ASSERT_GT(saved.size(), 40u);
    ASSERT_EQ(read.size(), saved.size());
    std::set<std::pair<double, double>> sizes;
    for (std::size_t at = 0; at < saved.size(); ++at) {
        const std::pair<double, double> before = leastSizeOf(*saved[at]);
        const std::pair<double, double> after = leastSizeOf(*read[at]);
        EXPECT_DOUBLE_EQ(after.first, before.first) << "box " << at;
        EXPECT_DOUBLE_EQ(after.second, before.second) << "box " << at;
        sizes.insert(before);
    }
    // The design's least size and the fixed boxes' own, none of them empty.
    EXPECT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes.count({0.0, 0.0}), 0u);
}

} // namespace DesignedRoundTripTest
