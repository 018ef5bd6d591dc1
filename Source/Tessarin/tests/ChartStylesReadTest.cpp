// The styles a layout run reads of every node's position in its first walk over the tree (in
// tree order, before the measuring and the engine ask for them) follow every user edit, its
// undo and its redo: after each, the walk read the styles of every node the run's records
// list (but those below a collapsed box, which the run does not lay out), and the geometry is
// that of a chart made afresh over the same sub-chart. The engine's choice and spacing
// records, which the walk fills as it reads each node, hold what the position's questions
// asked one by one answer. A chart's first layout gives back the records only its runs read:
// its paints and the runs after it answer and lay out as with them. What the walk reads of a
// position in one question is tested in ChartStylesOneQuestionTest.cpp.

#include "BoxSizesSupport.h"
#include "ChartGeometrySupport.h"
#include "ChartStepSupport.h"
#include "ChartStylesEditSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Contours/ZTContourRecords.h"
#include "Tessarin/Elements/ZTContourStyles.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kvx::test::ChartStylesReadTest {

namespace {

using chartgeometry::geometry;
using styleedits::aLeaf;
using styleedits::command;
using styleedits::editUndoRedo;
using styleedits::freshGeometry;
using styleedits::managers;
using styleedits::setLayout;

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

/// The chart's nodes depth first, a node before its children in list order.
std::vector<CZTGroupBox *> treeOrder(CTessarin &chart)
{
    std::vector<CZTGroupBox *> order;
    std::vector<CZTGroupBox *> pending;
    if (CZTGroupBox *root = chart.GetRootGroupBox())
        pending.push_back(root);
    while (!pending.empty()) {
        CZTGroupBox *node = pending.back();
        pending.pop_back();
        order.push_back(node);
        const std::size_t mark = pending.size();
        for (CZTGroupBox *child : node->GetChildList())
            pending.push_back(child);
        std::reverse(pending.begin() + long(mark), pending.end());
    }
    return order;
}

/// The nodes of the run's records in their numbers' order.
std::vector<CZTGroupBox *> recordsOrder(CTessarin &chart)
{
    CZTContourRecords &records = chart.Outline().Records();
    std::vector<CZTGroupBox *> order;
    for (std::size_t at = 0; at < records.Count(); ++at)
        order.push_back(records.NodeAt(std::uint32_t(at)));
    return order;
}

/// The records of the nodes with a position whose choice and spacing the last run filled: each
/// holds what the position's questions asked one by one give (flags, branch style and count;
/// spacing before labels, offset and branch pair; a box's shape). Answers how many.
std::size_t expectRecordsAsAlone(CTessarin &chart, const std::string &when)
{
    constexpr std::uint16_t choiceParts =
        CZTContourStyles::cpFlags | CZTContourStyles::cpBranch | CZTContourStyles::cpCount;
    constexpr std::uint16_t spacingParts = choiceParts | CZTContourStyles::cpSpacing |
                                           CZTContourStyles::cpOffset | CZTContourStyles::cpShape;
    CZTContourRecords &records = chart.Outline().Records();
    std::size_t filled = 0;
    for (std::uint32_t at = 0; at < records.Count(); ++at) {
        CZTGroupBox *node = records.NodeAt(at);
        XChPosition *position = node->GetRecord();
        const SZTRecordChoice &choice = records.Choice(at);
        const SZTRecordSpacing &spacing = records.SpacingOf(at);
        if (!position || (choice.parts & choiceParts) != choiceParts || !spacing.spacingFound)
            continue;
        ++filled;
        CZTContourStyles alone;
        alone.Ensure(spacingParts, position, 0, nullptr, nullptr);
        EXPECT_EQ((std::vector<std::int64_t>{choice.flags, choice.condFlags, choice.employeeStyle,
                                             choice.others, choice.assistantChildren}),
                  (std::vector<std::int64_t>{alone.m_flags, alone.m_condFlags,
                                             alone.m_employeeStyle, alone.m_others,
                                             alone.m_assistantChildren}))
            << when << ", choice of node " << at;
        const bool freeForm = (alone.m_flags & zpfFreeForm) != 0;
        const std::vector<double> values = {alone.m_spacing[0],
                                            alone.m_spacing[1],
                                            alone.m_spacing[2],
                                            alone.m_spacing[3],
                                            alone.m_spacing[4],
                                            freeForm ? 0 : alone.Offset(0),
                                            freeForm ? 0 : alone.Offset(1),
                                            alone.BranchPair(0),
                                            alone.BranchPair(1)};
        const double *kept = records.Spacing(spacing);
        EXPECT_EQ(std::vector<double>(kept, kept + 9), values) << when << ", spacing of node " << at;
        if (node->AsBox() && spacing.shapeFound) {
            EXPECT_EQ(spacing.shape, alone.m_shape) << when << ", shape of node " << at;
        }
    }
    return filled;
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
        CGeneratedChart org(200, COrgGenerator::EShape::Organisation, false, 53,
                            COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built);
        ASSERT_GE(managers(org).size(), 2u);
        BoxSizesSupport::giveBoxSizes(org, 53);
        CTessarin chart(org.subChart.Get());
        chart.Init();
        chartsteps::layOutAfterStep(chart, false);
        const std::vector<double> before = geometry(chart);
        const std::uint32_t numbering = chart.Outline().Records().Serial();
        editUndoRedo(org, chart, edit, [&](int round, const std::string &when) {
            // A new epoch over the tree as it was numbered keeps the numbers; every other
            // numbers the tree anew, in tree order alike.
            EXPECT_EQ(recordsOrder(chart), treeOrder(chart)) << when;
            if (edit.treeChanged) {
                EXPECT_NE(chart.Outline().Records().Serial(), numbering) << when;
            } else {
                EXPECT_EQ(chart.Outline().Records().Serial(), numbering) << when;
            }
            const std::size_t read = chart.Flags().StylesReadWithBoxKinds();
            EXPECT_GT(read, 0u) << when;
            if (edit.allRead || round == 1) {
                EXPECT_EQ(read, recordsWithPositions(chart))
                    << when << ": every node's styles read in the first walk";
            } else {
                EXPECT_LT(read, recordsWithPositions(chart))
                    << when << ": the nodes below the collapsed box read";
            }
            // The walk fills the choice and spacing records of every node it reads.
            EXPECT_GE(expectRecordsAsAlone(chart, when), read) << when;
            const std::vector<double> now = geometry(chart);
            if (round != 1 && edit.moves) {
                EXPECT_NE(now, before) << when << ": nothing moved";
            }
            EXPECT_EQ(now, freshGeometry(org)) << when;
        });
    }
}

TEST(ChartStylesRead, AChartsFirstLayoutGivesBackTheRunsOwnRecordsAndLaysOutAsBeforeWithout)
{
    // A chart's first layout keeps the numbering, the choices and the spacing records (a step
    // that only sizes boxes takes them over); the incoming and measuring records go as the run
    // closes. A paint then asks the nodes' kept styles, a run
    // of the same epoch makes the records again and lays the chart out as the first, and an
    // edit's run fills them as the walk reads the positions.
    CGeneratedChart org(200, COrgGenerator::EShape::Organisation, false, 57,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    BoxSizesSupport::giveBoxSizes(org, 57);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTContourRecords &records = chart.Outline().Records();
    EXPECT_FALSE(records.AnswersHeld()) << "after the chart's first layout";
    EXPECT_EQ(recordsOrder(chart), treeOrder(chart)) << "the numbering stays";
    const std::vector<double> first = geometry(chart);
    // Every node's spacing, crossings through its shape and rule line.
    const auto answers = [&chart] {
        std::vector<double> out;
        for (CZTGroupBox *node : treeOrder(chart)) {
            double values[9] = {};
            node->EmployeeSpace(values);
            out.insert(out.end(), values, values + 9);
            double crossing[2] = {0, 2};
            node->HConnectPoints(1, 0.875, crossing[0], crossing[1]);
            out.insert(out.end(), crossing, crossing + 2);
            const CLineStyle *style = nullptr;
            out.push_back(double(node->RuleLine(style)));
        }
        return out;
    };
    // The nodes whose measuring takes its box size from their records.
    const auto measuredFromRecords = [&chart] {
        std::size_t found = 0;
        for (CZTGroupBox *node : treeOrder(chart)) {
            double least[2] = {}, widest = 0;
            found += node->MeasuringSize(least, widest) ? 1 : 0;
        }
        return found;
    };
    const std::vector<double> alone = answers();
    chart.Outline().OpenPaintReading();
    EXPECT_EQ(answers(), alone) << "a paint's questions after the first layout";
    EXPECT_EQ(measuredFromRecords(), 0u) << "a measuring after the first layout asks the position";
    chart.Outline().ClosePaintReading();

    CViewUpdateInfo whole;
    whole.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly;
    chart.Reconstruct(whole);
    EXPECT_TRUE(records.AnswersHeld()) << "a run of the same epoch makes them again";
    EXPECT_EQ(geometry(chart), first) << "laid out again in the same epoch";
    chart.Outline().OpenPaintReading();
    EXPECT_EQ(answers(), alone) << "a paint's questions after a run that kept them";
    chart.Outline().ClosePaintReading();

    BoxSizesSupport::giveBoxSizes(org, 58);
    chartsteps::layOutAfterStep(chart, false);
    EXPECT_TRUE(records.AnswersHeld()) << "an edit's run keeps them";
    const std::size_t read = chart.Flags().StylesReadWithBoxKinds();
    EXPECT_EQ(read, recordsWithPositions(chart)) << "every node's styles read in the first walk";
    EXPECT_GE(expectRecordsAsAlone(chart, "every box resized"), read);
    EXPECT_EQ(geometry(chart), freshGeometry(org)) << "every box resized";
}

} // namespace kvx::test::ChartStylesReadTest
