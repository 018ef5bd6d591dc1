// Use pins on persistent objects: the count they add and drop, nesting, the undo records of
// the noting entries, and that dropping a pin never destroys the object.

#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Undo/Doing.h"
#include "RecordingProject.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace kvx::test {

namespace {

// A child whose Attach and Detach are bracketed by pins the way the model's classes do it.
class PinnedNode final : public CDataHolded
{
public:
    PinnedNode(CDataUnknown *holder, int id, NodeLog *log = nullptr)
        : CDataHolded(holder, id)
        , m_log(log)
    {}

    int GetClassId() override { return -1101; }
    bool Attach() override
    {
        CDataUseGuard pin(this);
        countInsideAttach = GetRefCount();
        if (!CDataHolded::Attach())
            return false;
        pin.UnpinNoted();
        return true;
    }
    void Detach() override
    {
        CDataUseGuard pin;
        pin.Pin(this, true);
        countInsideDetach = GetRefCount();
        CDataHolded::Detach();
        pin.Unpin();
    }

    int countInsideAttach = -1;
    int countInsideDetach = -1;

private:
    ~PinnedNode() override
    {
        if (m_log)
            ++m_log->destructions;
    }
    NodeLog *m_log;
};

XPtr<PinnedNode> makePinned(CDataUnknown *holder, int id, NodeLog *log = nullptr)
{
    XPtr<PinnedNode> node;
    node.Assign(new PinnedNode(holder, id, log));
    return node;
}

} // namespace

TEST(UseGuard, APinAddsOneReferenceAndItsEndDropsIt)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto node = makePinned(project.Get(), 1);
    ASSERT_EQ(node->GetRefCount(), 1);
    {
        CDataUseGuard pin(node.Get());
        EXPECT_EQ(pin.Pinned(), node.Get());
        EXPECT_EQ(node->GetRefCount(), 2);
        pin.Unpin();
        EXPECT_EQ(pin.Pinned(), nullptr);
        EXPECT_EQ(node->GetRefCount(), 1);
        pin.Unpin(); // nothing left to drop
        EXPECT_EQ(node->GetRefCount(), 1);
        pin.Pin(node.Get());
        EXPECT_EQ(node->GetRefCount(), 2);
    } // the scope's end drops a pin still held
    EXPECT_EQ(node->GetRefCount(), 1);

    CDataUseGuard empty(nullptr);
    EXPECT_EQ(empty.Pinned(), nullptr);
    empty.UnpinNoted();
    EXPECT_TRUE(project->childChanges.empty());
}

TEST(UseGuard, PinsNestAndMovingAPinDropsTheOldOne)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto first = makePinned(project.Get(), 1);
    auto second = makePinned(project.Get(), 2);
    {
        CDataUseGuard outer(first.Get());
        {
            CDataUseGuard inner(first.Get());
            CDataUseGuard innermost(first.Get());
            EXPECT_EQ(first->GetRefCount(), 4);
        }
        EXPECT_EQ(first->GetRefCount(), 2);
        outer.Pin(second.Get());
        EXPECT_EQ(first->GetRefCount(), 1);
        EXPECT_EQ(second->GetRefCount(), 2);
        outer.Pin(second.Get()); // pinning the same object again still holds one pin
        EXPECT_EQ(second->GetRefCount(), 2);
        outer.Pin(nullptr);
        EXPECT_EQ(second->GetRefCount(), 1);
        EXPECT_EQ(outer.Pinned(), nullptr);
    }
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(second->GetRefCount(), 1);
}

TEST(UseGuard, DroppingTheOnlyReferenceLeavesTheObjectAlive)
{
    HeapBalance balance;
    NodeLog log;
    auto project = RecordingProject::Make();
    // Freshly built, nobody holds it yet: count 0.
    auto *raw = new PinnedNode(project.Get(), 1, &log);
    ASSERT_EQ(raw->GetRefCount(), 0);
    {
        CDataUseGuard pin(raw);
        EXPECT_EQ(raw->GetRefCount(), 1);
    }
    EXPECT_EQ(log.destructions, 0);
    EXPECT_EQ(raw->GetRefCount(), 0);
    EXPECT_FALSE(raw->GetState() & dsFinalized);

    // The object is still whole: its owner takes it and the last ordinary release ends it.
    XPtr<PinnedNode> owner;
    owner.Assign(raw);
    {
        CDataUseGuard pin(raw);
        owner.Release(); // a plain release while pinned does not destroy either
        EXPECT_EQ(log.destructions, 0);
        EXPECT_EQ(raw->GetRefCount(), 1);
        owner.Assign(raw);
    }
    EXPECT_EQ(raw->GetRefCount(), 1);
    owner.Release();
    EXPECT_EQ(log.destructions, 1);
}

TEST(UseGuard, NotingEntriesReachTheFactoryInBracketOrder)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto node = makePinned(project.Get(), 7);
    project->history.OpenStep(0, true);
    ASSERT_TRUE(node->Attach());
    project->history.CloseStep(0);
    EXPECT_EQ(node->countInsideAttach, 2) << "the owner and the pin";
    EXPECT_FALSE(node->IsDeleted());
    std::vector<int> expected = {lcCreated};
    EXPECT_EQ(project->childChanges, expected);

    project->history.OpenStep(0, true);
    CDataUnknown::Delete(node.Get());
    EXPECT_TRUE(node->IsDeleted());
    EXPECT_GE(node->countInsideDetach, 3) << "owner, Delete's own hold and the pin";
    expected.push_back(lcDeleted);
    EXPECT_EQ(project->childChanges, expected);
    project->history.CloseStep(0);

    // Undoing the deletion plays the record the noting pin made: the object is back.
    project->history.UndoRedo(-1);
    EXPECT_FALSE(node->IsDeleted());
    ASSERT_EQ(project->children.size(), 1u);
    EXPECT_EQ(project->children[0].Get(), node.Get());
    project->history.UndoRedo(1);
    EXPECT_TRUE(node->IsDeleted());
    EXPECT_TRUE(project->children.empty());
    project->history.ClearHistory(true, true);
}

TEST(UseGuard, NotingEntriesRecordNothingWhileTheFactoryIsQuiet)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto node = makePinned(project.Get(), 3);
    project->history.OpenStep(0, true);
    const auto before = node->GetRefCount();
    project->Quietly([&] {
        CDataUseGuard pin;
        pin.Pin(node.Get(), true);
        EXPECT_EQ(node->GetRefCount(), before + 1);
        pin.UnpinNoted();
        EXPECT_EQ(node->GetRefCount(), before);
    });
    EXPECT_TRUE(project->childChanges.empty());

    // A plain pin never notes, whatever the factory does.
    {
        CDataUseGuard pin(node.Get());
        pin.Pin(node.Get(), false);
    }
    EXPECT_TRUE(project->childChanges.empty());
    project->history.CloseStep(0);
    project->history.ClearHistory(true, true);
}

TEST(UseGuard, ObjectsUnderAPlainHolderArePinnedWithoutNotes)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = makePinned(project.Get(), 1);
    CDataUseGuard pin;
    pin.Pin(node.Get(), true);
    EXPECT_EQ(node->GetRefCount(), 2);
    pin.UnpinNoted();
    EXPECT_EQ(node->GetRefCount(), 1);
}

TEST(UseGuard, PinsFromSeveralThreadsKeepTheCountExact)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto node = makePinned(project.Get(), 1);
    constexpr int threads = 4;
    constexpr int rounds = 20000;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&node] {
            for (int i = 0; i < rounds; ++i) {
                CDataUseGuard outer(node.Get());
                CDataUseGuard inner(node.Get());
            }
        });
    }
    for (auto &worker : workers)
        worker.join();
    EXPECT_EQ(node->GetRefCount(), 1);
}

} // namespace kvx::test
