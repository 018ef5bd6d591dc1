// The chart's attributes, its readings of the project's view settings and of its chart's
// style, the room of drill arrows, the positions with an additional drill and the box lists by
// visibility.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::SettingsTest {

class Settings : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(org.built); }
    /// Writes chart style members as one edit of the chart.
    void setChartStyle(std::int32_t members, void (*fill)(CChartStyle &))
    {
        XPropAuto<CChartStyleProp> style(members);
        fill(style);
        CDoingScope step(org.project.Get());
        org.generator->Charts().front()->SetProp(&style);
    }
    void storeDrills(const std::vector<std::int32_t> &ids)
    {
        XVariant value;
        value.SetBytes(static_cast<std::uint32_t>(ids.size() * 4), ids.data());
        ProjectOf(static_cast<XObj *>(org.project.Get()))
            ->Parameters()
            .SetParamValue(1277, -1, value);
    }

    CGeneratedChart org{40, COrgGenerator::EShape::Organisation, false, 4,
                        COrgGenerator::EDesign::Default};
};

TEST(SettingsRecord, DefaultsAndACopyOfTheMakersRecord)
{
    CTessarinAttr attributes;
    CTessarin chart(nullptr, &attributes);
    EXPECT_TRUE(chart.GetAttributes().m_needShadow);
    EXPECT_TRUE(chart.GetAttributes().m_enableShowSymbols);
    EXPECT_TRUE(chart.GetAttributes().m_enableViewMargins);
    EXPECT_TRUE(chart.GetAttributes().m_borderRender);
    EXPECT_TRUE(chart.GetAttributes().m_backgroundRender);
    EXPECT_TRUE(chart.GetAttributes().m_postLayoutForPublish);
    EXPECT_EQ(chart.GetAttributes().m_publishPageNumber, -1);
    EXPECT_EQ(chart.GetAttributes().m_publishPageCount, 0);
    EXPECT_DOUBLE_EQ(chart.GetAttributes().m_sideRatio, 1.0);
    EXPECT_FALSE(chart.GetAttributes().m_removeSpaces);
    EXPECT_TRUE(chart.Flags().IsWaitCursorEnabled());
    EXPECT_TRUE(chart.Flags().IsCondFormInUse());

    attributes.m_removeSpaces = true;
    attributes.m_publishPageNumber = 4;
    EXPECT_FALSE(chart.GetAttributes().m_removeSpaces) << "the chart keeps its own copy";
    CTessarin second(nullptr, &attributes);
    EXPECT_TRUE(second.GetAttributes().m_removeSpaces);
    EXPECT_EQ(second.GetAttributes().m_publishPageNumber, 4);

    // Without a project: symbols and comments shown; page lines, hidden boxes and lines not.
    EXPECT_TRUE(chart.Settings().IsShowSymbols());
    EXPECT_TRUE(chart.Settings().IsShowComments());
    EXPECT_FALSE(chart.Settings().IsShowPageLines());
    EXPECT_FALSE(chart.Settings().IsShowHiddenBoxes());
    EXPECT_FALSE(chart.Settings().IsShowHiddenLines());
    EXPECT_DOUBLE_EQ(chart.Settings().GetDrillSize().cx, 0.25);
    EXPECT_DOUBLE_EQ(chart.Settings().GetDrillSize().cy, 0.22);
}

TEST_F(Settings, ViewSettingsOfAProjectWithoutThemAreTheDefaults)
{
    CTessarin chart(org.subChart.Get());
    EXPECT_TRUE(chart.Settings().IsShowSymbols());
    EXPECT_TRUE(chart.Settings().IsShowComments());
    EXPECT_FALSE(chart.Settings().IsShowPageLines());
    EXPECT_FALSE(chart.Settings().IsShowHiddenBoxes());
    chart.Flags().SetShowHiddenLinesFlag();
    EXPECT_FALSE(chart.Flags().GetShowHiddenLinesFlag());
}

TEST_F(Settings, DrillSizeByArrowStyle)
{
    struct Row
    {
        int arrowStyle;
        double width;
        double height;
    };
    for (const Row row : {Row{0, 0.25, 0.22}, Row{1, 0.25, 0.25}, Row{2, 0.4, 0.11}, Row{3, 0, 0},
                          Row{4, 0, 0}, Row{5, 0.8, 0.19}}) {
        XPropAuto<CChartStyleProp> style(CChartStyle::mArrowStyle);
        style.m_arrowStyle = row.arrowStyle;
        {
            CDoingScope step(org.project.Get());
            org.generator->Charts().front()->SetProp(&style);
        }
        CTessarin chart(org.subChart.Get());
        EXPECT_EQ(chart.Settings().GetChartArrowStyle(), row.arrowStyle);
        EXPECT_DOUBLE_EQ(chart.Settings().GetDrillSize().cx, row.width) << row.arrowStyle;
        EXPECT_DOUBLE_EQ(chart.Settings().GetDrillSize().cy, row.height) << row.arrowStyle;
        CTessarinAttr excluding;
        excluding.m_excludeDrillSpaces = true;
        CTessarin without(org.subChart.Get(), &excluding);
        EXPECT_EQ(without.Settings().GetDrillSize(), CDSize(0, 0)) << row.arrowStyle;
    }
}

TEST_F(Settings, ChartStyleQueriesAndCollapsingForbidden)
{
    CTessarin chart(org.subChart.Get());
    chart.Init();
    EXPECT_TRUE(chart.Settings().IsCollapseBranches());
    EXPECT_FALSE(chart.IsIgnoreCollapsed());
    EXPECT_FALSE(chart.Settings().IsMergeFields());
    EXPECT_EQ(chart.Settings().GetDottedReportStyle(), CChartStyle::drtViewOrder);
    EXPECT_EQ(chart.Settings().GetDrillLabelStyle(), CChartStyle::dltNone);

    setChartStyle(CChartStyle::mCollapseBranches | CChartStyle::mMergeFields |
                      CChartStyle::mDottedReportType | CChartStyle::mDrillLabelType,
                  [](CChartStyle &style) {
                      style.m_drillLabelType = CChartStyle::dltNumberThenName;
                      style.m_collapseBranches = 0;
                      style.m_mergeFields = 1;
                      style.m_dottedReportType = CChartStyle::drtAlphabetical;
                  });
    EXPECT_FALSE(chart.IsIgnoreCollapsed()) << "derived by Init";
    chart.Init();
    EXPECT_FALSE(chart.GetAttributes().m_ignoreCollapsed);
    EXPECT_TRUE(chart.IsIgnoreCollapsed()) << "the style forbids collapsing";
    EXPECT_TRUE(chart.Settings().IsMergeFields());
    EXPECT_EQ(chart.Settings().GetDottedReportStyle(), CChartStyle::drtAlphabetical);
    EXPECT_EQ(chart.Settings().GetDrillLabelStyle(), CChartStyle::dltNumberThenName);
}

TEST_F(Settings, AdditionalDrillsAreReadAnewByEveryInit)
{
    CTessarin chart(org.subChart.Get());
    chart.Init();
    EXPECT_FALSE(chart.Settings().HasDrillMaps()) << "no list in the project";
    storeDrills({5, 9, 5, -3});
    chart.Init();
    chart.Init();
    EXPECT_TRUE(chart.Settings().HasDrillMaps());
    for (const long id : {5L, 9L, -3L})
        EXPECT_TRUE(chart.Settings().IsAdditionalDrill(id)) << id;
    EXPECT_FALSE(chart.Settings().IsAdditionalDrill(7));
    // The ids read before go: the map is emptied before the list is read.
    storeDrills({7});
    chart.Init();
    EXPECT_TRUE(chart.Settings().IsAdditionalDrill(7));
    EXPECT_FALSE(chart.Settings().IsAdditionalDrill(5));
    storeDrills({});
    chart.Init();
    EXPECT_FALSE(chart.Settings().HasDrillMaps());
}

TEST_F(Settings, BoxListsByVisibility)
{
    CTessarin chart(org.subChart.Get());
    chart.Init();
    EXPECT_FALSE(chart.Finder().IsHiddenBoxes());
    XChPosition *hiddenPosition = org.generator->Boxes()[7];
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mHidden);
    layout.m_options = poHidden;
    ASSERT_EQ(XGetProject(hiddenPosition)->ExecuteCommand(XCommand(hiddenPosition, &layout)), 0);
    chart.Init();
    CZTBox *hidden = chart.Finder().FindBox(hiddenPosition, wfHidden)->AsBox();
    ASSERT_NE(hidden, nullptr);

    EXPECT_TRUE(chart.Finder().IsHiddenBoxes());
    CZTBoxList hiddenBoxes(true);
    EXPECT_TRUE(chart.Finder().GetHiddenBoxes(hiddenBoxes));
    EXPECT_FALSE(hiddenBoxes.IsOwner());
    ASSERT_EQ(hiddenBoxes.GetCount(), 1);
    EXPECT_EQ(hiddenBoxes.GetHead(), hidden);

    CZTBoxList visible;
    CZTBoxList all;
    EXPECT_TRUE(chart.Finder().GetVisiblePositions(visible));
    EXPECT_TRUE(chart.GetVisibleAndHiddenPositions(all, false));
    EXPECT_EQ(all.GetCount(), visible.GetCount() + 1);
    EXPECT_EQ(std::find(visible.begin(), visible.end(), hidden), visible.end());
    EXPECT_NE(std::find(all.begin(), all.end(), hidden), all.end());
}

} // namespace kvx::test::SettingsTest
