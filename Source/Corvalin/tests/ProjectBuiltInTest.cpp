// The project's built-in objects: made by the first attach in a fixed order through the class
// registry, made again by Clear (except the shared criteria and expression group, which stay),
// and a creation that fails leaves the project unattached with the failure code 10.

#include "BuiltInDoubles.h"
#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Smorvale/Model/XChIndex.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace kvx::test::ProjectBuiltInTest {

namespace {

using Made = std::vector<std::pair<int, int>>;

// The built-in objects in the order the first attach makes them: (class id, object id).
const Made g_attachOrder = {
    {ciConstant, 100}, {-49, ciProject}, {-49, ciDrawing}, {ciCriteria, 0}, {ciRefGroup, 0},
    {ciIndex, -1},     {ciIndex, -2},    {ciIndex, -3},    {ciTracking, 0},
};

// Clear makes all of them again except the shared criteria and expression group.
const Made g_clearOrder = {
    {ciConstant, 100}, {-49, ciProject}, {-49, ciDrawing}, {ciIndex, -1},
    {ciIndex, -2},     {ciIndex, -3},    {ciTracking, 0},
};

CDataUnknown *Find(CProject &project, int classId, int id)
{
    XPtr<XObj> found;
    return project.FindChild(classId, id, &found) ? found->AsDataUnknown() : nullptr;
}

std::vector<CDataUnknown *> BuiltIns(CProject &project, const Made &which)
{
    std::vector<CDataUnknown *> objects;
    for (const auto &[classId, id] : which)
        objects.push_back(Find(project, classId, id));
    return objects;
}

// A creator of authors that makes plain test nodes: a stand-in, or one that asks for the id
// the way every other creator does.
class AuthorNodes final : public CDataHolder::Creator
{
public:
    explicit AuthorNodes(bool standIn)
        : Creator(ciAuthor, 0, "AuthorNodes", standIn ? EJoin::StandIn : EJoin::Unique)
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        XPtr<TestNode> node = MakeNode(holder, id);
        return Deliver(node.Get(), out);
    }
};

bool MakesAnAuthor(CDataUnknown *holder)
{
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(holder, ciAuthor, 1, &made);
    return made && dynamic_cast<CAuthor *>(made.Get()) != nullptr;
}

// Directories that list as many people as the test says, by id.
class IndexStandIn final : public CDataHolder::Creator
{
public:
    IndexStandIn()
        : Creator(ciIndex, 0, "IndexStandIn", EJoin::StandIn)
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new Index(holder, id, counts), out);
    }
    std::map<int, int> counts; ///< id -> people listed

private:
    class Index final : public TestNode, public XChIndex
    {
    public:
        Index(CDataUnknown *holder, int id, const std::map<int, int> &counts)
            : TestNode(holder, id)
            , m_counts(counts)
        {
            reportedClassId = ciIndex;
        }
        int GetId() override { return CDataUnknown::GetId(); }
        int GetItemCount() override
        {
            auto it = m_counts.find(GetId());
            return it == m_counts.end() ? 0 : it->second;
        }

    private:
        const std::map<int, int> &m_counts;
    };
};

} // namespace

TEST(ClassRegistryStandIns, AStandInHidesTheClassCreatorWhileItLives)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    const CDataHolder::Creator *original = CDataHolder::FindCreator(ciAuthor);
    ASSERT_NE(original, nullptr);
    ASSERT_TRUE(MakesAnAuthor(project.Get()));
    {
        AuthorNodes refused(false);
        EXPECT_FALSE(refused.IsRegistered()) << "the id is taken";
        AuthorNodes standIn(true);
        EXPECT_TRUE(standIn.IsRegistered());
        EXPECT_EQ(CDataHolder::FindCreator(ciAuthor), &standIn);
        EXPECT_FALSE(MakesAnAuthor(project.Get()));
    }
    EXPECT_EQ(CDataHolder::FindCreator(ciAuthor), original) << "back when the stand-in goes";
    EXPECT_TRUE(MakesAnAuthor(project.Get()));

    const CDataHolder::Creator *constants = CDataHolder::FindCreator(ciConstant);
    {
        BuiltInDoubles doubles;
        EXPECT_NE(CDataHolder::FindCreator(ciConstant), nullptr);
        EXPECT_NE(CDataHolder::FindCreator(ciConstant), constants);
    }
    EXPECT_EQ(CDataHolder::FindCreator(ciConstant), constants) << "as it was before";
}

TEST(ProjectBuiltIns, FirstAttachMakesThemInOrderUnderTheProject)
{
    HeapBalance balance;
    BuiltInDoubles doubles;
    XPtr<CProject> project = CProject::MakeProject();
    EXPECT_EQ(project->ChildCount(), 0u) << "a project right after construction holds nothing";
    EXPECT_TRUE(doubles.made.empty());

    ASSERT_TRUE(project->Attach());
    EXPECT_EQ(doubles.made, g_attachOrder);
    EXPECT_EQ(project->ChildCount(), g_attachOrder.size());
    for (const auto &[classId, id] : g_attachOrder) {
        SCOPED_TRACE(testing::Message() << "class " << classId << " id " << id);
        CDataUnknown *object = Find(*project, classId, id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetClassId(), classId);
        EXPECT_EQ(object->GetId(), id);
        EXPECT_EQ(object->GetHolder(), project.Get());
        EXPECT_FALSE(object->IsDeleted());
    }
    EXPECT_FALSE(project->VersionInfo().ProjectId().isNull());
    EXPECT_FALSE(project->GetUndoSteps(nullptr)) << "made in a batch: nothing to undo";

    // Attaching again keeps what is there.
    const std::vector<CDataUnknown *> before = BuiltIns(*project, g_attachOrder);
    ASSERT_TRUE(project->Attach());
    EXPECT_EQ(doubles.made.size(), g_attachOrder.size());
    EXPECT_EQ(BuiltIns(*project, g_attachOrder), before);
}

TEST(ProjectBuiltIns, ClearKeepsCriteriaAndExpressionGroupAndRemakesTheRest)
{
    HeapBalance balance;
    BuiltInDoubles doubles;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    std::vector<XPtr<CDataUnknown>> old;
    for (CDataUnknown *object : BuiltIns(*project, g_clearOrder))
        old.emplace_back(object);
    XPtr<CDataUnknown> criteria(Find(*project, ciCriteria, 0));
    XPtr<CDataUnknown> group(Find(*project, ciRefGroup, 0));
    ASSERT_TRUE(criteria && group);
    doubles.made.clear();

    project->BeginBatch();
    project->Clear();
    EXPECT_EQ(project->EndBatch(), 0);

    EXPECT_EQ(doubles.made, g_clearOrder);
    EXPECT_EQ(Find(*project, ciCriteria, 0), criteria.Get()) << "the same criteria";
    EXPECT_EQ(Find(*project, ciRefGroup, 0), group.Get()) << "the same expression group";
    EXPECT_FALSE(criteria->IsDeleted());
    EXPECT_FALSE(group->IsDeleted());
    const std::vector<CDataUnknown *> now = BuiltIns(*project, g_clearOrder);
    for (std::size_t i = 0; i < now.size(); ++i) {
        SCOPED_TRACE(testing::Message()
                     << "class " << g_clearOrder[i].first << " id " << g_clearOrder[i].second);
        ASSERT_NE(now[i], nullptr);
        EXPECT_NE(now[i], old[i].Get()) << "made again";
        EXPECT_TRUE(old[i]->IsDeleted()) << "the old one was deleted";
    }
    EXPECT_EQ(project->ChildCount(), g_attachOrder.size());
}

TEST(ProjectBuiltIns, AFailingCreationLeavesTheProjectUnattachedWithCode10)
{
    struct Case
    {
        const char *what;
        int classId;
        BuiltInDoubles::EFault fault;
        std::size_t asked; ///< creations asked for, the failing one included
    };
    const Case cases[] = {
        {"the constant makes nothing", ciConstant, BuiltInDoubles::EFault::MakesNothing, 1},
        {"the criteria makes nothing", ciCriteria, BuiltInDoubles::EFault::MakesNothing, 4},
        {"an index the project refuses", ciIndex, BuiltInDoubles::EFault::MakesAForeignObject, 6},
        {"the tracking makes nothing", ciTracking, BuiltInDoubles::EFault::MakesNothing, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HeapBalance balance;
        BuiltInDoubles doubles;
        doubles.SetFault(c.classId, c.fault);
        XPtr<CProject> project = CProject::MakeProject();
        EXPECT_FALSE(project->Attach());
        EXPECT_EQ(project->GetResult(), 10);
        EXPECT_FALSE(project->IsAttached());
        EXPECT_EQ(doubles.made.size(), c.asked) << "the chain stops at the failure";
        EXPECT_EQ(project->ChildCount(), 0u) << "what was made is taken apart";
        EXPECT_EQ(Find(*project, ciCriteria, 0), nullptr);
        EXPECT_EQ(Find(*project, ciRefGroup, 0), nullptr);
    }
}

TEST(ProjectBuiltIns, AFailingCreationInClearFailsTheBatch)
{
    HeapBalance balance;
    BuiltInDoubles doubles;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    doubles.SetFault(-49, BuiltInDoubles::EFault::MakesNothing);
    project->BeginBatch();
    project->Clear();
    EXPECT_EQ(project->EndBatch(), 10);
    EXPECT_EQ(Find(*project, ciIndex, -1), nullptr) << "nothing after the failure was made";
    EXPECT_NE(Find(*project, ciCriteria, 0), nullptr) << "the kept criteria stays";
}

TEST(ProjectBuiltIns, ClassesWithoutACreatorAreLeftOut)
{
    HeapBalance balance;
    std::size_t creatable = 0;
    for (const auto &[classId, id] : g_attachOrder)
        creatable += CDataHolder::FindCreator(classId) ? 1 : 0;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    EXPECT_EQ(project->GetResult(), 0);
    EXPECT_EQ(project->ChildCount(), creatable);
}

TEST(ProjectCreation, OnlyTheCreationEntryMakesAProject)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project);
    EXPECT_EQ(project->GetClassId(), ciProject);
    EXPECT_EQ(project->GetHolder(), nullptr);
    EXPECT_EQ(project->GetFactory(), project.Get()) << "its own factory";
    EXPECT_EQ(project->GetRefCount(), 1);
    EXPECT_FALSE(project->IsAttached());

    // The registry knows the class but refuses to make one.
    ASSERT_NE(CDataHolder::FindCreator(ciProject), nullptr);
    XPtr<CDataUnknown> made(MakeNode(nullptr, 1).Get());
    EXPECT_FALSE(CDataHolder::CreateByClass(project.Get(), ciProject, 1, &made));
    EXPECT_TRUE(made.IsNull());

    ASSERT_TRUE(project->Attach());
    const std::size_t children = project->ChildCount();
    EXPECT_TRUE(project->CreateObject(project.Get(), ciProject, 1, nullptr).IsNull());
    EXPECT_EQ(project->GetResult(), -6) << "creation failed";
    EXPECT_EQ(project->ChildCount(), children);
    project->SetResult(0, true);

    // Asking the factory for the project finds it and never makes one.
    EXPECT_EQ(project->GetChild(project.Get(), ciProject, 0, true).Get(), project.Get());
    EXPECT_TRUE(project->GetChild(project.Get(), ciProject, 1, true).IsNull());
    EXPECT_EQ(project->ChildCount(), children);
}

} // namespace kvx::test::ProjectBuiltInTest

namespace kvx::test::ProjectBuiltInTest {

TEST(ProjectBuiltIns, BuiltInDirectoriesAreHandedOutEmptyOnlyWhenAskedFor)
{
    BuiltInDoubles builtIns;
    IndexStandIn indexes; // stands in after the built-in doubles
    indexes.counts[-2] = 3;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    const struct
    {
        int which;
        int id;
        bool listsPeople;
    } rows[] = {
        {1, -1, false},
        {2, -2, true},
        {3, -3, false},
    };
    CDocumentState &document = project->Document();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.id);
        XPtr<XChIndex> index;
        EXPECT_TRUE(document.BuiltInIndex(row.which, &index, true));
        ASSERT_NE(index.Get(), nullptr);
        EXPECT_EQ(index->GetId(), row.id);
        EXPECT_EQ(document.BuiltInIndex(row.which, &index, false), row.listsPeople);
        EXPECT_EQ(index.Get() != nullptr, row.listsPeople) << "an empty one is not handed out";
        EXPECT_EQ(document.BuiltInIndex(row.which, nullptr, false), row.listsPeople);
    }
    XPtr<XChIndex> none;
    EXPECT_FALSE(document.BuiltInIndex(4, &none, true)) << "only three are built in";
}

} // namespace kvx::test::ProjectBuiltInTest
