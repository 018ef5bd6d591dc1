// The view's selection of chart elements: boxes found by clicks are selected once each, the
// most recently clicked first (the active one), membership follows every select, deselect and
// clear, and the list the drawing walks stays in that order.

#include "LaidOutChartSupport.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::SelectionMembershipTest {

using laidout::CLaidOutChart;

/// The element a click on the middle of `box` finds.
CZTElement *clicked(CTessarin &chart, CZTBox *box)
{
    const CDRect rect = box->GetRect(false);
    CHitTestInfo info;
    if (!chart.HitTest(CDPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2), info,
                       nullptr, nullptr))
        return nullptr;
    return info.m_element;
}

std::vector<const CZTElement *> listOf(const CZTSelection &selection)
{
    return {selection.GetSelectionList().begin(), selection.GetSelectionList().end()};
}

TEST(SelectionMembership, ClickedBoxesAreSelectedOnceLatestFirst)
{
    CLaidOutChart laid(30, COrgGenerator::EShape::Organisation, 0, false, 7);
    ASSERT_TRUE(laid.org.built);
    ASSERT_GE(laid.boxes.size(), 10u);
    std::vector<CZTElement *> found;
    for (std::size_t i : {7u, 2u, 9u, 4u}) {
        found.push_back(clicked(laid.chart, laid.boxes[i]));
        ASSERT_EQ(found.back(), laid.boxes[i]);
    }
    CZTSelection selection;
    for (CZTElement *element : found)
        selection.AddElement(element);
    selection.AddElement(found[1]);
    selection.AddElement(nullptr);
    EXPECT_EQ(listOf(selection), (std::vector<const CZTElement *>(found.rbegin(), found.rend())))
        << "each once, the latest click first";
    for (CZTBox *box : laid.boxes) {
        const bool chosen = std::find(found.begin(), found.end(), box) != found.end();
        EXPECT_EQ(selection.IsSelect(box), chosen);
    }
    EXPECT_FALSE(selection.IsSelect(static_cast<const CZTElement *>(nullptr)));

    selection.RemoveElement(found[1]);
    selection.RemoveElement(laid.boxes[0]);
    selection.RemoveElement(nullptr);
    EXPECT_FALSE(selection.IsSelect(found[1]));
    EXPECT_EQ(listOf(selection), (std::vector<const CZTElement *>{found[3], found[2], found[0]}));
    selection.AddElement(found[1]);
    EXPECT_TRUE(selection.IsSelect(found[1]));
    EXPECT_EQ(listOf(selection),
              (std::vector<const CZTElement *>{found[1], found[3], found[2], found[0]}))
        << "selected again, it is the active element";

    selection.Clear();
    EXPECT_EQ(selection.GetCount(), 0);
    for (CZTElement *element : found)
        EXPECT_FALSE(selection.IsSelect(element));
    selection.AddElement(found[2]);
    EXPECT_EQ(listOf(selection), (std::vector<const CZTElement *>{found[2]}));
}

} // namespace kvx::test::SelectionMembershipTest
