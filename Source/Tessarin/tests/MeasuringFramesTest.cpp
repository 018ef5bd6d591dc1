// A box's measuring frames its content by the outline, border style and shape option its node
// keeps for the run (no whole box style built; a checked build compares the two), and a box the
// epoch's first walk read without a box layout has its content laid out without asking its
// position for one. A chart stepped through users' edits (every box resized, outlines, borders
// and shape options and back to plain rectangles, box layouts given to a third of the boxes, a
// record box, an undo) lays out after each step as a chart made afresh over the same sub-chart:
// the same places, sizes and text areas bit for bit, the boxes given a layout showing it and the
// others none. A box without a box layout is measured from its frame and margins alone (a checked
// build measures it the general way too and compares the bits): a second table steps its limits,
// frames and a box layout given and taken away, through undo and redo. A run after a step that
// only sized boxes measures them in the epoch's first walk down the outline's records, as it
// meets each node with its styles just read, where nothing the run does between that walk and
// the measuring's own place changes what a box's measuring reads: a third table of charts, each
// resized step after step, lays out as a fresh chart after every step (plain boxes, widths from
// the levels' widest, one uniform box size, and a record box, whose chart measures its boxes in
// a walk of their own), and the chart's flags tell where its boxes were measured.

#include "BoxSizesSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "FieldEditSupport.h"
#include "RecordBoxSupport.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Shapes/ZTShape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::MeasuringFramesTest {

using namespace boxsizing;
using namespace fieldedits;
using chartgeometry::geometry;

/// What a step of the table does.
enum class EStep {
    Resize,
    /// Every fifth box takes an outline, border style and shape option of the step's.
    Frame,
    /// Every fifth box back to a rectangle with a single border, without a background.
    Plain,
    /// Every third box shows a box layout.
    Layouts,
    /// Three leaves of one manager shown as the records of one box.
    RecordBox,
    Undo,
};

/// Every box's text area (its inner rectangle) in chart order, and whether it shows a layout.
std::vector<double> textAreas(CTessarin &chart)
{
    std::vector<double> values;
    for (CZTBox *box : boxesOf(chart)) {
        const CDRect inner = box->GetInnerRect(nullptr);
        values.insert(values.end(), {inner.left, inner.top, inner.right, inner.bottom,
                                     box->GetBoxLayoutInfo() ? 1.0 : 0.0});
    }
    return values;
}

/// The chart's geometry and its boxes' text areas as a fresh chart of the same organisation
/// gives them, `laidOut` of its boxes showing a box layout.
void expectAsAFreshChart(CTessarin &chart, CSizedOrganisation &sized, std::size_t laidOut)
{
    EXPECT_EQ(geometry(chart), freshGeometry(sized));
    CTessarin fresh(sized.org.subChart.Get());
    fresh.Init();
    const std::vector<double> areas = textAreas(chart);
    EXPECT_EQ(areas, textAreas(fresh));
    std::size_t showing = 0;
    for (std::size_t i = 4; i < areas.size(); i += 5)
        showing += areas[i] != 0.0 ? 1 : 0;
    EXPECT_EQ(showing, laidOut) << "boxes showing a box layout";
}

/// How many boxes the measuring frames otherwise than their whole box style gives (outline,
/// border style, shape option), asked as a paint reads them (the nodes' kept styles answering)
/// and outside one.
std::size_t framesApart(CTessarin &chart)
{
    std::size_t apart = 0;
    for (const bool reading : {false, true}) {
        if (reading)
            chart.Outline().OpenPaintReading();
        for (CZTBox *box : boxesOf(chart)) {
            const CZTShape::SFrame frame = box->Rects().GetGeometryFrame();
            const CBoxStyle style = box->Rects().GetGeometryStyle();
            if (frame.shape != style.m_shape || frame.borderStyle != style.m_borderStyle ||
                frame.outerFigure != style.m_outerFigure)
                ++apart;
        }
        if (reading)
            chart.Outline().ClosePaintReading();
    }
    return apart;
}

/// Every fifth box of the organisation.
std::vector<CPosition *> everyFifth(CSizedOrganisation &sized)
{
    std::vector<CPosition *> boxes;
    const std::vector<CPosition *> &all = sized.org.generator->Boxes();
    for (std::size_t i = 2; i < all.size(); i += 5)
        boxes.push_back(all[i]);
    return boxes;
}

/// The user's command that sets `property` on `box`.
void command(CProject &project, CPosition *box, XProperty &property)
{
    ASSERT_EQ(project.ExecuteCommand(XCommand(static_cast<XChPosition *>(box), &property)), 0);
}

TEST(MeasuringFrames, BoxesFramedAndLaidOutWithoutLayoutsMeasureAsAFreshChart)
{
    CSizedOrganisation sized(120);
    ASSERT_TRUE(sized.ready);
    CProject &project = *sized.org.project;
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    ASSERT_EQ(geometry(chart), freshGeometry(sized));

    const struct
    {
        const char *what;
        EStep step;
        std::int32_t shape = bsRectangle;
        std::int32_t border = brSingle;
        std::uint8_t option = 0;
        /// Boxes showing a box layout after the step.
        std::size_t laidOut = 0;
    } steps[] = {
        {"every box resized", EStep::Resize},
        {"a circle in a triangle, double border", EStep::Frame, bsCircleInTriangle, brDouble},
        {"every box resized with those frames", EStep::Resize},
        {"the shape option taken", EStep::Frame, bsCircleInTriangle, brDouble, 1},
        {"every box resized with the option", EStep::Resize},
        {"a triangle in a rectangle, triple border", EStep::Frame, bsTriangleInRect, brTriple},
        {"every box resized again", EStep::Resize},
        {"those boxes plain rectangles again", EStep::Plain},
        {"every box resized with them plain", EStep::Resize},
        {"a layout shown by every third box", EStep::Layouts, bsRectangle, brSingle, 0, 40},
        {"every box resized with the layouts", EStep::Resize, bsRectangle, brSingle, 0, 40},
        {"and again", EStep::Resize, bsRectangle, brSingle, 0, 40},
        {"that resizing undone", EStep::Undo, bsRectangle, brSingle, 0, 40},
        {"three leaves shown as one record box", EStep::RecordBox, bsRectangle, brSingle, 0, 40},
        {"every box resized with the record box", EStep::Resize, bsRectangle, brSingle, 0, 40},
        {"the resizing undone", EStep::Undo, bsRectangle, brSingle, 0, 40},
        {"every box resized at the end", EStep::Resize, bsRectangle, brSingle, 0, 40},
    };
    std::uint32_t seed = 51;
    CEditTrail trail;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        const int stepsBefore = undoSteps(project);
        bool edit = true;
        // Each step in a step of its own whose change record the chart follows, as its owner
        // does.
        stepAndUpdate(project, chart, true, [&] {
            switch (step.step) {
            case EStep::Resize:
                BoxSizesSupport::giveBoxSizes(sized.org, ++seed);
                break;
            case EStep::Frame:
            case EStep::Plain: {
                // As the box format's page writes it, one step for all the boxes.
                CDoingScope format(&project);
                for (CPosition *box : everyFifth(sized)) {
                    XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
                    look.m_shape = step.shape;
                    look.m_borderStyle = step.border;
                    look.m_outerFigure = step.option;
                    look.m_background.SetType(step.step == EStep::Frame ? bkSimple : bkTransparent);
                    box->AsDataUnknown()->SetProp(&look);
                }
                break;
            }
            case EStep::Layouts: {
                const std::vector<CPosition *> &all = sized.org.generator->Boxes();
                for (std::size_t i = 0; i < all.size(); i += 3) {
                    XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
                    shown.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(
                        sized.layouts[i % sized.layouts.size()]->root.Get());
                    ASSERT_NO_FATAL_FAILURE(command(project, all[i], shown));
                }
                break;
            }
            case EStep::RecordBox: {
                XChPosition *manager = nullptr;
                const std::vector<CPosition *> members =
                    recordboxes::ThreeLeavesOfOneBox(*sized.org.generator, &manager);
                ASSERT_EQ(members.size(), 3u);
                recordboxes::MakeOneRecordBox(&project, *sized.org.generator, members);
                break;
            }
            case EStep::Undo:
                ASSERT_NO_FATAL_FAILURE(trail.Undo(project));
                edit = false;
                break;
            }
        });
        relayoutAfterSizes(chart);
        if (edit)
            trail.Edited(undoSteps(project) - stepsBefore);
        expectAsAFreshChart(chart, sized, step.laidOut);
        EXPECT_EQ(framesApart(chart), 0u);
    }
}

/// What a step of the plain boxes' table does.
enum class EPlainStep {
    Resize,
    /// Every fifth box takes sizing options of its own, a least size and a greatest width
    /// below it.
    Limits,
    /// Every fifth box takes an outline, double border and shape option.
    Frame,
    /// Every fourth box shows the box layout with margins (undone, those boxes show none again).
    LayoutGiven,
    Undo,
    Redo,
};

TEST(MeasuringFrames, PlainBoxesMeasureAsAFreshChartThroughLimitsLayoutsUndoAndRedo)
{
    CSizedOrganisation sized(120);
    ASSERT_TRUE(sized.ready);
    CProject &project = *sized.org.project;
    // The layout the boxes are given has margins of its own.
    {
        XPropAuto<CL6BoxLayoutStyleProp> grid(
            CL6BoxLayoutStyle::mLeftMargin | CL6BoxLayoutStyle::mTopMargin |
            CL6BoxLayoutStyle::mRightMargin | CL6BoxLayoutStyle::mBottomMargin);
        grid.m_margins = CL6Margins{0.21, 0.08, 0.13, 0.17};
        sized.layouts[0]->root->SetProp(&grid);
    }
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    ASSERT_EQ(geometry(chart), freshGeometry(sized));

    // The sizing options of a box of Limits, by its number among them: automatic both ways,
    // neither, fixed size, automatic height only.
    const std::uint32_t limitOptions[] = {poAutoWidth | poAutoHeight, 0u, poFixedSize,
                                          poAutoHeight};
    const struct
    {
        const char *what;
        EPlainStep step;
        /// Boxes showing a box layout after the step.
        std::size_t laidOut = 0;
    } steps[] = {
        {"every box resized", EPlainStep::Resize},
        {"limits of every fifth box", EPlainStep::Limits},
        {"frames with those limits", EPlainStep::Frame},
        {"every box resized with those frames", EPlainStep::Resize},
        {"a layout with margins shown by every fourth box", EPlainStep::LayoutGiven, 30},
        {"limits with the layouts", EPlainStep::Limits, 30},
        {"those limits undone", EPlainStep::Undo, 30},
        {"the layouts undone", EPlainStep::Undo},
        {"the layouts redone", EPlainStep::Redo, 30},
        {"the layouts undone again", EPlainStep::Undo},
        {"every box resized without them", EPlainStep::Resize},
        {"that resizing undone", EPlainStep::Undo},
        {"that resizing redone", EPlainStep::Redo},
        {"limits again at the end", EPlainStep::Limits},
    };
    std::uint32_t seed = 71;
    CEditTrail trail;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        const int stepsBefore = undoSteps(project);
        bool edit = true;
        stepAndUpdate(project, chart, true, [&] {
            switch (step.step) {
            case EPlainStep::Resize:
                BoxSizesSupport::giveBoxSizes(sized.org, ++seed);
                break;
            case EPlainStep::Limits: {
                // As the box format's page writes them, one step for all the boxes.
                CDoingScope format(&project);
                std::size_t k = 0;
                for (CPosition *box : everyFifth(sized)) {
                    XPropAuto<CPosLayoutProp> sizing(CPosLayout::mAutoWidth |
                                                     CPosLayout::mAutoHeight |
                                                     CPosLayout::mFixedSize | CPosLayout::mBoxSize);
                    sizing.m_options = limitOptions[k % std::size(limitOptions)];
                    // The ones taking neither size automatically are narrower than the
                    // symbols' room and their greatest width: their fields are cut to it.
                    const bool narrow = k % 4 == 1;
                    sizing.m_boxSize = CDSize(narrow ? 0.1 : 1.4 + 0.05 * double(k % 5), 0.7);
                    sizing.m_maxWidth = narrow ? 0.15 : 1.1 + 0.1 * double(k % 3);
                    ++k;
                    box->AsDataUnknown()->SetProp(&sizing);
                }
                break;
            }
            case EPlainStep::Frame: {
                CDoingScope format(&project);
                for (CPosition *box : everyFifth(sized)) {
                    XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
                    look.m_shape = bsCircleInTriangle;
                    look.m_borderStyle = brDouble;
                    look.m_outerFigure = 1;
                    look.m_background.SetType(bkSimple);
                    box->AsDataUnknown()->SetProp(&look);
                }
                break;
            }
            case EPlainStep::LayoutGiven: {
                CDoingScope format(&project);
                const std::vector<CPosition *> &all = sized.org.generator->Boxes();
                for (std::size_t i = 0; i < all.size(); i += 4) {
                    XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
                    shown.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(sized.layouts[0]->root.Get());
                    all[i]->AsDataUnknown()->SetProp(&shown);
                }
                break;
            }
            case EPlainStep::Undo:
                ASSERT_NO_FATAL_FAILURE(trail.Undo(project));
                edit = false;
                break;
            case EPlainStep::Redo:
                ASSERT_NO_FATAL_FAILURE(trail.Redo(project));
                edit = false;
                break;
            }
        });
        relayoutAfterSizes(chart);
        if (edit)
            trail.Edited(undoSteps(project) - stepsBefore);
        expectAsAFreshChart(chart, sized, step.laidOut);
    }
}

/// What a chart of the table holds beside its boxes' least sizes.
enum class EChart {
    Plain,
    /// Every other box sizes its width by its level's widest box.
    LevelWidths,
    /// The chart gives every box one size.
    Uniform,
    /// Three leaves of one manager shown as the records of one box.
    RecordBox,
};

/// Every other box takes its width from its level, by the users' command.
bool everyOtherAutoWidth(CSizedOrganisation &sized)
{
    int k = 0;
    for (CPosition *position : sized.org.generator->Boxes()) {
        if (k++ % 2 != 0)
            continue;
        XPropAuto<CPosLayoutProp> sizing(CPosLayout::mAutoWidth);
        sizing.m_options = poAutoWidth;
        if (sized.org.project->ExecuteCommand(XCommand(position, &sizing)) != 0)
            return false;
    }
    return true;
}

TEST(MeasuringFrames, BoxesMeasuredInTheFirstWalkOrAWalkOfTheirOwnMeasureAsAFreshChart)
{
    const struct
    {
        const char *what;
        EChart chart;
        Shape shape;
        /// Whether the runs from the fourth on measure the boxes in the first walk.
        bool inWalk;
    } charts[] = {
        {"plain boxes", EChart::Plain, Shape::Organisation, true},
        {"plain boxes of a plain tree", EChart::Plain, Shape::PlainTree, true},
        {"widths from the levels' widest", EChart::LevelWidths, Shape::Organisation, true},
        {"one uniform box size", EChart::Uniform, Shape::Organisation, true},
        {"a record box", EChart::RecordBox, Shape::Organisation, false},
    };
    std::uint32_t seed = 7;
    for (const auto &row : charts) {
        SCOPED_TRACE(row.what);
        CSizedOrganisation sized(40, row.shape);
        ASSERT_TRUE(sized.ready);
        CProject &project = *sized.org.project;
        switch (row.chart) {
        case EChart::Plain:
            break;
        case EChart::LevelWidths:
            ASSERT_TRUE(everyOtherAutoWidth(sized));
            break;
        case EChart::Uniform: {
            CDoingScope step(&project);
            XPropAuto<CChartStyleProp> style(CChartStyle::mUniformSize);
            style.m_uniformBoxSize = 1;
            sized.org.generator->Charts().front()->SetProp(&style);
            break;
        }
        case EChart::RecordBox: {
            const std::vector<CPosition *> members =
                recordboxes::ThreeLeavesOfOneBox(*sized.org.generator);
            ASSERT_EQ(members.size(), 3u);
            recordboxes::MakeOneRecordBox(&project, *sized.org.generator, members);
            break;
        }
        }
        CTessarin chart(sized.org.subChart.Get());
        chart.Init();
        ASSERT_EQ(geometry(chart), freshGeometry(sized));
        for (int step = 0; step < 6; ++step) {
            SCOPED_TRACE(step);
            BoxSizesSupport::giveBoxSizes(sized.org, ++seed);
            relayoutAfterSizes(chart);
            EXPECT_EQ(geometry(chart), freshGeometry(sized));
            // The first two runs after the chart's build run the first engine pass (its memo
            // holds from the second run of the same inputs on) and the third leaves it out:
            // the boxes are measured in the first walk of the runs after a run that left it out.
            EXPECT_EQ(chart.Flags().BoxesMeasuredInFirstWalk() != 0, row.inWalk && step >= 3);
        }
    }
}

} // namespace kvx::test::MeasuringFramesTest
