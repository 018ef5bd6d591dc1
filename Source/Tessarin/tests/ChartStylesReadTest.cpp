// The styles a layout run reads of every node's position in its first walk over the tree (in
// tree order, before the measuring and the engine ask for them) follow every user edit, its
// undo and its redo: after each, the walk read the styles of every node the run's records
// list (but those below a collapsed box, which the run does not lay out), and the geometry is
// that of a chart made afresh over the same sub-chart.

#include "BoxSizesSupport.h"
#include "ChartGeometrySupport.h"
#include "ChartStepSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Chart/ChartFreeFormLayout.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Contours/ZTContourRecords.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kvx::test::ChartStylesReadTest {

namespace {

using chartgeometry::geometry;

/// The boxes of records with child positions past the top one, in the generator's order.
std::vector<CPosition *> managers(CGeneratedChart &org)
{
    std::vector<CPosition *> found;
    const std::vector<CPosition *> &all = org.generator->Boxes();
    for (std::size_t i = 1; i < all.size(); ++i)
        if (all[i]->IsRecordBox() && !all[i]->Children().empty())
            found.push_back(all[i]);
    return found;
}

/// Whether `box` is `branch` or lies below it.
bool within(const CPosition *box, const CPosition *branch)
{
    for (; box; box = box->ParentBox())
        if (box == branch)
            return true;
    return false;
}

/// The last manager moved under the first manager outside its branch that is not its own.
void moveABranch(CGeneratedChart &org)
{
    const std::vector<CPosition *> all = managers(org);
    CPosition *moved = all.back();
    for (CPosition *target : all) {
        if (within(target, moved) || target == moved->ParentBox())
            continue;
        CDoingScope step(org.project.Get());
        CHierarchyEdit edit(*org.generator->Hierarchy());
        ASSERT_EQ(edit.MoveBoxUnder(moved, target, false), EMoveResult::Moved);
        return;
    }
    FAIL() << "no manager to move the branch under";
}

/// The last box of the generator's order without child positions.
CPosition *aLeaf(CGeneratedChart &org)
{
    const std::vector<CPosition *> &all = org.generator->Boxes();
    for (std::size_t i = all.size(); i-- > 1;)
        if (all[i]->Children().empty())
            return all[i];
    return nullptr;
}

/// The user's command that sets `property` on `box`.
void command(CGeneratedChart &org, CPosition *box, XProperty &property)
{
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(static_cast<XChPosition *>(box), &property)), 0);
}

void setLayout(CGeneratedChart &org, CPosition *box, std::int32_t members, std::int32_t options)
{
    XPropAuto<CPosLayoutProp> layout(members);
    layout.m_options = options;
    layout.m_offset = CDPoint(0.5, 0.25);
    command(org, box, layout);
}

/// The nodes of the run's records that have a position (those the first walk reads).
std::size_t recordsWithPositions(CTessarin &chart)
{
    CZTContourRecords &records = chart.Outline().Records();
    std::size_t count = 0;
    for (std::size_t at = 0; at < records.Count(); ++at)
        if (records.NodeAt(std::uint32_t(at))->GetRecord())
            ++count;
    return count;
}

std::vector<double> freshGeometry(CGeneratedChart &org)
{
    CTessarin fresh(org.subChart.Get());
    fresh.Init();
    return geometry(fresh);
}

struct SStylesEdit
{
    const char *what;
    bool treeChanged;
    std::function<void(CGeneratedChart &)> apply;
    bool moves = true; ///< the edit moves boxes or lines
    /// The first walk reads every node's styles (but below a collapsed box) after the edit
    /// and after its redo.
    bool allRead = true;
};

} // namespace

TEST(ChartStylesRead, TheStylesTheFirstWalkReadsFollowEveryEditItsUndoAndRedo)
{
    const std::vector<SStylesEdit> edits = {
        {"every box's size", false,
         [](CGeneratedChart &org) {
             CDoingScope step(org.project.Get());
             const std::vector<CPosition *> &all = org.generator->Boxes();
             for (std::size_t i = 1; i < all.size(); ++i) {
                 XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
                 layout.m_boxSize = CDSize(1.3 + 0.1 * double(i % 7), 0.7 + 0.05 * double(i % 5));
                 all[i]->AsDataUnknown()->SetProp(&layout);
             }
         }},
        {"a manager's box shape and border", false,
         [](CGeneratedChart &org) {
             XPropAuto<CBoxStyleProp> style(CBoxStyle::AllMembers);
             style.m_shape = bsOctagon;
             style.m_borderStyle = brSingleQuad;
             CDoingScope step(org.project.Get());
             managers(org).front()->AsDataUnknown()->SetProp(&style);
         }},
        {"a manager's spacing", false,
         [](CGeneratedChart &org) {
             XPropAuto<CSpacingStyleProp> spacing(CSpacingStyle::mTop | CSpacingStyle::mBottom |
                                                  CSpacingStyle::mHorizontal |
                                                  CSpacingStyle::mVertical);
             spacing.m_top = spacing.m_bottom = 0.4;
             spacing.m_horizontal = spacing.m_vertical = 0.35;
             command(org, managers(org).front(), spacing);
         }},
        {"a manager's branch style", false,
         [](CGeneratedChart &org) {
             XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
             layout.m_branchStyle = bsOneColumn;
             command(org, managers(org).front(), layout);
         }},
        {"a rule", false,
         [](CGeneratedChart &org) {
             XPtr<XChCriteria> made;
             ASSERT_EQ(org.project->NewCriteria(&made, 7), 7);
         },
         false},
        {"a box placed by hand", false,
         [](CGeneratedChart &org) {
             setLayout(org, aLeaf(org), CPosLayout::mFreeForm | CPosLayout::mOffset, poFreeForm);
         }},
        {"a collapsed branch", false,
         [](CGeneratedChart &org) {
             setLayout(org, managers(org).front(), CPosLayout::mCollapsed, poCollapsed);
         },
         true, false},
        {"a branch moved", true, [](CGeneratedChart &org) { moveABranch(org); }},
        {"a box deleted", true,
         [](CGeneratedChart &org) {
             CDoingScope step(org.project.Get());
             CHierarchyEdit edit(*org.generator->Hierarchy());
             edit.DeleteBoxInCharts(managers(org).back());
         }},
    };
    for (const SStylesEdit &edit : edits) {
        CGeneratedChart org(200, COrgGenerator::EShape::Organisation, false, 53);
        ASSERT_TRUE(org.built);
        ASSERT_GE(managers(org).size(), 2u);
        BoxSizesSupport::giveBoxSizes(org, 53);
        CTessarin chart(org.subChart.Get());
        chart.Init();
        chartsteps::layOutAfterStep(chart, false);
        const std::vector<double> before = geometry(chart);
        const int stepsBefore = chartsteps::undoSteps(*org.project);
        int made = 0;
        for (int round = 0; round < 3; ++round) {
            const std::string when = std::string(edit.what) + (round == 0   ? ", edited"
                                                               : round == 1 ? ", undone"
                                                                            : ", redone");
            if (round == 0)
                edit.apply(org);
            else
                ASSERT_EQ(org.project->UndoRedo(round == 1 ? -made : made), 0) << when;
            chartsteps::layOutAfterStep(chart, edit.treeChanged);
            // The run may store the root's place as a step of its own: undone with the edit.
            if (round == 0)
                made = chartsteps::undoSteps(*org.project) - stepsBefore;
            ASSERT_GE(made, 1) << when;
            const std::size_t read = chart.Flags().StylesReadWithBoxKinds();
            EXPECT_GT(read, 0u) << when;
            if (edit.allRead || round == 1) {
                EXPECT_EQ(read, recordsWithPositions(chart))
                    << when << ": every node's styles read in the first walk";
            } else {
                EXPECT_LT(read, recordsWithPositions(chart))
                    << when << ": the nodes below the collapsed box read";
            }
            const std::vector<double> now = geometry(chart);
            if (round != 1 && edit.moves) {
                EXPECT_NE(now, before) << when << ": nothing moved";
            }
            EXPECT_EQ(now, freshGeometry(org)) << when;
        }
    }
}

} // namespace kvx::test::ChartStylesReadTest
