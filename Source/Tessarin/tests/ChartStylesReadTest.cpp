// The styles a layout run reads of every node's position in its first walk over the tree (in
// tree order, before the measuring and the engine ask for them) follow every user edit, its
// undo and its redo: after each, the walk read the styles of every node the run's records
// list (but those below a collapsed box, which the run does not lay out), and the geometry is
// that of a chart made afresh over the same sub-chart. The parts that walk reads of a position
// in one question (CPositionRunReader) are what the position's questions asked one by one
// answer, for every node, with each property the question answers overridden by the box, a
// chart default changed, the shadow set and cleared, and with a rule of the chart (whose boxes
// are asked one by one). The engine's choice and spacing records, which the walk fills as it
// reads each node, hold those answers too, and so do the box sizes it keeps for the boxes'
// measurings.

#include "BoxSizesSupport.h"
#include "ChartGeometrySupport.h"
#include "ChartStepSupport.h"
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
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Chart/ChartFreeFormLayout.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Contours/ZTContourRecords.h"
#include "Tessarin/Elements/ZTContourStyles.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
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
                                            freeForm ? 0 : alone.m_offset[0],
                                            freeForm ? 0 : alone.m_offset[1],
                                            alone.m_branchPair[0],
                                            alone.m_branchPair[1]};
        const double *kept = records.Spacing(spacing);
        EXPECT_EQ(std::vector<double>(kept, kept + 9), values) << when << ", spacing of node " << at;
        if (node->AsBox() && spacing.shapeFound) {
            EXPECT_EQ(spacing.shape, alone.m_shape) << when << ", shape of node " << at;
        }
    }
    return filled;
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

/// An edit, its undo and its redo in turn, the chart laid out after each as the view lays it
/// out; `check` looks at the chart after each round, told which round it is and its name.
template <class Edit, class Check>
void editUndoRedo(CGeneratedChart &org, CTessarin &chart, const Edit &edit, Check check)
{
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
        check(round, when);
    }
}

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

namespace {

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
                                  styles.m_offset[0],
                                  styles.m_offset[1],
                                  double(styles.m_employeeStyle),
                                  double(styles.m_assistantStyle),
                                  styles.m_branchPair[0],
                                  styles.m_branchPair[1],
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
            EXPECT_EQ((std::vector<double>{measuring.least[0], measuring.least[1], measuring.widest}),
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
    XPtr<XChCriteria> made;
    ASSERT_EQ(org.project->NewCriteria(&made, 1), 1);
    auto *criteria = dynamic_cast<CCriteria *>(made.Get());
    ASSERT_NE(criteria, nullptr);
    const QByteArray condition = LevelIsCondition(2);
    CDoingScope step(org.project.Get());
    criteria->SetFieldValue(CCriteria::tagExpression, condition.constData(),
                            static_cast<int>(condition.size()));
    CDataUnknown *chartObject = org.generator->Charts().front();
    XPtr<XObj> found;
    ASSERT_TRUE(chartObject->FindChild(ciClamping, chartObject->GetId(), &found) && found);
    auto *rules = dynamic_cast<CClamping *>(found.Get());
    XPtr<CClampingItem> item;
    ASSERT_TRUE(rules && rules->GetItem(1, &item) && item);
    XPtr<XChBoxDesign> design;
    auto *own = item->GetBoxDesign(&design) ? dynamic_cast<CBoxDesign *>(design.Get()) : nullptr;
    XPtr<CDesignList> list;
    ASSERT_TRUE(own && own->CDesignMap::FindList(CDesignList::defaultListId, &list) && list);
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

} // namespace kvx::test::ChartStylesReadTest
