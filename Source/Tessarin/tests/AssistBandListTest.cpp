// The line assistant, banding and box list makers: hand-worked small branches in each family,
// the Parts of their layouts that users see (sides, levels, bands, frames, widened superiors),
// and a sweep of generated organisations through every code of the three families in every
// orientation and alignment, checked by the shared invariants and by the families' own:
// line assistants level with their owner, an owner's ordinary branch below its assistants,
// the boxes of a box list inside its frame, a superior list's superior spanning it.

#include "ContourTree.h"
#include "Corvalin/Project/Project.h"
#include "LayoutChecks.h"
#include "OrgGenerator.h"
#include "Tessarin/Layout/BandingMakers.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"
#include "Tessarin/Layout/SplitEven.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>

namespace kvx::test::AssistBandListTest {

constexpr double eps = 1e-6;
constexpr double hs = 0.25; ///< the contour trees' horizontal spacing

struct SBox
{
    double l, t, r, b;
};

SBox boxOf(const CContourRecord &record)
{
    return {record.m_extents[0], record.m_extents[1], record.m_extents[2], record.m_extents[3]};
}

double centreY(const SBox &box)
{
    return (box.t + box.b) / 2;
}

void layOut(CContourTree &tree)
{
    tree.ClearResults();
    nsLayout::PrepareOutline(tree, nullptr);
    nsLayout::CLayoutMaker *root = nsLayout::MakeOutline(tree, nullptr);
    nsLayout::FreeOutline(root);
}

/// As layOut, with the first pass's maker tree built again for the final pass.
void layOutInOneTree(CContourTree &tree)
{
    tree.ClearResults();
    nsLayout::CLayoutMaker *root =
        nsLayout::MakeOutline(tree, nullptr, nsLayout::PrepareOutlineTree(tree, nullptr));
    nsLayout::FreeOutline(root);
}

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

// ---- the sweep -----------------------------------------------------------------------------

struct SOrganisation
{
    XPtr<CProject> project = CProject::MakeProject();
    std::unique_ptr<COrgGenerator> generator;
    SOrganisation(int boxes, std::uint32_t seed)
    {
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes, seed);
        generator->SetWithPersons(false);
    }
    ~SOrganisation()
    {
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
};

/// The first one or two subordinates of some boxes become their assistants, in a group of
/// `code` (an assistant code; 0 leaves the tree without assistants).
void addAssistants(CContourTree &tree, int code, std::uint32_t seed)
{
    if (code == 0)
        return;
    std::mt19937 random(seed);
    const size_t count = tree.Records().size();
    for (size_t i = 1; i < count; ++i) {
        CContourRecord *record = tree.Records()[i].get();
        if (record->m_group || record->m_children.size() < 2 || random() % 3 != 0)
            continue;
        // The last subordinates: a co-manager branch keeps its co-manager first.
        CContourRecord *first = record->m_children.back();
        if (first->m_group)
            continue;
        CContourRecord *group = tree.WrapInGroup(first);
        group->m_style = code;
        const size_t size = record->m_children.size();
        if (size > 2 && random() % 2 == 0) {
            CContourRecord *second = record->m_children[size - 2];
            if (!second->m_group) {
                record->m_children.erase(record->m_children.begin() + long(size - 2));
                second->m_parent = group;
                group->m_children.insert(group->m_children.begin(), second);
            }
        }
    }
}

/// The families' own checks: line assistants level with their owner (by alignment), and the
/// owner's ordinary subordinates starting below its line assistants.
std::vector<std::string> familyChecks(const CContourTree &tree)
{
    std::vector<std::string> failures;
    const int o = tree.m_orientation;
    // In layout space: the chart's down direction, and the along-the-line extent.
    auto top = [o](const SBox &b) { return o == 1 ? b.l : o == 2 ? -b.r : o == 3 ? -b.b : b.t; };
    auto bottom = [o](const SBox &b) { return o == 1 ? b.r : o == 2 ? -b.l : o == 3 ? -b.t : b.b; };
    for (const auto &record : tree.Records()) {
        const CContourRecord *group = record.get();
        if (!group->m_group || group->m_children.empty() || !group->m_parent ||
            group->m_parent->m_group)
            continue;
        const int style = group->m_layoutStyle;
        if (style != 149 && style != 181 && style != 213)
            continue;
        const CContourRecord *owner = group->m_parent;
        if (owner->m_collapsed || owner->m_drilled || owner->m_freeFormMode >= 0)
            continue;
        // Only the owner's first assistant group stands beside it; a second one is laid out as
        // one of its ordinary members.
        const CContourRecord *first = nullptr;
        for (const CContourRecord *child : owner->m_children)
            if (child->m_group && child->m_layoutStyle != 256 &&
                (child->m_layoutStyle & 0x1F) == 21) {
                first = child;
                break;
            }
        if (first != group)
            continue;
        const SBox ownerBox = boxOf(*owner);
        double lowest = bottom(ownerBox);
        for (const CContourRecord *assistant : group->m_children) {
            if (assistant->m_group || assistant->m_freeFormMode >= 0)
                continue; // no box of its own, or a place of the user's
            const SBox box = boxOf(*assistant);
            lowest = std::max(lowest, bottom(box));
            const bool level = top(box) < bottom(ownerBox) - eps && top(ownerBox) < bottom(box) - eps;
            if (!level)
                failures.push_back("assistant " + std::to_string(assistant->m_id) +
                                   " is not level with its owner " + std::to_string(owner->m_id));
        }
        for (const CContourRecord *child : owner->m_children) {
            if (child == group || child->m_freeFormMode >= 0)
                continue;
            const SBox box = child->m_group ? SBox{child->m_childExtents[0], child->m_childExtents[1],
                                                   child->m_childExtents[2], child->m_childExtents[3]}
                                            : boxOf(*child);
            if (top(box) < lowest - eps)
                failures.push_back("subordinate " + std::to_string(child->m_id) +
                                   " starts above the assistants of " + std::to_string(owner->m_id));
        }
    }
    // Box lists: every listed box inside its frame; a superior list's superior spans it.
    for (const auto &record : tree.Records()) {
        const CContourRecord *list = record.get();
        const int style = list->m_layoutStyle;
        const bool listStyle = (style >= 16 && style <= 19) || style == 117 || style == 245;
        if (!listStyle || list->m_groupBorder == 0 || list->m_collapsed || list->m_drilled ||
            list->m_freeFormMode >= 0)
            continue;
        const SBox frame{list->m_groupRect[0], list->m_groupRect[1], list->m_groupRect[2],
                         list->m_groupRect[3]};
        for (const CContourRecord *child : list->m_children) {
            if (child->m_freeFormMode >= 0)
                continue;
            const SBox box = boxOf(*child);
            if (box.l < frame.l - eps || box.t < frame.t - eps || box.r > frame.r + eps ||
                box.b > frame.b + eps)
                failures.push_back("box " + std::to_string(child->m_id) +
                                   " lies outside the frame of its list " +
                                   std::to_string(list->m_id));
        }
        if (style == 19 && !list->m_group) {
            const SBox box = boxOf(*list);
            const double bw = list->m_borderWidth + eps;
            const bool across = o == 1 || o == 2;
            const bool spans = across ? std::abs(box.t - frame.t) <= bw && std::abs(box.b - frame.b) <= bw
                                      : std::abs(box.l - frame.l) <= bw && std::abs(box.r - frame.r) <= bw;
            if (!spans)
                failures.push_back("the superior " + std::to_string(list->m_id) +
                                   " does not span its list");
        }
    }
    return failures;
}

struct SFamilyRun
{
    const char *family;
    int style;     ///< every box's branch style
    int assistant; ///< the assistant groups' code, 0 for none
};

/// The short sweep runs here; ZT_LAYOUT_SWEEP=long (scripts/layout-sweep.sh) adds sizes and
/// seeds.
void sweep(const std::vector<SFamilyRun> &runs)
{
    const char *mode = std::getenv("ZT_LAYOUT_SWEEP");
    const bool long_ = mode && std::string(mode) == "long";
    std::vector<int> sizes{2, 9, 80, 300};
    std::vector<std::uint32_t> seeds{COrgGenerator::defaultSeed};
    if (long_) {
        sizes = {2, 3, 5, 12, 40, 150, 600, 1500};
        seeds = {COrgGenerator::defaultSeed, 1, 2};
    }
    for (const std::uint32_t seed : seeds)
    for (const int size : sizes) {
        SOrganisation organisation(size, seed);
        ASSERT_EQ(organisation.generator->Build(), COrgGenerator::EBuild::Built);
        CPosition *rootBox = COrgGenerator::RootOf(organisation.generator->Charts().front());
        for (const SFamilyRun &run : runs) {
            for (const bool decorated : {false, true}) {
                auto tree = CContourTree::FromOrganisation(rootBox, seed);
                tree->SetStyleEverywhere(run.style);
                if (decorated)
                    tree->Decorate(seed + std::uint32_t(size + run.style + run.assistant));
                addAssistants(*tree, run.assistant, seed + std::uint32_t(size));
                // Band rows asked for by some boxes: bands end early and leave empty cells.
                for (const auto &record : tree->Records())
                    record->m_row = record->m_id % 5 == 0 ? 1 + record->m_id % 2 : 0;
                for (int orientation = 0; orientation < 4; ++orientation) {
                    for (int alignment = 1; alignment <= 3; ++alignment) {
                        tree->m_orientation = orientation;
                        tree->m_boxAlignment = alignment | (alignment << 2);
                        layOut(*tree);
                        auto failures = CLayoutChecks::Check(*tree);
                        const auto own = familyChecks(*tree);
                        failures.insert(failures.end(), own.begin(), own.end());
                        const auto first = CLayoutChecks::Fingerprint(*tree);
                        layOutInOneTree(*tree);
                        if (CLayoutChecks::Fingerprint(*tree) != first)
                            failures.push_back(
                                "a second run (one maker tree for both passes) gave other "
                                "results");
                        if (failures.empty())
                            continue;
                        const std::string path = testing::TempDir() + "families-" +
                                                 std::string(run.family) + "-" +
                                                 std::to_string(size) + ".csv";
                        std::ofstream(path) << tree->ToCsv();
                        ADD_FAILURE() << "seed " << seed << ", " << run.family << " style "
                                      << run.style << " assistants "
                                      << run.assistant << ", " << size << " boxes"
                                      << (decorated ? " decorated" : "") << ", orientation "
                                      << orientation << ", alignment " << alignment << ": "
                                      << failures.front() << " (" << failures.size()
                                      << " broken; tree in " << path << ")";
                        return;
                    }
                }
            }
        }
    }
}

TEST(FamilyHarness, BandingHoldsTheInvariants)
{
    std::vector<SFamilyRun> runs;
    for (const int kind : {534, 790})
        for (const int count : {0, 1, 2, 3, 6})
            for (const int placement : {0, 32, 64})
                if (count == 2 || placement == 0)
                    runs.push_back({"banding", kind | placement | (count << 16), 0});
    runs.push_back({"banding", 534 | (2 << 16), 213});
    sweep(runs);
}

TEST(FamilyHarness, BoxListsHoldTheInvariants)
{
    sweep({{"lists", 16, 0}, {"lists", 17, 0}, {"lists", 18, 0}, {"lists", 19, 0},
           {"lists", 0, 117}, {"lists", 0, 245}, {"lists", 19, 245}, {"lists", 3, 117}});
}

TEST(FamilyHarness, CodesOutsideTheTablesTakeTheFallbacks)
{
    // Families without a maker of their own, kinds of family 22 outside the table, box codes
    // with an assistant code (each taken as its box style), and an assistant group code that
    // is not in the assistant table.
    sweep({{"fallback", 25, 0},
           {"fallback", 31, 0},
           {"fallback", 22 | (7 << 8), 0},
           {"fallback", 213, 0},
           {"fallback", 245, 0},
           {"fallback", 0, 21 | (7 << 5) | (1 << 8)}});
}

TEST(FamilyHarness, LineAssistantsHoldTheInvariants)
{
    sweep({{"line", 0, 149}, {"line", 0, 181}, {"line", 0, 213}, {"line", 3, 213},
           {"line", 10, 213}, {"line", 11, 213}, {"line", 20, 213}});
}

} // namespace kvx::test::AssistBandListTest
