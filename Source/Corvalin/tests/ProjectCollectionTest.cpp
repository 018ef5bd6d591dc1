// The project's top-level children: filed by class, found, refused, removed; the project's
// identifier, Clear and XGetProject.

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"

#include <gtest/gtest.h>

namespace kvx::test::ProjectCollectionTest {

namespace {

// An object of the given class and id attached to the project; whether the project took it.
// Field definitions are the engine's own, made by the class registry as a reader makes one; the
// other classes are plain nodes that answer the class id.
XPtr<CDataUnknown> Attach(CProject &project, int classId, int id, bool *accepted)
{
    XPtr<CDataUnknown> object;
    if (classId == ciFieldDef) {
        CDataHolder::CreateByClass(&project, ciFieldDef, id, &object);
    } else {
        XPtr<TestNode> node = MakeNode(&project, id);
        node->reportedClassId = classId;
        object = XPtr<CDataUnknown>(node.Get());
    }
    *accepted = object && project.InsertObject(object.Get());
    return object;
}

CDataUnknown *Find(CProject &project, int classId, int id)
{
    XPtr<XObj> found;
    if (!project.FindChild(classId, id, &found)) {
        EXPECT_TRUE(found.IsNull()) << "a failed look-up clears the out reference";
        return nullptr;
    }
    return found->AsDataUnknown();
}

} // namespace

TEST(ProjectCollections, AcceptsOrRefusesByClassAndId)
{
    struct Case
    {
        const char *what;
        int classId;
        int id;
        bool accepted;
    };
    const Case cases[] = {
        {"a scenario", ciScenario, 1, true},
        {"an author", ciAuthor, 1, true},
        {"a user index", ciIndex, 5, true},
        {"the second built-in index", ciIndex, -2, true},
        {"a constant", ciConstant, 7, true},
        {"a field definition", ciFieldDef, 3, true},
        {"the built-in clamping item", ciClampingItem, -1, true},
        {"another clamping item", ciClampingItem, 5, false},
        {"the field-category defaults", -49, ciProject, true},
        {"defaults of another id", -49, 7, false},
        {"parameter 4000", 4000, 0, true},
        {"parameter 10000", 10000, 2, true},
        {"parameter 4001", 4001, 0, false},
        {"a class the project does not hold", ciChart, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        XPtr<CProject> project = AttachedProject();
        bool accepted = false;
        XPtr<CDataUnknown> node = Attach(*project, c.classId, c.id, &accepted);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(node->IsDeleted(), !c.accepted);
        EXPECT_EQ(Find(*project, c.classId, c.id), c.accepted ? node.Get() : nullptr);
    }
}

TEST(ProjectCollections, SecondObjectWithATakenIdIsRefused)
{
    for (int classId : {int(ciScenario), int(ciFieldDef), int(ciReport)}) {
        SCOPED_TRACE(classId);
        XPtr<CProject> project = AttachedProject();
        bool accepted = false;
        XPtr<CDataUnknown> first = Attach(*project, classId, 4, &accepted);
        ASSERT_TRUE(accepted);
        XPtr<CDataUnknown> second = Attach(*project, classId, 4, &accepted);
        EXPECT_FALSE(accepted);
        EXPECT_TRUE(second->IsDeleted());
        EXPECT_FALSE(first->IsDeleted());
        EXPECT_EQ(Find(*project, classId, 4), first.Get());
        XPtr<XIterator> children;
        project->GetChildren(classId, &children);
        EXPECT_EQ(children->Count(), 1) << "the ordered list and the id map agree";
    }
}

TEST(ProjectCollections, FindsTheProjectAndKeepsBuiltInIndexesApart)
{
    XPtr<CProject> project = AttachedProject();
    EXPECT_EQ(Find(*project, ciProject, 0), project.Get());
    EXPECT_EQ(Find(*project, ciProject, 1), nullptr);

    bool accepted = false;
    XPtr<CDataUnknown> builtIn = Attach(*project, ciIndex, -2, &accepted);
    XPtr<CDataUnknown> user = Attach(*project, ciIndex, 9, &accepted);
    EXPECT_EQ(Find(*project, ciIndex, -2), builtIn.Get());
    EXPECT_EQ(Find(*project, ciIndex, 9), user.Get());
    EXPECT_NE(Find(*project, ciIndex, -1), nullptr) << "the project makes its own built-in one";

    XPtr<CDataUnknown> tracking = Attach(*project, ciTracking, 0, &accepted);
    EXPECT_EQ(Find(*project, ciTracking, 12), tracking.Get()) << "any id gives the tracking";
}

TEST(ProjectCollections, FindsTheSharedFormatsTheCacheFiles)
{
    XPtr<CProject> project = AttachedProject();
    CDataCacher &cache = *project->GetCache();
    for (int classId : {-32, -26}) { // the picture and arrow defaults
        SCOPED_TRACE(classId);
        CDataUnknown *byDefault = cache.DefaultOf(classId);
        ASSERT_NE(byDefault, nullptr);
        EXPECT_EQ(Find(*project, classId, 0), byDefault);
        EXPECT_EQ(Find(*project, classId, 4711), nullptr);
    }
}

TEST(ProjectCollections, RemovedObjectsLeaveTheirCollection)
{
    XPtr<CProject> project = AttachedProject();
    const std::size_t builtIns = project->ChildCount();
    bool accepted = false;
    XPtr<CDataUnknown> scenario = Attach(*project, ciScenario, 1, &accepted);
    XPtr<CDataUnknown> fieldDef = Attach(*project, ciFieldDef, 2, &accepted);
    XPtr<CDataUnknown> parameter = Attach(*project, 12, 0, &accepted);
    EXPECT_EQ(project->ChildCount(), builtIns + 3);
    // Found first, as every new value finds its field definition: the answer does not outlive
    // the definition's removal.
    ASSERT_EQ(Find(*project, ciFieldDef, 2), fieldDef.Get());
    ASSERT_EQ(project->Fields().FieldDefOf(2), fieldDef.Get());
    project->DeleteObject(scenario.Get());
    project->DeleteObject(fieldDef.Get());
    EXPECT_EQ(project->Fields().FieldDefOf(2), nullptr);
    project->DeleteObject(parameter.Get());
    EXPECT_EQ(project->ChildCount(), builtIns);
    EXPECT_EQ(Find(*project, ciFieldDef, 2), nullptr);
    EXPECT_TRUE(scenario->IsDeleted());
}

TEST(ProjectLifeCycle, IdentifierIsMadeOnceAndClearEmptiesTheProject)
{
    XPtr<CProject> project = CProject::MakeProject();
    EXPECT_TRUE(project->VersionInfo().ProjectId().isNull());
    EXPECT_FALSE(project->IsAttached());
    ASSERT_TRUE(project->Attach());
    EXPECT_TRUE(project->IsAttached());
    const std::size_t builtIns = project->ChildCount();
    const QUuid id = project->VersionInfo().ProjectId();
    EXPECT_FALSE(id.isNull());
    XPtr<CProject> other = AttachedProject();
    EXPECT_NE(other->VersionInfo().ProjectId(), id);

    bool accepted = false;
    XPtr<CDataUnknown> scenario = Attach(*project, ciScenario, 1, &accepted);
    XPtr<CDataUnknown> fieldDef = Attach(*project, ciFieldDef, 2, &accepted);
    project->BeginBatch();
    project->Clear();
    project->EndBatch();
    EXPECT_EQ(project->ChildCount(), builtIns) << "only the built-in objects stay";
    EXPECT_TRUE(scenario->IsDeleted());
    EXPECT_TRUE(fieldDef->IsDeleted());
    EXPECT_TRUE(project->IsAttached());
    EXPECT_EQ(project->VersionInfo().ProjectId(), id);
    XPtr<CDataUnknown> again = Attach(*project, ciScenario, 1, &accepted);
    EXPECT_TRUE(accepted) << "the emptied project is usable";
}

TEST(ProjectLifeCycle, XGetProjectFromAnyModelObject)
{
    XPtr<CProject> project = AttachedProject();
    bool accepted = false;
    XPtr<CDataUnknown> node = Attach(*project, ciScenario, 1, &accepted);
    XPtr<TestNode> child = MakeNode(node.Get(), 1);
    ASSERT_TRUE(project->InsertObject(child.Get()));
    XProject *expected = static_cast<XChProject *>(project.Get());
    EXPECT_EQ(XGetProject(static_cast<XObject *>(child.Get())), expected);
    EXPECT_EQ(XGetProject(static_cast<XObject *>(node.Get())), expected);
    EXPECT_EQ(XGetProject(static_cast<XChProject *>(project.Get())), expected);
    EXPECT_EQ(XGetProject(nullptr), nullptr);
    XPtr<CStdListIterator> plain;
    plain.Assign(new CStdListIterator);
    EXPECT_EQ(XGetProject(static_cast<XIterator *>(plain.Get())), nullptr);
}

} // namespace kvx::test::ProjectCollectionTest
