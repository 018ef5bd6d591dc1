// The maker CreateMaker makes for one contour against the maker the choice settles on
// (ChooseMaker): the class and the level, for boxes with and without subordinates, collapsed,
// drilled, free-form, grouped and with every kind of style code.

#include "ContourTree.h"
#include "Tessarin/Layout/EmptyMaker.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace kvx::test::MakerCreationTest {

using nsLayout::CLayoutMaker;
using nsLayout::EMakerClass;

struct SRow
{
    int code;
    int children;
    bool group;
    bool collapsed;
    bool drilled;
    int freeFormMode; ///< -1: not free-form
    const char *why;
};

const SRow rows[] = {
    {0, 0, false, false, false, -1, "a box without subordinates"},
    {256, 0, false, false, false, -1, "no style of its own"},
    {10, 0, false, false, false, -1, "a one-column code on a leaf"},
    {21, 0, false, false, false, -1, "an assistant code on a leaf"},
    {21, 0, true, false, false, -1, "an empty assistant group"},
    {20, 0, true, false, false, -1, "an empty group: no level of its own"},
    {0, 2, false, true, false, -1, "collapsed with subordinates"},
    {19, 2, true, true, false, -1, "a collapsed group"},
    {0, 0, false, false, true, -1, "a drilled leaf"},
    {0, 2, false, true, true, -1, "drilled and collapsed"},
    {0, 0, false, false, false, 0, "a free-form leaf"},
    {0, 2, false, true, false, 1, "a collapsed free-form box"},
    {0, 2, false, false, false, -1, "the default tree"},
    {21, 2, true, false, false, -1, "an assistant group"},
    {20, 3, false, false, false, -1, "a co-manager"},
};

/// Makes the maker of `contour` below `parent` (a new tree without one) and compares it with
/// the choice made from the same answers.
void compare(CContourRecord *contour, CLayoutMaker *parent, const SRow &row)
{
    const nsLayout::SMakerChoice choice = nsLayout::ChooseMaker(contour, parent, nullptr, 0);
    CLayoutMaker *maker = nsLayout::CreateMaker(contour, parent, nullptr, 0);
    ASSERT_NE(maker, nullptr) << row.why;
    const bool empty = typeid(*maker) == typeid(nsLayout::CEmptyMaker);
    EXPECT_EQ(empty, choice.makerClass == EMakerClass::Empty) << row.why;
    EXPECT_EQ(maker->Level(), choice.level) << row.why;
    EXPECT_EQ(maker->Parent(), parent) << row.why;
    if (empty) {
        EXPECT_EQ(maker->Style(), 256) << row.why;
    }
    if (!parent)
        nsLayout::DestroyMakerTree(maker);
}

TEST(MakerCreation, EveryContourGetsTheMakerItsChoiceNames)
{
    for (const SRow &row : rows) {
        CContourTree tree;
        CContourRecord *root = tree.Add(0, nullptr, 1, 1);
        CContourRecord *top = tree.Add(1, root, 1, 1);
        CContourRecord *record = tree.Add(2, top, 1, 1);
        record->m_style = row.code;
        record->m_group = row.group;
        record->m_collapsed = row.collapsed;
        record->m_drilled = row.drilled;
        record->m_freeFormMode = row.freeFormMode;
        for (int i = 0; i < row.children; ++i)
            tree.Add(10 + i, record, 1, 1);
        // Alone, as the root of a tree of its own.
        compare(record, nullptr, row);
        // Below a built maker, whose level and context the choice reads.
        nsLayout::CLayoutContext context;
        context.SetUp(tree, true);
        CLayoutMaker *rootMaker = nsLayout::CreateMaker(root, nullptr, nullptr, 0);
        rootMaker->Build(&context);
        ASSERT_EQ(rootMaker->ChildCount(), 1);
        compare(record, rootMaker->ChildAt(0), row);
        nsLayout::DestroyMakerTree(rootMaker);
    }
}

} // namespace kvx::test::MakerCreationTest
