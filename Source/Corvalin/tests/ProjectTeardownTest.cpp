// Taking a project apart: everything it held is given back, whatever its history holds and
// however its objects refer to each other while they are deleted.

#include <gtest/gtest.h>

#include <vector>

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "TestModel.h"

namespace kvx::test {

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

TEST(ProjectTeardown, HistoryWithDeletedObjectsIsFreed)
{
    HeapBalance balance;
    NodeLog log;
    {
        XPtr<CProject> project = CProject::MakeProject();
        ASSERT_TRUE(project->Attach());
        project->OpenStep(0, 0, true);
        XPtr<Container> scenario = AddContainer(*project, project.Get(), 1, ciScenario, &log);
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

} // namespace kvx::test
