// The box shadows' reach joins the chart's extent in the layout's normalisation: a shadow that
// falls past the tree's right or bottom edge grows the chart, one past its left or top edge
// moves the tree. The boxes with a shadow are kept for the styles epoch they were read in, so
// a run after a value edit (styles held) takes each shadowed box's rectangle from its new
// place without reading every position's shadow again. After every step of a table (a value
// that resizes a box, its undo, a shadow given by a step, boxes added under a shadowed box,
// their undo and redo) the chart is the chart made afresh, to the last bit, and whether the
// run found the shadowed boxes anew is the table's column. A run that finds them anew takes
// them from the epoch's first walk, which lists them as it reads every node's styles: the
// reach never walks the tree itself. A step that only gives boxes other sizes (a shadowed
// box's among them) keeps the nodes' styles, so its run takes the shadowed boxes as they were
// read before it (in the same styles epoch where the chart follows a few boxes' sizes).

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "FieldEditSupport.h"
#include "ShadowCastersSupport.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Chart/ChartLayoutSteps.h"
#include "Tessarin/Chart/ChartShadowReach.h"
#include "Tessarin/Views/ChartRecords.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kvx::test::ChartShadowReachTest {

using namespace boxsizing;
using namespace fieldedits;
using chartgeometry::geometry;

/// Which boxes a shadow falls from.
enum class EShadowed { None, RightAndBottom, LeftAndTop, OneRight };

/// What a step of a row does.
enum class EStep { Grow, Undo, ShadowLater, SizeShadowed, AddUnder, UndoAdd, RedoAdd };

struct SStep
{
    EStep step;
    /// Whether the step's run takes the shadowed boxes as kept (no walk reads the shadows).
    bool kept;
};

struct SRow
{
    const char *what;
    EShadowed shadowed;
    std::vector<SStep> steps;
};

/// A drop shadow of `offset` inches each way (negative: left and up).
XPropAuto<CBoxShadowProp> dropShadow(double offset)
{
    XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
    shadow.m_style = ssDrop;
    shadow.m_offsetX = shadow.m_offsetY = offset < 0 ? -offset : offset;
    shadow.m_direction = offset < 0 ? sdBothNegated : sdAsStored;
    shadow.m_color = 0x808080;
    return shadow;
}

/// The positions of the boxes that lie furthest right and down (or left and up) in `chart`.
std::vector<CPosition *> outermost(CTessarin &chart, bool rightAndDown)
{
    CPosition *across = nullptr, *down = nullptr;
    double acrossAt = 0, downAt = 0;
    for (CZTBox *box : boxesOf(chart)) {
        auto *position = dynamic_cast<CPosition *>(box->GetRecord());
        if (!position)
            continue;
        const CDRect rect = box->GetRect(false);
        const double x = rightAndDown ? rect.right : -rect.left;
        const double y = rightAndDown ? rect.bottom : -rect.top;
        if (!across || x > acrossAt) {
            across = position;
            acrossAt = x;
        }
        if (!down || y > downAt) {
            down = position;
            downAt = y;
        }
    }
    return {across, down};
}

TEST(ChartShadowReach, AfterEachStepTheChartIsTheChartMadeAfreshWithTheShadowsWhereTheyFall)
{
    const std::vector<SRow> rows = {
        {"no shadow", EShadowed::None, {{EStep::Grow, true}, {EStep::Undo, true}}},
        {"shadows past the right and bottom edges",
         EShadowed::RightAndBottom,
         {{EStep::Grow, true}, {EStep::Undo, true}}},
        {"shadows past the left and top edges",
         EShadowed::LeftAndTop,
         {{EStep::Grow, true}, {EStep::Undo, true}}},
        {"one box's shadow past the right edge",
         EShadowed::OneRight,
         {{EStep::Grow, true}, {EStep::Undo, true}}},
        {"a shadow given by a step, then a value edit",
         EShadowed::None,
         {{EStep::ShadowLater, false}, {EStep::Grow, true}}},
        {"shadows past the right and bottom edges, a shadowed box sized, then a value edit",
         EShadowed::RightAndBottom,
         {{EStep::SizeShadowed, true}, {EStep::Grow, true}}},
        {"one box's shadow past the right edge, that box sized twice",
         EShadowed::OneRight,
         {{EStep::SizeShadowed, true}, {EStep::SizeShadowed, true}}},
        {"shadows past the left and top edges, a shadowed box sized",
         EShadowed::LeftAndTop,
         {{EStep::SizeShadowed, true}}},
        {"shadows past the right and bottom edges, boxes added under a shadowed box, undone, "
         "redone, then a value edit",
         EShadowed::RightAndBottom,
         {{EStep::AddUnder, false},
          {EStep::UndoAdd, false},
          {EStep::RedoAdd, false},
          {EStep::Grow, true}}},
        {"shadows past the left and top edges, boxes added under a shadowed box, undone",
         EShadowed::LeftAndTop,
         {{EStep::AddUnder, false}, {EStep::UndoAdd, false}}},
        {"one box's shadow past the right edge, boxes added under it twice",
         EShadowed::OneRight,
         {{EStep::AddUnder, false}, {EStep::AddUnder, false}}},
    };
    for (const SRow &row : rows) {
        CSizedOrganisation sized(160);
        ASSERT_TRUE(sized.ready);
        ASSERT_TRUE(sized.Apply(mixedOptions, CDSize(0.2, 0.1))) << row.what;
        CProject &project = *sized.org.project;
        std::vector<CPosition *> shadowLater;
        // The boxes given a shadow so far: a run that finds the shadowed boxes anew walks the
        // tree only where two or more have one (the epoch's first walk names the others).
        std::set<CPosition *> withShadow;
        std::vector<CPosition *> shadowed;
        CPosition *leaf = nullptr;
        {
            CTessarin probe(sized.org.subChart.Get());
            probe.Init();
            leaf = positionOf(sized, probe, EBox::Leaf);
            shadowLater = outermost(probe, true);
            if (row.shadowed != EShadowed::None) {
                const bool right = row.shadowed != EShadowed::LeftAndTop;
                std::vector<CPosition *> given = outermost(probe, right);
                if (row.shadowed == EShadowed::OneRight)
                    given.resize(1);
                for (CPosition *position : given) {
                    ASSERT_NE(position, nullptr) << row.what;
                    XPropAuto<CBoxShadowProp> shadow = dropShadow(right ? 0.4 : -0.4);
                    ASSERT_EQ(project.ExecuteCommand(XCommand(position, &shadow)), 0) << row.what;
                    withShadow.insert(position);
                    shadowed.push_back(position);
                }
            }
        }
        ASSERT_NE(leaf, nullptr) << row.what;
        CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
        CFieldVal *held = box_field_value::ValueOf(leaf, surname);
        ASSERT_NE(held, nullptr) << row.what;
        CTessarin chart(sized.org.subChart.Get());
        chart.Init();
        CViewUpdateInfo again;
        again.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly;
        chart.Reconstruct(again);
        ASSERT_EQ(geometry(chart), freshGeometry(sized)) << row.what;
        CChartShadowReach &reach = chart.LayoutSteps().ShadowReach();
        int made = 0;
        int added = 0;
        for (std::size_t at = 0; at < row.steps.size(); ++at) {
            const SStep &step = row.steps[at];
            const std::string what = std::string(row.what) + " step " + std::to_string(at);
            const std::uint64_t walks = reach.Walks();
            const std::uint64_t treeWalks = reach.TreeWalks();
            const std::uint64_t keptOverSizes = reach.KeptOverSizes();
            const std::uint32_t runs = chart.Outline().GetLayoutGeneration();
            const int stepsBefore = undoSteps(project);
            ASSERT_NO_FATAL_FAILURE(stepAndUpdate(project, chart, true, [&] {
                switch (step.step) {
                case EStep::Grow: {
                    XVariant value;
                    value.SetText(QStringLiteral("Featherstonehaugh-Cholmondeley"));
                    // Asked for again: a value nobody holds goes back into its person's
                    // table when a step closes.
                    ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(
                                  box_field_value::ValueOf(leaf, surname), value)),
                              0);
                    break;
                }
                case EStep::Undo:
                    ASSERT_EQ(
                        project.ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -made, nullptr)),
                        0);
                    break;
                case EStep::SizeShadowed: {
                    // Larger at each step: the shadow falls further out.
                    ASSERT_FALSE(shadowed.empty());
                    XPropAuto<CPosLayoutProp> sizing(CPosLayout::mBoxSize);
                    sizing.m_boxSize = CDSize(2.5 + 0.5 * double(at), 1.6 + 0.25 * double(at));
                    ASSERT_EQ(project.ExecuteCommand(XCommand(shadowed.front(), &sizing)), 0);
                    break;
                }
                case EStep::AddUnder:
                    ASSERT_FALSE(shadowed.empty());
                    for (int count = 0; count < 4; ++count) {
                        XPtr<XChPosition> box;
                        ASSERT_TRUE(shadowed.front()->AddBox(CPosition::awSubordinate, &box) &&
                                    box);
                    }
                    break;
                case EStep::UndoAdd:
                case EStep::RedoAdd:
                    ASSERT_EQ(project.ExecuteCommand(XCommand::ForInteger(
                                  ckUndoRedo, step.step == EStep::UndoAdd ? -added : added,
                                  nullptr)),
                              0);
                    break;
                case EStep::ShadowLater:
                    for (CPosition *position : shadowLater) {
                        XPropAuto<CBoxShadowProp> shadow = dropShadow(0.4);
                        ASSERT_EQ(project.ExecuteCommand(XCommand(position, &shadow)), 0);
                        withShadow.insert(position);
                    }
                    break;
                }
            }));
            if (step.step == EStep::Grow)
                made = undoSteps(project) - stepsBefore;
            if (step.step == EStep::AddUnder)
                added = undoSteps(project) - stepsBefore;
            ASSERT_NE(chart.Outline().GetLayoutGeneration(), runs) << what << ": no run";
            // An undo of an edit whose run stored the root's place takes back more than a
            // value: its run reads the styles afresh.
            const bool kept = step.kept && (step.step != EStep::Undo || made == 1);
            EXPECT_EQ(reach.Walks() == walks, kept)
                << what << ": the shadows were " << (kept ? "read again" : "taken as kept");
            EXPECT_EQ(reach.Shadowed(), chartgeometry::shadowCasters(chart))
                << what << ": boxes with a shadow";
            EXPECT_EQ(reach.TreeWalks(), treeWalks)
                << what << ": the reach walked the tree, " << withShadow.size()
                << " boxes with a shadow";
            if (step.step == EStep::SizeShadowed) {
                // Taken into the epoch the step opened, or kept in the epoch the chart followed
                // the sizes in (CChartOutline::FollowOwnSizings).
                EXPECT_TRUE(reach.KeptOverSizes() > keptOverSizes || reach.Walks() == walks)
                    << what << ": not kept over the sizes";
            }
            EXPECT_EQ(geometry(chart), freshGeometry(sized)) << what;
        }
    }
}

} // namespace kvx::test::ChartShadowReachTest
