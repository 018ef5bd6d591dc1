// "Optimize Branch Styles" over a designed organisation whose top box's branches are broken
// off onto sub-charts by the chart's own command: the entire chart runs under the progress
// dialog and becomes one step that Undo takes back whole; a Cancel in the progress dialog leaves
// every sub-chart and the stored mode as they were and adds no step; "Active sub-chart"
// optimises the sub-chart shown without a progress dialog; a chart of one sub-chart makes no
// temporary chart object.

#include "ChartOpsTestSupport.h"
#include "DesignedViewFixture.h"
#include "ProjectComparer.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Progress/ProgressDlg.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/View/BranchStyleOptimizer.h"
#include "ZentrelClient/View/OptimizeDlg.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test::OptimizeBranchStylesTest {

/// The compact style over the entire chart, sorting overridden.
constexpr std::uint16_t kCompactEntireChart = 0x23;

class OptimizeBranchStyles : public CDesignedViewTest<90>
{
protected:
    /// Every box right below the top box that leads a branch breaks off onto a sub-chart.
    int BreakSubCharts(int most)
    {
        CPosition *top = org.Box(0);
        int made = 0;
        for (const XPtr<CPosition> &child : top->Children()) {
            if (made == most)
                break;
            if (child->Children().empty())
                continue;
            const QString name = QStringLiteral("Unit %1").arg(made + 1);
            if (org.Model().InsertSubChartBreak(child.Get(), 0, &name, true))
                ++made;
        }
        QApplication::processEvents();
        return made;
    }
    /// Where the view shows its boxes.
    std::vector<CDRect> BoxRects()
    {
        std::vector<CDRect> rects;
        for (CZTGroupBox *box : Boxes())
            rects.push_back(box->GetDrawRect());
        return rects;
    }

    zt::test::RecordingPrompter prompter;
};

TEST_F(OptimizeBranchStyles, TheEntireChartRunsUnderTheProgressDialogAsOneStepThatUndoTakesBack)
{
    ASSERT_EQ(BreakSubCharts(3), 3);
    const long steps = org.UndoCount();
    const CProjectRecording before = ChartStateWithoutPlacement(*org.project);
    CBranchStyleOptimizer optimizer(*view);
    ASSERT_EQ(optimizer.Run(kCompactEntireChart), CBranchStyleOptimizer::EResult::Done);
    EXPECT_TRUE(optimizer.ShowedProgress());
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(optimizer.OptimizedSubCharts(), 4) << "the top sub-chart and the three broken off";
    EXPECT_EQ(optimizer.TemporaryCharts(), 3) << "all but the one shown";
    EXPECT_EQ(COptimizeDlg::ChartFlags(view.get()), kCompactEntireChart);
    EXPECT_FALSE(CProjectComparer::Differences(before, ChartStateWithoutPlacement(*org.project)).empty());
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(*org.project), clientString(nmClientText::kOptimizeBranchStyle));
    ASSERT_TRUE(org.Model().Undo());
    const std::vector<std::string> left =
        CProjectComparer::Differences(before, ChartStateWithoutPlacement(*org.project));
    EXPECT_TRUE(left.empty()) << left.front();
}

TEST_F(OptimizeBranchStyles, ACancelInTheProgressDialogLeavesEverySubChartAndTheModeUnchanged)
{
    ASSERT_EQ(BreakSubCharts(3), 3);
    const long steps = org.UndoCount();
    const CProjectRecording before = ChartStateWithoutPlacement(*org.project);
    const std::vector<CDRect> shown = BoxRects();
    int cancels = 0;
    prompter.OnModal([&](QDialog &dialog) {
        auto *progress = dynamic_cast<DProgress::CProgressDLG *>(&dialog);
        ASSERT_NE(progress, nullptr);
        // Cancel once the first sub-chart is optimised: its work is to be rolled back too.
        EXPECT_TRUE(QTest::qWaitFor([progress] { return progress->progressPosition() >= 1; }));
        QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
        ++cancels;
    });
    // The user's road: the dialog's OK with the entire chart, then Cancel in the progress.
    CBranchStyleOptimizer optimizer(*view);
    EXPECT_EQ(optimizer.Run(kCompactEntireChart), CBranchStyleOptimizer::EResult::Cancelled);
    EXPECT_EQ(cancels, 1);
    EXPECT_GE(optimizer.OptimizedSubCharts(), 1);
    EXPECT_LT(optimizer.OptimizedSubCharts(), 4) << "the run stopped early";
    const std::vector<std::string> left =
        CProjectComparer::Differences(before, ChartStateWithoutPlacement(*org.project));
    EXPECT_TRUE(left.empty()) << left.front();
    EXPECT_EQ(COptimizeDlg::ChartFlags(view.get()), 0) << "the mode is not stored";
    EXPECT_EQ(org.UndoCount(), steps) << "no step";
    QApplication::processEvents();
    EXPECT_EQ(BoxRects(), shown) << "the window shows the chart as it was";
    EXPECT_FALSE(view->ApplyOptimizeFlags(kCompactEntireChart)) << "the view says so";
}

TEST_F(OptimizeBranchStyles, TheActiveSubChartAloneShowsNoProgressDialog)
{
    ASSERT_EQ(BreakSubCharts(3), 3);
    const long steps = org.UndoCount();
    CBranchStyleOptimizer optimizer(*view);
    ASSERT_EQ(optimizer.Run(kCompactEntireChart | COptimizeDlg::kActiveSubChartFlag),
              CBranchStyleOptimizer::EResult::Done);
    EXPECT_FALSE(optimizer.ShowedProgress());
    EXPECT_EQ(prompter.ModalRuns(), 0);
    EXPECT_EQ(optimizer.OptimizedSubCharts(), 1);
    EXPECT_EQ(optimizer.TemporaryCharts(), 0);
    EXPECT_EQ(COptimizeDlg::ChartFlags(view.get()),
              kCompactEntireChart | COptimizeDlg::kActiveSubChartFlag);
    EXPECT_EQ(org.UndoCount(), steps + 1);
}

TEST_F(OptimizeBranchStyles, AChartOfOneSubChartMakesNoTemporaryChart)
{
    CBranchStyleOptimizer optimizer(*view);
    ASSERT_EQ(optimizer.Run(kCompactEntireChart), CBranchStyleOptimizer::EResult::Done);
    EXPECT_TRUE(optimizer.ShowedProgress());
    EXPECT_EQ(optimizer.OptimizedSubCharts(), 1);
    EXPECT_EQ(optimizer.TemporaryCharts(), 0);
}

} // namespace kvx::test::OptimizeBranchStylesTest
