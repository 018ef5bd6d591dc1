// The box code's small operations and the style properties it reads: moved points, grown
// rectangles, box style completion, the position flag tests, and the branch layout, position
// layout and line style properties through the property interface (clone, intersect, assign,
// merge with and without a mask, equality).

#include "ChartTestSupport.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Boxes/BoxSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::BoxSupportTest {

using BranchProp = XPropAuto<CBranchLayoutProp>;
using PosProp = XPropAuto<CPosLayoutProp>;
using LineProp = XPropAuto<CLineStyleProp>;

/// A branch layout holding all three values.
void fillBranch(CBranchLayout &layout, std::int32_t assistant, std::int32_t branch, double x)
{
    layout.m_members = CBranchLayout::AllMembers;
    layout.m_assistantStyle = assistant;
    layout.m_branchStyle = branch;
    layout.m_displacement = {x, 2 * x};
}

TEST(BoxSupport, MovedPointAndInflatedRect)
{
    const CDPoint moved = MovedPoint(CDPoint(1.5, -2), 0.5, 3);
    EXPECT_EQ(moved, CDPoint(2, 1));
    const CDRect grown = InflatedRect(CDRect(1, 2, 5, 7), 0.5, 1, 2, -3);
    EXPECT_DOUBLE_EQ(grown.left, 0.5);
    EXPECT_DOUBLE_EQ(grown.top, 1);
    EXPECT_DOUBLE_EQ(grown.right, 7);
    EXPECT_DOUBLE_EQ(grown.bottom, 4);
}

TEST(BoxSupport, AssistantStyleLooksAtTheLowFiveBits)
{
    struct Case
    {
        std::int32_t style;
        bool assistant;
    };
    const Case cases[] = {{53, true}, {245, true}, {21, true}, {22, false}, {0, false}, {20, false}};
    for (const Case &c : cases)
        EXPECT_EQ(IsAssistantBranchStyle(c.style), c.assistant) << c.style;
}

TEST(BoxSupport, PositionFlagTestsReadOneBitEach)
{
    struct Case
    {
        EPosFlagTest test;
        std::uint32_t bit;
    };
    const Case cases[] = {{EPosFlagTest::Intermediate, 1u << 5}, {EPosFlagTest::FieldsNotDrawn, 1u << 6},
                          {EPosFlagTest::DotReport, 1u << 7},    {EPosFlagTest::Collapsed, 1u << 8},
                          {EPosFlagTest::Hidden, 1u << 9},       {EPosFlagTest::FreeForm, 1u << 20}};
    for (const Case &c : cases) {
        EXPECT_TRUE(HasPosFlag(c.bit, c.test)) << c.bit;
        EXPECT_TRUE(HasPosFlag(0xffffffffu, c.test)) << c.bit;
        EXPECT_FALSE(HasPosFlag(~c.bit, c.test)) << c.bit;
    }
}

TEST(BoxSupport, BoxStyleCompletionTakesOnlyWhatTheTargetLacks)
{
    CBoxStyle source(CBoxStyle::mShape | CBoxStyle::mBorderColor | CBoxStyle::mOuterFigure);
    source.m_shape = 3;
    source.m_borderColor = 0x112233;
    source.m_outerFigure = 2;
    CBoxStyle target(CBoxStyle::mShape | CBoxStyle::mBorderStyle);
    target.m_shape = 7;
    target.m_borderStyle = 4;

    CompleteBoxStyle(target, source);
    EXPECT_EQ(target.m_members, CBoxStyle::mShape | CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor |
                                    CBoxStyle::mOuterFigure);
    EXPECT_EQ(target.m_shape, 7);
    EXPECT_EQ(target.m_borderStyle, 4);
    EXPECT_EQ(target.m_borderColor, 0x112233u);
    EXPECT_EQ(target.m_outerFigure, 2);

    // Completing from itself or from an empty style changes nothing.
    const CBoxStyle before = target;
    CompleteBoxStyle(target, target);
    CompleteBoxStyle(target, CBoxStyle(0));
    EXPECT_TRUE(target.EqualMembers(before));
}

TEST(BoxSupport, PropertyIdsAndAllValuesMasks)
{
    BranchProp branch;
    PosProp pos;
    LineProp line;
    EXPECT_EQ(branch.GetPropId(), 16);
    EXPECT_EQ(pos.GetPropId(), 18);
    EXPECT_EQ(line.GetPropId(), 2);
    EXPECT_EQ(branch.GetAllMembers(), 7);
    EXPECT_EQ(pos.GetAllMembers(), 0x3f7ff);
    EXPECT_EQ(line.GetAllMembers(), 127);
    // The presence mask given at construction is masked by the style's bits.
    EXPECT_EQ(BranchProp(0xff).GetMembers(), 7);
    EXPECT_EQ(PosProp(-1).GetMembers(), 0x3f7ff);
    EXPECT_EQ(LineProp(0x1ff).GetMembers(), 0x7f);
}

TEST(BoxSupport, CloneCopiesValuesUnderTheSameId)
{
    BranchProp branch;
    fillBranch(branch, 53, 3, 0.25);
    XPtr<XProperty> copy;
    ASSERT_TRUE(branch.Duplicate(&copy));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetPropId(), 16);
    EXPECT_TRUE(copy->IsEqual(branch));
    const auto &copied = dynamic_cast<const CBranchLayout &>(*copy);
    EXPECT_EQ(copied.m_assistantStyle, 53);
    EXPECT_DOUBLE_EQ(copied.m_displacement.y, 0.5);
}

TEST(BoxSupport, IntersectKeepsOnlyEqualValuesAndJoinsTheAllValuesMasks)
{
    BranchProp a;
    BranchProp b;
    fillBranch(a, 53, 3, 0.25);
    fillBranch(b, 53, 4, 0.25);
    ASSERT_TRUE(a.Intersect(b));
    EXPECT_EQ(a.GetMembers(), CBranchLayout::mAssistantStyle | CBranchLayout::mDisplacement);
    EXPECT_EQ(a.GetApplicableMembers(), 7);

    // A property of another style is refused and leaves this one alone.
    LineProp line(CLineStyle::AllMembers);
    EXPECT_FALSE(a.Intersect(line));
    EXPECT_FALSE(a.CopyFrom(line));
    EXPECT_FALSE(a.CompleteFrom(line, 0));
    EXPECT_FALSE(a.IsEqual(line));
    EXPECT_EQ(a.GetMembers(), CBranchLayout::mAssistantStyle | CBranchLayout::mDisplacement);
}

TEST(BoxSupport, AssignCopiesMaskAndValues)
{
    LineProp source(CLineStyle::mWidth | CLineStyle::mColor);
    source.m_width = 0.02;
    source.m_color = 0xff00ff;
    LineProp target(CLineStyle::AllMembers);
    ASSERT_TRUE(target.CopyFrom(source));
    EXPECT_EQ(target.GetMembers(), CLineStyle::mWidth | CLineStyle::mColor);
    EXPECT_DOUBLE_EQ(target.m_width, 0.02);
    EXPECT_EQ(target.m_color, 0xff00ffu);
    EXPECT_TRUE(target.IsEqual(source));
    target.m_width = 0.03;
    EXPECT_FALSE(target.IsEqual(source));
}

TEST(BoxSupport, MergeWithMaskZeroIntoAnEmptyPropertyCopiesEverything)
{
    BranchProp source;
    fillBranch(source, 245, 5, 1.0);
    BranchProp target;
    ASSERT_TRUE(target.CompleteFrom(source, 0));
    EXPECT_EQ(target.GetMembers(), 7);
    EXPECT_TRUE(target.IsEqual(source));
    EXPECT_EQ(target.m_assistantStyle, 245);
    EXPECT_EQ(target.m_branchStyle, 5);
    EXPECT_DOUBLE_EQ(target.m_displacement.x, 1.0);
}

TEST(BoxSupport, MergeWithMaskZeroKeepsTheValuesThisPropertyHolds)
{
    BranchProp source;
    fillBranch(source, 245, 5, 1.0);
    BranchProp target(CBranchLayout::mBranchStyle);
    target.m_branchStyle = 9;
    ASSERT_TRUE(target.CompleteFrom(source, 0));
    EXPECT_EQ(target.GetMembers(), 7);
    EXPECT_EQ(target.m_branchStyle, 9);
    EXPECT_EQ(target.m_assistantStyle, 245);
    EXPECT_DOUBLE_EQ(target.m_displacement.y, 2.0);
}

TEST(BoxSupport, MergeWithAMaskTakesTheNamedValuesWhetherHeldOrNot)
{
    BranchProp source(CBranchLayout::mAssistantStyle);
    source.m_assistantStyle = 53;
    source.m_branchStyle = 6; // not marked present in the source
    BranchProp target;
    fillBranch(target, 21, 2, 0.5);
    ASSERT_TRUE(target.CompleteFrom(source, CBranchLayout::mBranchStyle | 0x100));
    EXPECT_EQ(target.GetMembers(), 7);
    EXPECT_EQ(target.m_branchStyle, 6);
    EXPECT_EQ(target.m_assistantStyle, 21);
    EXPECT_DOUBLE_EQ(target.m_displacement.x, 0.5);
}

TEST(BoxSupport, IteratorCountIsTheNumberOfElementsWalked)
{
    EXPECT_EQ(IteratorCount(nullptr), 0);
    CGeneratedChart org{12, COrgGenerator::EShape::Organisation, false, 7,
                        COrgGenerator::EDesign::Default};
    ASSERT_TRUE(org.built);
    auto *subChart = dynamic_cast<CSubChart *>(org.subChart.Get());
    ASSERT_NE(subChart, nullptr);
    XPtr<XIterator> titles;
    subChart->GetSubTitles(&titles);
    ASSERT_TRUE(titles);
    long walked = 0;
    XObj *each = nullptr;
    while (titles->xiGetNext(&each)) {
        ++walked;
        if (each)
            each->Release();
        each = nullptr;
    }
    EXPECT_GT(walked, 0);
    EXPECT_EQ(IteratorCount(titles.Get()), walked);
}

} // namespace kvx::test::BoxSupportTest
