#include "Corvalin/Model/EngineHeap.h"
#include "Platform/Heap/PrivateHeap.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using namespace kvx;
using namespace kvx::test;

// Persistent objects are made by the registry only.
static_assert(!std::is_constructible_v<TestNode, CDataUnknown *, int>);
static_assert(!std::is_default_constructible_v<TestProject>);

TEST(PersistentObject, StateAfterConstruction)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    XPtr<TestNode> node = MakeNode(project.Get(), 7);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetState(), 0x88000000u);
    EXPECT_EQ(node->GetRefCount(), 1);
    EXPECT_TRUE(node->IsDeleted());
    EXPECT_TRUE(node->IsMarked());
    EXPECT_EQ(node->GetId(), 7);
    EXPECT_EQ(node->GetHolder(), project.Get());
    EXPECT_EQ(node->GetFactory(), project.Get());
    EXPECT_EQ(node->GetLoadState(), 0);
    EXPECT_EQ(node->GetFlags(), 0u);
    EXPECT_TRUE(project->children.empty()) << "construction does not join the holder";

    // The factory comes from the holder; without a holder there is none.
    XPtr<TestNode> orphan = MakeNode(nullptr, 1);
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->GetFactory(), nullptr);
    EXPECT_EQ(orphan->GetProject(), nullptr);
}

TEST(PersistentObject, LivesInTheEngineHeap)
{
    HeapBalance balance;
    zt::platform::PrivateHeap *heap = EngineHeap();
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(CDataUnknown::operator new(0), nullptr);
    CDataUnknown::operator delete(nullptr); // does nothing

    const std::size_t before = heap->blockCount();
    XPtr<TestNode> node = MakeNode(nullptr, 1);
    EXPECT_TRUE(heap->owns(dynamic_cast<void *>(node.Get())));
    EXPECT_EQ(heap->blockCount(), before + 1);
    node.Release();
    EXPECT_EQ(heap->blockCount(), before);
}

TEST(PersistentObject, AcceptedAttach)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    XPtr<TestNode> node = MakeNode(project.Get(), 12);
    node->reportedClassId = -7; // a class whose id group keeps a counter
    node->key = (std::int64_t(-12) << 32) | 5;

    ASSERT_TRUE(node->Attach());
    EXPECT_FALSE(node->IsDeleted());
    EXPECT_FALSE(node->IsMarked());
    EXPECT_EQ(node->GetState(), 0x60000000u) << "attached and unmarked, no longer new";
    ASSERT_EQ(project->children.size(), 1u);
    EXPECT_EQ(project->children[0].Get(), node.Get());
    EXPECT_EQ(project->NextId(-7), 13) << "the id counter passes the attached object's id";
    ASSERT_EQ(project->registered.size(), 1u);
    EXPECT_EQ(project->registered[0], static_cast<XObject *>(node.Get()));
}

TEST(PersistentObject, AnObjectWithoutKeyIsNeverRegistered)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    XPtr<TestNode> node = CreateNode(*project, project.Get(), 1);
    ASSERT_TRUE(node);
    CDataUnknown::Delete(node.Get());
    EXPECT_TRUE(project->registered.empty());
    EXPECT_TRUE(project->unregistered.empty());

    XPtr<TestNode> keyed = MakeNode(project.Get(), 2);
    keyed->key = 0x00000000FFFFFFFF; // only the low half set: still a key
    ASSERT_TRUE(keyed->Attach());
    CDataUnknown::Delete(keyed.Get());
    EXPECT_EQ(project->registered.size(), 1u);
    EXPECT_EQ(project->unregistered.size(), 1u);
}

TEST(PersistentObject, RefusedAttachLeavesTheObjectDeletedWithItsHoldersKept)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    XPtr<TestNode> outer = CreateNode(*project, project.Get(), 1);
    XPtr<TestNode> inner = CreateNode(*project, outer.Get(), 2);
    ASSERT_TRUE(outer && inner);
    inner->acceptChildren = false;
    const auto outerCount = outer->GetRefCount();
    const auto innerCount = inner->GetRefCount();
    const auto projectCount = project->GetRefCount();

    NodeLog log;
    XPtr<TestNode> refused = MakeNode(inner.Get(), 3, &log);
    refused->reportedClassId = -7;
    EXPECT_FALSE(refused->Attach());
    EXPECT_TRUE(refused->IsDeleted());
    EXPECT_EQ(refused->GetState() & (dsDeleted | dsAttached), dsDeleted);
    EXPECT_EQ(log.detaches, 0) << "an object that never joined is not detached";
    EXPECT_EQ(log.removeChildCalls, 0);
    EXPECT_EQ(project->NextId(-7), 0) << "a refused object notes no id";

    // The refused object keeps its holder alive (and the holder, attached, its own).
    EXPECT_EQ(inner->GetRefCount(), innerCount + 1);
    EXPECT_EQ(outer->GetRefCount(), outerCount);
    EXPECT_EQ(project->GetRefCount(), projectCount);

    refused.Release();
    EXPECT_EQ(log.destructions, 1);
    EXPECT_EQ(inner->GetRefCount(), innerCount);
    EXPECT_EQ(outer->GetRefCount(), outerCount);
}

TEST(PersistentObject, AttachWithoutHolderIsRefused)
{
    HeapBalance balance;
    XPtr<TestNode> orphan = MakeNode(nullptr, 4);
    EXPECT_FALSE(orphan->Attach());
    EXPECT_TRUE(orphan->IsDeleted());
    EXPECT_EQ(orphan->GetState() & dsAttached, 0u);
}

TEST(PersistentObject, DeleteDetachesAndLeavesTheHolderOnce)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    NodeLog holderLog;
    XPtr<TestNode> a = CreateNode(*project, project.Get(), 1);
    XPtr<TestNode> b = CreateNode(*project, a.Get(), 2, &holderLog);
    NodeLog log;
    XPtr<TestNode> c = CreateNode(*project, b.Get(), 3, &log);
    ASSERT_TRUE(a && b && c);
    const auto aCount = a->GetRefCount();
    const auto bCount = b->GetRefCount();
    const auto projectCount = project->GetRefCount();

    CDataUnknown::Delete(c.Get());
    EXPECT_EQ(log.detaches, 1);
    EXPECT_EQ(holderLog.removeChildCalls, 1);
    EXPECT_TRUE(b->children.empty());
    EXPECT_EQ(c->GetState() & (dsDeleted | dsAttached), dsDeleted)
        << "the holder's second Delete leaves the object deleted, not attached";
    EXPECT_EQ(b->GetRefCount(), bCount + 1) << "the deleted object holds its holder";
    EXPECT_EQ(a->GetRefCount(), aCount) << "which its own holder still holds";
    EXPECT_EQ(project->GetRefCount(), projectCount);

    // Deleting it again does nothing.
    CDataUnknown::Delete(c.Get());
    EXPECT_EQ(log.detaches, 1);
    EXPECT_EQ(holderLog.removeChildCalls, 1);

    // Undo brings it back: the kept holder is released exactly once.
    ASSERT_TRUE(c->Attach());
    EXPECT_EQ(a->GetRefCount(), aCount);
    EXPECT_EQ(b->GetRefCount(), bCount);
    EXPECT_FALSE(c->IsDeleted());
    ASSERT_EQ(b->children.size(), 1u);
}

TEST(PersistentObject, DeletedObjectsKeepTheirWholeChainOfHoldersUntilTheLastGoes)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    NodeLog aLog, bLog;
    XPtr<TestNode> a = CreateNode(*project, project.Get(), 1, &aLog);
    XPtr<TestNode> b = CreateNode(*project, a.Get(), 2, &bLog);
    XPtr<TestNode> c = CreateNode(*project, b.Get(), 3);
    ASSERT_TRUE(a && b && c);

    // Deleted from the bottom up, each one holding the one above it; then nothing else holds
    // the holders.
    CDataUnknown::Delete(c.Get());
    CDataUnknown::Delete(b.Get());
    CDataUnknown::Delete(a.Get());
    b.Release();
    a.Release();
    EXPECT_EQ(bLog.destructions, 0);
    EXPECT_EQ(aLog.destructions, 0);

    // Undo of the three deletions, newest first: each comes back under its holder.
    CDataUnknown *bHolder = c->GetHolder();
    CDataUnknown *aHolder = bHolder->GetHolder();
    ASSERT_TRUE(aHolder->Attach());
    ASSERT_TRUE(bHolder->Attach());
    ASSERT_TRUE(c->Attach());
    EXPECT_FALSE(c->IsDeleted());
    EXPECT_FALSE(bHolder->IsDeleted());

    // Deleted again, the chain goes with the last deleted object that holds it.
    CDataUnknown::Delete(c.Get());
    CDataUnknown::Delete(bHolder);
    CDataUnknown::Delete(aHolder);
    c.Release();
    EXPECT_EQ(bLog.destructions, 1);
    EXPECT_EQ(aLog.destructions, 1);
}

TEST(PersistentObject, DeleteUnderAHolderThatDoesNotCallBackStaysAttached)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    XPtr<TestNode> holder = CreateNode(*project, project.Get(), 1);
    holder->deleteAgainOnRemove = false;
    NodeLog log;
    XPtr<TestNode> child = CreateNode(*project, holder.Get(), 2, &log);
    const auto holderCount = holder->GetRefCount();

    CDataUnknown::Delete(child.Get());
    EXPECT_EQ(log.detaches, 1);
    EXPECT_EQ(child->GetState() & (dsDeleted | dsAttached), dsDeleted | dsAttached);
    EXPECT_EQ(holder->GetRefCount(), holderCount) << "no ancestor list yet";

    // The second call completes the deletion.
    CDataUnknown::Delete(child.Get());
    EXPECT_EQ(log.detaches, 1);
    EXPECT_EQ(child->GetState() & (dsDeleted | dsAttached), dsDeleted);
    EXPECT_EQ(holder->GetRefCount(), holderCount + 1);
}

TEST(PersistentObject, ReleaseFinalizesOnceThenDestroys)
{
    HeapBalance balance;
    NodeLog log;
    XPtr<TestNode> node = MakeNode(nullptr, 1, &log);
    TestNode *raw = node.Get();
    EXPECT_EQ(raw->AddRef(), 2u);
    EXPECT_EQ(raw->Release(), 1u);
    EXPECT_EQ(log.finalizes, 0);
    node.Release();
    EXPECT_EQ(log.finalizes, 1);
    EXPECT_EQ(log.destructions, 1);

    NodeLog early;
    XPtr<TestNode> finalised = MakeNode(nullptr, 2, &early);
    finalised->Finalize();
    EXPECT_EQ(finalised->GetState() & dsFinalized, dsFinalized);
    finalised.Release();
    EXPECT_EQ(early.finalizes, 1) << "the last Release does not finalise twice";
    EXPECT_EQ(early.destructions, 1);
}

// Each operation changes only its own bits of the state word.
TEST(PersistentObject, MarksAndFlagsTouchOnlyTheirBits)
{
    HeapBalance balance;
    struct Case
    {
        const char *what;
        void (*apply)(CDataUnknown &);
        std::uint32_t mask;                       // the bits the operation may change
        std::uint32_t (*expected)(std::uint32_t); // their value afterwards, from the state before
    };
    const Case cases[] = {
        {"SetMark(true)", [](CDataUnknown &o) { o.SetMark(true); }, 0x20000000u,
         [](std::uint32_t) { return 0u; }},
        {"SetMark(false)", [](CDataUnknown &o) { o.SetMark(false); }, 0x20000000u,
         [](std::uint32_t) { return 0x20000000u; }},
        {"SetLoadState(0x12345678)", [](CDataUnknown &o) { o.SetLoadState(0x12345678); },
         0x00FF0000u, [](std::uint32_t) { return 0x00340000u; }},
        {"SetLoadState(0x00AB0000)", [](CDataUnknown &o) { o.SetLoadState(0x00AB0000); },
         0x00FF0000u, [](std::uint32_t) { return 0x00AB0000u; }},
        {"SetFlags(0xFFFF, true)", [](CDataUnknown &o) { o.SetFlags(0xFFFF, true); }, 0x0000FF00u,
         [](std::uint32_t) { return 0x0000FF00u; }},
        {"SetFlags(0x0100, false)", [](CDataUnknown &o) { o.SetFlags(0x0100, false); }, 0x0000FF00u,
         [](std::uint32_t before) { return before & 0x0000FE00u; }},
        {"SetFlags(0x0100, true)", [](CDataUnknown &o) { o.SetFlags(0x0100, true); }, 0x0000FF00u,
         [](std::uint32_t before) { return (before & 0x0000FF00u) | 0x0100u; }},
        {"SetFlags(0x12345678, true)", [](CDataUnknown &o) { o.SetFlags(0x12345678, true); },
         0x0000FF00u, [](std::uint32_t before) { return (before & 0x0000FF00u) | 0x5600u; }},
    };
    for (const Case &c : cases) {
        for (std::uint32_t load : {0x00550000u, 0x00000000u}) {
            for (unsigned flags : {0xA500u, 0x5A00u}) {
                for (bool marked : {true, false}) {
                    auto project = TestProject::Make();
                    XPtr<TestNode> node = CreateNode(*project, project.Get(), 1);
                    node->SetLoadState(static_cast<int>(load));
                    node->SetFlags(flags, true);
                    node->SetMark(marked);
                    const std::uint32_t before = node->GetState();
                    c.apply(*node);
                    const std::uint32_t after = node->GetState();
                    EXPECT_EQ(after & ~c.mask, before & ~c.mask) << c.what;
                    EXPECT_EQ(after & c.mask, c.expected(before)) << c.what << " from " << before;
                }
            }
        }
    }
}

TEST(PersistentObject, MarkedAndFlagsReadBack)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    XPtr<TestNode> node = CreateNode(*project, project.Get(), 1);
    EXPECT_FALSE(node->IsMarked());
    node->SetMark(true);
    EXPECT_TRUE(node->IsMarked());
    node->SetFlags(0x0100, true);
    EXPECT_EQ(node->GetFlags(), 0x0100u);
    node->SetFlags(0x0100, false);
    EXPECT_EQ(node->GetFlags(), 0u);
    EXPECT_TRUE(node->IsMarked());
    EXPECT_EQ(node->GetLoadState(), 0);
}

TEST(PersistentObject, BaseOperationsAnswerNothing)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    XPtr<TestNode> node = CreateNode(*project, project.Get(), 3);
    const std::uint32_t state = node->GetState();
    const std::int32_t data = 42;
    for (int tag : {-68, -52, -36, -20, -1, 0, 0x13, 0x7FFFFFFF})
        EXPECT_EQ(node->ExchAttr(tag, &data, 1), 0) << tag;
    EXPECT_EQ(node->GetState(), state);

    XPtr<XObj> found(node.Get());
    EXPECT_FALSE(node->FindChild(tciNode, 3, std::addressof(found)));
    EXPECT_TRUE(found.IsNull());

    XPtr<XIterator> children;
    node->GetChildren(tciNode, std::addressof(children));
    ASSERT_TRUE(children);
    EXPECT_EQ(children->xiGetSize(), 0);

    EXPECT_EQ(node->GetKey64(), XObject::noKey);
    const int *ids = &data;
    EXPECT_EQ(node->GetPropIds(&ids), 0);
    EXPECT_EQ(ids, nullptr);
    EXPECT_FALSE(node->HasName());
    EXPECT_EQ(node->AsDataUnknown(), static_cast<CDataUnknown *>(node.Get()));
}

namespace {

// Records what a visit reports, in order.
struct Recorder : XAction, XDataIterator
{
    std::vector<std::string> events;

    void OnReference(XObj *) override { events.push_back("ref"); }
    void OnField(int tag, const void *, int count) override
    {
        events.push_back("field " + std::to_string(tag) + "/" + std::to_string(count));
    }
    void OnLazyValue(XOnDmnd *) override { events.push_back("lazy"); }
    void OnChild(XObj *) override { events.push_back("child"); }
    const int *GetVersion() override { return nullptr; }
};

} // namespace

TEST(PersistentObject, HoldedVisitWithoutAttributesReportsOnlyTheEndMark)
{
    HeapBalance balance;
    XPtr<TestNode> node = MakeNode(nullptr, 1);
    Recorder recorder;
    node->WriteFields(recorder);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"field -1/0"});
}

TEST(PersistentObject, HoldedVisitOrderAndTheIteratorAdapter)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    XPtr<TestNode> node = CreateNode(*project, project.Get(), 1);
    XPtr<TestNode> child = CreateNode(*project, node.Get(), 2);
    XPtr<TestNode> other = CreateNode(*project, project.Get(), 3);
    node->references.push_back(XPtr<CDataUnknown>(other.Get()));
    node->value = 5;

    const std::vector<std::string> expected = {"ref", "field 20/0", "field -1/0", "child"};
    Recorder visit;
    node->WriteFields(visit);
    EXPECT_EQ(visit.events, expected);

    Recorder enumerated;
    node->DoEnum(static_cast<XDataIterator &>(enumerated));
    EXPECT_EQ(enumerated.events, expected);
}

namespace {

struct Collector : XDataAction
{
    std::vector<int> ids;
    void Apply(CDataUnknown *object) override { ids.push_back(object->GetId()); }
};

} // namespace

TEST(PersistentObject, ForAllDataWalksParentsBeforeChildren)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    XPtr<TestNode> a = CreateNode(*project, project.Get(), 1);
    XPtr<TestNode> a1 = CreateNode(*project, a.Get(), 11);
    XPtr<TestNode> a2 = CreateNode(*project, a.Get(), 12);
    XPtr<TestNode> a11 = CreateNode(*project, a1.Get(), 111);
    XPtr<TestNode> b = CreateNode(*project, project.Get(), 2);
    Collector collector;
    a->forAllData(collector);
    EXPECT_EQ(collector.ids, (std::vector<int>{1, 11, 111, 12}));

    Collector all;
    project->forAllData(all);
    EXPECT_EQ(all.ids, (std::vector<int>{0, 1, 11, 111, 12, 2}));
}

TEST(PersistentObject, WatchedAccessTellsTheFactoryOncePerMark)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    XPtr<TestNode> node = CreateNode(*project, project.Get(), 1);
    node->value = 9;
    XVariant value;

    EXPECT_TRUE(node->GetValueWatched(value));
    EXPECT_TRUE(project->accesses.empty()) << "nothing to load";

    node->SetLoadState(dsAttributesNotLoaded | dsChildrenNotLoaded);
    EXPECT_TRUE(node->GetValueWatched(value));
    EXPECT_EQ(value.GetInt(), 9);
    ASSERT_EQ(project->accesses.size(), 1u);
    EXPECT_EQ(project->accesses[0].kind, 0x10000);
    node->WriteNotified(value);
    EXPECT_EQ(project->accesses.size(), 1u) << "the content arrived with the first access";

    XPtr<XObj> found;
    node->QueryNotified(tciNode, 4, std::addressof(found));
    node->GetChildrenWatched(tciNode, nullptr);
    ASSERT_EQ(project->accesses.size(), 2u);
    EXPECT_EQ(project->accesses[1].kind, 0x20000);
    EXPECT_EQ(node->GetLoadState(), 0);
}

TEST(PersistentObject, DeleteKeepsTheExternGuardAcrossDetachAndRemoval)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    XPtr<TestNode> holder = CreateNode(*project, project.Get(), 1);
    XPtr<TestNode> child = CreateNode(*project, holder.Get(), 2);
    std::vector<std::string> events;
    holder->guardEvents = &events;
    child->guardEvents = &events;
    CDataUnknown::Delete(child.Get());
    EXPECT_EQ(events, (std::vector<std::string>{"guard 1", "remove child", "guard ends"}));
}

namespace {

// Content that is produced only when a visitor asks for it.
struct LazyText final : XOnDmnd
{
    void Deliver(XAction &action) override { action.OnField(0x13, u"late", 4); }
};

} // namespace

TEST(PersistentObject, TheIteratorAdapterDeliversLazyPartsAtOnce)
{
    HeapBalance balance;
    XPtr<TestNode> node = MakeNode(nullptr, 1);
    LazyText lazy;
    node->lazyPart = &lazy;

    Recorder visit;
    node->WriteFields(visit);
    EXPECT_EQ(visit.events, (std::vector<std::string>{"lazy", "field -1/0"}));

    Recorder enumerated;
    node->DoEnum(static_cast<XDataIterator &>(enumerated));
    EXPECT_EQ(enumerated.events, (std::vector<std::string>{"field 19/4", "field -1/0"}));
}
