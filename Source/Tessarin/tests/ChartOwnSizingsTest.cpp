// Boxes resized as a box's handle resizes them (a fixed size, the automatic width and height
// taken off, or given back) on a chart whose boxes show their fields (the generator's designed
// form), each step brought up to date from its change record as the chart's owner does it, in a
// row of steps on one chart with undo, redo and a value between them. Such a step keeps the
// chart's tree and the styles its nodes read: the resized boxes read their sizing again and every
// other box takes its measuring from its trace. After every step the chart is the chart made
// afresh over the same sub-chart: the boxes' places and sizes, every item of their content and the
// whole chart painted, pixel for pixel.

#include "ChartGeometrySupport.h"
#include "ChartShownSupport.h"
#include "ChartStepSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "FieldEditSupport.h"
#include "HitTestAnswerSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Views/ChartRecords.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace kvx::test::ChartOwnSizingsTest {

using chartshown::shownBy;
using chartshown::SShown;
using chartgeometry::geometry;
using chartsteps::undoSteps;
using boxsizing::boxesOf;
using fieldedits::contentOf;
using fieldedits::stepAndUpdate;
using fieldedits::tracedBoxes;

/// The box given a fixed size (`fixed`) or its automatic width and height back, as the handle's
/// release writes it: the size inside its frame, with its greatest width kept.
void resize(CProject &project, CPosition *box, const CDSize &size, bool fixed)
{
    XPropAuto<CPosLayoutProp> sizing(CPosLayout::mBoxSize);
    box->GetProp(&sizing, false);
    sizing.SetMembers(CPosLayout::mBoxSize | CPosLayout::mFixedSize | CPosLayout::mAutoWidth |
                      CPosLayout::mAutoHeight);
    sizing.m_options = fixed ? poFixedSize : poAutoWidth | poAutoHeight;
    sizing.m_boxSize = size;
    ASSERT_EQ(project.ExecuteCommand(XCommand(box, &sizing)), 0);
}

/// The chart shown as `after` is the chart made afresh over the same sub-chart: the boxes'
/// places and sizes, every item of their content and the whole chart painted.
void expectAsFresh(const SShown &after, CGeneratedChart &org, const char *what)
{
    CTessarin fresh(org.subChart.Get());
    fresh.Init();
    const SShown afresh = shownBy(fresh, org);
    EXPECT_EQ(after.places, afresh.places) << what;
    ASSERT_EQ(after.contents.size(), afresh.contents.size()) << what;
    for (std::size_t i = 0; i < after.contents.size(); ++i) {
        ASSERT_FALSE(afresh.contents[i].empty()) << what << ": box " << i << " shows nothing";
        ASSERT_EQ(after.contents[i], afresh.contents[i]) << what << ", box " << i;
    }
    EXPECT_TRUE(after.picture == afresh.picture) << what << ": the chart paints otherwise";
}

/// The frame of `box` given `shape` by a project command, as Box Properties gives it.
void giveShape(CProject &project, CPosition *box, std::int32_t shape, bool outerFigure)
{
    XPropAuto<CBoxStyleProp> look(CBoxStyle::mShape | CBoxStyle::mOuterFigure);
    look.m_shape = shape;
    look.m_outerFigure = outerFigure ? 1 : 0;
    ASSERT_EQ(project.ExecuteCommand(XCommand(box, &look)), 0);
}

enum class EStep { Resize, ResizeTwo, AutomaticAgain, Surname, Undo, Redo };

struct SStep
{
    const char *what;
    EStep step;
    /// The box of the chart's list the step writes (and the second one of ResizeTwo).
    std::size_t box;
    std::size_t second = 0;
    CDSize size = CDSize(2.4, 0.9);
};

TEST(ChartOwnSizings, BoxesResizedByTheirHandlesKeepTheStylesTakeTheOtherBoxesTracesAndLayOutAsAFreshChart)
{
    const std::vector<SStep> steps = {
        {"a box resized wider", EStep::Resize, 17},
        {"the same box resized narrower", EStep::Resize, 17, 0, CDSize(0.8, 0.7)},
        {"that resize undone", EStep::Undo, 0},
        {"and redone", EStep::Redo, 0},
        {"a manager resized taller", EStep::Resize, 3, 0, CDSize(1.9, 1.6)},
        {"the resized box given a new surname", EStep::Surname, 17},
        {"two boxes resized in one step", EStep::ResizeTwo, 40, 61, CDSize(2.9, 0.6)},
        {"the first resized box given its automatic size back", EStep::AutomaticAgain, 17},
        {"that undone", EStep::Undo, 0},
        {"a box of the last level resized", EStep::Resize, 88, 0, CDSize(3.1, 1.2)},
        {"and undone", EStep::Undo, 0},
        {"and redone", EStep::Redo, 0},
    };
    CGeneratedChart org(90, COrgGenerator::EShape::Organisation, true, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CProject &project = *org.project;
    project.ClearHistory(true, true);
    const std::vector<CPosition *> &all = org.generator->Boxes();
    ASSERT_GT(all.size(), 88u);
    CFieldDef *surname = org.generator->Fields().Fields()[COrgFields::surnameField];
    CTessarin chart(org.subChart.Get());
    chart.Init();
    std::vector<int> made;
    int surnames = 0;
    for (const SStep &step : steps) {
        const SShown before = shownBy(chart, org);
        const int stepsBefore = undoSteps(project);
        const int instance = chart.GetChartInstance();
        const std::uint32_t runs = chart.Outline().GetLayoutGeneration();
        ASSERT_TRUE(stepAndUpdate(project, chart, true, [&] {
            switch (step.step) {
            case EStep::Resize: resize(project, all[step.box], step.size, true); break;
            case EStep::ResizeTwo:
                resize(project, all[step.box], step.size, true);
                resize(project, all[step.second], CDSize(0.7, 1.3), true);
                break;
            case EStep::AutomaticAgain: resize(project, all[step.box], CDSize(), false); break;
            case EStep::Surname: {
                CFieldVal *held = box_field_value::ValueOf(all[step.box], surname);
                ASSERT_NE(held, nullptr);
                XVariant value;
                value.SetText(++surnames % 2 ? QStringLiteral("Abercrombie-Kinsella")
                                             : QStringLiteral("Ng"));
                ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(held, value)), 0);
                break;
            }
            case EStep::Undo:
            case EStep::Redo: {
                ASSERT_FALSE(made.empty());
                const int count = step.step == EStep::Undo ? -made.back() : made.back();
                ASSERT_EQ(project.ExecuteCommand(XCommand::ForInteger(ckUndoRedo, count, nullptr)),
                          0);
                break;
            }
            }
        })) << step.what;
        if (step.step != EStep::Undo && step.step != EStep::Redo)
            made.push_back(undoSteps(project) - stepsBefore);
        const SShown after = shownBy(chart, org);
        EXPECT_FALSE(after == before) << step.what << ": the step changed nothing the chart shows";
        // A resize keeps the tree and the styles: boxes the resize left as they were take their
        // measuring from their traces (a new styles epoch would measure every box). An undo or
        // redo may build (a sub-chart that reports its sizes asks for it); a value that measures
        // as before keeps the layout.
        const bool resized = step.step == EStep::Resize || step.step == EStep::ResizeTwo ||
                             step.step == EStep::AutomaticAgain;
        if (resized) {
            EXPECT_NE(chart.Outline().GetLayoutGeneration(), runs) << step.what << ": no run";
            EXPECT_EQ(chart.GetChartInstance(), instance) << step.what << ": the tree is built again";
            EXPECT_GT(tracedBoxes(chart), 0u) << step.what << ": every box was measured again";
        }
        expectAsFresh(after, org, step.what);
    }
}

// The content of a box raised to its level's tallest sits lower by its design's vertical
// alignment and by its frame's shape (a triangle's text area sits lower than a rectangle's).
// Boxes framed as triangles, triangles in rectangles and circles in triangles, their content
// centred as the new chart's design centres it, keep their raised content through resizes of
// other boxes (they take their traces, and with them the look they were raised by), and one of
// them given another frame between the resizes is raised by its new frame.
TEST(ChartOwnSizings, RaisedContentOfFramedBoxesFollowsTheirFramesThroughResizesOfOtherBoxes)
{
    CGeneratedChart org(90, COrgGenerator::EShape::Organisation, true, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CProject &project = *org.project;
    const std::vector<CPosition *> &all = org.generator->Boxes();
    ASSERT_GT(all.size(), 88u);
    struct SFrame
    {
        std::int32_t shape;
        bool outer;
    };
    const SFrame frames[] = {{bsTriangle, false},         {bsTriangleInRect, false},
                             {bsInvTriangleInRect, true}, {bsCircleInTriangle, false},
                             {bsCircleInTriangle, true}};
    // Every fourth box of the chart's second half framed, in turn.
    std::vector<CPosition *> framedBoxes;
    for (std::size_t at = all.size() / 2; at < all.size(); at += 4) {
        const SFrame &frame = frames[framedBoxes.size() % std::size(frames)];
        giveShape(project, all[at], frame.shape, frame.outer);
        framedBoxes.push_back(all[at]);
    }
    project.ClearHistory(true, true);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    const auto raisedBy = [&](CPosition *position) {
        auto *box = dynamic_cast<CZTBox *>(chart.Finder().FindBox(position, 0));
        CZTBoxLayoutInfo *content = box ? box->GetBoxLayoutInfo() : nullptr;
        return content ? content->GetExtraTop() : 0.0;
    };
    // The box given another frame between the resizes: one raised, framed as a triangle in a
    // rectangle (its raised content half as low as a rectangle's, a circle in a triangle's a
    // 2√2th).
    CPosition *reframed = nullptr;
    for (std::size_t i = 1; i < framedBoxes.size() && !reframed; i += std::size(frames))
        if (raisedBy(framedBoxes[i]) > 1e-3)
            reframed = framedBoxes[i];
    ASSERT_NE(reframed, nullptr) << "no box framed as a triangle in a rectangle is raised";
    const double raisedBefore = raisedBy(reframed);
    struct SRow
    {
        const char *what;
        std::function<void()> step;
        bool resize;
    };
    const std::vector<SRow> rows = {
        {"a box resized wider", [&] { resize(project, all[17], CDSize(2.6, 0.9), true); }, true},
        {"a box resized narrower", [&] { resize(project, all[40], CDSize(0.8, 0.6), true); }, true},
        {"a framed box given a circle in a triangle",
         [&] { giveShape(project, reframed, bsCircleInTriangle, false); }, false},
        {"a box of the last level resized", [&] { resize(project, all[88], CDSize(3.1, 1.4), true); },
         true},
        {"the first box given its automatic size back",
         [&] { resize(project, all[17], CDSize(), false); }, true},
    };
    for (const SRow &row : rows) {
        const int instance = chart.GetChartInstance();
        ASSERT_TRUE(stepAndUpdate(project, chart, true, row.step)) << row.what;
        if (row.resize) {
            EXPECT_EQ(chart.GetChartInstance(), instance) << row.what << ": the tree is built again";
            EXPECT_GT(tracedBoxes(chart), 0u) << row.what << ": every box was measured again";
        }
        expectAsFresh(shownBy(chart, org), org, row.what);
    }
    EXPECT_GT(std::abs(raisedBy(reframed) - raisedBefore), 1e-3)
        << "the box given another frame is raised as by its old frame";
}

} // namespace kvx::test::ChartOwnSizingsTest
