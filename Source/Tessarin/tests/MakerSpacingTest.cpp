// The makers of a tree share the spacing records of their arena: makers whose contours answer
// the same nine values read one record, a maker that changes a value it measured (a box
// list's gap above its first box, a co-manager's least bottom spacing, the drill's height
// below a superior with an up-drill child) gets a record of its own. Small trees laid out
// through the engine in both ways (each pass a tree of its own, then the first pass's tree
// built again, which measures its makers a second time).

#include "MakerTreeRuns.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

namespace kvx::test::MakerSpacingTest {

using nsLayout::CLayoutMaker;
using nsLayout::ToUnits;

/// A root group over two superiors of 2 x 0.5 inch (ids 1 and 2), each with three boxes of
/// 1 x 0.5 inch (ids 10.. and 20..).
std::unique_ptr<CContourTree> twoBranches()
{
    auto tree = std::make_unique<CContourTree>();
    CContourRecord *root = tree->Add(0, nullptr, 0, 0);
    root->m_group = true;
    for (int branch = 1; branch <= 2; ++branch) {
        CContourRecord *top = tree->Add(branch, root, 2, 0.5);
        top->m_style = 0;
        for (int i = 0; i < 3; ++i)
            tree->Add(branch * 10 + i, top, 1, 0.5);
    }
    return tree;
}

/// The makers of the tree of `root`, children and assistants.
std::vector<CLayoutMaker *> makersOf(CLayoutMaker *root)
{
    std::vector<CLayoutMaker *> makers;
    std::vector<CLayoutMaker *> stack{root};
    while (!stack.empty()) {
        CLayoutMaker *maker = stack.back();
        stack.pop_back();
        makers.push_back(maker);
        for (int i = 0; i < maker->ChildCount(); ++i)
            stack.push_back(maker->ChildAt(i));
        if (maker->Assistant())
            stack.push_back(maker->Assistant());
    }
    return makers;
}

int idOf(const CLayoutMaker *maker)
{
    return static_cast<const CContourRecord *>(maker->Contour())->m_id;
}

/// The nine values a maker holds, in the order the contour answers them (layout units).
std::vector<int> spacingOf(const CLayoutMaker &maker)
{
    return {maker.TopSpacing(),       maker.BottomSpacing(),      maker.HSpacing(),
            maker.VSpacing(),         maker.GroupDistance(),      maker.SideAllowance().cx,
            maker.SideAllowance().cy, maker.BottomAllowance().cx, maker.BottomAllowance().cy};
}

std::vector<int> unitsOf(const double (&values)[9])
{
    std::vector<int> units;
    for (const double value : values)
        units.push_back(ToUnits(value));
    return units;
}

struct SChangeCase
{
    const char *name;
    /// Sets the tree up so that the maker of superior 1 changes its spacing.
    std::function<void(CContourTree &)> setUp;
    /// The values superior 1's maker holds, from the values every contour answers.
    std::function<std::vector<int>(std::vector<int>)> changed;
};

TEST(MakerSpacing, MakersOfTheSameValuesShareOneRecord)
{
    auto tree = twoBranches();
    LayOutBothWays(*tree, [&](CLayoutMaker *root) {
        const std::vector<int> answered = unitsOf(tree->m_spacing);
        for (CLayoutMaker *maker : makersOf(root)) {
            EXPECT_EQ(spacingOf(*maker), answered) << "maker " << idOf(maker);
            EXPECT_FALSE(maker->HasOwnSpacing()) << "maker " << idOf(maker);
            EXPECT_EQ(&maker->SideAllowance(), &root->SideAllowance())
                << "maker " << idOf(maker) << " reads a record of its own";
        }
    });
}

TEST(MakerSpacing, AMakerThatChangesAValueKeepsTheChangeToItself)
{
    const std::vector<SChangeCase> cases = {
        {"a box list (no gap above its first box)",
         [](CContourTree &tree) { RecordOf(tree, 1).m_style = 16; },
         [](std::vector<int> v) {
             v[0] += v[1];
             v[1] = 0;
             return v;
         }},
        {"a co-manager tree (a least bottom spacing, no bottom allowance across)",
         [](CContourTree &tree) {
             tree.m_spacing[1] = 4.0 / 144;
             tree.m_spacing[7] = 6.0 / 144;
             RecordOf(tree, 1).m_style = 20;
         },
         [](std::vector<int> v) {
             v[1] = 14;
             v[7] = 0;
             return v;
         }},
        {"a superior with an up-drill child (the drill's height below it)",
         [](CContourTree &tree) {
             tree.m_drillHeight = 0.5;
             RecordOf(tree, 11).m_upDrill = true;
         },
         [](std::vector<int> v) {
             v[1] = 72;
             return v;
         }},
    };
    for (const SChangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = twoBranches();
        c.setUp(*tree);
        LayOutBothWays(*tree, [&](CLayoutMaker *root) {
            const std::vector<int> answered = unitsOf(tree->m_spacing);
            for (CLayoutMaker *maker : makersOf(root)) {
                const int id = idOf(maker);
                if (id == 1) {
                    EXPECT_EQ(spacingOf(*maker), c.changed(answered)) << "the changing maker";
                    EXPECT_TRUE(maker->HasOwnSpacing());
                    continue;
                }
                EXPECT_EQ(spacingOf(*maker), answered) << "maker " << id;
                EXPECT_FALSE(maker->HasOwnSpacing()) << "maker " << id;
                EXPECT_EQ(&maker->SideAllowance(), &root->SideAllowance()) << "maker " << id;
            }
        });
    }
}

/// The nine values of a record as a list (the order of SValues).
std::vector<int> valuesOf(const nsLayout::SMakerSpacing::SValues &v)
{
    return {v.top,
            v.bottom,
            v.horizontal,
            v.vertical,
            v.groupDistance,
            v.sideAllowance.cx,
            v.sideAllowance.cy,
            v.bottomAllowance.cx,
            v.bottomAllowance.cy};
}

/// `base` with its value `index` (in the order of valuesOf) made `value`.
nsLayout::SMakerSpacing::SValues withValue(nsLayout::SMakerSpacing::SValues base, int index,
                                           int value)
{
    int *fields[9] = {&base.top,
                      &base.bottom,
                      &base.horizontal,
                      &base.vertical,
                      &base.groupDistance,
                      &base.sideAllowance.cx,
                      &base.sideAllowance.cy,
                      &base.bottomAllowance.cx,
                      &base.bottomAllowance.cy};
    *fields[index] = value;
    return base;
}

TEST(MakerSpacing, RecordsAreSharedByAllNineValues)
{
    // Values that differ from others in any one of the nine get a record of their own; the
    // same values again the record they got, or (past the few records looked up) one with
    // the same values.
    std::pmr::monotonic_buffer_resource memory;
    nsLayout::CMakerSpacings spacings(&memory);
    const nsLayout::SMakerSpacing::SValues base{18, 18, 36, 18, 36, {0, 0}, {0, 0}};
    const nsLayout::SMakerSpacing *first = spacings.Shared(base);
    EXPECT_EQ(valuesOf(first->values), valuesOf(base));
    EXPECT_EQ(first->owner, nullptr);
    for (int index = 0; index < 9; ++index) {
        const auto changed = withValue(base, index, 5);
        const nsLayout::SMakerSpacing *record = spacings.Shared(changed);
        EXPECT_NE(record, first) << "value " << index << " changed";
        EXPECT_EQ(valuesOf(record->values), valuesOf(changed)) << "value " << index;
        EXPECT_EQ(spacings.Shared(changed), record) << "value " << index << " again";
        if (index == 0) {
            EXPECT_EQ(spacings.Shared(base), first) << "the first values again";
        }
        EXPECT_EQ(valuesOf(spacings.Shared(base)->values), valuesOf(base))
            << "after value " << index;
    }
}

} // namespace kvx::test::MakerSpacingTest
