// Publishing's preparation on a designed chart whose changes are tracked and whose boxes carry
// comments: the copy handed to a recording wizard has the tracking accepted and turned off and,
// for every target but the printer, no comments; the document's project is the same before and
// after; a cancelled wizard and a target the wizard does not offer end the run.

#include "ChartOpsTestSupport.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/tests/support/ProjectComparer.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/IPublishWizard.h"
#include "ZentrelClient/Model/PublishPreparation.h"

#include <gtest/gtest.h>

namespace kvx::test::PublishPreparationTest {

/// What the wizard was handed.
class CRecordingWizard final : public IPublishWizard
{
public:
    bool IsTargetAvailable(int target) override { return target != unavailable; }
    int Run(XProject *copy, int target, const QString &sourceFile, XChSubChart *current) override
    {
        ++runs;
        handedTarget = target;
        handedFile = sourceFile;
        handedCurrent = current;
        CDataUnknown *root = copy ? copy->AsDataUnknown() : nullptr;
        CTracking *tracking = root ? CTracking::Of(root) : nullptr;
        trackingOn = tracking && tracking->IsOn();
        comments = CommentsOf(copy);
        return answer;
    }
    /// The comments of every chart of `project`, counted by the charts' own drawing lists.
    static int CommentsOf(XProject *project)
    {
        int count = 0;
        auto *chProject = dynamic_cast<XChProject *>(project);
        XPtr<XIterator> scenarios;
        if (chProject)
            chProject->GetScenarios(&scenarios);
        if (scenarios)
            scenarios->xiRestart();
        for (XPtr<XObj> scenario; scenarios && scenarios->Next(scenario);) {
            XPtr<XIterator> charts;
            if (auto *own = dynamic_cast<XChScenario *>(scenario.Get()))
                own->GetCharts(&charts);
            if (charts)
                charts->xiRestart();
            for (XPtr<XObj> chart; charts && charts->Next(chart);) {
                XPtr<XIterator> drawings;
                chart->AsDataUnknown()->GetChildren(ciDrawing, &drawings);
                if (drawings)
                    drawings->xiRestart();
                for (XPtr<XObj> each; drawings && drawings->Next(each);)
                    if (CDrawing *drawing = CDrawing::Of(each.Get());
                        drawing && !drawing->IsDeleted() &&
                        drawing->Type() == CDrawing::typeComment)
                        ++count;
            }
        }
        return count;
    }

    int answer = 1;
    int unavailable = -1;
    int runs = 0;
    int handedTarget = 0;
    QString handedFile;
    XChSubChart *handedCurrent = nullptr;
    bool trackingOn = true;
    int comments = -1;
};

class PublishPreparation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        // The user's tracked chart: the tracking on, a box deleted (a tracked change), and two
        // comments on boxes.
        ASSERT_TRUE(CTracking::Of(org.project)
                        ->SetTrackedChart(org.generator->Charts().front()->GetId()));
        org.project->ClearHistory(true, true);
        nmZTUI::View::CXObjList one;
        one.AddTail(static_cast<XObj *>(org.Box(9)));
        ASSERT_TRUE(org.Model().DeleteObjects(&one, nullptr, nullptr));
        ASSERT_FALSE(CTracking::Of(org.project)->IsEmpty());
        CDrawnChart drawn(org);
        for (int box : {3, 5})
            ASSERT_TRUE(org.Model().InsertComment(drawn.BoxOf(org.Box(box)), drawn.Chart(),
                                                  nullptr));
        ASSERT_EQ(CRecordingWizard::CommentsOf(org.project), 2);
    }

    CModelTestApp app;
    COrgModel org{app, 20, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default};
};

TEST_F(PublishPreparation, TheCopyIsPreparedForItsTargetAndTheDocumentStaysAsItWas)
{
    struct Row
    {
        int target;
        int comments; ///< the copy's
    };
    const Row rows[] = {{nmPublish::kPdf, 0},  {nmPublish::kHtml, 0},
                        {nmPublish::kWord, 0}, {nmPublish::kPrinter, 2}};
    const CProjectRecording before = CProjectRecording::Take(*org.project);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.target);
        CRecordingWizard wizard;
        const QString file = QStringLiteral("/charts/Team.ztx");
        XChSubChart *current = org.FirstSubChart().Get();
        EXPECT_EQ(CPublishPreparation::Publish(org.project, row.target, file, current, wizard),
                  CPublishPreparation::EResult::Published);
        ASSERT_EQ(wizard.runs, 1);
        EXPECT_EQ(wizard.handedTarget, row.target);
        EXPECT_EQ(wizard.handedFile, file);
        EXPECT_EQ(wizard.handedCurrent, current);
        EXPECT_FALSE(wizard.trackingOn) << "the copy's tracked changes are accepted";
        EXPECT_EQ(wizard.comments, row.comments);
        EXPECT_EQ(CProjectComparer::Differences(before, CProjectRecording::Take(*org.project)),
                  std::vector<std::string>())
            << "the document's project is left as it was";
        EXPECT_TRUE(CTracking::Of(org.project)->IsOn());
        EXPECT_EQ(CRecordingWizard::CommentsOf(org.project), 2);
    }
}

TEST_F(PublishPreparation, ACancelledWizardOrATargetNotOfferedEndsTheRun)
{
    struct Row
    {
        const char *what;
        int answer;
        int unavailable;
        CPublishPreparation::EResult result;
        int runs;
    };
    const Row rows[] = {
        {"cancelled", -1, -1, CPublishPreparation::EResult::Cancelled, 1},
        {"cancelled on its last page", 2, -1, CPublishPreparation::EResult::Cancelled, 1},
        {"the target not offered", 1, nmPublish::kPdf, CPublishPreparation::EResult::NotAvailable,
         0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        CRecordingWizard wizard;
        wizard.answer = row.answer;
        wizard.unavailable = row.unavailable;
        EXPECT_EQ(CPublishPreparation::Publish(org.project, nmPublish::kPdf, QString(), nullptr,
                                               wizard),
                  row.result);
        EXPECT_EQ(wizard.runs, row.runs);
    }
    CRecordingWizard wizard;
    EXPECT_EQ(CPublishPreparation::Publish(nullptr, nmPublish::kPdf, QString(), nullptr, wizard),
              CPublishPreparation::EResult::NoProject);
    EXPECT_EQ(wizard.runs, 0);
}

} // namespace kvx::test::PublishPreparationTest
