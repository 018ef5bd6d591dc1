// The chart style over the chart's stored fields: read, written member by member under one
// undo step, the arrow colours that follow the boxes, and the members the chart only reads.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "ProjectTeardownFixture.h"
#include "ProjectTestSupport.h"
#include "TestModel.h"
#include "TopLevelDoubles.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdint>

namespace kvx::test::ChartStyleTest {

namespace {

// A chart under a hierarchy of a scenario, with two field definitions for its references.
class ChartStyleFixture : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        CProject &project = Project();
        XPtr<TestNode> scenario = MakeNode(&project, 1);
        scenario->reportedClassId = ciScenario;
        ASSERT_TRUE(project.InsertObject(scenario.Get()));
        XPtr<TestNode> hierarchy = MakeNode(scenario.Get(), 2);
        hierarchy->reportedClassId = ciHierarchy;
        ASSERT_TRUE(project.InsertObject(hierarchy.Get()));
        project.BeginBatch();
        project.CreateObject(&project, ciFieldDef, 1, nullptr);
        project.CreateObject(&project, ciFieldDef, 2, nullptr);
        XPtr<CDataUnknown> made = project.CreateObject(hierarchy.Get(), ciChart, 10, nullptr);
        project.EndBatch();
        project.ClearHistory(true, true);
        chart = XPtr<CChart>(dynamic_cast<CChart *>(made.Get()));
        ASSERT_TRUE(chart);
    }
    void TearDown() override
    {
        chart.Release();
        ProjectTeardownFixture::TearDown();
    }

    CDataUnknown *FieldDef(int id)
    {
        XPtr<XObj> found;
        Project().FindChild(ciFieldDef, id, &found);
        return found ? found->AsDataUnknown() : nullptr;
    }
    void SetInStep(XProperty &style)
    {
        Project().OpenStep(0, 0, true);
        chart->SetProp(&style);
        Project().CloseStep(0, false);
    }
    /// The border colour of the box look of the chart's own sub-chart, where its view starts.
    std::uint32_t ViewBorder()
    {
        XPtr<XChSubChart> own;
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBorderColor);
        EXPECT_TRUE(chart->GetChartSubChart(&own) && own);
        CDataUnknown *subChart = own ? own->AsDataUnknown() : nullptr;
        EXPECT_TRUE(subChart && subChart->GetProp(&look, false));
        return look.m_borderColor;
    }
    XPropAuto<CChartStyleProp> Read()
    {
        XPropAuto<CChartStyleProp> read(0);
        EXPECT_TRUE(chart->GetProp(&read, false));
        return read;
    }

    TopLevelDoubles doubles;
    XPtr<CChart> chart;
};

} // namespace

TEST_F(ChartStyleFixture, ANewChartAnswersItsDefaultsWithEveryMemberButTheReadOnlyFlag)
{
    const XPropAuto<CChartStyleProp> read = Read();
    EXPECT_EQ(read.GetMembers(), CChartStyle::AllMembers & ~CChartStyle::mFlagA);
    EXPECT_EQ(read.m_flagA, 0) << "no grouping expression";
    EXPECT_EQ(read.m_flagB, 1) << "a new chart is in multi-sub-chart mode";
    EXPECT_EQ(read.m_orientation, coDown);
    EXPECT_EQ(read.m_boxAlignment, 5);
    EXPECT_EQ(read.m_drillLabelType, CChartStyle::dltNone) << "the stored byte 255";
    EXPECT_EQ(read.m_useBoxColors, 1);
    EXPECT_EQ(read.m_arrowFillColor, 0xFFFFFFu);
    EXPECT_EQ(read.m_arrowBorderColor, ViewBorder()) << "the border of the view's sub-chart";
    EXPECT_EQ(read.m_numberBase, 1);
    EXPECT_EQ(read.m_numberStep, 1);
    EXPECT_EQ(read.m_collapseBranches, 1);
    EXPECT_DOUBLE_EQ(read.m_uniformMaxWidth, 0.625);
    EXPECT_EQ(read.m_chartValue.GetKind(), xvBytes);
    EXPECT_EQ(read.m_chartValue.GetBytesLength(), 0u) << "an empty block";
}

TEST_F(ChartStyleFixture, EveryMemberIsWrittenToItsFieldAndOneChangeUndoesWhole)
{
    const XPropAuto<CChartStyleProp> before = Read();
    CDataUnknown *first = FieldDef(1);
    CDataUnknown *second = FieldDef(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    XPropAuto<CChartStyleProp> written(CChartStyle::AllMembers & ~CChartStyle::mFlagA);
    written.m_flagB = 0;
    written.m_orientation = coLeft;
    written.m_boxAlignment = 2;
    written.m_arrowStyle = casInside4;
    written.m_useBoxColors = 0;
    written.m_arrowFillColor = 0x112233;
    written.m_arrowBorderColor = 0x445566;
    written.m_drillLabelType = CChartStyle::dltNumberThenName;
    written.m_drillLabelPlacement = 1;
    written.m_dottedReportType = CChartStyle::drtAlphabetical;
    written.m_firstDottedReference = XPtr<XObj>(static_cast<XObj *>(first));
    written.m_secondDottedReference = XPtr<XObj>(static_cast<XObj *>(second));
    written.m_numberBase = 7;
    written.m_numberStep = 3;
    written.m_layoutOptimisation = 0x12;
    written.m_collapseBranches = 0;
    written.m_uniformBoxSize = 1;
    written.m_uniformMaxWidthOn = 1;
    written.m_uniformMaxWidth = 1.5;
    written.m_mergeFields = 1;
    const char block[] = {1, 2, 3};
    written.m_chartValue.SetBytes(sizeof block, block);
    SetInStep(written);

    const XPropAuto<CChartStyleProp> read = Read();
    EXPECT_TRUE(read.IsEqual(written)) << "every member reads back as written";
    EXPECT_EQ(chart->GetChartFlags() & CChart::cfMultiSubChart, 0u);
    EXPECT_NE(chart->GetChartFlags() & CChart::cfCompleted, 0u) << "other flags are kept";
    EXPECT_EQ(chart->StyleField(0), first);
    EXPECT_EQ(chart->StyleField(1), second);
    EXPECT_EQ(UndoSteps(Project()), 1);

    ASSERT_EQ(Project().UndoRedo(-1), 0);
    // A new chart holds an empty byte block; the field gives an empty value back for it.
    XPropAuto<CChartStyleProp> undone = Read();
    EXPECT_EQ(undone.m_chartValue.GetKind() == xvBytes ? undone.m_chartValue.GetBytesLength() : 0u,
              0u);
    undone.m_chartValue = before.m_chartValue;
    EXPECT_TRUE(undone.IsEqual(before)) << "one property change is one undo step";
    ASSERT_EQ(Project().UndoRedo(1), 0);
    EXPECT_TRUE(Read().IsEqual(written));
}

TEST_F(ChartStyleFixture, OnlyTheGivenMembersAreWritten)
{
    XPropAuto<CChartStyleProp> numbering(CChartStyle::mNumbering);
    numbering.m_numberBase = 4;
    numbering.m_numberStep = 2;
    numbering.m_orientation = coUp; // not given: ignored
    SetInStep(numbering);
    const XPropAuto<CChartStyleProp> read = Read();
    EXPECT_EQ(read.m_numberBase, 4);
    EXPECT_EQ(read.m_numberStep, 2);
    EXPECT_EQ(read.m_orientation, coDown);

    // The same values again change nothing and leave no step.
    SetInStep(numbering);
    EXPECT_EQ(UndoSteps(Project()), 1);
}

TEST_F(ChartStyleFixture, FlagAIsNeverWritten)
{
    XPropAuto<CChartStyleProp> flagA(CChartStyle::mFlagA);
    flagA.m_flagA = 1;
    SetInStep(flagA);
    EXPECT_EQ(Read().m_flagA, 0);
    EXPECT_EQ(UndoSteps(Project()), 0);
}

TEST_F(ChartStyleFixture, ArrowsInBoxColoursStoreNoColourAndBackToOwnColours)
{
    XPropAuto<CChartStyleProp> own(CChartStyle::mArrowColors);
    own.m_useBoxColors = 0;
    own.m_arrowFillColor = 0xFF000000u; // no colour for the fill, a border colour
    own.m_arrowBorderColor = 0x00ABCDEFu;
    SetInStep(own);
    XPropAuto<CChartStyleProp> read = Read();
    EXPECT_EQ(read.m_useBoxColors, 0) << "one colour set is not automatic";
    EXPECT_EQ(read.m_arrowFillColor, 0xFF000000u);
    EXPECT_EQ(read.m_arrowBorderColor, 0x00ABCDEFu);

    XPropAuto<CChartStyleProp> boxColours(CChartStyle::mArrowColors);
    boxColours.m_useBoxColors = 1;
    boxColours.m_arrowFillColor = 0x123456; // ignored while box colours are used
    SetInStep(boxColours);
    read = Read();
    EXPECT_EQ(read.m_useBoxColors, 1);
    EXPECT_EQ(read.m_arrowFillColor, 0xFFFFFFu);
    EXPECT_EQ(read.m_arrowBorderColor, ViewBorder()) << "the border of the view's sub-chart";
}

TEST_F(ChartStyleFixture, AChartValueThatIsNoByteBlockEmptiesTheStoredOne)
{
    XPropAuto<CChartStyleProp> value(CChartStyle::mChartValue);
    const char block[] = {9, 8};
    value.m_chartValue.SetBytes(sizeof block, block);
    SetInStep(value);
    ASSERT_EQ(Read().m_chartValue.GetKind(), xvBytes);

    value.m_chartValue.SetInt(5);
    SetInStep(value);
    EXPECT_EQ(Read().m_chartValue.GetKind(), xvEmpty);
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    const XPropAuto<CChartStyleProp> restored = Read();
    ASSERT_EQ(restored.m_chartValue.GetKind(), xvBytes);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(restored.m_chartValue.GetBytes()),
                         int(restored.m_chartValue.GetBytesLength())),
              QByteArray(block, sizeof block));
    ASSERT_EQ(Project().UndoRedo(1), 0);
    EXPECT_EQ(Read().m_chartValue.GetKind(), xvEmpty) << "redo empties it again";
}

} // namespace kvx::test::ChartStyleTest
