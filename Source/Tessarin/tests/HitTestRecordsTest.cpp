// The records of the chart's hit tests: what a filter and an answer start with, that a test at
// the element level alone makes no detail record and asks no handles, and what the records of
// multi-record boxes and aux lines answer by themselves.

#include "LaidOutChartSupport.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

namespace kvx::test::HitTestRecordsTest {

using laidout::CLaidOutChart;

TEST(HitTestRecords, FiltersAndAnswersStartWithEveryKindAndTheDetail)
{
    const CHitTestFilter filter;
    EXPECT_EQ(filter.m_flags, 0x2FFFF);
    EXPECT_EQ(filter.m_level, 2);
    EXPECT_EQ(filter.m_flags & zteField, 0) << "fields inside boxes only when asked";
    const CHitTestInfo info;
    EXPECT_EQ(info.GetElFlags(), 0x2FFFF);
    EXPECT_EQ(info.GetLevel(), 2);
    EXPECT_EQ(info.GetHitElement(), nullptr);
    EXPECT_EQ(info.GetElHitTestInfo(), nullptr);
    EXPECT_FALSE(info.IsRunLinkOnly());
    CHitTestGroupInfo group;
    EXPECT_EQ(group.m_flags, 0x2FFFF);
    EXPECT_TRUE(group.IsEmpty());
    EXPECT_EQ(group.GetViewInfo(), nullptr);
    EXPECT_EQ(group.GetRect(), CDRect());
}

// A rubber band over some boxes answers them in the group record, which it keeps with the
// band and the view; clearing it empties the list only.
TEST(HitTestRecords, ARectangleTestFillsTheGroupRecord)
{
    CLaidOutChart laid(12, COrgGenerator::EShape::Organisation, 3);
    ASSERT_TRUE(laid.org.built);
    CDRect band = laid.boxes[1]->GetRect(false);
    band.UnionRect(laid.boxes[2]->GetRect(false));
    band.InflateRect(0.01, 0.01);
    CViewInfo view;
    CHitTestGroupInfo group;
    CHitTestFilter boxesOnly(zteBox, hitTestDetailLevel);
    ASSERT_TRUE(laid.chart.HitTest(band, group, &view, &boxesOnly));
    EXPECT_EQ(group.GetRect(), band);
    EXPECT_EQ(group.GetViewInfo(), &view);
    EXPECT_EQ(group.m_flags, zteBox);
    int found = 0;
    for (CZTElement *element : group.GetElementList()) {
        EXPECT_EQ(element->GetType(), zteBox);
        found += element == laid.boxes[1] || element == laid.boxes[2] ? 1 : 0;
    }
    EXPECT_EQ(found, 2);
    group.Clear();
    EXPECT_TRUE(group.IsEmpty());
    EXPECT_EQ(group.GetRect(), band) << "the band stays";
    group.SetFlags(zteFreeObject);
    EXPECT_EQ(group.m_flags, zteFreeObject);
}

TEST(HitTestRecords, AtTheElementLevelNoDetailIsMadeAndNoHandleAsked)
{
    CLaidOutChart laid(12, COrgGenerator::EShape::Organisation, 3);
    ASSERT_TRUE(laid.org.built);
    CZTBox *box = laid.boxes[2];
    const CDRect rect = box->GetRect(false);
    const CDPoint middle((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    const CDPoint corner(rect.left, rect.top);
    CZTSelection selection;
    selection.AddElement(box);
    CViewInfo view(1.0, &selection);

    CHitTestInfo info;
    CHitTestFilter detail;
    ASSERT_TRUE(laid.chart.HitTest(middle, info, &view, &detail));
    EXPECT_EQ(info.GetHitElement(), box);
    EXPECT_NE(info.GetElHitTestInfo(), nullptr);

    CHitTestFilter elementOnly(hitTestDefaultFlags, 1);
    ASSERT_TRUE(laid.chart.HitTest(middle, info, &view, &elementOnly));
    EXPECT_EQ(info.GetHitElement(), box);
    EXPECT_EQ(info.GetElHitTestInfo(), nullptr);
    EXPECT_EQ(info.GetLevel(), 1);
    if (laid.chart.HitTest(corner, info, &view, &elementOnly)) {
        EXPECT_EQ(info.GetElHitTestInfo(), nullptr) << "no handle record";
    }
}

TEST(HitTestRecords, TheRecordsOfInnerBoxesAndAuxLinesAnswerByThemselves)
{
    CMRBChildHitTestInfo inner;
    EXPECT_EQ(inner.GetType(), EHitTestType(16));
    EXPECT_FALSE(inner.IsLink());
    inner.m_innerType = htLink;
    EXPECT_TRUE(inner.IsLink()) << "a link inside the inner box";
    EXPECT_EQ(inner.GetType(), EHitTestType(16));
    EXPECT_EQ(inner.GetHotSpotID(), -1);
    EXPECT_EQ(inner.GetDotReportOrder(), 0);

    const CAuxLineHitTestInfo line;
    EXPECT_EQ(line.GetType(), EHitTestType(23)) << "a body hit of an aux line is on a segment";
    EXPECT_EQ(line.m_pointIndex, -1) << "until a segment is found";
    EXPECT_EQ(CAuxLineHitTestInfo(EHitTestType(21)).GetType(), EHitTestType(21));

    const CRectHitTestInfo rect;
    EXPECT_EQ(rect.GetType(), htBody);
    EXPECT_FALSE(rect.IsLink());
    EXPECT_EQ(rect.GetHotSpotID(), -1);
}

} // namespace kvx::test::HitTestRecordsTest
