// The typed style getters, answers and child look-ups of charts and sub-charts, and a drawing
// made under a chart as one undo step.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingAccess.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XChAuxLine.h"
#include "Smorvale/Model/XChDesign.h"
#include "SubChartTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartStyleAccessTest {

using sub_chart_test::SubChartProject;

TEST(ChartStyleAccess, LookupsAnswerOnlyObjectsOfTheirInterface)
{
    SubChartProject model;
    CDataUnknown *chart = model.chart.Get();
    const int own = chart->GetId();

    XPtr<CSubChart> subChart;
    EXPECT_TRUE(chart_access::FindSubChart(chart, ciSubChart, own, &subChart));
    EXPECT_EQ(subChart.Get(), model.MainSubChart());
    EXPECT_FALSE(chart_access::FindSubChart(chart, ciSubChart, 999, &subChart));
    EXPECT_TRUE(subChart.IsNull()) << "a missing id clears the out-parameter";

    // The chart's sub-chart is no box design and no auxiliary line.
    XPtr<XChBoxDesign> design;
    EXPECT_FALSE(chart_access::FindBoxDesign(chart, ciSubChart, own, &design));
    EXPECT_TRUE(design.IsNull());
    XPtr<XChAuxLine> line;
    EXPECT_FALSE(chart_access::FindAuxLine(chart, ciSubChart, own, &line));
    EXPECT_TRUE(line.IsNull());
}

TEST(ChartStyleAccess, TypedAnswersGiveTheIdOrMinusOne)
{
    SubChartProject model;
    XObj *hierarchy = static_cast<XDataUnknown *>(model.hierarchy.Get());
    XPtr<XChHierarchy> asHierarchy;
    EXPECT_EQ(chart_access::HierarchyAnswer(hierarchy, &asHierarchy), model.hierarchy->GetId());
    EXPECT_TRUE(asHierarchy);

    XPtr<XChExpGroup> group;
    EXPECT_EQ(chart_access::ExpGroupAnswer(hierarchy, &group), -1) << "another interface";
    EXPECT_TRUE(group.IsNull());

    XPtr<CDrawing> untouched;
    CDrawing *sentinel = nullptr;
    EXPECT_EQ(drawing_access::DrawingAnswer(nullptr, &untouched), -1);
    EXPECT_EQ(untouched.Get(), sentinel) << "a null object leaves the out-parameter";
}

TEST(ChartStyleAccess, DrawingWithoutAnIdTakesTheNextOneInOneStep)
{
    SubChartProject model;
    const long steps = UndoSteps(*model.project);
    XPtr<CDrawing> drawing;
    const int id = drawing_access::CreateDrawing(model.chart.Get(), ciDrawing, &drawing, -1);
    ASSERT_NE(id, -1);
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->GetId(), id);
    EXPECT_EQ(UndoSteps(*model.project), steps + 1);
    const int next = drawing_access::CreateDrawing(model.chart.Get(), ciDrawing, nullptr, -1);
    EXPECT_GT(next, id);

    XPtr<CDrawing> notADrawing;
    EXPECT_EQ(drawing_access::CreateDrawing(model.chart.Get(), ciSubChart, &notADrawing, 500), -1);
    EXPECT_TRUE(notADrawing.IsNull());
}

TEST(ChartStyleAccess, ChartStyleGetterClearsTheRequestWhenUnanswered)
{
    SubChartProject model;
    XPropAuto<CChartStyleProp> style(CChartStyle::AllMembers);
    EXPECT_TRUE(chart_access::GetChartStyle(model.chart.Get(), style));
    EXPECT_NE(style.m_members, 0);

    // A sub-chart title answers no chart style.
    XPtr<XObj> title;
    ASSERT_TRUE(model.MainSubChart()->GetTitle(0, &title));
    XPropAuto<CChartStyleProp> unanswered(CChartStyle::AllMembers);
    EXPECT_FALSE(chart_access::GetChartStyle(title->AsDataUnknown(), unanswered));
    EXPECT_EQ(unanswered.m_members, 0);

    XPropAuto<CChartStyleProp> throughSubChart(CChartStyle::AllMembers);
    EXPECT_TRUE(chart_access::GetChartStyle(model.MainSubChart(), throughSubChart))
        << "a sub-chart answers its chart's style";
}

TEST(ChartStyleAccess, TheChartsTypedGettersAnswerItsTextTitleAndShadowKinds)
{
    SubChartProject model;
    CChart &chart = *model.chart;
    XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
    XPropAuto<CTextStyle2Prop> title(CTextStyle::AllMembers);
    XPropAuto<CProjectShadowProp> shadow(CShadowStyle::AllMembers);
    ASSERT_TRUE(chart.GetTextStyle(text));
    ASSERT_TRUE(chart.GetTitleTextStyle(title));
    ASSERT_TRUE(chart.GetShadowStyle(shadow));
    EXPECT_NE(text.m_members, 0);
    EXPECT_NE(shadow.m_members, 0);
    // A new chart's title text is set in Tahoma of height -8; the other text is not.
    EXPECT_EQ(title.FaceName(), QStringLiteral("Tahoma"));
    EXPECT_EQ(title.m_font.lfHeight, -8);
    EXPECT_NE(text.FaceName(), title.FaceName()) << "the text keeps the project's font";

    // Each answers what the property of its kind answers.
    XPropAuto<CTextStyle2Prop> titleByKind(CTextStyle::AllMembers);
    ASSERT_TRUE(chart.GetProp(&titleByKind, false));
    EXPECT_EQ(title.FaceName(), titleByKind.FaceName());
    EXPECT_EQ(title.m_members, titleByKind.m_members);
}

} // namespace kvx::test::ChartStyleAccessTest
