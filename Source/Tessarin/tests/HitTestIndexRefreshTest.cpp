// After a step that wrote only a box's value and resized the box, or gave a box a size of its
// own, the chart's layout run lays out the tree it found: the spatial index then takes the new
// places without walking the tree (CChartSpatialIndex::Refresh). Every step of a table (value
// edits, their undo and redo, a branch collapsed, several steps before the index is asked) is
// followed as the chart's owner follows it, and the index the hit tests then answer from holds
// exactly what an index built afresh over the chart holds: every box, segment and aux line
// at the same rank with the same rectangle to the last bit, the same forward ranks, the same
// candidates and paint steps, and the hit tests at every box and segment answer as the plain
// scans. Whether the index took the places or was built again is the table's column. A box
// edited in place between a run and the index's next answer grew where it stands, not where
// the run left it: the refresh takes it there.

#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FieldEditSupport.h"
#include "HitTestAnswerSupport.h"
#include "HitTestFreshIndexSupport.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/HitTest/ChartPaintCull.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtCore/QString>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace kvx::test::HitTestIndexRefreshTest {

using namespace boxsizing;
using namespace fieldedits;
using hittestanswers::layOutAsAView;
using hittestanswers::paintOf;
using hittestanswers::pointAnswer;

using hittestfresh::expectAsAFreshIndex;
using hittestfresh::sameRect;

/// What a step of a row does: value edits, their undo and redo, a branch collapsed and
/// expanded again, a box sized by a command, a branch moved under another manager, a box added
/// and one deleted (the runs after the last three lay out a changed tree), and the leaf edited
/// in place under an editor wider than it (no run: the box grows where it stands).
enum class EStep {
    GrowLeaf,
    ShrinkLeaf,
    GrowManager,
    GrowAssistant,
    Undo,
    Redo,
    Collapse,
    Expand,
    SizeLeaf,
    MoveLeaf,
    AddBox,
    DeleteAssistant,
    EditLeafInPlace
};

struct SStep
{
    EStep step;
    /// Whether the index is asked after the step, and then whether it takes the places
    /// (true) or is built again.
    bool asked;
    bool refreshed;
};

struct SRow
{
    const char *what;
    std::vector<SStep> steps;
};

TEST(HitTestIndexRefresh, AfterAResizingValueEditTheIndexHoldsWhatAFreshOneHolds)
{
    const std::vector<SRow> rows = {
        {"a leaf grown, undone and redone",
         {{EStep::GrowLeaf, true, true}, {EStep::Undo, true, true}, {EStep::Redo, true, true}}},
        {"a leaf grown then shrunk",
         {{EStep::GrowLeaf, true, true}, {EStep::ShrinkLeaf, true, true}}},
        {"a manager grown, undone", {{EStep::GrowManager, true, true}, {EStep::Undo, true, true}}},
        {"an assistant grown", {{EStep::GrowAssistant, true, true}}},
        {"two edits before the index is asked",
         {{EStep::GrowLeaf, false, false}, {EStep::ShrinkLeaf, true, true}}},
        {"a branch collapsed", {{EStep::Collapse, true, false}}},
        {"an edit, then a branch collapsed before the index is asked",
         {{EStep::GrowLeaf, false, false}, {EStep::Collapse, true, false}}},
        {"a branch collapsed, then an edit",
         {{EStep::Collapse, true, false}, {EStep::GrowLeaf, true, true}}},
        {"a branch collapsed and expanded, then an edit undone",
         {{EStep::Collapse, true, false},
          {EStep::Expand, true, false},
          {EStep::GrowLeaf, true, true},
          {EStep::Undo, true, true}}},
        {"a leaf sized by a command, then grown",
         {{EStep::SizeLeaf, true, true}, {EStep::GrowManager, true, true}}},
        {"a leaf sized by a command before an edit the index is asked after",
         {{EStep::SizeLeaf, false, false},
          {EStep::GrowManager, true, true},
          {EStep::GrowAssistant, true, true}}},
        {"a leaf moved under another manager, then grown and redone",
         {{EStep::MoveLeaf, true, false},
          {EStep::GrowLeaf, true, true},
          {EStep::Undo, true, true},
          {EStep::Redo, true, true}}},
        {"a box added, then a leaf grown",
         {{EStep::AddBox, true, false}, {EStep::GrowLeaf, true, true}}},
        {"an assistant deleted, then a manager grown",
         {{EStep::DeleteAssistant, true, false}, {EStep::GrowManager, true, true}}},
        {"a leaf grown, then edited in place before the index is asked",
         {{EStep::GrowLeaf, false, false}, {EStep::EditLeafInPlace, true, true}}},
    };
    for (const SRow &row : rows) {
        CSizedOrganisation sized(160);
        ASSERT_TRUE(sized.ready);
        ASSERT_TRUE(sized.Apply(mixedOptions, CDSize(0.2, 0.1))) << row.what;
        CProject &project = *sized.org.project;
        CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
        CTessarin chart(sized.org.subChart.Get());
        layOutAsAView(chart);
        CViewInfo view(1.0);
        ASSERT_NO_FATAL_FAILURE(expectAsAFreshIndex(chart, view, std::string(row.what) + " first"));
        // The chart keeps one index object, built again or refreshed in place: its counts are
        // read without asking it for an answer.
        CChartSpatialIndex *index = chart.HitTestIndex(&view);
        CPosition *leaf = positionOf(sized, chart, EBox::Leaf);
        CPosition *manager = positionOf(sized, chart, EBox::Manager);
        CPosition *assistant = positionOf(sized, chart, EBox::Assistant);
        ASSERT_TRUE(leaf && manager && assistant) << row.what;
        std::vector<int> made;
        for (std::size_t at = 0; at < row.steps.size(); ++at) {
            const SStep &step = row.steps[at];
            const std::string what = std::string(row.what) + " step " + std::to_string(at);
            const std::uint64_t builds = index->Builds();
            const std::uint64_t refreshes = index->Refreshes();
            const int stepsBefore = undoSteps(project);
            const auto write = [&](CPosition *position, const char *text) {
                writeText(project, position, surname, text);
            };
            const char *longName = "Featherstonehaugh-Cholmondeley";
            const auto collapse = [&](bool collapsed) {
                XPropAuto<CPosLayoutProp> layout(CPosLayout::mCollapsed);
                layout.m_options = collapsed ? std::uint32_t(poCollapsed) : 0u;
                ASSERT_EQ(project.ExecuteCommand(XCommand(manager, &layout)), 0);
            };
            if (step.step == EStep::EditLeafInPlace) {
                // No step of the project: the box grows under its editor, outside a run.
                CDRect before;
                ASSERT_NO_FATAL_FAILURE(growUnderEditor(chart, leaf, what, &before));
                auto *node = dynamic_cast<CZTGroupBox *>(chart.Finder().Find(leaf, true));
                ASSERT_FALSE(sameRect(node->AsBox()->GetRect(false), before))
                    << what << ": not grown";
            }
            ASSERT_NO_FATAL_FAILURE(stepAndUpdate(project, chart, true, [&] {
                switch (step.step) {
                case EStep::GrowLeaf:
                    write(leaf, longName);
                    break;
                case EStep::ShrinkLeaf:
                    write(leaf, "Ng");
                    break;
                case EStep::GrowManager:
                    write(manager, longName);
                    break;
                case EStep::GrowAssistant:
                    write(assistant, longName);
                    break;
                case EStep::Undo:
                case EStep::Redo: {
                    // Undone and redone as one step, as the edit's steps came.
                    ASSERT_FALSE(made.empty());
                    const int count = made.back();
                    ASSERT_EQ(project.ExecuteCommand(XCommand::ForInteger(
                                  ckUndoRedo, step.step == EStep::Undo ? -count : count, nullptr)),
                              0);
                    break;
                }
                case EStep::Collapse:
                case EStep::Expand:
                    collapse(step.step == EStep::Collapse);
                    break;
                case EStep::SizeLeaf: {
                    XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
                    layout.m_boxSize = CDSize(2.9, 1.4);
                    ASSERT_EQ(project.ExecuteCommand(XCommand(leaf, &layout)), 0);
                    break;
                }
                case EStep::MoveLeaf: {
                    CHierarchyEdit edit(*sized.org.generator->Hierarchy());
                    ASSERT_EQ(edit.MoveBoxUnder(leaf, manager, false),
                              CHierarchyEdit::EMove::Moved);
                    break;
                }
                case EStep::AddBox: {
                    XPtr<CPosition> made;
                    CHierarchyEdit(*sized.org.generator->Hierarchy())
                        .AddSubordinate(&made, manager, -1);
                    ASSERT_TRUE(made) << what;
                    break;
                }
                case EStep::DeleteAssistant:
                    CHierarchyEdit(*sized.org.generator->Hierarchy()).DeleteBoxInCharts(assistant);
                    break;
                case EStep::EditLeafInPlace:
                    break;
                }
            }));
            if (step.step != EStep::Undo && step.step != EStep::Redo &&
                step.step != EStep::EditLeafInPlace)
                made.push_back(undoSteps(project) - stepsBefore);
            if (!step.asked)
                continue;
            // The steps an edit's undo or redo takes back include the root's place its run
            // stored, which is no value: such a run reads the styles again, and the index is
            // built again.
            const bool oneStep = made.empty() || made.back() == 1;
            const bool refreshed =
                step.refreshed &&
                (oneStep || (step.step != EStep::Undo && step.step != EStep::Redo));
            // A refresh leaves the boxes' and segments' cells to the queries that need them;
            // a build lays them.
            ASSERT_EQ(chart.HitTestIndex(&view), index) << what;
            EXPECT_EQ(index->CellsWait(), refreshed) << what;
            ASSERT_NO_FATAL_FAILURE(expectAsAFreshIndex(chart, view, what));
            ASSERT_EQ(chart.HitTestIndex(&view), index) << what;
            EXPECT_EQ(index->Refreshes() - refreshes, refreshed ? 1u : 0u) << what;
            EXPECT_EQ(index->Builds() - builds, refreshed ? 0u : 1u) << what;
        }
    }
}

/// The candidates of windows over `bounds` (a grid of ten by ten, and strips across and down
/// each a hundredth high or wide) from `index` and from `fresh`, kind by kind.
void expectWindowsAsAFreshIndex(const CChartSpatialIndex &index, const CChartSpatialIndex &fresh,
                                const CDRect &bounds, const std::string &what)
{
    using K = CChartSpatialIndex;
    std::vector<CDRect> windows;
    const double width = bounds.Width(), height = bounds.Height();
    for (int across = 0; across < 10; ++across)
        for (int down = 0; down < 10; ++down)
            windows.emplace_back(bounds.left + width * across / 10, bounds.top + height * down / 10,
                                 bounds.left + width * (across + 1) / 10,
                                 bounds.top + height * (down + 1) / 10);
    for (int strip = 0; strip <= 100; ++strip) {
        const double y = bounds.top + height * strip / 100;
        const double x = bounds.left + width * strip / 100;
        windows.emplace_back(bounds.left, y, bounds.right, y + height / 100);
        windows.emplace_back(x, bounds.top, x + width / 100, bounds.bottom);
    }
    for (const K::EKind kind : {K::ikBoxes, K::ikSegments})
        for (std::size_t at = 0; at < windows.size(); ++at) {
            std::vector<std::uint32_t> found, freshFound;
            index.RectCandidates(kind, windows[at], found);
            fresh.RectCandidates(kind, windows[at], freshFound);
            ASSERT_EQ(found, freshFound) << what << " kind " << kind << " window " << at;
        }
}

/// How many of the index's segments have a rectangle of no width or no height (a line of no
/// width along an axis).
std::size_t segmentsOfNoWidth(const CChartSpatialIndex &index)
{
    std::size_t count = 0;
    for (std::uint32_t rank = 0; rank < index.Count(CChartSpatialIndex::ikSegments); ++rank) {
        const CDRect &rect = index.RectAt(CChartSpatialIndex::ikSegments, rank);
        count += rect.left == rect.right || rect.top == rect.bottom ? 1 : 0;
    }
    return count;
}

TEST(HitTestIndexRefresh, WhileTheCellsWaitTheQueriesAnswerAsAFreshIndexInChartsOfEachShape)
{
    // A refresh joins each block of ranks as the layout's table of segments hands them over,
    // in the order the layout made them, which leaves a block and comes back to it where the
    // tree's order and the making's differ: charts of each shape and size, a leaf grown by a
    // value edit, every query answered from the blocks while the cells wait. The segments
    // take the widths the run noted; lines of no width (every `lineEvery`-th box's, none
    // when 0) are joined to their blocks apart from the others.
    struct SRow
    {
        const char *what;
        Shape shape;
        int boxes;
        std::uint32_t seed;
        int lineEvery;
    };
    const std::vector<SRow> rows = {
        {"an organisation of 600", Shape::Organisation, 600, 11, 0},
        {"an organisation of 600 of another seed", Shape::Organisation, 600, 5, 0},
        {"a plain tree of 400", Shape::PlainTree, 400, 11, 0},
        {"a flat branch of 300", Shape::Flat, 300, 11, 0},
        {"an organisation of 600, every third box's lines of no width", Shape::Organisation, 600,
         11, 3},
        {"a plain tree of 400, every box's lines of no width", Shape::PlainTree, 400, 11, 1},
    };
    for (const SRow &row : rows) {
        CSizedOrganisation sized(row.boxes, row.shape, row.seed);
        ASSERT_TRUE(sized.ready) << row.what;
        ASSERT_TRUE(sized.Apply(mixedOptions, CDSize(0.2, 0.1))) << row.what;
        CProject &project = *sized.org.project;
        if (row.lineEvery > 0) {
            int k = 0;
            for (CPosition *position : sized.org.generator->Boxes()) {
                if (k++ % row.lineEvery != 0)
                    continue;
                XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers &
                                               ~CLineStyle::mConnectorCode);
                line.m_pattern = lsSolid;
                line.m_width = 0;
                line.m_color = 0x404040;
                ASSERT_EQ(project.ExecuteCommand(XCommand(position, &line)), 0) << row.what;
            }
        }
        CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
        CTessarin chart(sized.org.subChart.Get());
        layOutAsAView(chart);
        CViewInfo view(1.0);
        CChartSpatialIndex *index = chart.HitTestIndex(&view);
        ASSERT_NE(index, nullptr) << row.what;
        CPosition *leaf = positionOf(sized, chart, EBox::Leaf);
        ASSERT_NE(leaf, nullptr) << row.what;
        for (const char *text : {"Featherstonehaugh-Cholmondeley", "Ng"}) {
            const std::string what = std::string(row.what) + ", the leaf's text " + text;
            ASSERT_NO_FATAL_FAILURE(stepAndUpdate(
                project, chart, true, [&] { writeText(project, leaf, surname, text); }));
            const std::uint64_t refreshes = index->Refreshes();
            ASSERT_EQ(chart.HitTestIndex(&view), index) << what;
            ASSERT_EQ(index->Refreshes(), refreshes + 1) << what;
            ASSERT_TRUE(index->CellsWait()) << what;
            CChartSpatialIndex fresh;
            fresh.Build(chart, &view);
            // Every segment of a model connector took the width the run noted, as in a build.
            EXPECT_GT(index->NotedWidthsTaken(), 0u) << what;
            EXPECT_EQ(index->NotedWidthsTaken(), fresh.NotedWidthsTaken()) << what;
            EXPECT_EQ(segmentsOfNoWidth(fresh) > 0, row.lineEvery > 0) << what;
            CDRect all = fresh.RectAt(CChartSpatialIndex::ikBoxes, 0);
            for (std::uint32_t rank = 1; rank < fresh.Count(CChartSpatialIndex::ikBoxes); ++rank)
                all.UnionRect(fresh.RectAt(CChartSpatialIndex::ikBoxes, rank));
            ASSERT_NO_FATAL_FAILURE(expectWindowsAsAFreshIndex(*index, fresh, all, what));
            // Answered from the blocks: the queries asked the index directly, which lays no
            // cells.
            EXPECT_TRUE(index->CellsWait()) << what;
            ASSERT_NO_FATAL_FAILURE(expectAsAFreshIndex(chart, view, what));
        }
    }
}

/// Who asks the index after a refresh: a paint clipped to the whole chart (its queries test
/// every rectangle), a hit test at one box, or hit tests at every box.
enum class EAsker { Paint, HitTest, HitTestsAtEveryBox };

TEST(HitTestIndexRefresh, TheCellsARefreshLeftWaitUntilTheQueriesTestedAsManyRectangles)
{
    struct SRow
    {
        const char *what;
        std::vector<EAsker> askers;
        /// Whether the cells still wait after each asker.
        std::vector<bool> waiting;
    };
    // A query tests at least every block's union, and the elements of the blocks it meets:
    // hit tests at every box test more rectangles than the grids hold.
    const std::vector<SRow> rows = {
        {"a hit test", {EAsker::HitTest}, {true}},
        {"a paint, then a hit test", {EAsker::Paint, EAsker::HitTest}, {true, false}},
        {"two paints", {EAsker::Paint, EAsker::Paint}, {true, false}},
        {"hit tests at every box, then a paint",
         {EAsker::HitTestsAtEveryBox, EAsker::Paint},
         {false, false}},
    };
    for (const SRow &row : rows) {
        CSizedOrganisation sized(160);
        ASSERT_TRUE(sized.ready);
        ASSERT_TRUE(sized.Apply(mixedOptions, CDSize(0.2, 0.1))) << row.what;
        CProject &project = *sized.org.project;
        CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
        CTessarin chart(sized.org.subChart.Get());
        layOutAsAView(chart);
        CViewInfo view(1.0);
        CChartSpatialIndex *index = chart.HitTestIndex(&view);
        ASSERT_NE(index, nullptr) << row.what;
        EXPECT_FALSE(index->CellsWait()) << row.what << ": a build lays its cells";
        CPosition *leaf = positionOf(sized, chart, EBox::Leaf);
        ASSERT_NE(leaf, nullptr) << row.what;
        ASSERT_NO_FATAL_FAILURE(stepAndUpdate(project, chart, true, [&] {
            writeText(project, leaf, surname, "Featherstonehaugh-Cholmondeley");
        }));
        const std::uint64_t refreshes = index->Refreshes();
        ASSERT_EQ(chart.HitTestIndex(&view), index) << row.what;
        ASSERT_EQ(index->Refreshes(), refreshes + 1) << row.what;
        EXPECT_TRUE(index->CellsWait()) << row.what << ": after the refresh";
        const CDRect chartRect = chart.Geometry().GetChartRect(false);
        for (std::size_t at = 0; at < row.askers.size(); ++at) {
            const std::string what = std::string(row.what) + " asker " + std::to_string(at);
            if (row.askers[at] == EAsker::Paint) {
                const QImage painted = paintOf(chart, chartRect, true);
                ASSERT_FALSE(painted.isNull()) << what;
            } else {
                // While the cells wait, the hit tests answer as the plain scans.
                const std::uint32_t boxes =
                    row.askers[at] == EAsker::HitTest
                        ? 1u
                        : std::uint32_t(index->Count(CChartSpatialIndex::ikBoxes));
                for (std::uint32_t rank = 0; rank < boxes; ++rank) {
                    const CDRect box = index->RectAt(CChartSpatialIndex::ikBoxes, rank);
                    const CDPoint middle((box.left + box.right) / 2, (box.top + box.bottom) / 2);
                    chart.SetHitTestIndexEnabled(false);
                    const std::string plain = pointAnswer(chart, middle, &view);
                    chart.SetHitTestIndexEnabled(true);
                    ASSERT_EQ(pointAnswer(chart, middle, &view), plain) << what << " box " << rank;
                }
            }
            ASSERT_EQ(chart.HitTestIndex(&view), index) << what;
            EXPECT_EQ(index->Refreshes(), refreshes + 1) << what;
            EXPECT_EQ(index->CellsWait(), row.waiting[at]) << what;
        }
        ASSERT_NO_FATAL_FAILURE(expectAsAFreshIndex(chart, view, row.what));
    }
}

} // namespace kvx::test::HitTestIndexRefreshTest
