// The members few makers use (the index of an up-drill child, the superior lists counted at an
// owner, the side widths of an owner's assistant block, the free-form maker an inner tree's
// root lies in) live in a block a maker makes on its first value that is not the default.
// Small trees laid out through the engine, each with a maker that uses the member beside one
// that does not: the one answers it and lays out by it, the other answers the default and
// lays out as it would without; both in a maker tree of each pass's own and in the first
// pass's tree built again.

#include "MakerTreeRuns.h"
#include "Tessarin/Layout/FreeFormMaker.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::RareMakerMembersTest {

using nsLayout::CLayoutMaker;

constexpr double tolerance = 1e-9;

/// A root group over two superiors of 2 x 0.5 inch (ids 1 and 2) in `style`, each with three
/// boxes of 1 x 0.5 inch (ids 10.. and 20..).
std::unique_ptr<CContourTree> twoBranches(int style)
{
    auto tree = std::make_unique<CContourTree>();
    CContourRecord *root = tree->Add(0, nullptr, 0, 0);
    root->m_group = true;
    for (int branch = 1; branch <= 2; ++branch) {
        CContourRecord *top = tree->Add(branch, root, 2, 0.5);
        top->m_style = style;
        for (int i = 0; i < 3; ++i)
            tree->Add(branch * 10 + i, top, 1, 0.5);
    }
    return tree;
}

/// The maker of the record `id` in the tree of `root` (searched through children, assistants
/// and free-form inner trees).
CLayoutMaker *makerOf(CLayoutMaker *root, int id)
{
    std::vector<CLayoutMaker *> stack{root};
    while (!stack.empty()) {
        CLayoutMaker *maker = stack.back();
        stack.pop_back();
        if (static_cast<CContourRecord *>(maker->Contour())->m_id == id &&
            !maker->AsFreeFormMaker())
            return maker;
        for (int i = 0; i < maker->ChildCount(); ++i)
            stack.push_back(maker->ChildAt(i));
        if (maker->Assistant())
            stack.push_back(maker->Assistant());
        if (auto *freeForm = static_cast<nsLayout::CFreeFormMaker *>(maker->AsFreeFormMaker()))
            if (freeForm->Inner())
                stack.push_back(freeForm->Inner());
    }
    return nullptr;
}

/// The room between a superior's box and the tops of its subordinates.
double dropBelow(const CContourTree &tree, int superior)
{
    return RecordOf(tree, superior * 10).m_extents[1] - RecordOf(tree, superior).m_extents[3];
}

TEST(RareMakerMembers, AnUpDrillChildLowersItsOwnBranchOnly)
{
    // The default tree and a one-column line: both leave the drill's height below a superior
    // whose subordinate after the first leads up.
    for (const int style : {0, 10}) {
        auto plain = twoBranches(style);
        plain->m_drillHeight = 0.5;
        LayOutBothWays(*plain, [](CLayoutMaker *) {});
        auto drilled = twoBranches(style);
        drilled->m_drillHeight = 0.5;
        RecordOf(*drilled, 11).m_upDrill = true;
        LayOutBothWays(*drilled, [](CLayoutMaker *) {});
        const double bottomSpacing = drilled->m_spacing[1];
        if (style == 0) {
            EXPECT_NEAR(dropBelow(*drilled, 1) - dropBelow(*plain, 1), 0.5 - bottomSpacing,
                        tolerance)
                << "the up-drill's branch";
        } else {
            // A line of one column leaves the drill's height above the up-drill box alone.
            const double above =
                RecordOf(*drilled, 11).m_extents[1] - RecordOf(*drilled, 10).m_extents[3];
            EXPECT_NEAR(above, 0.5, tolerance) << "above the up-drill box";
        }
        EXPECT_NEAR(dropBelow(*drilled, 2), dropBelow(*plain, 2), tolerance)
            << style << ": the branch without an up-drill";
        for (int id = 20; id < 23; ++id)
            EXPECT_NEAR(RecordOf(*drilled, id).m_extents[1] - RecordOf(*drilled, 2).m_extents[1],
                        RecordOf(*plain, id).m_extents[1] - RecordOf(*plain, 2).m_extents[1],
                        tolerance)
                << style << ": box " << id;
    }
}

TEST(RareMakerMembers, UpDrillsInTwoBranchesKeepTheirOwnPlaces)
{
    // One-column lines: the drill's height stands above the up-drill box of each branch (the
    // second of one, the third of the other), the vertical spacing above the other boxes.
    auto plain = twoBranches(10);
    plain->m_drillHeight = 0.5;
    LayOutBothWays(*plain, [](CLayoutMaker *) {});
    auto drilled = twoBranches(10);
    drilled->m_drillHeight = 0.5;
    RecordOf(*drilled, 11).m_upDrill = true;
    RecordOf(*drilled, 22).m_upDrill = true;
    LayOutBothWays(*drilled, [](CLayoutMaker *) {});
    auto above = [](const CContourTree &tree, int id) {
        return RecordOf(tree, id).m_extents[1] - RecordOf(tree, id - 1).m_extents[3];
    };
    for (const int id : {11, 22})
        EXPECT_NEAR(above(*drilled, id), 0.5, tolerance) << "above the up-drill box " << id;
    for (const int id : {12, 21})
        EXPECT_NEAR(above(*drilled, id), above(*plain, id), tolerance) << "above box " << id;
}

TEST(RareMakerMembers, ASuperiorListIsCountedAtItsOwnerOnly)
{
    auto tree = twoBranches(0);
    tree->MakeAssistants(&RecordOf(*tree, 1), 2, 245);
    LayOutBothWays(*tree, [](CLayoutMaker *root) {
        ASSERT_NE(makerOf(root, 1), nullptr);
        EXPECT_EQ(makerOf(root, 1)->SuperiorCount(), 1) << "the owner of the superior list";
        EXPECT_EQ(makerOf(root, 2)->SuperiorCount(), 0) << "the superior without one";
        EXPECT_EQ(makerOf(root, 20)->SuperiorCount(), 0) << "a box of the other branch";
    });
}

TEST(RareMakerMembers, AnAssistantBlockWithABranchGivesItsOwnerSideWidths)
{
    // Right line assistants, the first of them with two subordinates of its own: the block
    // reaches right of the owner's bottom point.
    auto tree = twoBranches(0);
    CContourRecord *group = tree->MakeAssistants(&RecordOf(*tree, 1), 2, 149);
    ASSERT_NE(group, nullptr);
    CContourRecord *assistant = group->m_children.front();
    tree->Add(100, assistant, 1, 0.5);
    tree->Add(101, assistant, 1, 0.5);
    auto plain = twoBranches(0);
    plain->MakeAssistants(&RecordOf(*plain, 1), 2, 149);
    LayOutBothWays(*tree, [&](CLayoutMaker *root) {
        const CLayoutMaker *owner = makerOf(root, 1);
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(owner->SideLeft(), 0);
        EXPECT_GT(owner->SideRight(), 0) << "the assistants' branch right of the owner";
        EXPECT_EQ(makerOf(root, 2)->SideRight(), 0) << "the superior without assistants";
    });
    LayOutBothWays(*plain, [](CLayoutMaker *root) {
        EXPECT_EQ(makerOf(root, 1)->SideRight(), 0) << "assistants without a branch";
        EXPECT_EQ(makerOf(root, 1)->SideLeft(), 0);
    });
}

TEST(RareMakerMembers, AFreeFormInnerRootKnowsItsFreeFormMaker)
{
    auto tree = twoBranches(0);
    RecordOf(*tree, 1).m_freeFormMode = 0;
    LayOutBothWays(*tree, [](CLayoutMaker *root) {
        CLayoutMaker *outer = nullptr;
        for (int i = 0; i < root->ChildCount(); ++i)
            if (root->ChildAt(i)->AsFreeFormMaker())
                outer = root->ChildAt(i);
        ASSERT_NE(outer, nullptr);
        CLayoutMaker *inner = static_cast<nsLayout::CFreeFormMaker *>(outer)->Inner();
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->FreeFormMaker(), outer) << "the inner tree's root";
        EXPECT_EQ(inner->Parent(), nullptr);
        EXPECT_EQ(outer->FreeFormMaker(), nullptr);
        EXPECT_EQ(makerOf(root, 2)->FreeFormMaker(), nullptr) << "the other superior";
        for (int i = 0; i < inner->ChildCount(); ++i)
            EXPECT_EQ(inner->ChildAt(i)->FreeFormMaker(), nullptr) << "a box of the inner tree";
    });
}

} // namespace kvx::test::RareMakerMembersTest
