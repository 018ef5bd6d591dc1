// A layout request: its defaults, what its scope mask answers, its layout stage, the room made
// per level, and what measured boxes leave in it.

#include "ChartTestSupport.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

#include <utility>

namespace kvx::test::LayoutInfoTest {

TEST(LayoutInfo, ADefaultRequestRedoesEverything)
{
    CLayoutInfo info;
    EXPECT_FALSE(info.IsNeedLayout());
    EXPECT_TRUE(info.IsClearBoxElements());
    EXPECT_FALSE(info.IsForceFieldsLayout());
    EXPECT_EQ(info.m_pageSettings, nullptr);
    EXPECT_EQ(info.GetEditableField(), nullptr);
    EXPECT_EQ(info.GetLSBoxLayout(), nullptr);
    EXPECT_EQ(info.GetLayoutStage(), ILayoutInfo::lsNone);
    EXPECT_EQ(info.GetAdjustedLevelCount(), -1);
    EXPECT_EQ(info.GetUniformBoxSize(), CDSize(0, 0));
}

TEST(LayoutInfo, ScopeMasks)
{
    struct Row
    {
        int mask;
        bool need, externalOnly, boxWidthOrExternal, pageSetup, pageSetupOnly, titles, titlesOnly,
            freeObjects, freeObjectsOnly;
    };
    for (const Row row : {
             Row{0, false, false, false, false, false, false, false, false, false},
             Row{0x1, true, false, true, true, true, false, false, false, false},
             Row{0x2, true, false, true, false, false, true, true, false, false},
             Row{0x8, true, false, true, false, false, false, false, true, true},
             Row{0x3F, true, true, true, true, false, true, false, true, false},
             Row{0x48, true, false, true, false, false, false, false, true, false},
             Row{0x7F, true, false, true, true, false, true, false, true, false},
             Row{0x80, true, false, false, false, false, false, false, false, false},
             Row{0xFF, true, false, false, true, false, true, false, true, false},
         }) {
        CLayoutInfo info;
        info.m_scopeMask = row.mask;
        EXPECT_EQ(info.IsNeedLayout(), row.need) << row.mask;
        EXPECT_EQ(info.IsExternalOnly(), row.externalOnly) << row.mask;
        EXPECT_EQ(info.IsBoxWidthOrExternal(), row.boxWidthOrExternal) << row.mask;
        EXPECT_EQ(info.IsPageSetup(), row.pageSetup) << row.mask;
        EXPECT_EQ(info.IsPageSetupOnly(), row.pageSetupOnly) << row.mask;
        EXPECT_EQ(info.IsTitlesLayout(), row.titles) << row.mask;
        EXPECT_EQ(info.IsTitlesLayoutOnly(), row.titlesOnly) << row.mask;
        EXPECT_EQ(info.IsFreeObjLayout(), row.freeObjects) << row.mask;
        EXPECT_EQ(info.IsFreeObjLayoutOnly(), row.freeObjectsOnly) << row.mask;
    }
}

TEST(LayoutInfo, PeerColumnSetIsLayoutStageOne)
{
    CLayoutInfo info;
    ILayoutInfo &asked = info;
    asked.SetPeerColumnSet(true);
    EXPECT_EQ(asked.GetLayoutStage(), 1);
    EXPECT_TRUE(asked.IsPeerColumnSet());
    asked.SetLayoutStage(2);
    EXPECT_FALSE(asked.IsPeerColumnSet());
    asked.SetPeerColumnSet(false);
    EXPECT_EQ(asked.GetLayoutStage(), 0);
    asked.SetClearBoxElements(false);
    EXPECT_FALSE(info.m_clearBoxElements);
    asked.SetEditableRect(CDRect(1, 2, 3, 4));
    EXPECT_EQ(info.GetEditableRect(), CDRect(1, 2, 3, 4));
}

TEST(LayoutInfo, RoomPerLevelAndBoxesOfFixedSize)
{
    CLayoutInfo info;
    info.InitAdjustedInfo(3);
    EXPECT_EQ(info.GetAdjustedLevelCount(), 3);
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(info.GetLevelWidth(level), -1.0) << level;
        EXPECT_EQ(info.GetLevelHeight(level), -1.0) << level;
    }
    EXPECT_EQ(info.GetLevelWidth(5), -1.0) << "no fifth entry";
    EXPECT_EQ(info.GetUniformBoxSize(), CDSize(-1, -1));

    // Boxes that take neither width nor height automatically (the chart's default) and no
    // uniform sizing leave every level as it was, whatever their level. Bare on purpose: the
    // sizes are set by hand, no layout run measures the boxes.
    CGeneratedChart org(30);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    info.InitAdjustedInfo(1);
    int measured = 0;
    std::pair<CLayoutInfo *, int *> target(&info, &measured);
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &[into, count] = *static_cast<std::pair<CLayoutInfo *, int *> *>(data);
            if (CZTBox *box = node->AsBox()) {
                box->SetAdjustedSize(CDSize(1.5, 0.75));
                box->Sizing().NoteSizeIn(*into);
                ++*count;
            }
        },
        wfHidden | wfCollapsed, &target);
    EXPECT_EQ(measured, 30);
    EXPECT_EQ(info.GetLevelWidth(1), -1.0);
    EXPECT_EQ(info.GetLevelHeight(1), -1.0);
    EXPECT_EQ(info.GetUniformBoxSize(), CDSize(-1, -1));
}

} // namespace kvx::test::LayoutInfoTest
