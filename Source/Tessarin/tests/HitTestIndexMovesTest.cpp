// After a step that resizes one box, every branch of the chart moves: the spatial index then
// takes the new places of the boxes and segments (CChartSpatialIndex::Refresh) and leaves its
// cells to the queries that need them. What the window asks right after such a step, in the
// order a row gives (rubber bands over parts of the chart and around single boxes, hit tests
// at every box's middle and just inside its corners, the chart painted), answers as the plain
// scans and the whole walk answer, and the chart painted through the index is a fresh chart's
// (laid out from the same project) to the pixel. The steps: value edits that grow and shrink
// a leaf and a manager, their undo and redo, a manager's branch moved under another box, and
// a leaf edited in place under an editor wider than it (no run: the box grows where it
// stands, which a fresh chart does not show).

#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "FieldEditSupport.h"
#include "HitTestAnswerSupport.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace kvx::test::HitTestIndexMovesTest {

using namespace boxsizing;
using namespace fieldedits;
using hittestanswers::layOutAsAView;
using hittestanswers::paintOf;
using hittestanswers::pointAnswer;

/// What a rubber band answers with the filter of `flags`: whether it found any, and the
/// elements in the order found.
struct SBandAnswer
{
    bool found = false;
    std::vector<const void *> elements;
    bool operator==(const SBandAnswer &) const = default;
};

SBandAnswer bandAnswer(CTessarin &chart, const CDRect &band, CViewInfo &view, int flags)
{
    CHitTestGroupInfo group;
    CHitTestFilter filter(flags, hitTestDetailLevel);
    SBandAnswer answer;
    answer.found = chart.HitTest(band, group, &view, &filter);
    for (CZTElement *element : group.GetElementList())
        answer.elements.push_back(element);
    return answer;
}

/// The rectangles of the chart's boxes in the order of its box list.
std::vector<CDRect> boxRects(CTessarin &chart)
{
    CZTBoxList list;
    chart.GetBoxList(&list, 0);
    std::vector<CDRect> rects;
    for (CZTBox *box : list) {
        CDRect rect = box->GetRect(false);
        rect.NormalizeRect();
        rects.push_back(rect);
    }
    return rects;
}

enum class EStep { GrowLeaf, ShrinkLeaf, GrowManager, Undo, Redo, MoveBranch, EditLeafInPlace };
enum class EAsker { RubberBands, HitTests, Paint };

struct SRow
{
    const char *what;
    std::vector<EStep> steps;
    /// Who asks after each step, in turn (the first finds the cells a refresh left waiting).
    std::vector<EAsker> askers;
};

/// Asks the chart as `asker` does, each answer beside the plain scans' (or the whole walk's
/// and, when `freshAlike`, a fresh chart's paint).
void expectAnswers(CTessarin &chart, CSizedOrganisation &sized, EAsker asker, bool freshAlike,
                   const std::string &what)
{
    CViewInfo view(1.0);
    const std::vector<CDRect> rects = boxRects(chart);
    ASSERT_FALSE(rects.empty()) << what;
    const CDRect chartRect = chart.Geometry().GetChartRect(false);
    switch (asker) {
    case EAsker::RubberBands: {
        // Four strips across the chart, and a band just around every fifth box.
        std::vector<CDRect> bands;
        for (int part = 0; part < 4; ++part) {
            const double left = chartRect.left + chartRect.Width() * part / 4;
            bands.emplace_back(left, chartRect.top, left + chartRect.Width() / 4, chartRect.bottom);
        }
        for (std::size_t at = 0; at < rects.size(); at += 5) {
            CDRect band = rects[at];
            band.InflateRect(0.01, 0.01);
            bands.push_back(band);
        }
        for (std::size_t at = 0; at < bands.size(); ++at)
            for (const int flags : {int(zteBox), hitTestDefaultFlags}) {
                chart.SetHitTestIndexEnabled(false);
                const SBandAnswer plain = bandAnswer(chart, bands[at], view, flags);
                chart.SetHitTestIndexEnabled(true);
                ASSERT_EQ(bandAnswer(chart, bands[at], view, flags), plain)
                    << what << " band " << at << " flags " << flags;
                if (at >= 4 && flags == int(zteBox)) {
                    ASSERT_FALSE(plain.elements.empty()) << what << " band " << at << ": no box";
                }
            }
        break;
    }
    case EAsker::HitTests:
        for (const CDRect &rect : rects) {
            const double inX = std::min(0.01, rect.Width() / 4);
            const double inY = std::min(0.01, rect.Height() / 4);
            const CDPoint points[] = {
                CDPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2),
                CDPoint(rect.left + inX, rect.top + inY),
                CDPoint(rect.right - inX, rect.bottom - inY)};
            for (const CDPoint &point : points) {
                chart.SetHitTestIndexEnabled(false);
                const std::string plain = pointAnswer(chart, point, &view);
                chart.SetHitTestIndexEnabled(true);
                ASSERT_EQ(pointAnswer(chart, point, &view), plain)
                    << what << " at (" << point.x << ", " << point.y << ")";
            }
        }
        break;
    case EAsker::Paint: {
        const QImage culled = paintOf(chart, chartRect, true);
        QImage blank(culled.size(), culled.format());
        blank.fill(Qt::white);
        ASSERT_FALSE(culled == blank) << what << ": nothing was painted";
        EXPECT_TRUE(culled == paintOf(chart, chartRect, false))
            << what << ": the paint through the index is not the whole walk's";
        if (freshAlike) {
            CTessarin fresh(sized.org.subChart.Get());
            fresh.Init();
            ASSERT_TRUE(fresh.Geometry().GetChartRect(false) == chartRect) << what;
            EXPECT_TRUE(culled == paintOf(fresh, chartRect, false))
                << what << ": the paint through the index is not a fresh chart's";
        }
        break;
    }
    }
}

TEST(HitTestIndexMoves, AfterEveryBranchMovedTheWindowsQuestionsAnswerAsTheScans)
{
    const std::vector<SRow> rows = {
        {"a leaf grown, undone and redone, a rubber band first",
         {EStep::GrowLeaf, EStep::Undo, EStep::Redo},
         {EAsker::RubberBands, EAsker::HitTests, EAsker::Paint}},
        {"a leaf grown, shrunk, a manager grown, a paint first",
         {EStep::GrowLeaf, EStep::ShrinkLeaf, EStep::GrowManager},
         {EAsker::Paint, EAsker::RubberBands, EAsker::HitTests}},
        {"a manager grown and undone, hit tests first",
         {EStep::GrowManager, EStep::Undo},
         {EAsker::HitTests, EAsker::Paint, EAsker::RubberBands}},
        {"a branch moved, then a leaf grown and undone",
         {EStep::MoveBranch, EStep::GrowLeaf, EStep::Undo},
         {EAsker::RubberBands, EAsker::Paint, EAsker::HitTests}},
        {"a leaf grown, then edited in place",
         {EStep::GrowLeaf, EStep::EditLeafInPlace},
         {EAsker::Paint, EAsker::RubberBands, EAsker::HitTests}},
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
        CPosition *leaf = positionOf(sized, chart, EBox::Leaf);
        CPosition *manager = positionOf(sized, chart, EBox::Manager);
        CPosition *top = sized.org.generator->Boxes().front();
        ASSERT_TRUE(leaf && manager && top) << row.what;
        std::vector<int> made;
        bool grownInPlace = false;
        for (std::size_t at = 0; at < row.steps.size(); ++at) {
            const EStep step = row.steps[at];
            const std::string what = std::string(row.what) + " step " + std::to_string(at);
            const std::vector<CDRect> before = boxRects(chart);
            const std::uint64_t refreshes = index->Refreshes();
            const int stepsBefore = undoSteps(project);
            if (step == EStep::EditLeafInPlace) {
                // No step of the project: the box grows under its editor, outside a run.
                ASSERT_NO_FATAL_FAILURE(growUnderEditor(chart, leaf, what));
                grownInPlace = true;
            } else {
                ASSERT_NO_FATAL_FAILURE(stepAndUpdate(project, chart, true, [&] {
                    const char *longName = "Featherstonehaugh-Cholmondeley";
                    switch (step) {
                    case EStep::GrowLeaf:
                        writeText(project, leaf, surname, longName);
                        break;
                    case EStep::ShrinkLeaf:
                        writeText(project, leaf, surname, "Ng");
                        break;
                    case EStep::GrowManager:
                        writeText(project, manager, surname, longName);
                        break;
                    case EStep::Undo:
                    case EStep::Redo:
                        ASSERT_FALSE(made.empty());
                        ASSERT_EQ(project.ExecuteCommand(XCommand::ForInteger(
                                      ckUndoRedo, step == EStep::Undo ? -made.back() : made.back(),
                                      nullptr)),
                                  0);
                        break;
                    case EStep::MoveBranch:
                        ASSERT_EQ(CHierarchyEdit(*sized.org.generator->Hierarchy())
                                      .MoveBoxUnder(manager, top, false),
                                  CHierarchyEdit::EMove::Moved);
                        break;
                    case EStep::EditLeafInPlace:
                        break;
                    }
                }));
                if (step != EStep::Undo && step != EStep::Redo)
                    made.push_back(undoSteps(project) - stepsBefore);
            }
            // The step moved most boxes (a box edited in place moves only itself).
            const std::vector<CDRect> after = boxRects(chart);
            ASSERT_EQ(after.size(), before.size()) << what;
            std::size_t moved = 0;
            for (std::size_t box = 0; box < after.size(); ++box)
                moved += after[box].left != before[box].left || after[box].top != before[box].top;
            if (step == EStep::EditLeafInPlace) {
                EXPECT_LE(moved, 1u) << what;
            } else {
                EXPECT_GT(moved, after.size() / 2) << what << ": the branches did not move";
            }
            for (std::size_t asked = 0; asked < row.askers.size(); ++asked)
                ASSERT_NO_FATAL_FAILURE(expectAnswers(chart, sized, row.askers[asked],
                                                      !grownInPlace,
                                                      what + " asker " + std::to_string(asked)));
            ASSERT_EQ(chart.HitTestIndex(&view), index) << what;
            // A value edit's run and its undo and redo take the places (a branch moved, the
            // tree changed, builds the index again).
            if (step == EStep::GrowLeaf || step == EStep::ShrinkLeaf ||
                step == EStep::GrowManager) {
                EXPECT_EQ(index->Refreshes(), refreshes + 1) << what;
            }
        }
    }
}

} // namespace kvx::test::HitTestIndexMovesTest
