// The parts the first walk of a layout run reads of a position in one question
// (CPositionRunReader) are what the position's questions asked one by one answer, for every
// node, after each user edit, its undo and its redo: with each property the question answers
// overridden by the box, a chart default changed, the shadow set and cleared, and with a rule
// of the chart (whose boxes are asked one by one). So are the box sizes the walk keeps for the
// boxes' measurings, and the geometry is that of a chart made afresh over the same sub-chart.

#include "BoxSizesSupport.h"
#include "ChartGeometrySupport.h"
#include "ChartRuleSupport.h"
#include "ChartStepSupport.h"
#include "ChartStylesEditSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "LevelCondition.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Contours/ZTContourRecords.h"
#include "Tessarin/Elements/ZTContourStyles.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace kvx::test::ChartStylesOneQuestionTest {

namespace {

using chartgeometry::geometry;
using styleedits::aLeaf;
using styleedits::command;
using styleedits::editUndoRedo;
using styleedits::freshGeometry;
using styleedits::managers;
using styleedits::setLayout;

constexpr std::uint16_t walkParts = CZTContourStyles::cpFlags | CZTContourStyles::cpOffset |
                                    CZTContourStyles::cpBranch | CZTContourStyles::cpSpacing |
                                    CZTContourStyles::cpCount | CZTContourStyles::cpPlace |
                                    CZTContourStyles::cpShape;

/// The values of the walk's parts of `styles`, in one list.
std::vector<double> partValues(const CZTContourStyles &styles)
{
    std::vector<double> values = {double(styles.m_kind),
                                  double(styles.m_flags),
                                  double(styles.m_condFlags),
                                  styles.Offset(0),
                                  styles.Offset(1),
                                  double(styles.m_employeeStyle),
                                  double(styles.m_assistantStyle),
                                  styles.BranchPair(0),
                                  styles.BranchPair(1),
                                  double(styles.m_others),
                                  double(styles.m_assistantChildren),
                                  double(styles.m_rowIn),
                                  double(styles.m_demoteLevel),
                                  double(styles.m_childPositions),
                                  double(styles.m_shape),
                                  double(styles.m_outerFigure),
                                  double(styles.m_borderStyle)};
    values.insert(values.end(), std::begin(styles.m_spacing), std::end(styles.m_spacing));
    return values;
}

/// Every node of the run's records with a position: the parts its kept styles hold for the run
/// are those the position's questions give one by one, and where the node knows its position
/// casts no shadow, the shadow question answers none.
struct SReadKinds
{
    std::uint32_t answerable = 0;    ///< nodes of a kind the run reader answers (record, group)
    std::uint32_t groups = 0;        ///< of those, groups
    std::uint32_t withoutShadow = 0; ///< nodes that know for the run they cast no shadow
};
SReadKinds expectReadAsOneByOne(CTessarin &chart, const std::string &when)
{
    SReadKinds kinds;
    chart.Outline().OpenLayoutRun();
    const std::uint32_t epoch = chart.Outline().StylesEpoch();
    CZTContourRecords &records = chart.Outline().Records();
    for (std::size_t at = 0; at < records.Count(); ++at) {
        CZTGroupBox *node = records.NodeAt(std::uint32_t(at));
        XChPosition *position = node->GetRecord();
        if (!position)
            continue;
        const bool knownWithoutShadow = node->KeptWithoutShadow(epoch);
        const std::vector<double> kept = partValues(node->Styles(walkParts));
        CZTContourStyles alone;
        alone.Ensure(walkParts | CZTContourStyles::cpShadow, position, 0, nullptr, nullptr);
        EXPECT_EQ(kept, partValues(alone)) << when << ", node " << at;
        if (knownWithoutShadow) {
            EXPECT_TRUE(alone.m_noShadow) << when << ", node " << at;
            ++kinds.withoutShadow;
        }
        CPosition *box = CPosition::Of(position);
        if (box && (box->IsRecordBox() || box->GetKind() == CPosition::pkGroupBox) &&
            !(box->Flags() & CPositionProps::intermediateFlag)) {
            ++kinds.answerable;
            if (box->GetKind() == CPosition::pkGroupBox)
                ++kinds.groups;
        }
    }
    chart.Outline().CloseLayoutRun();
    return kinds;
}

/// The box sizes the first walk kept for the boxes' measurings: each is what the position's
/// measuring question answers with rules and without (and no box layout), and the walk kept
/// one for every record box it read in one question that has no box layout format and links
/// no sub-chart (`together`), for none otherwise. Answers how many it kept.
std::size_t expectMeasuringAsAsked(CTessarin &chart, bool together, const std::string &when)
{
    CZTContourRecords &records = chart.Outline().Records();
    std::size_t kept = 0, expected = 0;
    for (std::uint32_t at = 0; at < records.Count(); ++at) {
        CZTGroupBox *node = records.NodeAt(at);
        CPosition *box = CPosition::Of(node->GetRecord());
        const SZTRecordMeasuring &measuring = records.Measuring(at);
        if (box && node->AsBox() && box->IsRecordBox() &&
            !(box->Flags() & (CPositionProps::intermediateFlag | CPosition::pfOwnSubChart |
                              CPosition::pfMultiRecord)) &&
            !box->Format(CPosition::fsLayout))
            ++expected;
        if (!measuring.Found())
            continue;
        ++kept;
        EXPECT_NE(box, nullptr) << when << ", node " << at;
        if (!box)
            continue;
        for (const bool rules : {true, false}) {
            CPositionProps::SMeasuringRead read;
            CPositionProps(*box).ReadMeasuring(rules, read);
            EXPECT_EQ(
                (std::vector<double>{measuring.least[0], measuring.least[1], measuring.widest}),
                (std::vector<double>{read.minSize[0], read.minSize[1], read.maxWidth}))
                << when << ", node " << at << (rules ? " with rules" : " without rules");
            EXPECT_FALSE(read.boxLayout) << when << ", node " << at;
        }
    }
    EXPECT_EQ(kept, together ? expected : 0u) << when << ": the box sizes kept for the measuring";
    return kept;
}

/// A rule of the chart, switched on, that frames the boxes of level 2 as octagons.
void giveFrameRule(CGeneratedChart &org)
{
    XPtr<CClampingItem> item;
    XPtr<CDesignList> list;
    ASSERT_NO_FATAL_FAILURE(MakeChartRule(org, 1, LevelIsCondition(2), item, list));
    CDoingScope step(org.project.Get());
    XPtr<CDesignItem> entry = list->EnsureItem(xpBoxStyle);
    ASSERT_TRUE(entry);
    XPropAuto<CBoxStyleProp> frame(CBoxStyle::mShape);
    frame.m_shape = bsOctagon;
    const std::int32_t mask = frame.GetMembers();
    entry->SetFieldValue(CDesignItem::membersTag, &mask, 0);
    entry->SetProp(&frame);
    XVariant on;
    on.SetBool(true);
    item->SetValue(on);
}

void setChartRulesOff(CGeneratedChart &org)
{
    auto *chartView =
        dynamic_cast<XChart *>(static_cast<XDataUnknown *>(org.generator->Charts().front()));
    ASSERT_NE(chartView, nullptr);
    CDoingScope step(org.project.Get());
    chartView->SetChartFlags(chartView->GetChartFlags() | CPositionProps::chartRulesOffFlag);
}

void setShadow(CGeneratedChart &org, CPosition *box, std::int32_t style)
{
    XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
    shadow.m_style = style;
    shadow.m_offsetX = shadow.m_offsetY = 0.08;
    CDoingScope step(org.project.Get());
    box->AsDataUnknown()->SetProp(&shadow);
}

struct SOneQuestionEdit
{
    const char *what;
    std::function<void(CGeneratedChart &)> apply;
    /// The record boxes answered in one question (no rule of the chart asked for them).
    bool recordsTogether = true;
    bool treeChanged = false;
};

} // namespace

TEST(ChartStylesRead, TheWalksOneQuestionOfAPositionAnswersAsItsQuestionsOneByOne)
{
    const std::vector<SOneQuestionEdit> edits = {
        {"a box's spacing",
         [](CGeneratedChart &org) {
             XPropAuto<CSpacingStyleProp> spacing(CSpacingStyle::mTop | CSpacingStyle::mBottom |
                                                  CSpacingStyle::mHorizontal |
                                                  CSpacingStyle::mVertical);
             spacing.m_top = 0.45;
             spacing.m_bottom = 0.3;
             spacing.m_horizontal = 0.25;
             spacing.m_vertical = 0.55;
             command(org, managers(org).front(), spacing);
             command(org, aLeaf(org), spacing);
         }},
        {"a manager's subordinates gathered in a group, and its spacing",
         [](CGeneratedChart &org) {
             // Its own gap below is none, its group shows its spacing.
             CPosition *manager = managers(org).back();
             {
                 CDoingScope step(org.project.Get());
                 CHierarchyEdit(*org.generator->Hierarchy())
                     .SetDemoteGroup(manager, true, CHierarchyEdit::keepStyle, -1, false);
             }
             ASSERT_TRUE(manager->Flags() & CPosition::pfHasGroups);
             XPropAuto<CSpacingStyleProp> spacing(CSpacingStyle::mTop | CSpacingStyle::mBottom |
                                                  CSpacingStyle::mHorizontal |
                                                  CSpacingStyle::mVertical);
             spacing.m_top = spacing.m_bottom = 0.4;
             spacing.m_horizontal = spacing.m_vertical = 0.3;
             command(org, manager, spacing);
         },
         true, true},
        {"a box's frame",
         [](CGeneratedChart &org) {
             XPropAuto<CBoxStyleProp> style(CBoxStyle::AllMembers);
             style.m_shape = bsOctagon;
             style.m_borderStyle = brSingleQuad;
             style.m_outerFigure = 1;
             CDoingScope step(org.project.Get());
             managers(org).back()->AsDataUnknown()->SetProp(&style);
         }},
        {"a box's branch style and displacement",
         [](CGeneratedChart &org) {
             XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle |
                                                 CBranchLayout::mDisplacement);
             layout.m_branchStyle = bsOneColumn;
             layout.m_displacement = CBranchPoint{0.2, 0.15};
             command(org, managers(org).front(), layout);
         }},
        {"a box's offset and hidden flag",
         [](CGeneratedChart &org) {
             setLayout(org, managers(org).back(), CPosLayout::mHidden | CPosLayout::mOffset,
                       poHidden);
         }},
        {"the chart's group distance",
         [](CGeneratedChart &org) {
             XPropAuto<CSpacingStyleProp> spacing(CSpacingStyle::mGroupDistance);
             spacing.m_groupDistance = 0.65;
             command(org, managers(org).front(), spacing);
         }},
        {"a shadow set", [](CGeneratedChart &org) { setShadow(org, aLeaf(org), ssDrop); }},
        {"a shadow set and cleared",
         [](CGeneratedChart &org) {
             setShadow(org, managers(org).front(), ssDrop);
             setShadow(org, managers(org).front(), ssNone);
         }},
        {"a rule that frames a level", [](CGeneratedChart &org) { giveFrameRule(org); }, false},
        {"a rule with the chart's rules off",
         [](CGeneratedChart &org) {
             giveFrameRule(org);
             setChartRulesOff(org);
         }},
    };
    for (const SOneQuestionEdit &edit : edits) {
        CGeneratedChart org(200, COrgGenerator::EShape::Organisation, false, 53);
        ASSERT_TRUE(org.built);
        BoxSizesSupport::giveBoxSizes(org, 53);
        CTessarin chart(org.subChart.Get());
        chart.Init();
        chartsteps::layOutAfterStep(chart, false);
        editUndoRedo(org, chart, edit, [&](int round, const std::string &when) {
            const std::uint32_t together = chart.Flags().StylesReadTogether();
            const bool records = edit.recordsTogether || round == 1;
            const std::size_t measured = expectMeasuringAsAsked(chart, records, when);
            if (records) {
                EXPECT_GT(measured, 0u) << when;
            }
            const SReadKinds kinds = expectReadAsOneByOne(chart, when);
            ASSERT_GT(kinds.groups, 0u) << when;
            // The run's kept styles were compared, not read again.
            EXPECT_GE(kinds.withoutShadow, kinds.groups) << when;
            EXPECT_EQ(together, records ? kinds.answerable : kinds.groups)
                << when << ": the nodes read in one question";
            EXPECT_EQ(geometry(chart), freshGeometry(org)) << when;
        });
    }
}

TEST(ChartStylesRead, AFrameEditedBetweenTwoResizingsOfEveryBoxIsMeasuredAsInAFreshChart)
{
    // Each resizing opens an epoch over the kept numbering; the frame's edit between them
    // gives some boxes another frame, which the next epoch's walk reads with their styles for
    // their measuring. After every step, and after each undo and redo, the sizes the walk kept
    // are the positions' and the chart is laid out as one made afresh.
    CGeneratedChart org(200, COrgGenerator::EShape::Organisation, false, 61);
    ASSERT_TRUE(org.built);
    BoxSizesSupport::giveBoxSizes(org, 61);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    chartsteps::layOutAfterStep(chart, false);
    struct SStep
    {
        const char *what;
        std::function<void()> apply;
    };
    const std::vector<SStep> steps = {
        {"every box resized", [&] { BoxSizesSupport::giveBoxSizes(org, 62); }},
        {"the frames of a manager and a leaf",
         [&] {
             XPropAuto<CBoxStyleProp> style(CBoxStyle::AllMembers);
             style.m_shape = bsOctagon;
             style.m_borderStyle = brSingleQuad;
             style.m_outerFigure = 1;
             CDoingScope step(org.project.Get());
             managers(org).back()->AsDataUnknown()->SetProp(&style);
             style.m_shape = bsTriangle;
             aLeaf(org)->AsDataUnknown()->SetProp(&style);
         }},
        {"every box resized again", [&] { BoxSizesSupport::giveBoxSizes(org, 63); }},
    };
    const auto check = [&](const std::string &when) {
        EXPECT_GT(expectMeasuringAsAsked(chart, true, when), 0u) << when;
        EXPECT_EQ(geometry(chart), freshGeometry(org)) << when;
    };
    const std::vector<double> before = geometry(chart);
    // The undo steps each made (a run may store the root's place as a step of its own).
    std::vector<int> made;
    for (const SStep &step : steps) {
        const int stepsBefore = chartsteps::undoSteps(*org.project);
        const std::vector<double> last = geometry(chart);
        step.apply();
        chartsteps::layOutAfterStep(chart, false);
        made.push_back(chartsteps::undoSteps(*org.project) - stepsBefore);
        ASSERT_GE(made.back(), 1) << step.what;
        // Each step moves the boxes (the frames too: an octagon and a triangle take room).
        EXPECT_NE(geometry(chart), last) << step.what;
        check(step.what);
    }
    const std::vector<double> edited = geometry(chart);
    int all = 0;
    for (std::size_t undone = steps.size(); undone-- > 0;) {
        ASSERT_EQ(org.project->UndoRedo(-made[undone]), 0) << steps[undone].what;
        all += made[undone];
        chartsteps::layOutAfterStep(chart, false);
        check(std::string(steps[undone].what) + ", undone");
    }
    EXPECT_EQ(geometry(chart), before);
    ASSERT_EQ(org.project->UndoRedo(all), 0);
    chartsteps::layOutAfterStep(chart, false);
    check("every step redone");
    EXPECT_EQ(geometry(chart), edited);
}

} // namespace kvx::test::ChartStylesOneQuestionTest
