// The box layouter over grids with spans, zones, fixed and peer widths and merged fields,
// measured by a box that answers every item at a fixed cost (BoxContentFakes.h).

#include "BoxContentFakes.h"
#include "Tessarin/BoxContent/BoxLayouter.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kvx::test::BoxLayouterTest {

using boxfakes::CFakeBox;
using boxfakes::CFakeForm;
using boxfakes::CFakeItem;

constexpr double tolerance = 1e-9;
constexpr double external = 5.0 / 72.0;

CFakeBox boxFor(const CFakeForm &form)
{
    return CFakeBox(form.columns, form.rows, form.aboveRows, form.belowRows);
}

struct SingleColumnCase
{
    double request;
    double column;
    bool wrapped;
    double itemHeight;
};

class SingleColumn : public ::testing::TestWithParam<SingleColumnCase>
{};

// One column takes the requested width less the inside width; a narrow request wraps the
// item, and the box says so (the flag is written as measured, also after stretching).
TEST_P(SingleColumn, TheRequestSetsTheColumnAndWrappingIsKept)
{
    const SingleColumnCase c = GetParam();
    CFakeForm form(1, 1);
    CFakeItem *item = form.PutOne(0, 0, 1.0, 0.2);
    CFakeBox box = boxFor(form);
    box.insideHeight = 5.0;
    CBoxLayouter layouter(&form, &box, nullptr);
    layouter.calcBoxWidth(c.request);
    EXPECT_NEAR(box.columnWidths[0], c.column, tolerance);
    EXPECT_NEAR(box.boxWidth, c.column, tolerance);
    EXPECT_NEAR(box.Of(item).width, c.column, tolerance);
    EXPECT_EQ(box.needWordWrap, c.wrapped);
    // Wrapped text may take fewer lines once wider: the height is to be measured again.
    EXPECT_EQ(box.insideHeight, c.wrapped ? -1.0 : 5.0);
    box.insideHeight = -1.0;
    layouter.calcBoxHeight(0.0);
    EXPECT_NEAR(box.rowHeights[0], c.itemHeight, tolerance);
    EXPECT_NEAR(box.insideHeight, c.itemHeight, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Requests, SingleColumn,
                         ::testing::Values(SingleColumnCase{3.0, 3.0, false, 0.2},
                                           SingleColumnCase{1.0, 1.0, false, 0.2},
                                           SingleColumnCase{0.5, 0.5, true, 0.4},
                                           SingleColumnCase{0.25, 0.25, true, 0.8}));

TEST(BoxLayouter, TheInsideWidthComesOffTheSingleColumn)
{
    CFakeForm form(1, 1);
    form.PutOne(0, 0, 1.0, 0.2);
    CFakeBox box = boxFor(form);
    box.vGridlines = {0.25}; // counted by the inside width though there is one column
    CalcBoxLayout(&form, &box, nullptr, 3.0, 0.0);
    EXPECT_NEAR(box.columnWidths[0], 2.75, tolerance);
    EXPECT_NEAR(box.boxWidth, 3.0, tolerance);
}

struct FixedWidthCase
{
    double previous; ///< the column's width from an earlier run; 0 for a new box
    double fixed;
    double column;
};

class FixedWidths : public ::testing::TestWithParam<FixedWidthCase>
{};

TEST_P(FixedWidths, AFixedWidthCountsOnlyWhenItIsLarger)
{
    const FixedWidthCase c = GetParam();
    CFakeForm form(1, 2);
    form.PutOne(0, 0, 1.0, 0.2);
    CFakeItem *second = form.PutOne(0, 1, 0.75, 0.2);
    form.fixedWidths = {c.fixed, -1.0};
    CFakeBox box = boxFor(form);
    box.columnWidths[0] = c.previous;
    CalcBoxLayout(&form, &box, nullptr, 0.0, 0.0);
    EXPECT_NEAR(box.columnWidths[0], c.column, tolerance);
    // The column without a fixed width is measured.
    EXPECT_NEAR(box.columnWidths[1], 0.75, tolerance);
    EXPECT_NEAR(box.Of(second).width, 0.75, tolerance);
    EXPECT_NEAR(box.boxWidth, c.column + 0.75, tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, FixedWidths,
    ::testing::Values(FixedWidthCase{0.0, -1.0, 1.0}, FixedWidthCase{0.0, 1.5, 1.5},
                      // A fixed width on a new box is the column's minimum: the text wraps.
                      FixedWidthCase{0.0, 0.5, 0.5},
                      // Not larger than the width already measured: ignored.
                      FixedWidthCase{1.0, 0.9, 1.0}, FixedWidthCase{1.0, 1.0000005, 1.0},
                      FixedWidthCase{1.0, 1.25, 1.25}));

TEST(BoxLayouter, ItemsWithoutWidthShareTheCellEvenly)
{
    CFakeForm form(2, 1);
    form.PutOne(0, 0, 2.0, 0.2);
    const auto empty = form.Put(1, 0, {new CFakeItem(0.0, 0.1), new CFakeItem(0.0, 0.1)});
    CFakeBox box = boxFor(form);
    CalcBoxLayout(&form, &box, nullptr, 0.0, 0.0);
    ASSERT_NEAR(box.columnWidths[0], 2.0, tolerance);
    EXPECT_NEAR(box.Of(empty[0]).width, 1.0, tolerance);
    EXPECT_NEAR(box.Of(empty[1]).width, 1.0, tolerance);
    EXPECT_NEAR(box.Of(empty[0]).x, 0.0, tolerance);
    EXPECT_NEAR(box.Of(empty[1]).x, 1.0, tolerance);
}

struct MergeCase
{
    bool merge;
    int alignment;
    double first;
    double middle;
    double last;
};

class MergedFields : public ::testing::TestWithParam<MergeCase>
{};

// Three items of width 1 in a cell of width 5: merged fields keep their widths and the
// alignment decides who takes the slack; otherwise the width is shared in proportion.
TEST_P(MergedFields, TheSlackGoesWhereTheAlignmentPutsIt)
{
    const MergeCase c = GetParam();
    CFakeForm form(1, 1);
    const auto items = form.Put(0, 0,
                                {new CFakeItem(1.0, 0.2, false, c.alignment),
                                 new CFakeItem(1.0, 0.2), new CFakeItem(1.0, 0.2)});
    form.fixedWidths = {5.0};
    CFakeBox box = boxFor(form);
    box.mergeFields = c.merge;
    CalcBoxLayout(&form, &box, nullptr, 0.0, 0.0);
    EXPECT_NEAR(box.Of(items[0]).width, c.first, tolerance);
    EXPECT_NEAR(box.Of(items[1]).width, c.middle, tolerance);
    EXPECT_NEAR(box.Of(items[2]).width, c.last, tolerance);
    // Side by side from the cell's left edge.
    EXPECT_NEAR(box.Of(items[1]).x, c.first, tolerance);
    EXPECT_NEAR(box.Of(items[2]).x, c.first + c.middle, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Alignments, MergedFields,
                         ::testing::Values(MergeCase{true, 0, 1.0, 1.0, 3.0},
                                           MergeCase{true, 2, 3.0, 1.0, 1.0},
                                           MergeCase{true, 6, 2.0, 1.0, 2.0},
                                           // Only bits 1 and 2 count: 0x1A is right-aligned.
                                           MergeCase{true, 0x1A, 3.0, 1.0, 1.0},
                                           MergeCase{false, 2, 5.0 / 3, 5.0 / 3, 5.0 / 3}));

TEST(BoxLayouter, PicturesKeepTheirWidthAndTextSharesTheRest)
{
    CFakeForm form(2, 1);
    const auto mixed = form.Put(0, 0, {new CFakeItem(1.0, 0.2, true), new CFakeItem(1.0, 0.2)});
    const auto texts = form.Put(1, 0, {new CFakeItem(1.0, 0.2), new CFakeItem(3.0, 0.2)});
    form.fixedWidths = {8.0};
    CFakeBox box = boxFor(form);
    CalcBoxLayout(&form, &box, nullptr, 0.0, 0.0);
    EXPECT_NEAR(box.Of(mixed[0]).width, 1.0, tolerance);
    EXPECT_NEAR(box.Of(mixed[1]).width, 7.0, tolerance);
    EXPECT_NEAR(box.Of(texts[0]).width, 2.0, tolerance);
    EXPECT_NEAR(box.Of(texts[1]).width, 6.0, tolerance);
}

TEST(BoxLayouter, TextWithoutWidthBesideAPictureSharesTheRestEvenly)
{
    // The pictures' width is all the items have: the rest goes to the text evenly, never a
    // division by nothing.
    CFakeForm form(1, 1);
    const auto items = form.Put(
        0, 0, {new CFakeItem(1.0, 0.2, true), new CFakeItem(0.0, 0.2), new CFakeItem(0.0, 0.2)});
    form.fixedWidths = {3.0};
    CFakeBox box = boxFor(form);
    CalcBoxLayout(&form, &box, nullptr, 0.0, 0.0);
    EXPECT_NEAR(box.Of(items[0]).width, 1.0, tolerance);
    EXPECT_NEAR(box.Of(items[1]).width, 1.0, tolerance);
    EXPECT_NEAR(box.Of(items[2]).width, 1.0, tolerance);
}

class ManyItems : public ::testing::TestWithParam<int>
{};

// A cell of any number of items shares its width by the same rule: the picture first in the
// cell keeps its width, each text item takes the rest in proportion to its own, side by side
// from the cell's left edge (a cell of few items is shared out on the stack, one of many on
// the heap).
TEST_P(ManyItems, EveryItemOfTheCellTakesItsShare)
{
    const int count = GetParam();
    std::vector<CFakeItem *> made;
    double texts = 0.0;
    for (int index = 0; index < count; ++index) {
        const double natural = 0.25 * (index + 1);
        made.push_back(new CFakeItem(natural, 0.2, index == 0));
        if (index > 0)
            texts += natural;
    }
    CFakeForm form(1, 1);
    const auto items = form.Put(0, 0, made);
    const double cell = 4.0 * count;
    form.fixedWidths = {cell};
    CFakeBox box = boxFor(form);
    CalcBoxLayout(&form, &box, nullptr, 0.0, 0.0);
    ASSERT_EQ(static_cast<int>(items.size()), count);
    double x = 0.0;
    for (int index = 0; index < count; ++index) {
        const double natural = 0.25 * (index + 1);
        const double share = index == 0 ? natural : (cell - 0.25) * natural / texts;
        EXPECT_NEAR(box.Of(items[std::size_t(index)]).width, share, tolerance) << index;
        EXPECT_NEAR(box.Of(items[std::size_t(index)]).x, x, tolerance) << index;
        x += share;
    }
    EXPECT_NEAR(x, cell, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Counts, ManyItems, ::testing::Values(2, 8, 9, 12));

struct SpanCase
{
    double left;
    double right;
    double spanning; ///< natural width of the item spanning both columns (a picture)
    double newLeft;
    double newRight;
};

class ColumnSpans : public ::testing::TestWithParam<SpanCase>
{};

TEST_P(ColumnSpans, ASpanThatDoesNotFitWidensItsColumns)
{
    const SpanCase c = GetParam();
    CFakeForm form(2, 2);
    form.PutOne(0, 0, c.left, 0.2);
    form.PutOne(0, 1, c.right, 0.2);
    CFakeItem *spanning = form.Put(1, 0, {new CFakeItem(c.spanning, 0.2, true)}, 2, 1).front();
    CFakeBox box = boxFor(form);
    box.vGridlines = {0.1};
    CalcBoxLayout(&form, &box, nullptr, 0.0, 0.0);
    EXPECT_NEAR(box.columnWidths[0], c.newLeft, tolerance);
    EXPECT_NEAR(box.columnWidths[1], c.newRight, tolerance);
    EXPECT_NEAR(box.boxWidth, c.newLeft + c.newRight + 0.1, tolerance);
    EXPECT_NEAR(box.Of(spanning).width, c.newLeft + c.newRight + 0.1, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Spans, ColumnSpans,
                         ::testing::Values(SpanCase{1.0, 1.0, 1.5, 1.0, 1.0},
                                           SpanCase{1.0, 3.0, 6.1, 1.5, 4.5},
                                           SpanCase{0.0, 0.0, 2.1, 1.0, 1.0}));

TEST(BoxLayouter, ARowSpanThatDoesNotFitRaisesItsRows)
{
    CFakeForm form(2, 2);
    CFakeItem *tall = form.Put(0, 0, {new CFakeItem(0.5, 1.0, true)}, 1, 2).front();
    CFakeItem *upper = form.PutOne(0, 1, 0.5, 0.2);
    CFakeItem *lower = form.PutOne(1, 1, 0.5, 0.3);
    CFakeBox box = boxFor(form);
    box.hGridlines = {0.1};
    CalcBoxLayout(&form, &box, nullptr, 0.0, 0.0);
    // Need 1.0 - 0.1 over rows of 0.2 and 0.3: both scaled by 1.8.
    EXPECT_NEAR(box.rowHeights[0], 0.36, tolerance);
    EXPECT_NEAR(box.rowHeights[1], 0.54, tolerance);
    EXPECT_NEAR(box.insideHeight, 0.1 + 0.9, tolerance);
    EXPECT_NEAR(box.Of(tall).height, 1.0, tolerance);
    EXPECT_NEAR(box.Of(upper).height, 0.36, tolerance);
    EXPECT_NEAR(box.Of(lower).height, 0.54, tolerance);
}

TEST(BoxLayouter, ZonesAddTheirRowsAndTheirExtraOnlyWhenTheyHoldSomething)
{
    CFakeForm bare(1, 1);
    bare.PutOne(0, 0, 1.0, 0.2);
    CFakeBox bareBox = boxFor(bare);
    CalcBoxLayout(&bare, &bareBox, nullptr, 0.0, 0.0);
    EXPECT_EQ(bareBox.aboveTotal, 0.0);
    EXPECT_EQ(bareBox.belowTotal, 0.0);

    CFakeForm form(1, 1, 2, 3);
    form.PutOne(0, 0, 1.0, 0.2);
    CFakeItem *aboveRight = form.PutOne(0, -3, 0.5, 0.1);
    CFakeItem *aboveLeft = form.PutOne(1, -4, 0.5, 0.3);
    form.PutOne(0, -2, 0.5, 0.2);
    form.PutOne(2, -1, 0.5, 0.1);
    CFakeBox box = boxFor(form);
    CalcBoxLayout(&form, &box, nullptr, 0.0, 0.0);
    EXPECT_NEAR(box.aboveHeights[0], 0.1, tolerance);
    EXPECT_NEAR(box.aboveHeights[1], 0.3, tolerance);
    EXPECT_NEAR(box.aboveTotal, 0.4 + 1.0 / 72.0, tolerance);
    EXPECT_NEAR(box.belowHeights[0], 0.2, tolerance);
    EXPECT_NEAR(box.belowHeights[1], 0.0, tolerance);
    EXPECT_NEAR(box.belowHeights[2], 0.1, tolerance);
    EXPECT_NEAR(box.belowTotal, 0.3 + 1.0 / 18.0, tolerance);
    // Leads: the empty run at the top of each side; trails: the empty run at the bottom.
    EXPECT_NEAR(box.aboveLeads.first, 0.1, tolerance);
    EXPECT_NEAR(box.aboveLeads.second, 0.0, tolerance);
    EXPECT_NEAR(box.belowTrails.first, 0.1, tolerance);
    EXPECT_NEAR(box.belowTrails.second, 0.0, tolerance);
    // A zone half takes half the box less the zone's margin; the box is as wide as the two
    // halves and the margin need.
    EXPECT_NEAR(box.boxWidth, 1.0 + external, tolerance);
    EXPECT_NEAR(box.Of(aboveRight).width, 0.5, tolerance);
    EXPECT_NEAR(box.Of(aboveLeft).height, 0.3, tolerance);
}

struct AlignmentCase
{
    int alignment;
    double extra;
};

class VerticalAlignment : public ::testing::TestWithParam<AlignmentCase>
{};

TEST_P(VerticalAlignment, TheExtraInsideHeightGoesAboveTheGridAsAligned)
{
    CFakeForm form(1, 1);
    CFakeItem *item = form.PutOne(0, 0, 1.0, 0.2);
    CFakeBox box = boxFor(form);
    box.vertAlignment = GetParam().alignment;
    CalcBoxLayout(&form, &box, nullptr, 0.0, 1.0);
    EXPECT_NEAR(box.insideHeight, 1.0, tolerance);
    EXPECT_NEAR(box.innerExtra, GetParam().extra, tolerance);
    // The row keeps its measured height.
    EXPECT_NEAR(box.Of(item).height, 0.2, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Alignments, VerticalAlignment,
                         ::testing::Values(AlignmentCase{0, 0.0}, AlignmentCase{8, 0.8},
                                           AlignmentCase{24, 0.4}));

TEST(BoxLayouter, SettingASmallerWidthChangesNothingAndALargerOneStretches)
{
    CFakeForm form(1, 2);
    CFakeItem *left = form.PutOne(0, 0, 1.0, 0.2);
    form.PutOne(0, 1, 3.0, 0.2);
    CFakeBox box = boxFor(form);
    CBoxLayouter layouter(&form, &box, nullptr);
    layouter.calcBoxWidth(0.0);
    ASSERT_NEAR(box.boxWidth, 4.0, tolerance);
    const int stores = box.columnStores;
    layouter.setBoxWidth(3.5);
    EXPECT_EQ(box.columnStores, stores);
    EXPECT_NEAR(box.boxWidth, 4.0, tolerance);
    layouter.setBoxWidth(8.0);
    EXPECT_NEAR(box.boxWidth, 8.0, tolerance);
    EXPECT_NEAR(box.columnWidths[0], 2.0, tolerance);
    EXPECT_NEAR(box.columnWidths[1], 6.0, tolerance);
    EXPECT_NEAR(box.Of(left).width, 2.0, tolerance);
}

TEST(BoxLayouter, AGridWithoutColumnsStretchesItsZonesOnly)
{
    CFakeForm form(0, 0, 1, 0);
    CFakeItem *zone = form.PutOne(0, -4, 1.0, 0.2);
    CFakeBox box = boxFor(form);
    CBoxLayouter layouter(&form, &box, nullptr);
    layouter.calcBoxWidth(0.0);
    layouter.setBoxWidth(4.0);
    layouter.setBoxInsideHeight(1.0);
    EXPECT_NEAR(box.boxWidth, 4.0, tolerance);
    EXPECT_NEAR(box.Of(zone).width, (4.0 - external) / 2.0, tolerance);
    EXPECT_EQ(box.columnStores, 0);
    EXPECT_EQ(box.strayIndexes, 0);
    EXPECT_NEAR(box.insideHeight, 1.0, tolerance);
    EXPECT_FALSE(std::isnan(box.innerExtra));
}

TEST(BoxLayouter, PlacingWalksTheGridWithItsLinesAndTheZonesFromTheirOffsets)
{
    CFakeForm form(2, 2, 1, 1);
    const auto pair = form.Put(0, 0, {new CFakeItem(0.5, 0.2), new CFakeItem(0.5, 0.2)});
    CFakeItem *right = form.PutOne(0, 1, 2.0, 0.3);
    CFakeItem *below = form.PutOne(1, 0, 1.0, 0.25);
    CFakeItem *aboveLeft = form.PutOne(0, -4, 0.5, 0.1);
    CFakeItem *aboveRight = form.PutOne(0, -3, 0.5, 0.1);
    CFakeItem *belowRight = form.PutOne(0, -1, 0.5, 0.1);
    CFakeBox box = boxFor(form);
    box.vGridlines = {0.1};
    box.hGridlines = {0.05};
    box.insideOffset = CDPoint(0.2, 0.3);
    box.aboveOffset = CDPoint(0.0, -0.5);
    box.belowOffset = CDPoint(0.0, 2.0);
    CBoxLayouter layouter(&form, &box, nullptr);
    layouter.calcLayout(false);
    // Columns 1.0 and 2.0 with a line of 0.1; rows 0.3 and 0.25 with a line of 0.05.
    ASSERT_NEAR(box.columnWidths[0], 1.0, tolerance);
    ASSERT_NEAR(box.rowHeights[0], 0.3, tolerance);
    EXPECT_NEAR(box.Of(pair[0]).x, 0.2, tolerance);
    EXPECT_NEAR(box.Of(pair[1]).x, 0.2 + 0.5, tolerance);
    EXPECT_NEAR(box.Of(pair[1]).y, 0.3, tolerance);
    EXPECT_NEAR(box.Of(right).x, 0.2 + 1.0 + 0.1, tolerance);
    EXPECT_NEAR(box.Of(below).x, 0.2, tolerance);
    EXPECT_NEAR(box.Of(below).y, 0.3 + 0.3 + 0.05, tolerance);
    const double boxWidth = box.boxWidth;
    EXPECT_NEAR(box.Of(aboveLeft).x, 0.0, tolerance);
    EXPECT_NEAR(box.Of(aboveLeft).y, -0.5, tolerance);
    EXPECT_NEAR(box.Of(aboveRight).x, (boxWidth + external) / 2.0, tolerance);
    EXPECT_NEAR(box.Of(belowRight).x, (boxWidth + external) / 2.0, tolerance);
    EXPECT_NEAR(box.Of(belowRight).y, 2.0, tolerance);
}

TEST(BoxLayouter, PeerWidthsWidenColumnsOnlyWithARequest)
{
    for (const bool withRequest : {false, true}) {
        CFakeForm form(1, 2);
        form.PutOne(0, 0, 1.0, 0.2);
        form.PutOne(0, 1, 1.0, 0.2);
        form.peerWidths = true;
        CFakeBox box = boxFor(form);
        box.peerWidths = {2.0, 0.5};
        CLayoutInfo request;
        CBoxLayouter layouter(&form, &box, withRequest ? &request : nullptr);
        EXPECT_TRUE(box.peerColumnWidth);
        layouter.calcBoxWidth(0.0);
        EXPECT_NEAR(box.columnWidths[0], withRequest ? 2.0 : 1.0, tolerance) << withRequest;
        EXPECT_NEAR(box.columnWidths[1], 1.0, tolerance) << withRequest;
    }
}

TEST(BoxLayouter, ASubBoxWithPeerWidthsKeepsThemAfterStepOne)
{
    for (const bool step1 : {false, true}) {
        CFakeForm form(1, 2);
        form.PutOne(0, 0, 1.0, 0.2);
        form.PutOne(0, 1, 3.0, 0.2);
        CFakeBox box = boxFor(form);
        box.subBox = true;
        box.peerColumnWidth = true;
        box.step1 = step1;
        CBoxLayouter layouter(&form, &box, nullptr);
        layouter.calcBoxWidth(0.0);
        layouter.setBoxWidth(8.0);
        EXPECT_NEAR(box.boxWidth, 8.0, tolerance);
        EXPECT_NEAR(box.columnWidths[0], step1 ? 2.0 : 1.0, tolerance) << step1;
        EXPECT_NEAR(box.columnWidths[1], step1 ? 6.0 : 3.0, tolerance) << step1;
    }
}

TEST(BoxLayouter, TheDrillLabelWidensOrRaisesTheBox)
{
    CFakeForm form(1, 1);
    form.PutOne(0, 0, 1.0, 0.2);
    CFakeBox normal = boxFor(form);
    normal.drillLabel = CDSize(2.0, 0.5);
    normal.drillExtra = 0.3;
    CalcBoxLayout(&form, &normal, nullptr, 0.0, 0.0);
    EXPECT_NEAR(normal.boxWidth, 4.3, tolerance);
    EXPECT_NEAR(normal.insideHeight, 0.2, tolerance);

    CFakeBox sideways = boxFor(form);
    sideways.normalOrientation = false;
    sideways.drillLabel = CDSize(2.0, 0.5);
    sideways.drillExtra = 0.1;
    CalcBoxLayout(&form, &sideways, nullptr, 0.0, 0.0);
    EXPECT_NEAR(sideways.boxWidth, 1.0, tolerance);
    EXPECT_NEAR(sideways.insideHeight, 1.1, tolerance);
}

TEST(BoxLayouter, TheDottedLineAreaWidensTheBox)
{
    CFakeForm form(1, 1);
    CFakeItem *item = form.PutOne(0, 0, 1.0, 0.2);
    CFakeBox box = boxFor(form);
    box.dottedArea = CDSize(3.0, 0.4);
    CalcBoxLayout(&form, &box, nullptr, 0.0, 0.0);
    EXPECT_NEAR(box.boxWidth, 3.0, tolerance);
    EXPECT_NEAR(box.Of(item).width, 3.0, tolerance);
}

TEST(BoxLayouter, ChangingTheLayoutLaysOutTheNewGrid)
{
    CFakeForm first(1, 1);
    first.PutOne(0, 0, 1.0, 0.2);
    CFakeForm second(2, 3, 1, 0);
    second.PutOne(1, 2, 2.0, 0.4);
    CFakeBox box(3, 2, 1, 0);
    CBoxLayouter layouter(&first, &box, nullptr);
    EXPECT_EQ(layouter.getLSColsCount(), 1);
    EXPECT_EQ(layouter.getLayout(), static_cast<kvxl6::ILSBoxLayout *>(&first));
    layouter.doChangeLayout(&second);
    EXPECT_EQ(layouter.getLSColsCount(), 3);
    EXPECT_EQ(layouter.getLSRowsCount(), 2);
    EXPECT_EQ(layouter.getLSAboveRowsCount(), 1);
    EXPECT_EQ(layouter.getLSBelowRowsCount(), 0);
    layouter.calcLayout(false);
    EXPECT_NEAR(box.columnWidths[2], 2.0, tolerance);
    EXPECT_NEAR(box.rowHeights[1], 0.4, tolerance);
    layouter.doChangeLayout(nullptr);
    EXPECT_EQ(layouter.getLSColsCount(), 0);
    EXPECT_EQ(layouter.getLayout(), nullptr);
}

TEST(BoxLayouter, AColumnTheLayoutGainedSinceItWasPreparedHasNoFixedWidth)
{
    CFakeForm form(1, 1);
    form.PutOne(0, 0, 1.0, 0.2);
    form.fixedWidths = {1.5};
    CFakeBox box(2, 1);
    CBoxLayouter layouter(&form, &box, nullptr);
    form.columns = 2;
    form.PutOne(0, 1, 0.5, 0.2);
    form.fixedWidths = {1.5, 3.0};
    layouter.calcBoxWidth(0.0);
    EXPECT_NEAR(box.columnWidths[0], 1.5, tolerance);
    EXPECT_NEAR(box.columnWidths[1], 0.5, tolerance);
    // Prepared again, the new column's fixed width counts.
    layouter.doChangeLayout(&form);
    box.boxWidth = -1.0;
    layouter.calcBoxWidth(0.0);
    EXPECT_NEAR(box.columnWidths[1], 3.0, tolerance);
    EXPECT_NEAR(box.boxWidth, 4.5, tolerance);
}

TEST(BoxLayouter, AForcedLayoutMeasuresAgainNeverNarrower)
{
    CFakeForm form(1, 2);
    form.PutOne(0, 0, 1.0, 0.2);
    CFakeItem *grown = form.PutOne(0, 1, 1.0, 0.2);
    CFakeBox box = boxFor(form);
    CBoxLayouter layouter(&form, &box, nullptr);
    layouter.calcBoxWidth(3.0);
    ASSERT_NEAR(box.boxWidth, 3.0, tolerance);
    grown->naturalWidth = 4.0;
    // A width there: no item is measured again (the height pass reads the measured heights).
    const int measured = box.measurements;
    layouter.calcLayout(false);
    EXPECT_NEAR(box.boxWidth, 3.0, tolerance);
    EXPECT_NEAR(box.insideHeight, 0.2, tolerance);
    EXPECT_EQ(box.measurements, measured);
    layouter.calcLayout(true);
    EXPECT_NEAR(box.boxWidth, 5.0, tolerance);
    EXPECT_NEAR(box.Of(grown).x, box.columnWidths[0], tolerance);
}

} // namespace kvx::test::BoxLayouterTest
