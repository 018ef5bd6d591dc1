// A chart whose box is resized by a value edit, where the run before it left its first engine
// pass out as well, lays out again the maker tree it kept from that run instead of making
// one (nsLayout::MakeOutlineAgain): the same makers, built and laid out again over the
// boxes' new sizes. Every step of each row is followed as the chart's owner follows it, and
// after each the chart is the one made afresh, box by box and segment by segment; each row
// says for each step whether its run took the kept tree. A tree or styles changed since,
// another orientation or a maker that does not begin anew take a tree made for the run. A run
// over a kept tree that the run before laid out so too lays out only the branches above the
// boxes it measured again, the others taken back as that run left them: each row says for
// each step whether its run did (a box of another branch written between, undo and redo, a
// collapse beside, other styles). Such a run takes the tree's moves before its connecting walk,
// the bands' as the run before found them: a box shrunk under a header wider than the tree
// leaves them otherwise (the chart widens for the header), and its run lays the chart out again.

#include "ChartTitleSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "FieldEditSupport.h"
#include "KeptPlacesSupport.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::ChartKeptOutlineTest {

using namespace boxsizing;
using namespace fieldedits;
using chartgeometry::geometry;

/// The box a row resizes.
enum class EPick {
    Leaf,
    Manager,
    Assistant,
    /// The leaf of kind 4 sized by its text that lies deepest in the chart.
    DeepLeaf,
    /// A leaf of kind 4 sized by its text among the most peers.
    WideLeaf,
};

/// One step of a row, each made by the project's commands in a step of its own.
enum class EStep {
    Grow,   ///< the box's surname written long
    Shrink, ///< and short
    Undo,   ///< the last write undone
    Redo,   ///< and redone
    /// A branch beside the box's line collapsed (the tree the chart lays out changes).
    CollapseBeside,
    /// The box's manager given a staggered tree (the styles change).
    ManagerStyle,
    /// A manager of another branch given a long surname (its branch moves the box's).
    GrowBeside,
    /// The left header's part made as wide as the chart between the box's two sizes, so that
    /// the chart widens for the centre part while the box is short (the tree narrower).
    HeaderBetween,
    /// The box's surname written in many long words (taller where its width is bounded).
    GrowMany,
};

struct SStep
{
    EStep step;
    /// Whether the run after the step built the kept maker tree again.
    bool madeAgain;
    /// Whether it laid out only the branches above the boxes measured again.
    bool inPart = false;
    /// Whether it found the bands' move it took before its connecting walk otherwise (and
    /// laid the chart out again).
    bool bandsMissed = false;
    /// Whether its run over the kept tree took no moves before its connecting walk: the run
    /// before widened the chart for a header (the widening follows the tree's width).
    bool afterWidening = false;
    /// Whether some connector made a segment after those its takings wrote at their final
    /// places (a child's incoming segment in its superior's connector), which the moving
    /// walk then moved.
    bool madeLate = false;
};

struct SKeptRow
{
    const char *what;
    EPick pick;
    std::vector<SStep> steps;
    /// The branch style the box's manager has before the chart is made (-1: the chart's).
    int managerStyle = -1;
    /// The chart's orientation (-1: its own, top down).
    int orientation = -1;
};

const char *stepName(EStep step)
{
    switch (step) {
    case EStep::Grow: return "grown";
    case EStep::Shrink: return "shrunk";
    case EStep::Undo: return "undone";
    case EStep::Redo: return "redone";
    case EStep::CollapseBeside: return "a branch beside collapsed";
    case EStep::ManagerStyle: return "its manager staggered";
    case EStep::GrowBeside: return "a manager beside grown";
    case EStep::HeaderBetween:
        return "a header between two widths";
    case EStep::GrowMany:
        return "given many words";
    }
    return "";
}

CZTGroupBox *nodeOf(CTessarin &chart, CPosition *position)
{
    return dynamic_cast<CZTGroupBox *>(chart.Finder().Find(position, true));
}

int depthOf(const CZTGroupBox *node)
{
    int depth = 0;
    for (const CZTGroupBox *above = node->GetParent(); above; above = above->GetParent())
        ++depth;
    return depth;
}

/// The box of `pick` among the boxes of kind 4 sized by their text, past a twentieth.
CPosition *pickBox(CSizedOrganisation &sized, CTessarin &chart, EPick pick)
{
    if (pick == EPick::Leaf)
        return positionOf(sized, chart, EBox::Leaf);
    if (pick == EPick::Manager)
        return positionOf(sized, chart, EBox::Manager);
    if (pick == EPick::Assistant)
        return positionOf(sized, chart, EBox::Assistant);
    const std::vector<CPosition *> &all = sized.org.generator->Boxes();
    CPosition *best = nullptr;
    int bestValue = -1;
    for (std::size_t i = all.size() / 20; i < all.size(); ++i) {
        if (mixedOptions(int(i)) != (poAutoWidth | poAutoHeight) || all[i]->GetKind() != 4)
            continue;
        CZTGroupBox *node = nodeOf(chart, all[i]);
        if (!node || !node->AsBox() || node->HasChilds() || !node->GetParent())
            continue;
        const int value =
            pick == EPick::DeepLeaf ? depthOf(node) : node->GetParent()->CountChildren();
        if (value > bestValue) {
            bestValue = value;
            best = all[i];
        }
    }
    return best;
}

/// A manager of kind 4 past a twentieth whose branch does not hold `position`.
CPosition *managerBeside(CSizedOrganisation &sized, CTessarin &chart, CPosition *position)
{
    std::vector<CZTGroupBox *> above;
    for (CZTGroupBox *node = nodeOf(chart, position); node; node = node->GetParent())
        above.push_back(node);
    const std::vector<CPosition *> &all = sized.org.generator->Boxes();
    for (std::size_t i = all.size() / 20; i < all.size(); ++i) {
        CZTGroupBox *node = nodeOf(chart, all[i]);
        if (node && node->AsBox() && node->HasChilds() && all[i]->GetKind() == 4 &&
            std::find(above.begin(), above.end(), node) == above.end())
            return all[i];
    }
    return nullptr;
}

void runRow(const SKeptRow &row)
{
    CSizedOrganisation sized(160);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply(mixedOptions, CDSize(0.2, 0.1), 0));
    CProject &project = *sized.org.project;
    CPosition *position = nullptr;
    {
        CTessarin probe(sized.org.subChart.Get());
        probe.Init();
        position = pickBox(sized, probe, row.pick);
    }
    ASSERT_NE(position, nullptr);
    if (row.orientation >= 0) {
        auto *page = dynamic_cast<CChart *>(sized.org.generator->Charts().front());
        ASSERT_NE(page, nullptr);
        XPropAuto<CChartStyleProp> style(CChartStyle::mOrientation);
        style.m_orientation = row.orientation;
        CDoingScope step(&project);
        page->SetProp(&style);
    }
    ASSERT_NO_FATAL_FAILURE(giveManagerStyle(project, position, row.managerStyle));
    CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    // As the program's first repaint leaves it: a run that keeps the styles and settings.
    CViewUpdateInfo again;
    again.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly;
    chart.Reconstruct(again);
    ASSERT_EQ(geometry(chart), freshGeometry(sized));

    int lastWriteSteps = 0;
    // The chart's width with the box short and long, before a header widened it.
    double widths[2] = {0, 0};
    bool between = false;
    for (std::size_t i = 0; i < row.steps.size(); ++i) {
        const SStep &step = row.steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i << ": " << stepName(step.step));
        const long madeAgainBefore = nsLayout::OutlinesMadeAgain();
        const int aheadBefore = chart.LayoutSteps().GetMovesBeforeConnectingCount();
        const int missedBefore = chart.LayoutSteps().GetMovesBeforeConnectingMissCount();
        const long inPartBefore = nsLayout::OutlinesLaidOutInPart();
        const CChartSegmentTable::SAheadCounts writtenBefore = chart.SegmentTable().AheadCounts();
        const std::uint32_t runs = chart.Outline().GetLayoutGeneration();
        const int stepsBefore = undoSteps(project);
        const bool besideStep =
            step.step == EStep::CollapseBeside || step.step == EStep::GrowBeside;
        CPosition *beside = besideStep ? managerBeside(sized, chart, position) : nullptr;
        ASSERT_TRUE(!besideStep || beside);
        stepAndUpdate(project, chart, true, [&] {
            switch (step.step) {
            case EStep::Grow:
                writeText(project, position, surname, "Featherstonehaugh-Cholmondeley");
                break;
            case EStep::Shrink:
                writeText(project, position, surname, "Ng");
                break;
            case EStep::GrowMany:
                writeText(project, position, surname,
                          "Featherstonehaugh-Cholmondeley Abercrombie-Marjoribanks Oyelaran "
                          "Vandermeulen-Wolstenholme");
                break;
            case EStep::HeaderBetween:
                // The centre part's least room and the chart's width when short and long.
                ChartTitleSupport::setPartWidth(&project, sized.org.subChart.Get(), sttLeftHeader,
                                                (widths[0] + widths[1]) / 2 - 0.5);
                break;
            case EStep::Undo:
                undoOrRedo(project, 1, lastWriteSteps);
                break;
            case EStep::Redo:
                undoOrRedo(project, 2, lastWriteSteps);
                break;
            case EStep::CollapseBeside: {
                XPropAuto<CPosLayoutProp> layout(CPosLayout::mCollapsed);
                layout.m_options = poCollapsed;
                ASSERT_EQ(project.ExecuteCommand(XCommand(beside, &layout)), 0);
                break;
            }
            case EStep::ManagerStyle:
                giveManagerStyle(project, position, bsStaggerLeft);
                break;
            case EStep::GrowBeside:
                writeText(project, beside, surname, "Fiennes-Twisleton-Wykeham");
                break;
            }
        });
        if (step.step == EStep::Grow || step.step == EStep::Shrink ||
            step.step == EStep::GrowMany || step.step == EStep::GrowBeside)
            lastWriteSteps = undoSteps(project) - stepsBefore;
        // A run over the kept tree laid out top down knows the tree's moves before its
        // connecting walk (the bands' as the run before found them).
        const bool ahead = step.madeAgain && row.orientation < 0 && !step.afterWidening;
        EXPECT_EQ(chart.LayoutSteps().GetMovesBeforeConnectingCount() != aheadBefore, ahead)
            << "the tree's moves were " << (ahead ? "not " : "") << "taken before connecting";
        EXPECT_EQ(chart.LayoutSteps().GetMovesBeforeConnectingMissCount() != missedBefore,
                  step.bandsMissed)
            << "the bands' move taken ahead was " << (step.bandsMissed ? "not " : "")
            << "found otherwise";
        // Its takings then write the kept segments at their final places, and the moving
        // walk leaves them; a run whose moves taken ahead do not stand wrote them so too.
        const CChartSegmentTable::SAheadCounts &written = chart.SegmentTable().AheadCounts();
        EXPECT_EQ(written.segments != writtenBefore.segments, ahead)
            << "the kept segments were " << (ahead ? "not " : "")
            << "written at their final places";
        EXPECT_EQ(written.later != writtenBefore.later, step.madeLate)
            << "a connector " << (step.madeLate ? "made no" : "made a")
            << " segment after those written so";
        EXPECT_EQ(written.missed, writtenBefore.missed) << "the segments written so missed";
        // The connectors' unions the moving walk kept hold after the run (each one's own, to
        // the bit, below), and the extents the views ask from them are a fresh chart's.
        const SUnionsKept unions = unionsKept(chart);
        if (ahead && !step.bandsMissed) {
            EXPECT_EQ(unions.kept, unions.connectors) << "the connectors' unions were not kept";
        }
        EXPECT_EQ(segmentAnswersApart(chart), 0) << "the table's ends or the kept unions";
        EXPECT_EQ(boxExtents(chart), freshBoxExtents(sized)) << "the chart's extents";
        if (!between && (step.step == EStep::Grow || step.step == EStep::Shrink))
            widths[step.step == EStep::Grow ? 1 : 0] = chart.Geometry().GetSize().cx;
        if (step.step == EStep::HeaderBetween) {
            EXPECT_GT(chart.Geometry().GetSize().cx, widths[0]) << "the chart widened";
        }
        between = between || step.step == EStep::HeaderBetween;
        EXPECT_NE(chart.Outline().GetLayoutGeneration(), runs) << "the layout was kept";
        EXPECT_EQ(nsLayout::OutlinesMadeAgain() != madeAgainBefore, step.madeAgain)
            << "the kept maker tree was " << (step.madeAgain ? "not " : "") << "built again";
        EXPECT_EQ(nsLayout::OutlinesLaidOutInPart() != inPartBefore, step.inPart)
            << "the run " << (step.inPart ? "did not lay" : "laid") << " out kept branches in part";
        EXPECT_EQ(geometry(chart), freshGeometry(sized));
        EXPECT_EQ(segmentStates(chart), freshSegmentStates(sized));
        // The rectangles of the nodes the views and the hit tests read beside their places:
        // a node the run left unmoved or moved twice in any of them shows here, and so does
        // an index whose rectangles are not the boxes' and segments'.
        const keptplaces::SPlacesBeside places =
            keptplaces::placesBeside(chart, sized.org.subChart.Get());
        EXPECT_EQ(places.outlines, places.freshOutlines)
            << "the nodes' child extents and group rectangles";
        EXPECT_EQ(places.hits, places.freshHits) << "the hit tests through the index";
        EXPECT_EQ(contentOf(chart, position), freshContentOf(sized, position));
    }
}

std::vector<SKeptRow> keptRows()
{
    using S = EStep;
    return {
        {"a leaf grown and shrunk", EPick::Leaf,
         {{S::Grow, false}, {S::Shrink, false}, {S::Grow, true}, {S::Shrink, true, true},
          {S::Grow, true, true}}},
        {"a manager grown and shrunk", EPick::Manager,
         {{S::Grow, false}, {S::Shrink, false}, {S::Grow, true}, {S::Shrink, true, true},
          {S::Grow, true, true}}},
        {"an assistant", EPick::Assistant,
         {{S::Grow, false}, {S::Shrink, false}, {S::Grow, true}, {S::Shrink, true, true}}},
        {"a leaf deep in a chain of managers", EPick::DeepLeaf,
         {{S::Grow, false}, {S::Shrink, false}, {S::Grow, true}, {S::Shrink, true, true}}},
        {"a leaf among the most peers", EPick::WideLeaf,
         {{S::Grow, false}, {S::Shrink, false}, {S::Grow, true}, {S::Shrink, true, true}}},
        {"an edit undone and redone", EPick::Leaf,
         {{S::Grow, false}, {S::Shrink, false}, {S::Grow, true}, {S::Undo, false},
          {S::Redo, false}, {S::Shrink, false}, {S::Grow, false}, {S::Shrink, true},
          {S::Grow, true, true}, {S::Undo, false}, {S::Redo, false}}},
        {"a leaf given many words and a short surname in turn, undone and redone", EPick::Leaf,
         {{S::GrowMany, false}, {S::Shrink, false}, {S::GrowMany, true}, {S::Shrink, true, true},
          {S::GrowMany, true, true}, {S::Undo, false}, {S::Redo, false}, {S::Shrink, false}}},
        {"a resize after a branch beside was collapsed", EPick::Leaf,
         {{S::Grow, false}, {S::Shrink, false}, {S::CollapseBeside, false}, {S::Grow, false},
          {S::Shrink, false}, {S::Grow, true}, {S::Shrink, true, true}}},
        {"a resize after the styles changed", EPick::Leaf,
         {{S::Grow, false}, {S::Shrink, false}, {S::Grow, true}, {S::ManagerStyle, false},
          {S::Shrink, false}, {S::Grow, false}, {S::Shrink, true}, {S::Grow, true, true}}},
        {"boxes of two branches written in turn", EPick::DeepLeaf,
         {{S::Grow, false}, {S::Shrink, false}, {S::Grow, true}, {S::GrowBeside, true, true},
          {S::Shrink, true, true}, {S::Grow, true, true}}},
        // The chart widens for the header while the box is short: a run after a long box's
        // takes the bands' move without the widening and finds it otherwise.
        {"a box shrunk under a header wider than the tree", EPick::Leaf,
         {{S::Grow, false}, {S::Shrink, false}, {S::HeaderBetween, false}, {S::Grow, false},
          {S::Shrink, false}, {S::Grow, true, false, false, true}, {S::Shrink, true, true, true},
          {S::Grow, true, false, false, true}, {S::Shrink, true, true, true}}},
        {"a leaf of a branch in one column", EPick::Leaf,
         {{S::Grow, false}, {S::Shrink, false}, {S::Grow, false}}, bsOneColumn},
        {"a manager bottom up", EPick::Manager,
         {{S::Grow, false}, {S::Shrink, false}, {S::Grow, false}}, -1, coUp},
    };
}

TEST(ChartKeptOutline, AResizedBoxLaysOutTheKeptMakersAgainAsAFreshChart)
{
    for (const SKeptRow &row : keptRows()) {
        SCOPED_TRACE(row.what);
        runRow(row);
    }
}

// Builds with assertions run the first pass a run leaves out, and build a tree beside the kept
// one to compare; with those checks off they take the path of other builds, where nothing
// styles the contours between the two runs but the kept tree's own building.
TEST(ChartKeptOutline, TheKeptMakersLaidOutAgainUncheckedAreAFreshChart)
{
    struct SUnchecked
    {
        bool before = nsLayout::CheckLeftOutFirstPasses(false);
        ~SUnchecked() { nsLayout::CheckLeftOutFirstPasses(before); }
    } unchecked;
    for (const SKeptRow &row : keptRows()) {
        SCOPED_TRACE(row.what);
        runRow(row);
    }
}

} // namespace kvx::test::ChartKeptOutlineTest
