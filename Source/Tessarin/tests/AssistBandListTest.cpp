// The line assistant, banding and box list makers: hand-worked small branches in each family,
// the parts of their layouts that users see (sides, levels, bands, frames, widened superiors).
// The sweep of generated organisations through the three families is in
// AssistBandListSweepTest.cpp.

#include "AssistBandListSupport.h"
#include "ContourTree.h"
#include "LayoutChecks.h"
#include "Tessarin/Layout/BandingMakers.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"
#include "Tessarin/Layout/SplitEven.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace kvx::test::AssistBandListTest {

using namespace kvx::test::AssistBandListSupport;

/// A root group over an owner box of 1 x 0.5 inch with an assistant group of `assistants`
/// boxes (style `code`) and `subordinates` ordinary boxes of the same size.
struct SAssisted
{
    CContourTree tree;
    CContourRecord *owner = nullptr;
    CContourRecord *group = nullptr;
    std::vector<CContourRecord *> assistants, subordinates;

    SAssisted(int code, int assistants_, int subordinates_, double assistantHeight = 0.5)
    {
        CContourRecord *root = tree.Add(0, nullptr, 0, 0);
        root->m_group = true;
        owner = tree.Add(1, root, 1, 0.5);
        owner->m_style = 0;
        group = tree.Add(2, owner, 0, 0);
        group->m_group = true;
        group->m_style = code;
        for (int i = 0; i < assistants_; ++i)
            assistants.push_back(tree.Add(10 + i, group, 1, assistantHeight));
        for (int i = 0; i < subordinates_; ++i)
            subordinates.push_back(tree.Add(100 + i, owner, 1, 0.5));
    }
};

// ---- line assistants -----------------------------------------------------------------------

TEST(LineAssistants, FiveCentreSplitThreeLeftTwoRight)
{
    SAssisted chart(213, 5, 2);
    layOut(chart.tree);
    const SBox owner = boxOf(*chart.owner);
    for (int i = 0; i < 5; ++i) {
        const SBox box = boxOf(*chart.assistants[size_t(i)]);
        if (i < 3)
            EXPECT_LE(box.r, owner.l + eps) << "assistant " << i << " stands left";
        else
            EXPECT_GE(box.l, owner.r - eps) << "assistant " << i << " stands right";
        EXPECT_NEAR(box.t, owner.t, eps) << "assistant " << i << " stands level";
        if (i > 0) {
            EXPECT_GE(box.l, boxOf(*chart.assistants[size_t(i - 1)]).r - eps)
                << "the lowest indices stand leftmost";
        }
    }
    // The nearest ones keep the spacing to the owner exactly.
    EXPECT_NEAR(owner.l - boxOf(*chart.assistants[2]).r, hs, eps);
    EXPECT_NEAR(boxOf(*chart.assistants[3]).l - owner.r, hs, eps);
    EXPECT_TRUE(CLayoutChecks::Check(chart.tree).empty())
        << CLayoutChecks::Check(chart.tree).front();
}

TEST(LineAssistants, OneLeftAssistantAtSpacingAndSideAllowance)
{
    for (const double allowance : {0.0, 0.125}) {
        SAssisted chart(181, 1, 1);
        chart.tree.m_spacing[5] = allowance;
        layOut(chart.tree);
        const SBox owner = boxOf(*chart.owner), assistant = boxOf(*chart.assistants[0]);
        EXPECT_NEAR(owner.l - assistant.r, hs + allowance, eps) << allowance;
        EXPECT_NEAR(assistant.t, owner.t, eps);
    }
}

TEST(LineAssistants, RightAssistantsOnTheRightAndConnectedInARow)
{
    SAssisted chart(149, 3, 0);
    layOut(chart.tree);
    const SBox owner = boxOf(*chart.owner);
    double x = owner.r;
    for (CContourRecord *assistant : chart.assistants) {
        const SBox box = boxOf(*assistant);
        EXPECT_NEAR(box.l - x, hs, eps);
        x = box.r;
    }
    // One shown horizontal piece per assistant, at the owner's connection height.
    int shown = 0;
    for (const CContourSegment *segment : chart.group->m_segments)
        if (!segment->m_hidden && segment->m_kind == 1) {
            ++shown;
            EXPECT_NEAR(segment->m_y1, centreY(owner), eps);
            EXPECT_NEAR(segment->m_y2, centreY(owner), eps);
        }
    EXPECT_EQ(shown, 3);
    const auto failures = CLayoutChecks::Check(chart.tree);
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST(LineAssistants, MiddleAlignmentCentresLeftAndLevelsRightConnections)
{
    SAssisted chart(213, 2, 1, 1.0);
    chart.tree.m_boxAlignment = 2 | (2 << 2);
    layOut(chart.tree);
    const SBox owner = boxOf(*chart.owner);
    const SBox left = boxOf(*chart.assistants[0]), right = boxOf(*chart.assistants[1]);
    EXPECT_NEAR(centreY(left), centreY(owner), 1.0 / 144);
    EXPECT_LE(left.r, owner.l + eps);
    EXPECT_GE(right.l, owner.r - eps);
    const auto failures = CLayoutChecks::Check(chart.tree);
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST(LineAssistants, AnOwnerLowerThanItsAssistantsHasItsBranchBelowThem)
{
    SAssisted chart(213, 2, 2, 1.5);
    layOut(chart.tree);
    double lowest = 0;
    for (CContourRecord *assistant : chart.assistants)
        lowest = std::max(lowest, boxOf(*assistant).b);
    for (CContourRecord *subordinate : chart.subordinates)
        EXPECT_GT(boxOf(*subordinate).t, lowest + eps);
    const auto failures = CLayoutChecks::Check(chart.tree);
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST(LineAssistants, TheGrandparentsStyleChoosesTheSide)
{
    struct Case
    {
        int grandparentStyle;
        int code;
        int left; ///< assistants expected on the left (of 3)
        int ownerIndex = 0;
    };
    const Case cases[] = {
        {0, 213, 2},           {0, 149, 0},           {0, 181, 3},
        {534, 213, 3, 0},      {534, 149, 0, 1},      {790 | (1 << 16), 181, 3, 2},
        {790 | (2 << 16), 213, 0, 3},
    };
    for (const Case &c : cases) {
        CContourTree tree;
        CContourRecord *root = tree.Add(0, nullptr, 0, 0);
        root->m_group = true;
        CContourRecord *top = tree.Add(1, root, 1, 0.5);
        top->m_style = c.grandparentStyle;
        for (int i = 0; i < c.ownerIndex; ++i)
            tree.Add(50 + i, top, 1, 0.5);
        CContourRecord *owner = tree.Add(2, top, 1, 0.5);
        owner->m_style = 0;
        CContourRecord *group = tree.Add(3, owner, 0, 0);
        group->m_group = true;
        group->m_style = c.code;
        std::vector<CContourRecord *> assistants;
        for (int i = 0; i < 3; ++i)
            assistants.push_back(tree.Add(10 + i, group, 1, 0.5));
        layOut(tree);
        const SBox ownerBox = boxOf(*owner);
        int left = 0;
        for (CContourRecord *assistant : assistants)
            left += boxOf(*assistant).r <= ownerBox.l + eps ? 1 : 0;
        EXPECT_EQ(left, c.left) << "grandparent " << c.grandparentStyle << ", code " << c.code
                                << ", owner " << c.ownerIndex;
        const auto failures = CLayoutChecks::Check(tree);
        EXPECT_TRUE(failures.empty()) << failures.front();
    }
}

// ---- banding -----------------------------------------------------------------------------

/// A root group over a top box of style `code` with boxes of 1 x 0.5 inch asking for `rows`.
struct SBanded
{
    CContourTree tree;
    CContourRecord *top = nullptr;
    std::vector<CContourRecord *> boxes;

    SBanded(int code, const std::vector<int> &rows)
    {
        CContourRecord *root = tree.Add(0, nullptr, 0, 0);
        root->m_group = true;
        top = tree.Add(1, root, 1, 0.5);
        top->m_style = code;
        for (size_t i = 0; i < rows.size(); ++i) {
            boxes.push_back(tree.Add(10 + int(i), top, 1, 0.5));
            boxes.back()->m_row = rows[i];
        }
    }
    void check()
    {
        layOut(tree);
        const auto failures = CLayoutChecks::Check(tree);
        EXPECT_TRUE(failures.empty()) << failures.front();
    }
};

TEST(Banding, FiveInOneRowWithTwoPairsMakeTwoBands)
{
    SBanded chart(534 | (2 << 16), {1, 1, 1, 1, 1});
    chart.check();
    const SBox first = boxOf(*chart.boxes[0]), fifth = boxOf(*chart.boxes[4]);
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(boxOf(*chart.boxes[size_t(i)]).t, first.t, eps) << "one band of four";
    EXPECT_GT(fifth.t, first.b) << "the fifth starts the next band";
    EXPECT_NEAR(fifth.l, first.l, eps) << "placement start: in the first column";
}

TEST(Banding, OnePerRowLeavesEmptyCellsInALine)
{
    SBanded chart(534 | (1 << 16), {0, 1, 2});
    chart.check();
    // Two columns, each band a box and an empty cell: all three left of the one stem.
    for (int i = 1; i < 3; ++i) {
        EXPECT_NEAR(boxOf(*chart.boxes[size_t(i)]).r, boxOf(*chart.boxes[0]).r, eps);
        EXPECT_GT(boxOf(*chart.boxes[size_t(i)]).t, boxOf(*chart.boxes[size_t(i - 1)]).b);
    }
    EXPECT_NEAR(boxOf(*chart.top).l + 0.5 - hs, boxOf(*chart.boxes[0]).r, 1.0 / 144)
        << "the stem under the box's middle, the column hs left of it";
}

TEST(Banding, EndAndCentrePlacementsPutTheEmptyCellsFirst)
{
    // A band of three and a band of one in four columns: the single box lands in the last
    // column with placement end, in the second with centre ((1 + 4) / 2 - 1 empty before it).
    SBanded end(534 | 64 | (2 << 16), {0, 0, 0, 1});
    end.check();
    SBanded centre(534 | 32 | (2 << 16), {0, 0, 0, 1});
    EXPECT_NEAR(boxOf(*end.boxes[3]).l, boxOf(*end.boxes[2]).l, eps)
        << "end: the empty cells first, the box under the last";
    EXPECT_LT(boxOf(*end.boxes[0]).r, boxOf(*end.boxes[1]).l);
    centre.check();
    EXPECT_NEAR(boxOf(*centre.boxes[3]).l, boxOf(*centre.boxes[1]).l, eps);
}

TEST(Banding, ACountOfZeroCountsAsOne)
{
    for (const int code : {534, 790}) {
        SBanded chart(code, {0, 0, 0, 0, 0});
        chart.check();
        // One pair (line) or two columns (tree): five boxes in three bands.
        std::set<double> tops;
        for (CContourRecord *box : chart.boxes) {
            EXPECT_EQ(box->m_extentSets > 0, true);
            tops.insert(std::round(boxOf(*box).t * 144));
        }
        EXPECT_EQ(tops.size(), 3u) << code;
    }
}

TEST(Banding, TreeHalvesStandEitherSideOfTheStem)
{
    SBanded chart(790 | (2 << 16), {0, 0, 0, 0, 1, 1});
    chart.check();
    const double stem = (boxOf(*chart.top).l + boxOf(*chart.top).r) / 2;
    EXPECT_LE(boxOf(*chart.boxes[1]).r, stem - hs + eps);
    EXPECT_GE(boxOf(*chart.boxes[2]).l, stem + hs - eps);
    EXPECT_LT(boxOf(*chart.boxes[0]).r, boxOf(*chart.boxes[1]).l);
    EXPECT_GT(boxOf(*chart.boxes[4]).t, boxOf(*chart.boxes[0]).b);
}

/// The grid a banding maker builds for `rows` (before laying out: the maker keeps it until it
/// has drawn its connectors).
struct SGrid
{
    std::vector<std::vector<int>> cells; ///< child index per cell, -1 for an empty cell
    int firstInColumn1 = -2;
};

SGrid gridOf(int code, const std::vector<int> &rows)
{
    SBanded chart(code, rows);
    nsLayout::CLayoutContext context;
    context.SetUp(chart.tree, true);
    nsLayout::CLayoutMaker *root = nsLayout::CreateMaker(chart.tree.Root(), nullptr, nullptr, 0);
    root->Build(&context);
    SGrid grid;
    auto *banding = dynamic_cast<nsLayout::CBandingMaker *>(root->ChildAt(0));
    if (banding) {
        int r = 0, c = 0;
        banding->GetGridSize(r, c);
        for (int i = 0; i < r; ++i) {
            grid.cells.emplace_back();
            for (int j = 0; j < c; ++j) {
                const nsLayout::CLayoutMaker *cell = banding->Cell(i, j);
                grid.cells.back().push_back(cell ? cell->Index() : -1);
            }
        }
        const nsLayout::CLayoutMaker *first = banding->FirstInColumn(1);
        grid.firstInColumn1 = first ? first->Index() : -1;
    }
    nsLayout::DestroyMakerTree(root);
    return grid;
}

TEST(Banding, TheGridOfBandsAndEmptyCells)
{
    struct Case
    {
        const char *what;
        int code;
        std::vector<int> rows;
        std::vector<std::vector<int>> cells;
        int firstInColumn1;
    };
    const Case cases[] = {
        {"five in row 1, two pairs", 534 | (2 << 16), {1, 1, 1, 1, 1},
         {{0, 1, 2, 3}, {4, -1, -1, -1}}, 1},
        {"one per row, one pair", 534 | (1 << 16), {0, 1, 2}, {{0, -1}, {1, -1}, {2, -1}}, -1},
        {"one box in four columns, centre, shrunk to two", 534 | 32 | (2 << 16), {0},
         {{0, -1}}, -1},
        {"the same, placement end", 534 | 64 | (2 << 16), {0, 1, 1, 1},
         {{-1, -1, -1, 0}, {-1, 1, 2, 3}}, 1},
        {"a tree: half rows of two", 790 | (2 << 16), {0, 0, 0, 0, 0, 1},
         {{0, 1, 2, 3}, {4, -1, -1, -1}, {5, -1, -1, -1}}, 1},
        {"a column found below its own row", 534 | (1 << 16), {0, 1, 1},
         {{0, -1}, {1, 2}}, 2},
        {"a count of 0 counts as 1", 534, {0, 0, 0}, {{0, 1}, {2, -1}}, 1},
        {"a tree count of 0 counts as 1", 790, {0, 0, 0}, {{0, 1}, {2, -1}}, 1},
    };
    for (const Case &c : cases) {
        const SGrid grid = gridOf(c.code, c.rows);
        EXPECT_EQ(grid.cells, c.cells) << c.what;
        EXPECT_EQ(grid.firstInColumn1, c.firstInColumn1) << c.what;
    }
}

TEST(Banding, SplitEvenFillsTheSmallerFirst)
{
    int a = 10, b = 4;
    nsLayout::SplitEven(a, b, 10);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 12);
    a = 4, b = 4;
    nsLayout::SplitEven(a, b, 5);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 6);
    a = 3, b = 9;
    nsLayout::SplitEven(a, b, 4);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 9);
}

// ---- box lists -----------------------------------------------------------------------------

SBox groupRectOf(const CContourRecord &record)
{
    return {record.m_groupRect[0], record.m_groupRect[1], record.m_groupRect[2],
            record.m_groupRect[3]};
}

TEST(BoxLists, ACentredListOfThreeHasOneConnectorToItsFrame)
{
    SBanded chart(16, {0, 0, 0});
    chart.top->m_borderWidth = 2.0 / 144;
    chart.check();
    const SBox frame = groupRectOf(*chart.top);
    EXPECT_EQ(chart.top->m_groupBorder, 2);
    double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
    for (CContourRecord *box : chart.boxes) {
        const SBox x = boxOf(*box);
        l = std::min(l, x.l), t = std::min(t, x.t), r = std::max(r, x.r), b = std::max(b, x.b);
        EXPECT_TRUE(box->m_segments.empty());
    }
    EXPECT_NEAR(frame.l, l - 2.0 / 144, eps);
    EXPECT_NEAR(frame.t, t - 2.0 / 144, eps);
    EXPECT_NEAR(frame.r, r + 2.0 / 144, eps);
    EXPECT_NEAR(frame.b, b + 2.0 / 144, eps);
    int toFrame = 0;
    for (const CContourSegment *segment : chart.top->m_segments) {
        EXPECT_FALSE(segment->m_hidden);
        if (segment->m_kind == 1) {
            ++toFrame;
            EXPECT_EQ(segment->m_other, chart.boxes[0]);
            EXPECT_NEAR(segment->m_y2, frame.t, eps);
            EXPECT_NEAR(segment->m_x1, segment->m_x2, eps) << "vertical";
        }
    }
    EXPECT_EQ(toFrame, 1);
}

TEST(BoxLists, ALeftListStandsSpacingLeftOfTheStemReachedAtHalfItsHeight)
{
    SBanded chart(18, {0, 0});
    chart.check();
    const SBox frame = groupRectOf(*chart.top);
    for (const CContourSegment *segment : chart.top->m_segments)
        if (segment->m_kind == 1) {
            EXPECT_NEAR(segment->m_y1, segment->m_y2, eps) << "horizontal";
            EXPECT_NEAR(segment->m_y1, frame.t + std::floor((frame.b - frame.t) * 144 / 2) / 144,
                        eps);
            EXPECT_NEAR(segment->m_x1 - segment->m_x2, hs, eps);
            EXPECT_NEAR(segment->m_x2, frame.r, eps);
        }
    EXPECT_LT(frame.r, boxOf(*chart.top).r);
}

TEST(BoxLists, AFrameWithoutABorderLineLeavesItsConnectorHidden)
{
    SBanded chart(17, {0, 0});
    chart.top->m_borderStyle = 0;
    chart.check();
    ASSERT_FALSE(chart.top->m_segments.empty());
    for (const CContourSegment *segment : chart.top->m_segments)
        EXPECT_TRUE(segment->m_hidden);
}

TEST(BoxLists, ASuperiorNarrowerThanItsListIsWidenedAndItsListMovesUp)
{
    for (const double lower : {0.0, 0.125}) {
        CContourTree tree;
        CContourRecord *root = tree.Add(0, nullptr, 0, 0);
        root->m_group = true;
        CContourRecord *top = tree.Add(1, root, 0.5, 0.5);
        top->m_style = 19;
        top->m_lowerWhenWidened = lower;
        std::vector<CContourRecord *> boxes;
        for (int i = 0; i < 3; ++i)
            boxes.push_back(tree.Add(10 + i, top, 2, 0.5));
        layOut(tree);
        const auto failures = CLayoutChecks::Check(tree);
        EXPECT_TRUE(failures.empty()) << failures.front();
        const SBox superior = boxOf(*top), frame = groupRectOf(*top);
        EXPECT_NEAR(superior.r - superior.l, 2, 1.0 / 144) << "as wide as the list";
        EXPECT_NEAR(superior.b - superior.t, 0.5 - lower, 1.0 / 144);
        EXPECT_NEAR(frame.t, superior.t, eps) << "one frame round superior and list";
        EXPECT_EQ(top->m_groupBorder, 3);
        // The list right below the lowered box: the spacing, and no more.
        EXPECT_NEAR(boxOf(*boxes[0]).t - superior.b, 0.25, 1.0 / 144) << lower;
        for (CContourRecord *box : boxes) {
            EXPECT_GE(boxOf(*box).l, frame.l - eps);
            EXPECT_LE(boxOf(*box).r, frame.r + eps);
        }
    }
}

TEST(BoxLists, AnAssistantListHangsBetweenTheOwnerAndItsBranch)
{
    for (const int code : {117, 245}) {
        SAssisted chart(code, 2, 2);
        layOut(chart.tree);
        const auto failures = CLayoutChecks::Check(chart.tree);
        EXPECT_TRUE(failures.empty()) << code << ": " << failures.front();
        const SBox owner = boxOf(*chart.owner), frame = groupRectOf(*chart.group);
        EXPECT_NE(chart.group->m_groupBorder, 0) << code;
        EXPECT_GE(frame.t, code == 245 ? owner.t - eps : owner.b - eps) << code;
        for (CContourRecord *assistant : chart.assistants)
            EXPECT_GT(boxOf(*assistant).t, owner.b) << code;
        for (CContourRecord *subordinate : chart.subordinates)
            EXPECT_GT(boxOf(*subordinate).t, frame.b) << code;
    }
}


/// A manager of 1.5 x 0.5 inch over two assistants in a box list (the second with three
/// subordinates of its own, in a box list) and two ordinary subordinates of growing widths.
std::unique_ptr<CContourTree> listAssistedLopsided()
{
    auto tree = std::make_unique<CContourTree>();
    CContourRecord *root = tree->Add(0, nullptr, 1.5, 0.5);
    for (int i = 0; i < 4; ++i) {
        CContourRecord *child = tree->Add(10 + i, root, 0.5 + 0.25 * i, 0.5);
        if (i == 1) {
            child->m_style = 16;
            for (int j = 0; j < 3; ++j)
                tree->Add(100 + j, child, 0.75, 0.4);
        }
    }
    tree->MakeAssistants(root, 2, 117);
    return tree;
}

/// The final pass alone, as a run without the first pass makes it: the frames get no border
/// kind, only their rectangles.
void finalPassAlone(CContourTree &tree)
{
    tree.ClearResults();
    nsLayout::CLayoutMaker *root = nsLayout::MakeOutline(tree, nullptr);
    nsLayout::FreeOutline(root);
}

/// The manager's own connector below its assistants' list starts on the list's frame: with
/// both passes and with the final pass alone (which places everything where both passes do),
/// the checker accepts it; moved off the frame, into the air below it, it is refused.
TEST(BoxLists, TheOwnersLineBelowAnAssistantListStartsOnItsFrame)
{
    auto tree = listAssistedLopsided();
    layOut(*tree);
    const std::vector<double> bothPasses = CLayoutChecks::Fingerprint(*tree);
    const CContourRecord &group = *tree->Root()->m_children.front();
    ASSERT_TRUE(group.m_group);
    EXPECT_NE(group.m_groupBorder, 0);
    finalPassAlone(*tree);
    EXPECT_EQ(CLayoutChecks::Fingerprint(*tree), bothPasses);
    EXPECT_EQ(group.m_groupBorder, 0) << "the final pass hands out no border kind";
    CContourSegment *stem = nullptr;
    for (CContourSegment *segment : tree->Root()->m_segments)
        if (segment->m_kind == 0 && !segment->m_hidden)
            stem = segment;
    ASSERT_NE(stem, nullptr);
    EXPECT_NEAR(stem->m_y1, group.m_groupRect[3], eps) << "the stem starts on the frame";
    EXPECT_NEAR(stem->m_x1, tree->Root()->m_extents[0] + 0.75, eps);

    struct SRow
    {
        const char *what;
        bool bothPasses;
        double moved; ///< inches the stem's start is moved down after the layout
        bool accepted;
    };
    const SRow rows[] = {
        {"both passes", true, 0, true},
        {"the final pass alone", false, 0, true},
        {"both passes, the stem short of the frame", true, 1.0 / 16, false},
        {"the final pass alone, the stem short of the frame", false, 1.0 / 16, false},
    };
    for (const SRow &row : rows) {
        if (row.bothPasses)
            layOut(*tree);
        else
            finalPassAlone(*tree);
        for (CContourSegment *segment : tree->Root()->m_segments)
            if (segment->m_kind == 0 && !segment->m_hidden)
                segment->m_y1 += row.moved;
        const auto failures = CLayoutChecks::Check(*tree);
        EXPECT_EQ(failures.empty(), row.accepted)
            << row.what << ": " << (failures.empty() ? "" : failures.front());
        if (!row.accepted && !failures.empty()) {
            EXPECT_NE(failures.front().find("a loose connector end of box 0"), std::string::npos)
                << row.what << ": " << failures.front();
        }
    }
}

} // namespace kvx::test::AssistBandListTest
