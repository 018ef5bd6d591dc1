// The track changes panel's choices as the application carries them out: a rejected change is
// taken back and an accepted one kept, each choice one step on the active chart; an empty
// choice, and changes of a chart that is not the active one, make no step; tracking switched on
// for the chart shown and off, and all changes rejected or accepted, each one named step.

#include "ChartOpsTestSupport.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChTracking.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/TrackChangesEdit.h"

#include <gtest/gtest.h>

namespace kvx::test::TrackChangesEditTest {

class CActiveOnly final : public IChartModelFinder
{
public:
    CZTModel *ActiveModel() override { return active ? &active->Model() : nullptr; }
    CZTModel *ModelOfProject(XProject *project) override
    {
        return active && active->Model().GetProject() == project ? &active->Model() : nullptr;
    }
    COrgModel *active = nullptr;
};

std::vector<XObj *> TrackedItems(CProject *project)
{
    std::vector<XObj *> items;
    CTracking *tracking = CTracking::Of(project);
    XPtr<XIterator> all;
    if (tracking)
        static_cast<XChTracking *>(tracking)->GetItems(&all);
    if (!all)
        return items;
    all->xiRestart();
    for (XPtr<XObj> each; all->Next(each);)
        items.push_back(each.Get()); // the tracking keeps them
    return items;
}

TEST(TrackChangesEdit, ARejectTakesTheChangeBackAndAnAcceptKeepsItEachOneStep)
{
    for (const bool reject : {true, false}) {
        SCOPED_TRACE(reject ? "reject" : "accept");
        CModelTestApp app;
        COrgModel org(app, 20, COrgGenerator::EShape::Organisation,
                      COrgGenerator::EDesign::Default);
        COrgModel other(app, 10);
        ASSERT_TRUE(org.built && other.built);
        ASSERT_TRUE(CTracking::Of(org.project)
                        ->SetTrackedChart(org.generator->Charts().front()->GetId()));
        ASSERT_TRUE(CTracking::Of(other.project)
                        ->SetTrackedChart(other.generator->Charts().front()->GetId()));
        org.project->ClearHistory(true, true);
        // The user deletes a box in each chart: a tracked change.
        CPosition *box = org.Box(5);
        nmZTUI::View::CXObjList one;
        one.AddTail(static_cast<XObj *>(box));
        ASSERT_TRUE(org.Model().DeleteObjects(&one, nullptr, nullptr));
        nmZTUI::View::CXObjList theirs;
        theirs.AddTail(static_cast<XObj *>(other.Box(4)));
        ASSERT_TRUE(other.Model().DeleteObjects(&theirs, nullptr, nullptr));
        const std::vector<XObj *> items = TrackedItems(org.project);
        ASSERT_FALSE(items.empty());
        CActiveOnly documents;
        documents.active = &org;
        CTrackChangesEdit edit(documents);
        const long before = org.UndoCount();

        EXPECT_FALSE(edit.AcceptItems({}));
        EXPECT_FALSE(edit.RejectItems({}));
        EXPECT_FALSE(edit.RejectItems(TrackedItems(other.project))) << "another chart's";
        EXPECT_EQ(org.UndoCount(), before) << "no step for an empty or foreign choice";

        ASSERT_TRUE(reject ? edit.RejectItems(items) : edit.AcceptItems(items));
        EXPECT_EQ(org.UndoCount(), before + 1);
        EXPECT_EQ(NewestUndoText(*org.project),
                  reject ? QStringLiteral("Reject") : QStringLiteral("Accept"));
        EXPECT_TRUE(TrackedItems(org.project).empty());
        EXPECT_EQ(box->IsDeleted(), !reject);
    }
}

TEST(TrackChangesEdit, TrackingSwitchedAndAllChangesRejectedOrAcceptedAreEachOneNamedStep)
{
    struct Row
    {
        bool reject;
        bool stopTracking;
    };
    for (const Row row : {Row{true, false}, Row{true, true}, Row{false, false}, Row{false, true}}) {
        SCOPED_TRACE(std::string(row.reject ? "reject all" : "accept all") +
                     (row.stopTracking ? ", tracking stopped" : ""));
        CModelTestApp app;
        COrgModel org(app, 20, COrgGenerator::EShape::Organisation,
                      COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built);
        CActiveOnly documents;
        documents.active = &org;
        CTrackChangesEdit edit(documents);
        XChart *shown = dynamic_cast<XChart *>(org.generator->Charts().front());
        ASSERT_NE(shown, nullptr);
        edit.SetShownChart([shown] { return shown; });
        CTracking *tracking = CTracking::Of(org.project);
        ASSERT_NE(tracking, nullptr);
        ASSERT_FALSE(tracking->IsOn());
        org.project->ClearHistory(true, true);

        // The user switches tracking on, then deletes two boxes: two tracked changes.
        ASSERT_TRUE(edit.EnableTracking(true));
        EXPECT_TRUE(tracking->IsOn());
        EXPECT_EQ(tracking->TrackedChart(), org.generator->Charts().front()->GetId());
        EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Enable Track Changes"));
        CPosition *first = org.Box(5);
        CPosition *second = org.Box(9);
        nmZTUI::View::CXObjList two;
        two.AddTail(static_cast<XObj *>(first));
        two.AddTail(static_cast<XObj *>(second));
        ASSERT_TRUE(org.Model().DeleteObjects(&two, nullptr, nullptr));
        ASSERT_FALSE(TrackedItems(org.project).empty());
        const long before = org.UndoCount();

        ASSERT_TRUE(row.reject ? edit.RejectAll(row.stopTracking) : edit.AcceptAll(row.stopTracking));
        EXPECT_EQ(org.UndoCount(), before + 1) << "one step";
        EXPECT_EQ(NewestUndoText(*org.project),
                  row.reject ? QStringLiteral("Reject All") : QStringLiteral("Accept All"));
        EXPECT_TRUE(TrackedItems(org.project).empty());
        EXPECT_EQ(first->IsDeleted(), !row.reject);
        EXPECT_EQ(second->IsDeleted(), !row.reject);
        EXPECT_EQ(tracking->IsOn(), !row.stopTracking);

        // Undo gives the changes and the tracking back.
        ASSERT_TRUE(org.Model().Undo());
        EXPECT_TRUE(first->IsDeleted());
        EXPECT_TRUE(second->IsDeleted());
        EXPECT_TRUE(tracking->IsOn());
        EXPECT_FALSE(TrackedItems(org.project).empty());

        ASSERT_TRUE(edit.EnableTracking(false));
        EXPECT_FALSE(tracking->IsOn());
        EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Disable Track Changes"));
    }
    // No active chart: nothing, no step.
    CActiveOnly none;
    CTrackChangesEdit edit(none);
    EXPECT_FALSE(edit.RejectAll(true));
    EXPECT_FALSE(edit.AcceptAll(false));
    EXPECT_FALSE(edit.EnableTracking(true));
    EXPECT_FALSE(edit.BackupProject());
}

} // namespace kvx::test::TrackChangesEditTest
