// The connection points the connecting walk keeps on a stack beside the makers: branches
// deeper than one block of the stack, and branches entered where a deep one was dropped,
// connect every box as the checker expects, in every orientation.

#include "ContourTree.h"
#include "LayoutChecks.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::ConnectPointsTest {

/// A top box over `chains` chains of `depth` boxes each.
std::unique_ptr<CContourTree> chainsTree(int chains, int depth, int style)
{
    auto tree = std::make_unique<CContourTree>();
    CContourRecord *top = tree->Add(0, nullptr, 1.5, 0.75);
    top->m_style = style;
    int id = 1;
    for (int chain = 0; chain < chains; ++chain) {
        CContourRecord *above = top;
        for (int level = 0; level < depth; ++level) {
            above = tree->Add(id, above, 1 + 0.25 * (id % 5), 0.5 + 0.125 * (id % 3));
            above->m_style = style;
            ++id;
        }
    }
    return tree;
}

TEST(ConnectPoints, BranchesDeeperThanABlockOfPointsConnectTheirBoxes)
{
    // The first chain fills the stack past its first block (1,024 entries) and is dropped
    // back to its top; the later chains are entered where it stood, into the blocks it made.
    for (const int style : {0, 20}) {
        auto tree = chainsTree(3, 1300, style);
        for (int orientation = 0; orientation < 4; ++orientation) {
            tree->m_orientation = orientation;
            tree->ClearResults();
            nsLayout::PrepareOutline(*tree, nullptr);
            nsLayout::CLayoutMaker *root = nsLayout::MakeOutline(*tree, nullptr);
            ASSERT_NE(root, nullptr);
            nsLayout::FreeOutline(root);
            const std::vector<std::string> failures = CLayoutChecks::Check(*tree);
            EXPECT_TRUE(failures.empty()) << "style " << style << ", orientation " << orientation
                                          << ": " << (failures.empty() ? "" : failures.front());
        }
    }
}

} // namespace kvx::test::ConnectPointsTest
