// The offset pairs and branch displacements the nodes' kept styles hold apart from the node
// (CZTContourPairsApart), for the positions whose are not two plain zeros, through the user's
// commands: each edit, its undo and its redo laid out as the view lays the chart out, after
// which the chart is the one made afresh over the same sub-chart, every node answers the
// values its position gives, and the table holds an entry for exactly the nodes whose
// position gives one of its own: made by an edit, dropped by its undo, by the values set back
// to zeros and with a node that goes (a box deleted, a subordinate added and undone).

#include "BoxSizesSupport.h"
#include "ChartGeometrySupport.h"
#include "ChartStepSupport.h"
#include "ChartStylesEditSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Contours/ZTContourRecords.h"
#include "Tessarin/Elements/ZTContourPairsApart.h"
#include "Tessarin/Elements/ZTContourStyles.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kvx::test::ContourPairsApartTest {

namespace {

using chartgeometry::geometry;
using styleedits::aLeaf;
using styleedits::command;
using styleedits::editUndoRedo;
using styleedits::freshGeometry;
using styleedits::managers;

bool plainZero(double value)
{
    return value == 0.0 && !std::signbit(value);
}

void giveOffset(CGeneratedChart &org, CPosition *box, CDPoint offset)
{
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mOffset);
    layout.m_offset = offset;
    command(org, box, layout);
}

void giveDisplacement(CGeneratedChart &org, CPosition *box, CBranchPoint displacement)
{
    XPropAuto<CBranchLayoutProp> branch(CBranchLayout::mDisplacement);
    branch.m_displacement = displacement;
    command(org, box, branch);
}

/// The four values `position` gives its node: the offset pair (conditional formats applied)
/// and the branch displacement.
std::vector<double> pairsOf(XChPosition *position)
{
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mOffset);
    position->AsDataUnknown()->GetProp(&layout, true);
    XPropAuto<CBranchLayoutProp> branch(CBranchLayout::AllMembers);
    position->AsDataUnknown()->GetProp(&branch, false);
    return {layout.m_offset.x, layout.m_offset.y, branch.m_displacement.x, branch.m_displacement.y};
}

/// Every node of the run's records answers its position's four values, the signs of zeros
/// too; answers how many of them give one value that is not a plain zero.
std::size_t expectNodesAnswerTheirPositions(CTessarin &chart, const std::string &when)
{
    std::size_t own = 0;
    chart.Outline().OpenLayoutRun();
    CZTContourRecords &records = chart.Outline().Records();
    for (std::uint32_t at = 0; at < records.Count(); ++at) {
        CZTGroupBox *node = records.NodeAt(at);
        XChPosition *position = node->GetRecord();
        if (!position)
            continue;
        const CZTContourStyles &styles =
            node->Styles(CZTContourStyles::cpOffset | CZTContourStyles::cpBranch);
        const std::vector<double> kept = {styles.Offset(0), styles.Offset(1), styles.BranchPair(0),
                                          styles.BranchPair(1)};
        const std::vector<double> given = pairsOf(position);
        EXPECT_EQ(kept, given) << when << ", node " << at;
        bool signs = true;
        for (std::size_t i = 0; i < kept.size(); ++i)
            signs = signs && std::signbit(kept[i]) == std::signbit(given[i]);
        EXPECT_TRUE(signs) << when << ", node " << at << ": the zeros' signs";
        bool plain = true;
        for (const double value : given)
            plain = plain && plainZero(value);
        if (!plain)
            ++own;
    }
    chart.Outline().CloseLayoutRun();
    return own;
}

struct SPairsEdit
{
    const char *what;
    std::function<void(CGeneratedChart &)> apply;
    bool treeChanged = false;
    /// The entries the edit adds to those before it (its undo takes them back).
    int entries = 0;
};

} // namespace

TEST(ContourPairsApart, OnlyTheNodesWithPairsOfTheirOwnKeepThemApartAsAFreshChart)
{
    const std::vector<SPairsEdit> edits = {
        {"offset pairs of three boxes",
         [](CGeneratedChart &org) {
             giveOffset(org, aLeaf(org), CDPoint(0.5, 0.25));
             giveOffset(org, managers(org).front(), CDPoint(-0.125, 0.0));
             giveOffset(org, managers(org).back(), CDPoint(0.0, 0.375));
         },
         false, 3},
        {"a branch displacement beside an offset pair",
         [](CGeneratedChart &org) {
             giveOffset(org, managers(org).front(), CDPoint(0.25, 0.125));
             giveDisplacement(org, managers(org).front(), CBranchPoint{0.75, 0.375});
         },
         false, 1},
        {"a displacement alone",
         [](CGeneratedChart &org) {
             giveDisplacement(org, managers(org).back(), {0.2, -0.15});
         },
         false, 1},
        {"a zero whose sign is set",
         [](CGeneratedChart &org) {
             // Over a pair of its own: the model takes a zero equal to its plain one as none.
             giveOffset(org, aLeaf(org), CDPoint(0.5, 0.25));
             giveOffset(org, aLeaf(org), CDPoint(-0.0, 0.0));
         },
         false, 1},
        {"pairs set back to zeros",
         [](CGeneratedChart &org) {
             giveOffset(org, aLeaf(org), CDPoint(0.5, 0.25));
             giveOffset(org, aLeaf(org), CDPoint(0.0, 0.0));
             giveDisplacement(org, managers(org).front(), CBranchPoint{0.75, 0.375});
             giveDisplacement(org, managers(org).front(), CBranchPoint{0.0, 0.0});
         },
         false, 0},
        {"a box with an offset pair deleted",
         [](CGeneratedChart &org) {
             giveOffset(org, aLeaf(org), CDPoint(0.5, 0.25));
             CDoingScope step(org.project.Get());
             CHierarchyEdit(*org.generator->Hierarchy()).DeleteBoxInCharts(aLeaf(org));
         },
         true, 0},
        {"a subordinate added with a displacement and an offset pair",
         [](CGeneratedChart &org) {
             XPtr<CPosition> added;
             {
                 CDoingScope step(org.project.Get());
                 CHierarchyEdit(*org.generator->Hierarchy())
                     .AddSubordinate(&added, managers(org).front(), -1);
             }
             ASSERT_TRUE(added);
             giveDisplacement(org, added.Get(), CBranchPoint{0.5, 0.5});
             giveOffset(org, added.Get(), CDPoint(0.125, 0.125));
         },
         true, 1},
    };
    for (const SPairsEdit &edit : edits) {
        const std::size_t before = CZTContourPairsApart::Size();
        {
            CGeneratedChart org(200, COrgGenerator::EShape::Organisation, false, 59,
                                COrgGenerator::EDesign::Default);
            ASSERT_TRUE(org.built);
            BoxSizesSupport::giveBoxSizes(org, 59);
            CTessarin chart(org.subChart.Get());
            chart.Init();
            chartsteps::layOutAfterStep(chart, false);
            const std::size_t start = CZTContourPairsApart::Size() - before;
            EXPECT_EQ(expectNodesAnswerTheirPositions(chart, edit.what), start)
                << edit.what << ": at the start";
            editUndoRedo(org, chart, edit, [&](int round, const std::string &when) {
                EXPECT_EQ(geometry(chart), freshGeometry(org)) << when;
                const std::size_t own = expectNodesAnswerTheirPositions(chart, when);
                const std::size_t entries = CZTContourPairsApart::Size() - before;
                EXPECT_EQ(entries, own) << when << ": an entry for each node with pairs";
                EXPECT_EQ(entries, start + std::size_t(round == 1 ? 0 : edit.entries)) << when;
            });
        }
        EXPECT_EQ(CZTContourPairsApart::Size(), before) << edit.what << ": the chart gone";
    }
}

} // namespace kvx::test::ContourPairsApartTest
