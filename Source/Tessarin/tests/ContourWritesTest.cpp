// What the final pass hands the contours besides their places: a tree's displacement (given as
// the maker stores, where the pass stores every tree it lays out) and each contour's style and
// place among its siblings (left as the first pass's styling gave them when the final pass
// builds that pass's tree again). Each tree is laid out three ways: the maker walks by hand
// with a context of their own (every value handed over as the tree is laid out, no first pass),
// the engine's final pass over a tree of its own, and the engine's final pass over the first
// pass's tree; before each way the values are set to marks no layout writes, and every
// record's values must come out the same all three ways.

#include "ContourTree.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::ContourWritesTest {

/// A record's values the test compares.
struct SWritten
{
    int id;
    double displacement[2];
    int style;
    int index;
    bool operator==(const SWritten &other) const
    {
        return id == other.id && displacement[0] == other.displacement[0] &&
               displacement[1] == other.displacement[1] && style == other.style &&
               index == other.index;
    }
};

std::vector<SWritten> writtenOf(const CContourTree &tree)
{
    std::vector<SWritten> written;
    for (const auto &record : tree.Records())
        written.push_back({record->m_id,
                           {record->m_displacement[0], record->m_displacement[1]},
                           record->m_layoutStyle,
                           record->m_indexInParent});
    return written;
}

/// Marks no layout writes, set before each way.
void markAll(CContourTree &tree)
{
    tree.ClearResults();
    for (const auto &record : tree.Records()) {
        record->m_displacement[0] = record->m_displacement[1] = -999;
        record->m_layoutStyle = -999;
        record->m_indexInParent = -999;
    }
}

/// The maker walks by hand: a final pass's context of the test's own, the tree made, built,
/// laid out, connected and stored.
std::vector<SWritten> byHand(CContourTree &tree)
{
    markAll(tree);
    nsLayout::CLayoutContext context;
    context.SetUp(tree, false);
    nsLayout::CLayoutMaker *root = nsLayout::CreateMaker(tree.Root(), nullptr, nullptr, 0);
    root->Build(&context);
    root->Layout(nullptr);
    // Stored as the engine stores each orientation.
    switch (context.m_orientation) {
    case 1:
        root->Connect();
        root->StoreLeftToRight();
        break;
    case 2:
        root->Connect();
        root->StoreRightToLeft();
        break;
    case 3: {
        root->Connect();
        int height = root->BoxOutline().Rect().bottom;
        if (root->HasBranchOutline())
            height = std::max(height, root->BranchOutline().Rect().bottom);
        root->StoreBottomUp(height);
        break;
    }
    default:
        root->ConnectAndStoreTopDown();
        break;
    }
    root->Finish();
    nsLayout::DestroyMakerTree(root);
    return writtenOf(tree);
}

std::vector<SWritten> finalPassAlone(CContourTree &tree)
{
    markAll(tree);
    nsLayout::CLayoutMaker *root = nsLayout::MakeOutline(tree, nullptr);
    nsLayout::FreeOutline(root);
    return writtenOf(tree);
}

std::vector<SWritten> finalPassOverFirst(CContourTree &tree)
{
    markAll(tree);
    nsLayout::CLayoutMaker *root =
        nsLayout::MakeOutline(tree, nullptr, nsLayout::PrepareOutlineTree(tree, nullptr));
    nsLayout::FreeOutline(root);
    return writtenOf(tree);
}

/// A manager in `style` with `count` subordinates of widths growing to the right, one of them
/// a manager of three in the same style, so that the bar stands off the manager's centre.
std::unique_ptr<CContourTree> lopsided(int style, int count)
{
    auto tree = std::make_unique<CContourTree>();
    CContourRecord *root = tree->Add(0, nullptr, 1.5, 0.5);
    root->m_style = style;
    for (int i = 0; i < count; ++i) {
        CContourRecord *child = tree->Add(10 + i, root, 0.5 + 0.25 * i, 0.5);
        if (i == 1) {
            child->m_style = style;
            for (int j = 0; j < 3; ++j)
                tree->Add(100 + j, child, 0.75, 0.4);
        }
    }
    return tree;
}

/// A group of two managers with a demoted group of two boxes after their subordinates.
std::unique_ptr<CContourTree> withDemoted()
{
    auto tree = std::make_unique<CContourTree>();
    CContourRecord *root = tree->Add(0, nullptr, 0, 0);
    root->m_group = true;
    for (int branch = 1; branch <= 2; ++branch) {
        CContourRecord *top = tree->Add(branch, root, 2, 0.5);
        top->m_style = branch == 1 ? 1 : 2;
        for (int i = 0; i < 3; ++i)
            tree->Add(branch * 10 + i, top, 1 + 0.5 * i, 0.5);
        CContourRecord *group = tree->Add(branch * 10 + 5, top, 0, 0);
        group->m_group = true;
        group->m_demote = true;
        tree->Add(branch * 100, group, 1, 0.5);
        tree->Add(branch * 100 + 1, group, 1, 0.5);
    }
    return tree;
}

/// A lopsided tree stored in the chart orientation `orientation`.
std::unique_ptr<CContourTree> turned(int orientation)
{
    std::unique_ptr<CContourTree> tree = lopsided(1, 5);
    tree->m_orientation = orientation;
    return tree;
}

struct SCase
{
    const char *name;
    std::function<std::unique_ptr<CContourTree>()> make;
};

TEST(ContourWrites, TheFinalPassHandsOverWhatTheMakerWalksByHandHandOver)
{
    const std::vector<SCase> cases = {
        {"bar to the right", [] { return lopsided(1, 5); }},
        {"bar to the left", [] { return lopsided(2, 4); }},
        {"two rows, bar to the right", [] { return lopsided(4, 6); }},
        {"two rows, centred", [] { return lopsided(3, 7); }},
        {"co-managers", [] { return lopsided(20, 5); }},
        {"one subordinate", [] { return lopsided(1, 1); }},
        {"demoted groups", [] { return withDemoted(); }},
        {"left to right", [] { return turned(1); }},
        {"right to left", [] { return turned(2); }},
        {"bottom up", [] { return turned(3); }},
    };
    for (const SCase &test : cases) {
        SCOPED_TRACE(test.name);
        std::unique_ptr<CContourTree> tree = test.make();
        const std::vector<SWritten> expected = byHand(*tree);
        bool displaced = false, styled = true;
        for (const SWritten &record : expected) {
            displaced =
                displaced || (record.displacement[0] != 0 && record.displacement[0] != -999);
            styled = styled && record.style != -999 && record.index != -999;
        }
        // The walks by hand hand over a style and place to every contour and, but for a
        // manager of one, a displacement off the centre to one at least.
        EXPECT_TRUE(styled);
        if (std::string(test.name) != "one subordinate") {
            EXPECT_TRUE(displaced);
        }
        EXPECT_EQ(finalPassAlone(*tree), expected);
        EXPECT_EQ(finalPassOverFirst(*tree), expected);
    }
}

} // namespace kvx::test::ContourWritesTest
