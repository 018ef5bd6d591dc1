// A sub-chart's page settings and look against the chart's sub-chart design: what the sub-chart
// keeps itself, what goes to the design in and out of design mode, and what every sub-chart of
// the chart takes from a design change.

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "ProjectTestSupport.h"
#include "SubChartTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace kvx::test::SubChartDesignTest {

using sub_chart_test::SubChartProject;

class SubChartDesignFixture : public ::testing::Test
{
protected:
    /// The chart's design item of `kind` for the sub-chart itself, owning every member.
    XPtr<CDesignItem> DesignItem(EXProperty kind)
    {
        return XPtr<CDesignItem>(sub_chart_test::OwnedDesignItem(
            sub_chart_test::SubChartDesignOf(model.chart.Get()), CDesignList::defaultListId, kind));
    }
    void InStep(const std::function<void()> &change)
    {
        model.project->OpenStep(0, 0, true);
        change();
        model.project->CloseStep(0, false);
    }

    SubChartProject model;
};

TEST_F(SubChartDesignFixture, PageSetupOutsideDesignModeReachesTheDesign)
{
    XPtr<CDesignItem> design = DesignItem(xpSubChartStyle);
    ASSERT_TRUE(design);
    CSubChart *subChart = model.MainSubChart();
    XPropAuto<CSubChartStyleProp> page(CSubChartStyle::mMargins | CSubChartStyle::mPageSize |
                                       CSubChartStyle::mCentreVert | CSubChartStyle::mOverlap);
    page.m_margins = {1.0, 2.0, 3.0, 4.0};
    page.m_pageSize = {8.5, 11.0};
    page.m_overlap = 0.25;
    page.m_pageFlags = CSubChartStyle::pfCentreVert;
    InStep([&] { subChart->SetProp(&page); });

    XPropAuto<CSubChartStyleProp> inDesign(CSubChartStyle::AllMembers);
    ASSERT_TRUE(design->GetProp(&inDesign, false));
    EXPECT_EQ(inDesign.m_margins, (std::array<double, 4>{1.0, 2.0, 3.0, 4.0}))
        << "margins are no member of the sub-chart: the design keeps them";
    EXPECT_EQ(inDesign.m_pageSize, (std::array<double, 2>{8.5, 11.0}));
    EXPECT_EQ(inDesign.m_overlap, 0.25);
    EXPECT_EQ(subChart->Options(), 0x3u) << "the vertical centring is the sub-chart's own";

    XPropAuto<CSubChartStyleProp> read(0);
    ASSERT_TRUE(subChart->GetProp(&read, false));
    EXPECT_EQ(read.m_margins[3], 4.0);
    EXPECT_TRUE(read.m_pageFlags & CSubChartStyle::pfCentreVert);
    EXPECT_EQ(read.GetApplicableMembers(), CSubChartStyle::mCentreHorz |
                                               CSubChartStyle::mCentreVert |
                                               CSubChartStyle::mChartOffset);

    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_EQ(subChart->Options(), 0x1u);
}

TEST_F(SubChartDesignFixture, StyleWithoutMembersTheSubChartKeepsChangesNothing)
{
    CSubChart *subChart = model.MainSubChart();
    const long steps = UndoSteps(*model.project);
    XPropAuto<CSubChartStyleProp> nothing(0x04 | 0x08 | 0x80);
    EXPECT_EQ(nothing.m_members, 0);
    InStep([&] { subChart->SetProp(&nothing); });
    EXPECT_EQ(UndoSteps(*model.project), steps);
    EXPECT_EQ(subChart->Options(), 1u);
}

TEST_F(SubChartDesignFixture, BoxStyleInDesignModeReachesDesignAndEverySubChartButNotTheirFill)
{
    XPtr<CDesignItem> design = DesignItem(xpBoxStyle);
    ASSERT_TRUE(design);
    InStep([&] { model.chart->AddSubChart(nullptr); });
    ASSERT_EQ(model.chart->MainSubChartCount(), 2u);

    XPropAuto<CBoxStyleProp> look(CBoxStyle::mBorderColor | CBoxStyle::mBackground);
    look.m_borderColor = 0x0000FF;
    look.m_background.SetType(bkTransparent);
    const int previous = model.project->Document().DocumentMode();
    model.project->Document().StoreDocumentMode(2);
    InStep([&] { model.MainSubChart()->SetProp(&look); });
    model.project->Document().StoreDocumentMode(previous);

    XPropAuto<CBoxStyleProp> inDesign(CBoxStyle::AllMembers);
    ASSERT_TRUE(design->GetProp(&inDesign, false));
    EXPECT_EQ(inDesign.m_borderColor, 0x0000FFu);
    EXPECT_EQ(inDesign.m_background.m_type, bkSimple) << "an empty fill is white in the design";
    EXPECT_EQ(inDesign.m_background.m_color, 0xFFFFFFu);

    XPtr<XIterator> subCharts;
    model.chart->GetSubCharts(&subCharts);
    XPtr<XObj> element;
    int seen = 0;
    while (subCharts->Next(element)) {
        auto *subChart = dynamic_cast<CSubChart *>(element.Get());
        ASSERT_TRUE(subChart);
        XPropAuto<CBoxStyleProp> own(CBoxStyle::mBorderColor | CBoxStyle::mBackground);
        ASSERT_TRUE(subChart->GetBoxStyle(own));
        EXPECT_EQ(own.m_borderColor, 0x0000FFu);
        EXPECT_EQ(own.m_background.m_type, bkTransparent);
        ++seen;
    }
    EXPECT_EQ(seen, 2);
}

TEST_F(SubChartDesignFixture, ASubChartMadeInDesignModeStartsWithItsOwnEmptyFill)
{
    XPtr<CDesignItem> design = DesignItem(xpBoxStyle);
    ASSERT_TRUE(design);
    XPropAuto<CBoxStyleProp> green(CBoxStyle::mBackground);
    green.m_background.SetType(bkSimple);
    green.m_background.m_color = 0x00FF00;
    InStep([&] { design->SetProp(&green); });

    model.project->Document().StoreDocumentMode(2);
    XPtr<XChSubChart> made;
    InStep([&] { model.chart->AddSubChart(&made); });
    EXPECT_EQ(model.project->Document().DocumentMode(), 2) << "design mode is kept";
    model.project->Document().StoreDocumentMode(0);
    auto *subChart = dynamic_cast<CSubChart *>(made.Get());
    ASSERT_NE(subChart, nullptr);
    XPropAuto<CBoxStyleProp> own(CBoxStyle::mBackground);
    ASSERT_TRUE(subChart->GetBoxStyle(own));
    EXPECT_EQ(own.m_background.m_type, bkTransparent);
    XPropAuto<CBoxStyleProp> inDesign(CBoxStyle::mBackground);
    ASSERT_TRUE(design->GetProp(&inDesign, false));
    EXPECT_EQ(inDesign.m_background.m_type, bkSimple) << "the design keeps its fill";
    EXPECT_EQ(inDesign.m_background.m_color, 0x00FF00u);
}

TEST_F(SubChartDesignFixture, InDesignModeTheSubChartAnswersTheDesignsLook)
{
    XPtr<CDesignItem> design = DesignItem(xpBoxStyle);
    ASSERT_TRUE(design);
    XPropAuto<CBoxStyleProp> set(CBoxStyle::mBorderColor);
    set.m_borderColor = 0x00FF00;
    design->SetProp(&set);
    const int previous = model.project->Document().DocumentMode();
    model.project->Document().StoreDocumentMode(2);
    XPropAuto<CBoxStyleProp> read(CBoxStyle::mBorderColor | CBoxStyle::mShape);
    const bool answered = model.MainSubChart()->GetProp(&read, false);
    model.project->Document().StoreDocumentMode(previous);
    ASSERT_TRUE(answered);
    EXPECT_EQ(read.m_borderColor, 0x00FF00u);
    EXPECT_FALSE(read.GetApplicableMembers() & CBoxStyle::mShape);

    // The page look comes from the sub-chart design's starting page style.
    XPropAuto<CSubChartStyleProp> page(CSubChartStyle::mMargins);
    model.project->Document().StoreDocumentMode(2);
    EXPECT_TRUE(model.MainSubChart()->GetSubChartStyle(page));
    model.project->Document().StoreDocumentMode(previous);
    EXPECT_EQ(page.m_members, CSubChartStyle::mMargins);
}

} // namespace kvx::test::SubChartDesignTest
