// The view's selection of chart elements: boxes found by clicks are selected once each in the
// order they were clicked, membership follows every select, deselect and clear, and the
// list the drawing walks stays in that order.

#include "LaidOutChartSupport.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ChartSelection.h"
#include "Tessarin/Elements/HitTestInfo.h"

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

std::vector<const CZTElement *> listOf(const CChartSelection &selection)
{
    return {selection.GetSelectionList()->begin(), selection.GetSelectionList()->end()};
}

TEST(SelectionMembership, ClickedBoxesAreSelectedOnceInClickOrder)
{
    CLaidOutChart laid(30, COrgGenerator::EShape::Organisation, 0, false, 7);
    ASSERT_TRUE(laid.org.built);
    ASSERT_GE(laid.boxes.size(), 10u);
    std::vector<CZTElement *> found;
    for (std::size_t i : {7u, 2u, 9u, 4u}) {
        found.push_back(clicked(laid.chart, laid.boxes[i]));
        ASSERT_EQ(found.back(), laid.boxes[i]);
    }
    CChartSelection selection;
    for (CZTElement *element : found)
        selection.Select(element);
    selection.Select(found[1]);
    selection.Select(nullptr);
    EXPECT_EQ(listOf(selection), (std::vector<const CZTElement *>(found.begin(), found.end())))
        << "each once, in the order clicked";
    for (CZTBox *box : laid.boxes) {
        const bool chosen = std::find(found.begin(), found.end(), box) != found.end();
        EXPECT_EQ(selection.IsSelected(box), chosen);
    }
    EXPECT_FALSE(selection.IsSelected(nullptr));

    selection.Deselect(found[1]);
    selection.Deselect(laid.boxes[0]);
    selection.Deselect(nullptr);
    EXPECT_FALSE(selection.IsSelected(found[1]));
    EXPECT_EQ(listOf(selection), (std::vector<const CZTElement *>{found[0], found[2], found[3]}));
    selection.Select(found[1]);
    EXPECT_TRUE(selection.IsSelected(found[1]));
    EXPECT_EQ(listOf(selection),
              (std::vector<const CZTElement *>{found[0], found[2], found[3], found[1]}))
        << "selected again, it comes last";

    selection.Clear();
    EXPECT_EQ(selection.GetCount(), 0);
    for (CZTElement *element : found)
        EXPECT_FALSE(selection.IsSelected(element));
    selection.Select(found[2]);
    EXPECT_EQ(listOf(selection), (std::vector<const CZTElement *>{found[2]}));
}

} // namespace kvx::test::SelectionMembershipTest
