// Taking a project apart: everything it held is given back, whatever its history holds and
// however its objects refer to each other while they are deleted.

#include "BuiltInDoubles.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XChTracking.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvx::test::ProjectTeardownTest {

namespace {

// A holder that deletes its children when it is detached and refers to its first child, as a
// chart refers to its top position.
class Container final : public TestNode
{
public:
    Container(CDataUnknown *holder, int id, int classId)
        : TestNode(holder, id)
    {
        reportedClassId = classId;
    }

    void Detach() override
    {
        const std::vector<XPtr<CDataUnknown>> taken = children;
        for (auto &child : taken)
            Delete(child.Get());
        TestNode::Detach();
    }
};

XPtr<Container> AddContainer(CProject &project, CDataUnknown *holder, int id, int classId,
                             NodeLog *log)
{
    XPtr<Container> node;
    node.Assign(new Container(holder, id, classId));
    node->log = log;
    EXPECT_TRUE(project.InsertObject(node.Get()));
    return node;
}

XPtr<TestNode> AddNode(CProject &project, CDataUnknown *holder, int id, NodeLog *log)
{
    XPtr<TestNode> node = MakeNode(holder, id, log);
    EXPECT_TRUE(project.InsertObject(node.Get()));
    return node;
}

// A change tracking that logs when it is held off and what is deleted meanwhile.
class TrackingDouble final : public TestNode, public XChTracking
{
public:
    TrackingDouble(CDataUnknown *holder, int id, std::vector<std::string> &events)
        : TestNode(holder, id)
        , m_events(events)
    {
        reportedClassId = ciTracking;
    }

    void ApplyOperation(int, XObj *) override {}
    void RaiseNesting() override {}
    void LowerNesting() override {}
    void SuspendTracking() override
    {
        m_events.push_back(++m_suspended == 1 ? "off" : "off again");
    }
    void ResumeTracking() override { m_events.push_back(--m_suspended == 0 ? "on" : "still off"); }
    void Detach() override
    {
        m_events.push_back(m_suspended ? "tracking deleted while off" : "tracking deleted");
        TestNode::Detach();
    }

private:
    std::vector<std::string> &m_events;
    int m_suspended = 0;
};

class TrackingStandIn final : public CDataHolder::Creator
{
public:
    explicit TrackingStandIn(std::vector<std::string> &events)
        : Creator(ciTracking, sizeof(TrackingDouble), "TrackingStandIn", EJoin::StandIn)
        , m_events(events)
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new TrackingDouble(holder, id, m_events), out);
    }

private:
    std::vector<std::string> &m_events;
};

// A scenario that logs its deletion.
class LoggedScenario final : public TestNode
{
public:
    LoggedScenario(CDataUnknown *holder, int id, std::vector<std::string> &events)
        : TestNode(holder, id)
        , m_events(events)
    {
        reportedClassId = ciScenario;
    }
    void Detach() override
    {
        m_events.push_back("scenario deleted");
        TestNode::Detach();
    }

private:
    std::vector<std::string> &m_events;
};

} // namespace

TEST(ProjectTeardown, ObjectsDeletedWhileTheProjectIsTakenApartKeepNoHolders)
{
    HeapBalance balance;
    NodeLog log;
    {
        XPtr<CProject> project = CProject::MakeProject();
        ASSERT_TRUE(project->Attach());
        XPtr<Container> scenario = AddContainer(*project, project.Get(), 1, ciScenario, &log);
        XPtr<Container> chart = AddContainer(*project, scenario.Get(), 2, tciNode, &log);
        XPtr<TestNode> top = AddNode(*project, chart.Get(), 3, &log);
        AddNode(*project, chart.Get(), 4, &log);
        // The chart refers to its top node, which it deletes when it goes: with a list of
        // holders, the top node and the chart would keep each other.
        chart->references.push_back(XPtr<CDataUnknown>(top.Get()));
    }
    EXPECT_EQ(log.destructions, 4) << "every object of the project is freed";
    EXPECT_EQ(log.finalizes, 4);
}

class ProjectTeardownFixtureTest : public ProjectTeardownFixture
{};

TEST_F(ProjectTeardownFixtureTest, HistoryWithDeletedObjectsIsFreed)
{
    NodeLog log;
    {
        CProject *project = &Project();
        project->OpenStep(0, 0, true);
        XPtr<Container> scenario = AddContainer(*project, project, 1, ciScenario, &log);
        XPtr<Container> chart = AddContainer(*project, scenario.Get(), 2, tciNode, &log);
        XPtr<TestNode> first = AddNode(*project, chart.Get(), 3, &log);
        XPtr<TestNode> second = AddNode(*project, chart.Get(), 4, &log);
        project->CloseStep(0, false);

        // Deleted deep in the tree: each keeps its holders while a doing holds it.
        project->OpenStep(0, 0, true);
        project->DeleteObject(first.Get());
        project->CloseStep(0, false);
        project->OpenStep(0, 0, true);
        project->DeleteObject(second.Get());
        project->CloseStep(0, false);
        project->OpenStep(0, 0, true);
        project->DeleteObject(chart.Get());
        project->CloseStep(0, false);
        // One step goes to the redo list.
        ASSERT_EQ(project->UndoRedo(-1), 0);
        EXPECT_FALSE(chart->IsDeleted());
        ASSERT_TRUE(project->GetUndoSteps(nullptr));
        ASSERT_TRUE(project->GetRedoSteps(nullptr));
        EXPECT_TRUE(first->IsDeleted());
    }
    TakeApart();
    EXPECT_EQ(log.destructions, 4) << "the project, its history and its objects are freed";
}

TEST(ProjectTeardown, AnObjectKeptByItsCallerOutlivesTheProjectWithoutItsHolders)
{
    HeapBalance balance;
    NodeLog log;
    XPtr<TestNode> kept;
    XPtr<Container> keptHolder;
    {
        XPtr<CProject> project = CProject::MakeProject();
        ASSERT_TRUE(project->Attach());
        XPtr<Container> scenario = AddContainer(*project, project.Get(), 1, ciScenario, &log);
        kept = AddNode(*project, scenario.Get(), 2, &log);
        keptHolder = scenario;
    }
    EXPECT_TRUE(kept->IsDeleted());
    EXPECT_EQ(keptHolder->GetRefCount(), 1) << "only this test holds the scenario";
    keptHolder.Release();
    EXPECT_EQ(log.destructions, 1) << "the scenario went at once";
    kept.Release();
    EXPECT_EQ(log.destructions, 2);
}

} // namespace kvx::test::ProjectTeardownTest

namespace kvx::test::ProjectTeardownTest {

TEST(ProjectTeardown, TrackingIsHeldOffWhileTheProjectIsEmptied)
{
    std::vector<std::string> events;
    {
        BuiltInDoubles builtIns;
        TrackingStandIn tracking(events); // stands in after the built-in doubles
        XPtr<CProject> project = CProject::MakeProject();
        ASSERT_TRUE(project->Attach());
        XPtr<LoggedScenario> scenario;
        scenario.Assign(new LoggedScenario(project.Get(), 1, events));
        ASSERT_TRUE(project->InsertObject(scenario.Get()));
        scenario.Release();
        XPtr<XChTracking> held;
        EXPECT_TRUE(project->Steps().GetTracking(&held));
        EXPECT_NE(dynamic_cast<TrackingDouble *>(held.Get()), nullptr);
        held.Release();
        EXPECT_TRUE(events.empty()) << "attaching and filling the project holds nothing off";
        project.Release();
    }
    // The scenario and the tracking itself go while tracking is off; it is on again at the end.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events.front(), "off");
    EXPECT_EQ(events.back(), "on");
    const std::vector<std::string> middle(events.begin() + 1, events.end() - 1);
    EXPECT_NE(std::find(middle.begin(), middle.end(), "scenario deleted"), middle.end());
    EXPECT_NE(std::find(middle.begin(), middle.end(), "tracking deleted while off"), middle.end());
}

} // namespace kvx::test::ProjectTeardownTest
