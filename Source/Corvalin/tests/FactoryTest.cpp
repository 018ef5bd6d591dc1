// The project's object factory: creation and deletion with their records, quiet work, the
// sticky result code, id groups, and the notices along class paths.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Undo/UndoHistory.h"
#include "RecordingProject.h"
#include "Smorvale/Model/StdListIterator.h"
#include "TestModel.h"

namespace kvx::test {

namespace {

constexpr int tciBranch = -1020;  // watched by the paths below
constexpr int tciWatcher = -1021; // receives notices
constexpr int tciLeaf = 5000;     // a watched id in the upper range
constexpr int tciOutside = 10;    // a parameter id: never looked up

// A holder of children of any class, which logs the notices it receives.
class WatchNode final : public CDataHolded
{
public:
    class Creator;

    int GetClassId() override { return classId; }
    bool AcceptChild(CDataUnknown *child) override
    {
        children.push_back(XPtr<CDataUnknown>(child));
        return true;
    }
    void RemoveChild(CDataUnknown *child) override
    {
        for (auto it = children.begin(); it != children.end(); ++it) {
            if (it->Get() == child) {
                XPtr<CDataUnknown> kept = *it;
                children.erase(it);
                Delete(child);
                return;
            }
        }
    }
    void GetChildren(int wanted, XPtr<XIterator> *out) override
    {
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (auto &child : children) {
            if (child->GetClassId() == wanted)
                list->append(child.Get());
        }
        list->xiRestart();
        *out = XPtr<XIterator>(list.Get());
    }
    void Finalize() override
    {
        children.clear();
        CDataHolded::Finalize();
    }
    void OnObjectCreated(XDataUnknown *subject) override
    {
        created.push_back(subject ? dynamic_cast<CDataUnknown *>(subject) : nullptr);
    }
    void OnObjectDeleted(XDataUnknown *subject) override
    {
        deleted.push_back(subject ? dynamic_cast<CDataUnknown *>(subject) : nullptr);
    }

    int classId = tciWatcher;
    std::vector<XPtr<CDataUnknown>> children;
    std::vector<CDataUnknown *> created;
    std::vector<CDataUnknown *> deleted;

private:
    WatchNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
};

// One creator per class id, all making WatchNodes that report that id.
class WatchCreator final : public CDataHolder::Creator
{
public:
    explicit WatchCreator(int classId)
        : CDataHolder::Creator(classId, 0, "WatchNode")
        , m_classId(classId)
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override;

private:
    int m_classId;
};

class WatchNode::Creator
{
public:
    static WatchNode *Make(CDataUnknown *holder, int id) { return new WatchNode(holder, id); }
};

bool WatchCreator::Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out)
{
    WatchNode *node = WatchNode::Creator::Make(holder, id);
    if (node)
        node->classId = m_classId;
    return Deliver(node, out);
}

WatchCreator g_branchCreator(tciBranch);
WatchCreator g_watcherCreator(tciWatcher);
WatchCreator g_leafCreator(tciLeaf);
WatchCreator g_outsideCreator(-1022);

WatchNode *AsWatch(const XPtr<CDataUnknown> &object)
{
    return object ? dynamic_cast<WatchNode *>(object.Get()) : nullptr;
}

// Paths: watchers directly under the project; watchers under branches at any depth.
const int directPath[] = {tciWatcher};
const int deepPath[] = {0, tciBranch, tciWatcher};
const int projectPath[] = {ciProject};
const NoticePath directNotice{1, directPath};
const NoticePath deepNotice{3, deepPath};
const NoticePath projectNotice{1, projectPath};

} // namespace

TEST(ObjectFactory, CreationIsRecordedAndUndoDetachesWhileRedoAttachesTheSameObject)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    project->history.OpenStep(0, true);
    XPtr<CDataUnknown> made = project->CreateObject(project.Get(), tciWatcher, 3, nullptr);
    ASSERT_TRUE(made);
    project->history.CloseStep(0);
    const std::vector<int> expected = {lcCreated};
    EXPECT_EQ(project->childChanges, expected);
    CDataUnknown *const object = made.Get();
    made.Release();

    project->history.UndoRedo(-1);
    EXPECT_TRUE(object->IsDeleted());
    EXPECT_TRUE(project->children.empty());
    EXPECT_EQ(project->childChanges.size(), 1u); // replays are not recorded again
    project->history.UndoRedo(1);
    ASSERT_EQ(project->children.size(), 1u);
    EXPECT_EQ(project->children[0].Get(), object);
    EXPECT_FALSE(object->IsDeleted());
    project->history.ClearHistory(true, true);
}

TEST(ObjectFactory, DeleteCheckedRefusesWhatItCannotDelete)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto other = RecordingProject::Make();
    XPtr<CDataUnknown> foreign = other->CreateObject(other.Get(), tciWatcher, 1, nullptr);
    XPtr<CDataUnknown> own = project->CreateObject(project.Get(), tciWatcher, 1, nullptr);

    project->DeleteChecked(nullptr);
    EXPECT_EQ(project->GetResult(), -6);
    project->SetResult(0, true);
    project->DeleteChecked(foreign.Get());
    EXPECT_EQ(project->GetResult(), -6);
    EXPECT_FALSE(foreign->IsDeleted());
    project->SetResult(0, true);

    project->DeleteChecked(own.Get());
    EXPECT_TRUE(own->IsDeleted());
    EXPECT_EQ(project->GetResult(), 0);
    project->DeleteChecked(own.Get());
    EXPECT_EQ(project->GetResult(), -6);

    // An object of another factory is not taken as an existing object either.
    project->SetResult(0, true);
    EXPECT_FALSE(project->CreateObject(project.Get(), tciWatcher, 2, foreign.Get()));
    EXPECT_EQ(project->GetResult(), -6);
}

TEST(ObjectFactory, TheFirstResultCodeOfAStepSticksUnlessForced)
{
    auto project = RecordingProject::Make();
    project->SetResult(-6, false);
    project->SetResult(5, false);
    EXPECT_EQ(project->GetResult(), -6);
    project->SetResult(5, true);
    EXPECT_EQ(project->GetResult(), 5);
}

TEST(ObjectFactory, GetChildFindsOrMakesQuietly)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    project->history.OpenStep(0, true);
    EXPECT_FALSE(project->GetChild(project.Get(), tciWatcher, 4, false));
    XPtr<CDataUnknown> made = project->GetChild(project.Get(), tciWatcher, 4, true);
    ASSERT_TRUE(made);
    EXPECT_TRUE(project->childChanges.empty()); // quiet: nothing recorded
    XPtr<CDataUnknown> loud = project->CreateObject(project.Get(), tciWatcher, 5, nullptr);
    EXPECT_EQ(project->childChanges.size(), 1u);
    project->history.CloseStep(0);
    project->history.ClearHistory(true, true);
    EXPECT_EQ(project->GetChild(project.Get(), tciWatcher, 4, false).Get(), made.Get());
    EXPECT_FALSE(project->IsRecordingOff());
    EXPECT_FALSE(project->IsQuiet());
    // An unknown class made quietly fails without a result code.
    EXPECT_FALSE(project->GetChild(project.Get(), -1999, 1, true));
    EXPECT_EQ(project->GetResult(), 0);
}

TEST(ObjectFactory, FrontsRecordOnlyWhileRecordingIsOn)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    XPtr<CDataUnknown> node = project->CreateObject(project.Get(), tciWatcher, 1, nullptr);
    project->history.OpenStep(0, true);
    project->NoteRuleAdded(node.Get(), project.Get());
    project->NoteRuleRemoved(node.Get(), project.Get());
    project->RecordObjectChange(node.Get(), 4);
    project->Quietly([&] {
        project->NoteAttached(node.Get());
        project->RecordObjectChange(node.Get(), 8);
        EXPECT_TRUE(project->RecordChangeOld(node.Get(), 0x14, nullptr, 0));
    });
    const std::vector<int> expected = {lcRuleLink, lcRuleLink};
    EXPECT_EQ(project->childChanges, expected);
    project->history.CloseStep(0);
    project->history.ClearHistory(true, true);
    ASSERT_EQ(project->changes.size(), 1u);
    EXPECT_EQ(project->changes[0].mask, 4);
}

TEST(ObjectFactory, IdGroupsShareCountersAndConstantsSkipReservedIds)
{
    auto project = RecordingProject::Make();
    project->NoteId(ciChart, 7);
    EXPECT_EQ(project->NextId(ciPosition), 8);
    EXPECT_EQ(project->NextId(ciHierarchy), 8);
    EXPECT_EQ(project->NextId(ciAuthor), -1); // keeps no counter
    EXPECT_EQ(project->NextId(ciClampingItem), 1);
    project->NoteId(ciConstant, 99);
    EXPECT_EQ(project->NextId(ciConstant), 101);
    project->NoteId(ciConstant, 0x4C455207);
    EXPECT_EQ(project->NextId(ciConstant), 0x4C455209);
    project->NoteId(ciConstant, 3); // a lower id never lowers the counter
    EXPECT_EQ(project->NextId(ciConstant), 0x4C455209);
}

TEST(ObjectFactory, NoticesFollowTheRegisteredPaths)
{
    HeapBalance balance;
    // The deep path reaches watchers at every depth of branches and then those directly under
    // the project.
    CDataFactory::RegisterCreationNotice(tciLeaf, &deepNotice);
    CDataFactory::RegisterDeletionNotice(tciLeaf, &directNotice);
    CDataFactory::RegisterCreationNotice(tciOutside, &directNotice);
    {
        auto project = RecordingProject::Make();
        // project -> watcher W1
        //         -> branch B1 -> watcher W2
        //                      -> branch B2 -> watcher W3
        auto w1 = project->CreateObject(project.Get(), tciWatcher, 1, nullptr);
        auto b1 = project->CreateObject(project.Get(), tciBranch, 1, nullptr);
        auto w2 = project->CreateObject(b1.Get(), tciWatcher, 2, nullptr);
        auto b2 = project->CreateObject(b1.Get(), tciBranch, 2, nullptr);
        auto w3 = project->CreateObject(b2.Get(), tciWatcher, 3, nullptr);
        auto w4 = project->CreateObject(w1.Get(), tciWatcher, 4, nullptr); // not on a path

        auto leaf = project->CreateObject(project.Get(), tciLeaf, 1, nullptr);
        ASSERT_TRUE(leaf);
        for (auto *watcher : {AsWatch(w1), AsWatch(w2), AsWatch(w3)}) {
            ASSERT_EQ(watcher->created.size(), 1u) << watcher->GetId();
            EXPECT_EQ(watcher->created[0], leaf.Get());
        }
        EXPECT_TRUE(AsWatch(w4)->created.empty());

        // A class id outside the watched ranges is not looked up.
        auto outside = project->CreateObject(project.Get(), tciOutside, 1, nullptr);
        EXPECT_EQ(AsWatch(w1)->created.size(), 1u);

        // Nothing is announced while the factory works quietly.
        project->Quietly([&] { project->CreateObject(project.Get(), tciLeaf, 2, nullptr); });
        EXPECT_EQ(AsWatch(w1)->created.size(), 1u);

        project->DeleteChecked(leaf.Get());
        ASSERT_EQ(AsWatch(w1)->deleted.size(), 1u);
        EXPECT_TRUE(AsWatch(w2)->deleted.empty());

        std::vector<CDataUnknown *> reached;
        static std::vector<CDataUnknown *> *sink;
        sink = &reached;
        project->ForEachOnPath(
            deepNotice,
            [](CDataUnknown *object, int data) {
                EXPECT_EQ(data, 9);
                sink->push_back(object);
            },
            9);
        // Deepest branches first: a branch descends into its own branches before its watchers.
        const std::vector<CDataUnknown *> expected = {w3.Get(), w2.Get(), w1.Get()};
        EXPECT_EQ(reached, expected);
        project->ForEachOnPath(
            projectNotice, [](CDataUnknown *object, int) { sink->push_back(object); }, 0);
        EXPECT_EQ(reached.back(), project.Get());
    }
    CDataFactory::UnregisterNotice(&directNotice);
    CDataFactory::UnregisterNotice(&deepNotice);
}

} // namespace kvx::test
