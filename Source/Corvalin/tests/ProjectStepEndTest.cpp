// The end of the outermost step: noting positions for the step-end worker, and the copies of the
// records that the project's change tracking receives.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/TrackingLog.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/StepEndWorker.h"
#include "Smorvale/Model/XVariant.h"
#include "TestModel.h"
#include "UpkeepDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvx::test::ProjectStepEndTest {

namespace {

// A change tracking that logs the copies it receives.
class TrackingDouble final : public TestNode, public XTrackingLog
{
public:
    explicit TrackingDouble(CDataUnknown *holder)
        : TestNode(holder, 0)
    {
        reportedClassId = ciTracking;
    }

    bool IsActive() override { return active; }
    void RecordFieldChange(CDataUnknown *object, int tag, const void *, const void *, int,
                           int) override
    {
        log.push_back({"field", object, tag});
    }
    void RecordFieldOld(CDataUnknown *object, int tag, const void *, int) override
    {
        log.push_back({"field old", object, tag});
    }
    void RecordFieldNew(CDataUnknown *object, int tag, const void *, int) override
    {
        log.push_back({"field new", object, tag});
    }
    void RecordRefChange(CDataUnknown *object, int tag, CDataUnknown *, CDataUnknown *) override
    {
        log.push_back({"reference", object, tag});
    }
    void RecordRefOld(CDataUnknown *object, int tag, CDataUnknown *) override
    {
        log.push_back({"reference old", object, tag});
    }
    void RecordRefNew(CDataUnknown *object, int tag, CDataUnknown *) override
    {
        log.push_back({"reference new", object, tag});
    }
    void RecordRefChangeReversed(CDataUnknown *object, int tag, CDataUnknown *,
                                 CDataUnknown *) override
    {
        log.push_back({"reference reversed", object, tag});
    }
    void RecordChildChange(CDataUnknown *object, int code, CDataUnknown *, int) override
    {
        log.push_back({"child", object, code});
    }

    struct Entry
    {
        std::string what;
        CDataUnknown *object;
        int tagOrCode;
        bool operator==(const Entry &) const = default;
    };
    std::vector<Entry> log;
    bool active = false;
};

XPtr<TrackingDouble> AddTracking(CProject &project)
{
    XPtr<TrackingDouble> tracking;
    tracking.Assign(new TrackingDouble(&project));
    EXPECT_TRUE(project.InsertObject(tracking.Get()));
    return tracking;
}

XPtr<TestNode> AddNode(CProject &project, int classId, int id)
{
    XPtr<TestNode> node = MakeNode(&project, id);
    node->reportedClassId = classId;
    EXPECT_TRUE(project.InsertObject(node.Get()));
    return node;
}

// Notes a position while an undo plays the action record back.
CProject *g_project = nullptr;
CDataUnknown *g_position = nullptr;
std::intptr_t NoteWhileUndone(int code, CDataUnknown *, std::int32_t, std::intptr_t data)
{
    if (code == 1 && g_project)
        g_project->StepEndWorker().NotePosition(g_position, true);
    return data;
}

// A node that logs what it is given through its attribute exchange.
class ValueNode final : public TestNode
{
public:
    explicit ValueNode(CDataUnknown *holder)
        : TestNode(holder, 1)
    {
        reportedClassId = ciScenario;
    }
    int ExchAttr(int tag, const void *data, int count) override
    {
        double number = 0;
        if (count == 2 && data)
            number = static_cast<const XVariant *>(data)->GetComputedValue();
        given.push_back({tag, number});
        return 0;
    }
    std::vector<std::pair<int, double>> given;
};

} // namespace

TEST(ProjectStepEnd, FirstComputedValuesJoinTheStepThatMadeThem)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    XPtr<ValueNode> node;
    node.Assign(new ValueNode(project.Get()));
    ASSERT_TRUE(project->InsertObject(node.Get()));
    EXPECT_TRUE(project->Steps().MergeIntoLastDoing(node.Get(), 0x46, 0, 1.0, 0.0))
        << "no step and no history: nothing kept";

    // Inside a step, the first value of each member is kept; the step commits for it alone.
    project->OpenStep(0, 0, true);
    project->Steps().MergeIntoLastDoing(node.Get(), 0x46, 0, 2.0, 0.0);
    project->Steps().MergeIntoLastDoing(node.Get(), 0x46, 0, 3.0, 0.0);
    project->CloseStep(0, false);
    ASSERT_TRUE(project->GetUndoSteps(nullptr));

    // After the step, a value of another member joins the newest doing.
    project->Steps().MergeIntoLastDoing(node.Get(), 0x56, 0, 4.0, 0.0);
    project->Steps().MergeIntoLastDoing(node.Get(), 0x46, 0, 5.0, 0.0);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    std::vector<std::pair<int, double>> expected = {{0x46, 2.0}, {0x56, 4.0}};
    EXPECT_EQ(node->given, expected) << "undo writes the first values back";

    // Temporary work keeps nothing.
    node->given.clear();
    project->SetTemporaryWork(true);
    project->OpenStep(0, 0, true);
    project->Steps().MergeIntoLastDoing(node.Get(), 0x46, 0, 6.0, 0.0);
    project->CloseStep(0, false);
    project->SetTemporaryWork(false);
    EXPECT_FALSE(project->GetUndoSteps(nullptr));
}

TEST(ProjectStepEnd, NothingIsNotedWhileAnUndoPlaysOrChangesAreTracked)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    XPtr<UpkeepNode> position = UpkeepNode::Add(project.Get(), ciScenario, 1);
    XPtr<TestNode> orphan = MakeNode(nullptr, 5);

    project->OpenStep(0, 0, true);
    project->StepEndWorker().NotePosition(orphan.Get(), true);
    EXPECT_EQ(project->StepEndWorker().NotedCount(), 0u) << "an object without a factory";
    g_project = project.Get();
    g_position = position.Get();
    project->RecordCallbackFront(position.Get(), 0, NoteWhileUndone, 0);
    project->CloseStep(0, false);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(project->StepEndWorker().NotedCount(), 0u) << "the undo noted nothing";
    g_project = nullptr;

    XPtr<TrackingDouble> tracking = AddTracking(*project);
    tracking->active = true;
    EXPECT_TRUE(project->Steps().IsTrackingOn());
    project->OpenStep(0, 0, true);
    project->StepEndWorker().NotePosition(position.Get(), true);
    EXPECT_EQ(project->StepEndWorker().NotedCount(), 0u) << "tracking is on";
    tracking->active = false;
    EXPECT_FALSE(project->Steps().IsTrackingOn());
    project->StepEndWorker().NotePosition(position.Get(), true);
    EXPECT_EQ(project->StepEndWorker().NotedCount(), 1u);
    project->CloseStep(0, false);
    EXPECT_EQ(project->StepEndWorker().NotedCount(), 0u);
}

TEST(ProjectStepEnd, TheTrackingReceivesACopyOfEveryRecord)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    XPtr<TrackingDouble> tracking = AddTracking(*project);
    XPtr<TestNode> other = AddNode(*project, ciScenario, 1);
    ASSERT_TRUE(tracking->log.empty()) << "outside a step nothing is recorded";

    const std::int32_t oldValue = 1;
    const std::int32_t newValue = 2;
    project->OpenStep(0, 0, true);
    XPtr<TestNode> node = AddNode(*project, ciScenario, 2);
    project->RecordChange(node.Get(), 0x14, &oldValue, &newValue, 0, 0);
    project->RecordChangeOld(node.Get(), 0x24, &oldValue, 0);
    project->RecordChangeNew(node.Get(), 0x34, &newValue, 0);
    project->RecordChangeShort(node.Get(), 0x44, nullptr, other.Get());
    project->RecordRefChangeOld(node.Get(), 0x54, other.Get());
    project->RecordRefChangeNew(node.Get(), 0x64, other.Get());
    project->RecordRefSwapped(node.Get(), 0x74, other.Get(), nullptr);
    project->NoteRuleAdded(node.Get(), other.Get());
    project->DeleteObject(node.Get());
    project->CloseStep(0, false);

    using Entry = TrackingDouble::Entry;
    EXPECT_EQ(tracking->log, (std::vector<Entry>{
                                 {"child", node.Get(), -36},
                                 {"field", node.Get(), 0x14},
                                 {"field old", node.Get(), 0x24},
                                 {"field new", node.Get(), 0x34},
                                 {"reference", node.Get(), 0x44},
                                 {"reference old", node.Get(), 0x54},
                                 {"reference new", node.Get(), 0x64},
                                 {"reference reversed", node.Get(), 0x74},
                                 {"child", node.Get(), -52},
                                 {"child", node.Get(), -20},
                             }));

    // Temporary work and batches record nothing, so the tracking gets nothing either.
    tracking->log.clear();
    project->SetTemporaryWork(true);
    project->OpenStep(0, 0, true);
    project->RecordChange(other.Get(), 0x14, &oldValue, &newValue, 0, 0);
    project->CloseStep(0, false);
    project->SetTemporaryWork(false);
    project->BeginBatch();
    project->RecordChange(other.Get(), 0x14, &oldValue, &newValue, 0, 0);
    project->EndBatch();
    EXPECT_TRUE(tracking->log.empty());
}

} // namespace kvx::test::ProjectStepEndTest
