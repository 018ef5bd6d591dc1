// The outline engine on small hand-worked trees: the passes, the default tree's bar point and
// columns, demoted groups, drilled and collapsed boxes, the four orientations, the first pass,
// the ratio and the maker choice.

#include "ContourTree.h"
#include "LayoutChecks.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/LayoutUnits.h"
#include "Tessarin/Layout/OutlineEngine.h"
#include "Tessarin/Layout/FreeFormMaker.h"
#include "Tessarin/Layout/VTreeCoManMaker.h"
#include "Tessarin/Layout/VTreeMaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kvx::test::OutlineEngineTest {

using nsLayout::CLayoutMaker;
using nsLayout::EMakerClass;

/// A root group over one top box with `subordinates` equal boxes of 1 x 0.5 inch.
std::unique_ptr<CContourTree> smallTree(int subordinates, int style = 0)
{
    auto tree = std::make_unique<CContourTree>();
    CContourRecord *root = tree->Add(0, nullptr, 0, 0);
    root->m_group = true;
    CContourRecord *top = tree->Add(1, root, 1, 0.5);
    top->m_style = style;
    for (int i = 0; i < subordinates; ++i)
        tree->Add(2 + i, top, 1, 0.5);
    return tree;
}

double centreX(const CContourRecord &record)
{
    return (record.m_extents[0] + record.m_extents[2]) / 2;
}

struct SRun
{
    CLayoutMaker *root = nullptr;
    ~SRun() { nsLayout::FreeOutline(root); }
};

TEST(OutlineEngine, ARootWithoutChildrenKeepsItsSizeCentred)
{
    CContourTree tree;
    tree.Add(0, nullptr, 2, 1);
    SRun run;
    run.root = nsLayout::MakeOutline(tree, nullptr);
    ASSERT_NE(run.root, nullptr);
    const CContourRecord &root = *tree.Root();
    EXPECT_DOUBLE_EQ(root.m_extents[0], -1);
    EXPECT_DOUBLE_EQ(root.m_extents[1], 0);
    EXPECT_DOUBLE_EQ(root.m_extents[2], 1);
    EXPECT_DOUBLE_EQ(root.m_extents[3], 1);
    EXPECT_EQ(run.root->Style(), 256) << "an empty maker";
    EXPECT_FALSE(run.root->HasBranchOutline());
}

TEST(OutlineEngine, NoRootNoTree)
{
    CContourTree tree;
    EXPECT_EQ(nsLayout::MakeOutline(tree, nullptr), nullptr);
}

TEST(OutlineEngine, BarPointByStyle)
{
    struct Row
    {
        int style;
        double expectedFromLeft; ///< the superior's centre from the first child's, inches
        const char *why;
    };
    // Three 1-inch boxes 0.25 inch apart: centres at 0, 1.25 and 2.5; the branch's outline is
    // 0.5 left of the first and 0.5 right of the last centre.
    const Row rows[] = {{0, 1.25, "centred"},
                        {1, 2.5 - 12.0 / 144, "over the right end, 1/12 inch inside"},
                        {2, 12.0 / 144, "over the left end, 1/12 inch inside"}};
    for (const Row &row : rows) {
        auto tree = smallTree(3, row.style);
        SRun run;
        run.root = nsLayout::MakeOutline(*tree, nullptr);
        const auto &records = tree->Records();
        const double first = centreX(*records[2]);
        EXPECT_NEAR(centreX(*records[1]) - first, row.expectedFromLeft, 1e-9) << row.why;
        EXPECT_NEAR(centreX(*records[3]) - first, 1.25, 1e-9) << row.why;
        EXPECT_NEAR(records[2]->m_extents[1] - records[1]->m_extents[3], 0.25, 1e-9)
            << "top spacing and bottom spacing below the superior";
        EXPECT_TRUE(CLayoutChecks::Check(*tree).empty()) << row.why;
    }
}

TEST(OutlineEngine, TwoCloseSubordinatesKeepTheBarPointBetweenThem)
{
    auto tree = smallTree(2, 1);
    tree->m_spacing[2] = -1 + 20.0 / 144; // centres 20 units apart
    SRun run;
    run.root = nsLayout::MakeOutline(*tree, nullptr);
    const auto &records = tree->Records();
    EXPECT_NEAR(centreX(*records[3]) - centreX(*records[2]), 20.0 / 144, 1e-9);
    EXPECT_NEAR(centreX(*records[1]) - centreX(*records[2]), 10.0 / 144, 1e-9) << "u = 10";
}

TEST(OutlineEngine, ATreeBuiltAgainTakesTheSpacingOfThen)
{
    // The final building pass asks the spacing as it places each box, for the layout after
    // it: a tree built and laid out again takes the contour's spacing of then.
    auto tree = smallTree(2);
    SRun run;
    run.root = nsLayout::MakeOutline(*tree, nullptr);
    auto gap = [&](const CLayoutMaker &top) {
        return top.ChildAt(1)->BoxRect().left - top.ChildAt(0)->BoxRect().right;
    };
    ASSERT_EQ(run.root->ChildCount(), 1);
    ASSERT_EQ(run.root->ChildAt(0)->ChildCount(), 2);
    EXPECT_EQ(gap(*run.root->ChildAt(0)), nsLayout::ToUnits(tree->m_spacing[2]));
    for (const double spacing : {0.5, 0.0625}) {
        tree->m_spacing[2] = spacing;
        tree->ClearResults();
        run.root = nsLayout::MakeOutline(*tree, nullptr, run.root);
        ASSERT_EQ(run.root->ChildCount(), 1);
        const CLayoutMaker &top = *run.root->ChildAt(0);
        EXPECT_EQ(top.ChildAt(0)->HSpacing(), nsLayout::ToUnits(spacing));
        EXPECT_EQ(gap(top), nsLayout::ToUnits(spacing));
    }
}

TEST(OutlineEngine, ATreePreparedByTheFirstPassIsBuiltAgainWhole)
{
    // The final pass over the first pass's makers (whose children are made) builds and lays
    // out what a final pass over fresh makers does: every maker with its children, boxes
    // and candidacy, and the same extents stored.
    auto tree = smallTree(3);
    CContourRecord *middle = tree->Records()[3].get();
    for (int i = 0; i < 3; ++i)
        tree->Add(10 + i, middle, 1.25, 0.5);
    tree->Records()[2]->m_collapsed = true;
    tree->Add(20, tree->Records()[2].get(), 1, 0.5); // below the collapsed box
    tree->Records()[4]->m_drilled = true;
    tree->Add(21, tree->Records()[4].get(), 1, 0.5); // below the drilled box
    CContourRecord *group = tree->Add(22, middle, 0, 0);
    group->m_group = true;
    tree->Add(23, group, 1, 0.5);
    struct SMakerState
    {
        int children;
        bool candidate;
        nsLayout::CRect box;
    };
    auto walk = [](const CLayoutMaker *root) {
        std::vector<SMakerState> states;
        std::vector<const CLayoutMaker *> stack{root};
        while (!stack.empty()) {
            const CLayoutMaker *maker = stack.back();
            stack.pop_back();
            states.push_back({maker->ChildCount(), maker->IsCandidate(), maker->BoxRect()});
            for (int i = 0; i < maker->ChildCount(); ++i)
                stack.push_back(maker->ChildAt(i));
        }
        return states;
    };
    auto extents = [&] {
        std::vector<double> values;
        for (const auto &record : tree->Records())
            values.insert(values.end(), std::begin(record->m_extents), std::end(record->m_extents));
        return values;
    };
    SRun fresh;
    fresh.root = nsLayout::MakeOutline(*tree, nullptr);
    const std::vector<SMakerState> freshStates = walk(fresh.root);
    const std::vector<double> freshExtents = extents();
    tree->ClearResults();
    SRun prepared;
    prepared.root =
        nsLayout::MakeOutline(*tree, nullptr, nsLayout::PrepareOutlineTree(*tree, nullptr));
    const std::vector<SMakerState> preparedStates = walk(prepared.root);
    ASSERT_EQ(preparedStates.size(), freshStates.size());
    EXPECT_EQ(preparedStates.size(), 10u) << "every maker of a shown box";
    for (size_t i = 0; i < freshStates.size(); ++i) {
        EXPECT_EQ(preparedStates[i].children, freshStates[i].children) << i;
        EXPECT_EQ(preparedStates[i].candidate, freshStates[i].candidate) << i;
        EXPECT_EQ(preparedStates[i].box, freshStates[i].box) << i;
    }
    EXPECT_EQ(extents(), freshExtents);
    EXPECT_TRUE(CLayoutChecks::Check(*tree).empty());
}

TEST(OutlineEngine, AMakerBuiltWithoutPlacingAsksItsSpacingAsItIsMeasured)
{
    // The first building pass places no box and asks no spacing: a layout after it asks.
    auto tree = smallTree(2);
    tree->m_spacing[2] = 0.5;
    tree->m_spacing[3] = 0.375;
    nsLayout::CLayoutContext context;
    context.SetUp(*tree, true);
    CLayoutMaker *root = nsLayout::CreateMaker(tree->Root(), nullptr, nullptr, 0);
    root->Build(&context);
    root->Layout(nullptr);
    ASSERT_EQ(root->ChildCount(), 1);
    const CLayoutMaker &top = *root->ChildAt(0);
    ASSERT_EQ(top.ChildCount(), 2);
    for (const CLayoutMaker *maker : {&top, static_cast<const CLayoutMaker *>(top.ChildAt(0)),
                                      static_cast<const CLayoutMaker *>(top.ChildAt(1))}) {
        EXPECT_EQ(maker->HSpacing(), nsLayout::ToUnits(0.5));
        EXPECT_EQ(maker->VSpacing(), nsLayout::ToUnits(0.375));
    }
    nsLayout::DestroyMakerTree(root);
}

TEST(OutlineEngine, StyleThreeStacksTwoBoxesAColumn)
{
    auto tree = smallTree(5, 3);
    SRun run;
    run.root = nsLayout::MakeOutline(*tree, nullptr);
    const auto &r = tree->Records();
    EXPECT_DOUBLE_EQ(centreX(*r[2]), centreX(*r[3]));
    EXPECT_DOUBLE_EQ(centreX(*r[4]), centreX(*r[5]));
    EXPECT_LT(centreX(*r[3]), centreX(*r[4]));
    EXPECT_LT(centreX(*r[5]), centreX(*r[6]));
    EXPECT_NEAR(r[3]->m_extents[1] - r[2]->m_extents[3], 0.125, 1e-9) << "vertical spacing";
    EXPECT_TRUE(CLayoutChecks::Check(*tree).empty());
}

TEST(OutlineEngine, ABoxBelowItsRowsTopTakesItsDropFromTheTop)
{
    // Three 1-inch wide subordinates, the middle one twice as high: centred or at the bottom
    // of their row, the low ones' drops from the row's top (the high box's top) are part of
    // their box outlines, at their connection points.
    struct Row
    {
        int boxAlignment;
        const char *why;
    };
    for (const Row &row : {Row{2, "centred"}, Row{3, "at the bottom"}}) {
        auto tree = smallTree(3);
        tree->m_boxAlignment = row.boxAlignment;
        tree->Records()[3]->m_height = 1;
        SRun run;
        run.root = nsLayout::MakeOutline(*tree, nullptr);
        ASSERT_NE(run.root, nullptr);
        const CLayoutMaker &top = *run.root->ChildAt(0);
        ASSERT_EQ(top.ChildCount(), 3);
        const CLayoutMaker &high = *top.ChildAt(1);
        for (int i : {0, 2}) {
            const CLayoutMaker &low = *top.ChildAt(i);
            EXPECT_GT(low.BoxRect().top, high.BoxRect().top) << row.why;
            const nsLayout::CRect &outline = low.BoxOutline().Rect();
            EXPECT_EQ(outline.top, high.BoxRect().top) << row.why << ", child " << i;
            EXPECT_EQ(outline.left, low.BoxRect().left) << row.why;
            EXPECT_EQ(outline.right, low.BoxRect().right) << row.why;
            EXPECT_EQ(outline.bottom, low.BoxRect().bottom) << row.why;
            EXPECT_EQ(low.ConnectionPoint().x, (low.BoxRect().left + low.BoxRect().right) / 2);
        }
        const auto checks = CLayoutChecks::Check(*tree);
        EXPECT_TRUE(checks.empty()) << (checks.empty() ? "" : checks[0]);
    }
}

TEST(OutlineEngine, OrientationsMapTheSameLayout)
{
    for (int orientation = 0; orientation < 4; ++orientation) {
        auto tree = smallTree(3);
        tree->m_orientation = orientation;
        SRun run;
        run.root = nsLayout::MakeOutline(*tree, nullptr);
        const auto checks = CLayoutChecks::Check(*tree);
        EXPECT_TRUE(checks.empty()) << orientation << ": " << (checks.empty() ? "" : checks[0]);
        const CContourRecord &top = *tree->Records()[1];
        if (orientation == 3) {
            double deepest = 1e9;
            for (const auto &record : tree->Records())
                if (!record->m_group)
                    deepest = std::min(deepest, record->m_extents[1]);
            EXPECT_NEAR(deepest, 0, 1e-9) << "the deepest box ends on y = 0";
            EXPECT_GT(top.m_extents[1], tree->Records()[2]->m_extents[3]) << "root lowest";
        }
        if (orientation == 1) {
            EXPECT_LT(top.m_extents[2], tree->Records()[2]->m_extents[0]);
        }
        if (orientation == 2) {
            EXPECT_GT(top.m_extents[0], tree->Records()[2]->m_extents[2]);
        }
    }
}

TEST(OutlineEngine, DrilledBoxReservesItsMark)
{
    auto tree = smallTree(2);
    tree->Records()[2]->m_drilled = true;
    tree->Add(10, tree->Records()[2].get(), 1, 0.5); // not shown
    SRun run;
    run.root = nsLayout::MakeOutline(*tree, nullptr);
    const CLayoutMaker *drill = run.root->ChildAt(0)->ChildAt(0);
    ASSERT_TRUE(drill->HasBranchOutline());
    const nsLayout::CRect mark = drill->BranchOutline().Rect();
    EXPECT_EQ(mark.right - mark.left, 36);
    EXPECT_EQ(mark.bottom - mark.top, 18);
    EXPECT_EQ((mark.left + mark.right) / 2, drill->BottomPoint().x);
    EXPECT_EQ(drill->ChildCount(), 0);
    EXPECT_TRUE(CLayoutChecks::Check(*tree).empty());
}

TEST(OutlineEngine, CollapsedBoxHasNoChildMakers)
{
    auto tree = smallTree(2);
    tree->Records()[1]->m_collapsed = true;
    SRun run;
    run.root = nsLayout::MakeOutline(*tree, nullptr);
    EXPECT_EQ(run.root->ChildAt(0)->ChildCount(), 0);
    EXPECT_EQ(tree->Records()[2]->m_extentSets, 0) << "hidden below a collapsed box";
}

TEST(OutlineEngine, EveryChildADemotedGroupMeansNoneIsDemoted)
{
    auto tree = smallTree(0);
    CContourRecord *top = tree->Records()[1].get();
    for (int i = 0; i < 3; ++i) {
        CContourRecord *group = tree->Add(20 + i, top, 0, 0);
        group->m_group = group->m_demote = true;
        tree->Add(30 + i, group, 1, 0.5);
    }
    nsLayout::PrepareOutline(*tree, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(top->m_children[size_t(i)]->m_demoteLevel, 1);
    SRun run;
    run.root = nsLayout::MakeOutline(*tree, nullptr);
    auto *maker = dynamic_cast<nsLayout::CVTreeMaker *>(run.root->ChildAt(0));
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->LeadingCount(), 0);
    EXPECT_EQ(maker->NormalEnd(), 3);
    // The top box's bottom spacing grew by half an inch; each group adds its own spacing.
    EXPECT_NEAR(tree->Records()[3]->m_extents[1] - top->m_extents[3], 0.25 + 0.5 + 0.25, 1e-9);
    EXPECT_TRUE(CLayoutChecks::Check(*tree).empty());
}

TEST(OutlineEngine, LeadingDemotedGroupHangsAtItsLevel)
{
    auto tree = smallTree(0);
    CContourRecord *top = tree->Records()[1].get();
    CContourRecord *group = tree->Add(20, top, 0, 0);
    group->m_group = group->m_demote = true;
    group->m_demoteLevel = 1;
    tree->Add(21, group, 1, 0.5);
    CContourRecord *normal = tree->Add(22, top, 1, 0.5);
    CContourRecord *deeper = tree->Add(23, normal, 1, 0.5);
    nsLayout::PrepareOutline(*tree, nullptr);
    SRun run;
    run.root = nsLayout::MakeOutline(*tree, nullptr);
    auto *maker = dynamic_cast<nsLayout::CVTreeMaker *>(run.root->ChildAt(0));
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->LeadingCount(), 1);
    EXPECT_NE(maker->AnchorOf(maker->ChildAt(0)), nullptr);
    const CContourRecord &demotedBox = *tree->Records()[3];
    EXPECT_GT(demotedBox.m_extents[1], normal->m_extents[3]) << "pushed below the first level";
    (void)deeper;
    const auto checks = CLayoutChecks::Check(*tree);
    EXPECT_TRUE(checks.empty()) << (checks.empty() ? "" : checks[0]);
}

TEST(OutlineEngine, TheFirstPassOnlyHandsOutStyles)
{
    auto tree = smallTree(3, 2);
    nsLayout::PrepareOutline(*tree, nullptr);
    for (const auto &record : tree->Records()) {
        EXPECT_EQ(record->m_extentSets, 0) << "no extents in the first pass";
        EXPECT_TRUE(record->m_segments.empty());
    }
    EXPECT_EQ(tree->Records()[1]->m_layoutStyle, 2);
    EXPECT_EQ(tree->Records()[2]->m_indexInParent, 0);
    EXPECT_EQ(tree->Records()[4]->m_indexInParent, 2);
}

TEST(OutlineEngine, ConnectorsShowFromABoxAndStayHiddenFromTheRootGroup)
{
    auto tree = smallTree(3);
    SRun run;
    run.root = nsLayout::MakeOutline(*tree, nullptr);
    const CContourRecord &top = *tree->Records()[1];
    int shown = 0;
    for (const CContourSegment *segment : top.m_segments)
        shown += segment->m_hidden ? 0 : 1;
    EXPECT_EQ(shown, int(top.m_segments.size()));
    EXPECT_EQ(top.m_segments.size(), 7u) << "three drops, three bar pieces, the stem";
    for (const CContourSegment *segment : tree->Root()->m_segments)
        EXPECT_TRUE(segment->m_hidden) << "the root group has no box to reach";
}

TEST(OutlineEngine, RatioDeviationTreatsZeroAsFarOff)
{
    EXPECT_DOUBLE_EQ(nsLayout::RatioDeviation(2, 1, 2), 0);
    EXPECT_DOUBLE_EQ(nsLayout::RatioDeviation(3, 1, 2), 0.5);
    EXPECT_EQ(nsLayout::RatioDeviation(3, 0, 2), std::numeric_limits<double>::infinity());
    EXPECT_EQ(nsLayout::RatioDeviation(3, 1, 0), std::numeric_limits<double>::infinity());
}

TEST(OutlineEngine, RatioOptimisationKeepsAValidTree)
{
    auto tree = smallTree(0);
    CContourRecord *top = tree->Records()[1].get();
    for (int i = 0; i < 4; ++i) {
        CContourRecord *manager = tree->Add(10 + i, top, 1, 0.5);
        for (int j = 0; j < 5; ++j)
            tree->Add(100 + i * 10 + j, manager, 1, 0.5);
    }
    tree->m_ratio = 0.2; // tall and narrow wanted
    SRun run;
    run.root = nsLayout::MakeOutline(*tree, nullptr);
    ASSERT_NE(run.root, nullptr);
    EXPECT_TRUE(CLayoutChecks::Check(*tree).empty());
}

TEST(OutlineEngine, MakerChoice)
{
    struct Row
    {
        int code;
        bool group;
        int children;
        EMakerClass expected;
        int expectedCode;
        const char *why;
    };
    const Row rows[] = {
        {0, false, 2, EMakerClass::VTree, 0, "the default tree"},
        {256, false, 2, EMakerClass::VTree, 0, "no style of its own"},
        {21, false, 2, EMakerClass::OneColumnLeft, 11, "an assistant code on a box"},
        {53, false, 2, EMakerClass::OneColumnRight, 10, "53 on a box"},
        {22 | (4 << 8), false, 2, EMakerClass::VTree, 0, "family 22 of an unknown kind"},
        {278 | (3 << 16), false, 2, EMakerClass::MultiColumnTree, 278 | (3 << 16), "kind 278"},
        {20, false, 3, EMakerClass::VTreeCoMan, 20, "co-manager"},
        {0, false, 0, EMakerClass::Empty, 0, "no children"},
        {25, false, 2, EMakerClass::VTree, 0, "an unknown family"},
        {21, true, 2, EMakerClass::OneColumnLeftAssist, 21, "an assistant group"},
        {19, true, 2, EMakerClass::BoxListCenter, 16, "19 on a group"},
    };
    for (const Row &row : rows) {
        CContourTree tree;
        CContourRecord *record = tree.Add(0, nullptr, 1, 1);
        record->m_style = row.code;
        record->m_group = row.group;
        for (int i = 0; i < row.children; ++i)
            tree.Add(i + 1, record, 1, 1);
        const nsLayout::SMakerChoice choice = nsLayout::ChooseMaker(record, nullptr, nullptr, 0);
        EXPECT_EQ(choice.makerClass, row.expected) << row.why;
        EXPECT_EQ(choice.code, row.expectedCode) << row.why;
    }
}

TEST(OutlineEngine, AutomaticStyleFourOnTheFirstLevel)
{
    struct Row
    {
        int children;
        int code;
    };
    for (const Row row : {Row{25, 278 | (3 << 16)}, Row{61, 278 | (4 << 16)}, Row{24, 9}}) {
        struct Outline : CContourTree
        {
            int AutoStyles(int &levels) override
            {
                levels = 3;
                return 4;
            }
        } tree;
        CContourRecord *root = tree.Add(0, nullptr, 1, 1);
        CContourRecord *manager = tree.Add(1, root, 1, 1);
        for (int i = 0; i < row.children; ++i)
            tree.Add(2 + i, manager, 1, 1);
        tree.SetStyleEverywhere(0);
        nsLayout::CLayoutContext context;
        context.SetUp(tree, true);
        CLayoutMaker *parent = nsLayout::CreateMaker(root, nullptr, nullptr, 0);
        parent->Build(&context);
        EXPECT_EQ(nsLayout::ChooseMaker(manager, parent, nullptr, 0).code, row.code)
            << row.children;
        nsLayout::DestroyMakerTree(parent);
    }
}

TEST(OutlineEngine, ResortedPeersAreDealtFromBothEnds)
{
    struct Outline : CContourTree
    {
        bool ResortPeers() override { return true; }
    } tree;
    CContourRecord *root = tree.Add(0, nullptr, 1, 1);
    const int grandchildren[] = {4, 1, 6, 3, 5, 2};
    for (int i = 0; i < 6; ++i) {
        CContourRecord *child = tree.Add(10 + i, root, 1, 1);
        for (int j = 0; j < grandchildren[i]; ++j)
            tree.Add(100 + 10 * i + j, child, 1, 1);
    }
    SRun run;
    run.root = nsLayout::MakeOutline(tree, nullptr);
    std::vector<int> order;
    for (int i = 0; i < run.root->ChildCount(); ++i)
        order.push_back(run.root->ChildAt(i)->Contour()->ContourCount());
    EXPECT_EQ(order, (std::vector<int>{1, 6, 3, 4, 5, 2}));
}

TEST(OutlineEngine, CoManagerStretchesBehindTheOthers)
{
    auto tree = smallTree(4, 20);
    SRun run;
    run.root = nsLayout::MakeOutline(*tree, nullptr);
    auto *maker = dynamic_cast<nsLayout::CVTreeCoManMaker *>(run.root->ChildAt(0));
    ASSERT_NE(maker, nullptr);
    ASSERT_NE(maker->CoManager(), nullptr);
    EXPECT_EQ(maker->ChildCount(), 3) << "the first subordinate became the co-manager";
    const auto &r = tree->Records();
    const CContourRecord &coManager = *r[2];
    EXPECT_NEAR(coManager.m_extents[0], centreX(*r[3]), 1e-9);
    EXPECT_NEAR(coManager.m_extents[2], centreX(*r[5]), 1e-9);
    EXPECT_LT(coManager.m_extents[1], r[3]->m_extents[1]) << "from the bar";
    EXPECT_GT(coManager.m_extents[3], r[3]->m_extents[3]) << "below the others";
    const auto checks = CLayoutChecks::Check(*tree);
    EXPECT_TRUE(checks.empty()) << (checks.empty() ? "" : checks[0]);
    // Two subordinates stay ordinary.
    auto two = smallTree(2, 20);
    SRun second;
    second.root = nsLayout::MakeOutline(*two, nullptr);
    auto *plain = dynamic_cast<nsLayout::CVTreeCoManMaker *>(second.root->ChildAt(0));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->CoManager(), nullptr);
    EXPECT_EQ(plain->ChildCount(), 2);
}

TEST(OutlineEngine, FreeFormRoutes)
{
    using nsLayout::CFreeFormMaker;
    const CDRect box(0, 0, 2, 1);
    const CDRect margin(-0.125, -0.125, 2.125, 1.125);
    const CDPoint sides[4] = {{1, 0}, {0, 0.5}, {2, 0.5}, {1, 1}};
    const int allSides = 0xF << 8;
    struct Row
    {
        CDPoint start;
        int flags;
        bool routed;
        CDPoint end;
        size_t turns; ///< corners where the route turns
        const char *why;
    };
    const Row rows[] = {
        {{1, -2}, allSides | 8, true, {1, 0}, 0, "straight down onto the top"},
        {{1.5, -2}, allSides | 8, true, {1, 0}, 2, "above, off the centre: an elbow over the top"},
        {{1, 0.5}, allSides | 8, false, {1, 0.5}, 0, "inside the margin: no route"},
        {{-2, 0.5}, allSides | 4, true, {0, 0.5}, 0, "beside on the left: straight to the left side"},
        {{1, 3}, allSides | 1, true, {1, 1}, 0, "below: straight up onto the bottom"},
        {{1, -2}, allSides | 8 | (2 << 16), true, {0, 0.5}, 3, "forced round to the left side"},
        {{-2, -2}, (0x7 << 8) | 8, true, {0, 0.5}, 1, "above left: down, then to the left side"},
    };
    for (const Row &row : rows) {
        bool routed = false;
        const auto route =
            CFreeFormMaker::RouteFor(row.start, box, margin, sides, row.flags, 0.125, 0.125, routed);
        EXPECT_EQ(routed, row.routed) << row.why;
        ASSERT_FALSE(route.empty()) << row.why;
        EXPECT_EQ(route.front(), row.start) << row.why;
        EXPECT_EQ(route.back(), row.end) << row.why;
        std::string points;
        for (const CDPoint &p : route)
            points += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
        size_t turns = 0;
        for (size_t i = 1; i + 1 < route.size(); ++i) {
            const bool straight = (std::abs(route[i - 1].x - route[i].x) < 1e-9 &&
                                   std::abs(route[i].x - route[i + 1].x) < 1e-9) ||
                                  (std::abs(route[i - 1].y - route[i].y) < 1e-9 &&
                                   std::abs(route[i].y - route[i + 1].y) < 1e-9);
            turns += straight ? 0 : 1;
        }
        EXPECT_EQ(turns, row.turns) << row.why << points;
        for (size_t i = 1; i < route.size(); ++i)
            EXPECT_TRUE(std::abs(route[i].x - route[i - 1].x) < 1e-9 ||
                        std::abs(route[i].y - route[i - 1].y) < 1e-9)
                << row.why << ": every leg is orthogonal";
    }
}

TEST(OutlineEngine, FreeFormBoxIsRoutedFromItsSuperior)
{
    auto tree = smallTree(3);
    tree->Records()[3]->m_freeFormMode = 0;
    tree->Add(50, tree->Records()[3].get(), 1, 0.5);
    SRun run;
    run.root = nsLayout::MakeOutline(*tree, nullptr);
    auto *freeForm = dynamic_cast<nsLayout::CFreeFormMaker *>(run.root->ChildAt(0)->ChildAt(1));
    ASSERT_NE(freeForm, nullptr);
    EXPECT_NE(freeForm->Inner(), nullptr);
    EXPECT_EQ(freeForm->LeaveSides() & 8, 8);
    nsLayout::FreeOutline(run.root);
    const auto checks = CLayoutChecks::Check(*tree);
    EXPECT_TRUE(checks.empty()) << (checks.empty() ? "" : checks[0]);
}

} // namespace kvx::test::OutlineEngineTest
