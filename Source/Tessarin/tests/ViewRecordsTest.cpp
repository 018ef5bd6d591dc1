// The records of a drawing pass and of a view update, and the wait cursor guard.

#include "Tessarin/Resources/ZTWaitCursor.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ViewRecordsTest {

TEST(ViewRecords, SmallAtTheZoomOfThePass)
{
    const CViewInfo half(0.5);
    const CViewInfo whole(1.0);
    const CDRect box(0, 0, 0.15, 0.15);
    EXPECT_TRUE(half.IsSmallBox(box));
    EXPECT_FALSE(whole.IsSmallBox(box));
    EXPECT_FALSE(half.IsSmallBox(CDRect(0, 0, 0.15, 0.25))) << "both sides must be small";
    EXPECT_TRUE(whole.IsSmallTextSize(CDSize(0.04, 1.0), 0.04, 0.04));
    EXPECT_FALSE(whole.IsSmallTextSize(CDSize(1.0, 1.0), 0.04, 0.04));
    EXPECT_FALSE(whole.IsSmallTextSize(CDSize(0.04, 0.04), 0.06, 0.04));
    EXPECT_TRUE(half.IsSmallFont(-9));
    EXPECT_FALSE(whole.IsSmallFont(-9));
    EXPECT_FALSE(half.IsSmallFont(10)) << "5 points is not under 5";
    EXPECT_TRUE(whole.IsSmallLine(CDPoint(1.0, 1.0), CDPoint(1.005, 0.995)));
    EXPECT_FALSE(whole.IsSmallLine(CDPoint(1.0, 1.0), CDPoint(1.0, 1.02)));
}

TEST(ViewRecords, DefaultsAndRenderLayers)
{
    CViewInfo pass(2.0);
    EXPECT_EQ(pass.GetViewZoom(), 2.0);
    EXPECT_EQ(pass.GetSelection(), nullptr);
    EXPECT_EQ(pass.GetView(), nullptr);
    EXPECT_EQ(pass.GetRenderLayer(), zrlBoxes);
    EXPECT_TRUE(pass.IsEnableBkGrd());
    EXPECT_TRUE(pass.IsDrawComments());
    EXPECT_FALSE(pass.IsMetafileOrPrinting());
    pass.m_printing = true;
    EXPECT_TRUE(pass.IsMetafileOrPrinting());
    struct Row
    {
        int layer;
        bool shadows, connectors, boxes;
    };
    for (const Row row : {Row{0, true, false, false}, Row{1, false, true, false},
                          Row{3, false, false, true}, Row{5, false, true, true}}) {
        pass.SetRenderLayer(row.layer);
        EXPECT_EQ(pass.IsShadowOnly(), row.shadows) << row.layer;
        EXPECT_EQ(pass.IsConnectorRender(), row.connectors) << row.layer;
        EXPECT_EQ(pass.IsBoxRender(), row.boxes) << row.layer;
    }
    CInvalidateInfo invalidate;
    EXPECT_FALSE(invalidate.IsNeedInvalidate());
    EXPECT_TRUE(invalidate.m_rects.empty());
}

std::vector<int> s_steps;

TEST(ViewRecords, WaitCursorThroughTheHostsHook)
{
    s_steps.clear();
    {
        CZTWaitCursor without;
        EXPECT_FALSE(without.IsSuppressed());
    }
    const auto before = CZTWaitCursor::SetHostHook([](int step) { s_steps.push_back(step); });
    EXPECT_EQ(before, nullptr);
    {
        CZTWaitCursor shown;
        CZTWaitCursor suppressed(true);
        EXPECT_EQ(s_steps, std::vector<int>({1})) << "a suppressed guard starts nothing";
        suppressed = shown;
        EXPECT_FALSE(suppressed.IsSuppressed()) << "assignment copies the flag";
        shown = CZTWaitCursor(false);
        EXPECT_FALSE(shown.IsSuppressed());
        EXPECT_EQ(s_steps, std::vector<int>({1, 1, -1})) << "the temporary's own cursor";
    }
    EXPECT_EQ(s_steps, std::vector<int>({1, 1, -1, -1})) << "the guard that started ends";
    CZTWaitCursor::SetHostHook(nullptr);
}

} // namespace kvx::test::ViewRecordsTest
