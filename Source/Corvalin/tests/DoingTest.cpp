// Undo records: recording, playing backwards and forwards, freeing, and the records of each kind.

#include "DoingSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::DoingTest {

using namespace kvx::test::DoingSupport;

TEST(Doing, UndoRedoOfATextChangeGivesABA)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    ASSERT_TRUE(node);
    node->name = "A";
    {
        CUndoHistory history;
        history.OpenStep(0, true);
        SetName(history, *node, "B");
        EXPECT_EQ(history.CloseStep(0), 0);
        ASSERT_EQ(history.UndoList().size(), 1u);

        const char *expected[] = {"A", "B", "A", "B"};
        for (int round = 0; round < 4; ++round) {
            history.UndoRedo(round % 2 == 0 ? -1 : 1);
            EXPECT_EQ(node->name, QString(expected[round])) << round;
        }
        EXPECT_EQ(history.UndoList().size(), 1u);
        EXPECT_TRUE(history.RedoList().empty());
    }
    project->children.clear();
}

TEST(Doing, UndoOfACreationDetachesAndRedoBringsTheSameObjectBack)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    CUndoHistory history;
    history.OpenStep(0, true);
    auto node = MakeTextNode(*project, 5);
    ASSERT_TRUE(node);
    history.Recorder()->RecordLife(node.Get(), lcCreated);
    history.CloseStep(0);
    TextNode *const made = node.Get();
    node.Release(); // only the project and the history keep it now

    history.UndoRedo(-1);
    EXPECT_FALSE(Contains(project->children, made));
    EXPECT_TRUE(made->IsDeleted()); // alive through the record
    ASSERT_EQ(project->deleted.size(), 1u);
    EXPECT_EQ(project->deleted[0], made);

    history.UndoRedo(1);
    EXPECT_TRUE(Contains(project->children, made));
    EXPECT_FALSE(made->IsDeleted());
    history.ClearHistory(true, true);
    project->children.clear();
}

TEST(Doing, ACreationNotedTwiceInARowIsOneRecordAndALifeBetweenOthersStaysWhole)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto a = MakeTextNode(*project, 1);
    auto b = MakeTextNode(*project, 2);
    const std::int32_t aBefore = a->GetRefCount();
    auto doing = NewDoing();
    doing->RecordLife(a.Get(), lcCreated);
    const std::size_t oneLife = doing->ByteCount();
    doing->RecordLife(a.Get(), lcCreated); // noted again by the factory that inserted it
    EXPECT_EQ(doing->ByteCount(), oneLife);
    EXPECT_EQ(a->GetRefCount(), aBefore + 1);
    // Another object's, another code's or one after another record are records of their own.
    doing->RecordLife(b.Get(), lcCreated);
    doing->RecordLife(a.Get(), lcDeleted);
    doing->RecordLife(a.Get(), lcCreated);
    const std::int32_t one = 1, two = 2;
    doing->RecordValue(a.Get(), tagNumber, &one, 0, &two, 0);
    doing->RecordLife(a.Get(), lcCreated);
    EXPECT_EQ(a->GetRefCount(), aBefore + 5);
    EXPECT_TRUE(doing->Seal());
    std::vector<std::pair<CDataUnknown *, int>> lives;
    struct Lives final : IBufObjEnumer
    {
        std::vector<std::pair<CDataUnknown *, int>> &into;
        explicit Lives(std::vector<std::pair<CDataUnknown *, int>> &out)
            : into(out)
        {}
        std::uint32_t GetMask() override { return ~0u; }
        bool Visit(CDataUnknown **slot, int code, std::uint32_t kind, int role) override
        {
            if (role == 1 && (kind & 0xff00u) == drkLife)
                into.emplace_back(*slot, code);
            return true;
        }
    } enumer(lives);
    CDoing::EnumObjects(doing.Get(), enumer);
    const std::vector<std::pair<CDataUnknown *, int>> newestFirst{{a.Get(), lcCreated},
                                                                  {a.Get(), lcCreated},
                                                                  {a.Get(), lcDeleted},
                                                                  {b.Get(), lcCreated},
                                                                  {a.Get(), lcCreated}};
    EXPECT_EQ(lives, newestFirst);
    doing->Execute(dmFree);
    EXPECT_EQ(a->GetRefCount(), aBefore);
    project->children.clear();
}

TEST(Doing, FreeingReleasesEveryObjectItCounted)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto a = MakeTextNode(*project, 1);
    auto b = MakeTextNode(*project, 2);
    const std::int32_t aBefore = a->GetRefCount();
    const std::int32_t bBefore = b->GetRefCount();
    const std::int32_t projectBefore = project->GetRefCount();
    const std::int32_t one = 1, two = 2;

    auto doing = NewDoing();
    doing->RecordValue(a.Get(), tagNumber, &one, 0, &two, 0);
    doing->RecordReference(a.Get(), tagRefId, b.Get(), nullptr);
    doing->RecordReference(project.Get(), tagRefId, a.Get(), b.Get());
    doing->RecordRuleLink(a.Get(), b.Get(), 1);
    doing->RecordLife(b.Get(), lcDeleted);
    doing->RecordComputed(b.Get(), tagComputed, 1, 2.0, 0.0);
    EXPECT_EQ(a->GetRefCount(), aBefore + 4);
    EXPECT_EQ(b->GetRefCount(), bBefore + 5);
    EXPECT_EQ(project->GetRefCount(), projectBefore); // the project is never counted
    EXPECT_TRUE(doing->Seal());

    doing->Execute(dmFree);
    EXPECT_EQ(a->GetRefCount(), aBefore);
    EXPECT_EQ(b->GetRefCount(), bBefore);
    EXPECT_FALSE(doing->HasRecords());
    project->children.clear();
}

TEST(Doing, ValueRecordsReplayEachTypeAndHoldNothingForTypesWithoutData)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    auto doing = NewDoing();
    const std::int32_t oldNumber = 7, newNumber = -3;
    const double oldAmount = 1.5, newAmount = 2.25;
    doing->RecordValue(node.Get(), tagNumber, &oldNumber, 0, &newNumber, 0);
    doing->RecordValue(node.Get(), tagAmount, &oldAmount, 0, &newAmount, 0);
    // A text given without a count is taken up to its terminating zero.
    doing->RecordValue(node.Get(), tagName, u"old", 0, u"new text", 0);
    const std::size_t before = doing->ByteCount();
    const int marker = 1;
    doing->RecordValue(node.Get(), tagNoData, &marker, 0, &marker, 0);
    EXPECT_EQ(doing->ByteCount() - before, 3 * sizeof(std::uint32_t) + sizeof(void *));
    doing->Seal();

    node->calls.clear();
    doing->Execute(dmRedo);
    EXPECT_EQ(node->number, -3);
    EXPECT_EQ(node->amount, 2.25);
    EXPECT_EQ(node->name, "new text");
    doing->Execute(dmUndo);
    EXPECT_EQ(node->number, 7);
    EXPECT_EQ(node->amount, 1.5);
    EXPECT_EQ(node->name, "old");
    for (const auto &call : node->calls)
        EXPECT_NE(call.tag, tagNoData);
    // Undo runs newest first.
    ASSERT_EQ(node->calls.size(), 6u);
    EXPECT_EQ(node->calls[3].tag, tagName);
    EXPECT_EQ(node->calls[5].tag, tagNumber);
    doing->Execute(dmFree);
    project->children.clear();
}

TEST(Doing, ALargeStepKeepsEveryRecordInOrderAcrossItsChunks)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    auto doing = NewDoing();
    // Many small records, then one text larger than any chunk, then small ones again.
    constexpr std::int32_t changes = 60000;
    // Header, object, tag, the two numbers and the length.
    constexpr std::size_t numberRecord = 3 * sizeof(std::uint32_t) + sizeof(void *) + 8;
    std::size_t expectedBytes = 0;
    for (std::int32_t value = 0; value < changes; ++value) {
        const std::int32_t next = value + 1;
        doing->RecordValue(node.Get(), tagNumber, &value, 0, &next, 0);
        expectedBytes += numberRecord;
    }
    const std::u16string longText(3 << 20, u'x');
    doing->RecordValue(node.Get(), tagName, u"short", 5, longText.data(), int(longText.size()));
    // The text record also carries its two counts.
    expectedBytes += 5 * sizeof(std::uint32_t) + sizeof(void *) + 2 * (5 + longText.size());
    for (std::int32_t value = changes; value < 2 * changes; ++value) {
        const std::int32_t next = value + 1;
        doing->RecordValue(node.Get(), tagNumber, &value, 0, &next, 0);
        expectedBytes += numberRecord;
    }
    ASSERT_TRUE(doing->Seal());
    EXPECT_EQ(doing->ByteCount(), expectedBytes);
    EXPECT_EQ(doing->CopyBytes().size(), doing->ByteCount());

    node->calls.clear();
    doing->Execute(dmUndo);
    EXPECT_EQ(node->number, 0) << "the oldest record is played last";
    EXPECT_EQ(node->name, "short");
    ASSERT_EQ(node->calls.size(), std::size_t(2 * changes + 1));
    EXPECT_EQ(node->calls[changes].tag, tagName);
    doing->Execute(dmRedo);
    EXPECT_EQ(node->number, 2 * changes) << "the newest record is played last";
    EXPECT_EQ(node->name.size(), qsizetype(longText.size()));

    // The copied bytes make a doing that plays the same.
    const std::vector<unsigned char> bytes = doing->CopyBytes();
    auto copy = NewDoing();
    ASSERT_TRUE(CDoing::InitFromBuffer(copy.Get(), bytes.data(), int(bytes.size())));
    copy->Execute(dmUndo);
    EXPECT_EQ(node->number, 0);
    copy->Execute(dmFree);
    doing->Execute(dmFree);
    EXPECT_EQ(doing->ByteCount(), 0u);
    project->children.clear();
}

TEST(Doing, ReferenceRecordsReplayByTag)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    auto target = MakeTextNode(*project, 42);
    auto doing = NewDoing();
    doing->RecordReference(node.Get(), tagRefId, nullptr, target.Get());
    doing->RecordReference(node.Get(), -68, target.Get(), nullptr);
    doing->Seal();

    node->calls.clear();
    doing->Execute(dmRedo);
    EXPECT_EQ(node->refId, 42);
    ASSERT_EQ(node->calls.size(), 2u);
    EXPECT_EQ(node->calls[1].tag, -68);
    EXPECT_EQ(node->calls[1].count, tciTextNode); // class id from the old reference
    EXPECT_EQ(node->lastObject, nullptr);

    doing->Execute(dmUndo);
    EXPECT_EQ(node->lastObject, target.Get());
    EXPECT_EQ(node->refId, -1);
    doing->Execute(dmFree);
    project->children.clear();
}

TEST(Doing, PlacementRecordsGoToTheHolder)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto holder = MakeTextNode(*project, 1);
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(holder.Get(), tciTextNode, 2, std::addressof(made));
    auto before = MakeTextNode(*project, 3);
    auto after = MakeTextNode(*project, 4);
    ASSERT_TRUE(made);
    for (int tag : {-36, -20}) {
        auto doing = NewDoing();
        doing->RecordReference(made.Get(), tag, before.Get(), after.Get());
        doing->Seal();
        holder->calls.clear();
        doing->Execute(dmRedo);
        ASSERT_EQ(holder->calls.size(), 1u);
        EXPECT_EQ(holder->calls[0].tag, tag);
        EXPECT_EQ(holder->calls[0].count, tciTextNode);
        EXPECT_EQ(holder->placed.first, made.Get());
        EXPECT_EQ(holder->placed.second, after.Get());
        doing->Execute(dmUndo); // back after the old neighbour
        ASSERT_EQ(holder->calls.size(), 2u);
        EXPECT_EQ(holder->calls[1].tag, -36);
        EXPECT_EQ(holder->placed.second, before.Get());
        doing->Execute(dmFree);
    }
    made.Release();
    project->children.clear();
}

TEST(Doing, UndoOfADeletionAttachesAgain)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    auto doing = NewDoing();
    doing->RecordLife(node.Get(), lcDeleted);
    CDataUnknown::Delete(node.Get());
    ASSERT_TRUE(node->IsDeleted());
    doing->Seal();
    doing->Execute(dmUndo);
    EXPECT_FALSE(node->IsDeleted());
    EXPECT_TRUE(Contains(project->children, node.Get()));
    doing->Execute(dmRedo);
    EXPECT_TRUE(node->IsDeleted());
    doing->Execute(dmFree);
    project->children.clear();
}

TEST(Doing, RuleLinkUndoNegatesTheState)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    auto rule = MakeTextNode(*project, 2);
    struct Case
    {
        int state;
        int undone;
    } cases[] = {{1, 0}, {0, 1}, {5, 0}};
    for (const Case &c : cases) {
        auto doing = NewDoing();
        doing->RecordRuleLink(node.Get(), rule.Get(), c.state);
        doing->Seal();
        node->calls.clear();
        doing->Execute(dmRedo);
        doing->Execute(dmUndo);
        ASSERT_EQ(node->calls.size(), 2u);
        EXPECT_EQ(node->calls[0].count, c.state);
        EXPECT_EQ(node->calls[1].count, c.undone);
        EXPECT_EQ(node->lastObject, rule.Get());
        doing->Execute(dmFree);
    }
    project->children.clear();
}

namespace {
std::vector<std::pair<int, std::intptr_t>> g_actionCalls;
std::intptr_t RecordingAction(int code, CDataUnknown *, std::int32_t context, std::intptr_t data)
{
    g_actionCalls.emplace_back(code, data);
    return code == drkAction ? data + context : data;
}
} // namespace

TEST(Doing, ActionRecordsCallTheirFunctionForEachMode)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    const std::int32_t before = node->GetRefCount();
    g_actionCalls.clear();
    {
        auto doing = NewDoing();
        doing->RecordAction(node.Get(), 10, &RecordingAction, 5);
        EXPECT_EQ(node->GetRefCount(), before + 1);
        doing->Seal();
        doing->Execute(dmUndo);
        doing->Execute(dmRedo);
    } // the last release frees it
    const std::vector<std::pair<int, std::intptr_t>> expected = {
        {1024, 5}, {1, 15}, {2, 15}, {0, 15}};
    EXPECT_EQ(g_actionCalls, expected);
    EXPECT_EQ(node->GetRefCount(), before);
    project->children.clear();
}

TEST(Doing, TheFirstComputedValueOfAStepIsTheOneUndoRestores)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    auto doing = NewDoing();
    doing->RecordComputed(node.Get(), tagComputed, 1, 10.0, 0.0);
    doing->RecordComputed(node.Get(), tagComputed, 1, 20.0, 0.0);
    doing->Seal();
    doing->Execute(dmUndo);
    ASSERT_EQ(node->calls.size(), 1u);
    EXPECT_EQ(node->calls[0].count, 2);
    EXPECT_EQ(node->computed.GetKind(), xvComputed);
    EXPECT_EQ(node->computed.GetComputedValue(), 10.0);
    doing->Execute(dmFree);
    project->children.clear();
}

TEST(Doing, EnumChangesListsComputedValuesThenRecordsNewestFirst)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    auto other = MakeTextNode(*project, 2);
    auto doing = NewDoing();
    const std::int32_t v = 1;
    doing->RecordValue(node.Get(), tagNumber, &v, 0, &v, 0);
    doing->RecordLife(other.Get(), lcCreated);
    doing->RecordRuleLink(node.Get(), other.Get(), 1);
    doing->RecordLife(other.Get(), lcDeleted);
    doing->RecordComputed(other.Get(), tagComputed, 1, 1.0, 0.0);
    doing->Seal();

    struct Visitor final : XDoingVisitor
    {
        std::vector<std::string> seen;
        void OnMemberChanged(CDataUnknown *object, int tag) override
        {
            seen.push_back("m" + std::to_string(object->GetId()) + ":" + std::to_string(tag));
        }
        void OnObjectLife(CDataUnknown *object, bool created) override
        {
            seen.push_back((created ? "c" : "d") + std::to_string(object->GetId()));
        }
    } visitor;
    doing->EnumChanges(visitor);
    const std::vector<std::string> expected = {"m2:44", "d2", "m1:-52", "c2", "m1:20"};
    EXPECT_EQ(visitor.seen, expected);
    doing->Execute(dmFree);
    project->children.clear();
}

TEST(Doing, InitFromBufferCountsTheObjectsAndRefusesBadBytes)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    auto target = MakeTextNode(*project, 2);
    const std::int32_t nodeBefore = node->GetRefCount();
    const std::int32_t targetBefore = target->GetRefCount();

    auto source = NewDoing();
    const std::int32_t a = 1, b = 2;
    source->RecordValue(node.Get(), tagNumber, &a, 0, &b, 0);
    source->RecordReference(node.Get(), tagRefId, target.Get(), nullptr);
    source->Seal();
    std::vector<unsigned char> bytes = source->CopyBytes();
    source->Execute(dmFree);
    ASSERT_EQ(node->GetRefCount(), nodeBefore);

    auto copy = NewDoing();
    EXPECT_FALSE(CDoing::InitFromBuffer(copy.Get(), nullptr, 4));
    EXPECT_FALSE(CDoing::InitFromBuffer(copy.Get(), bytes.data(), 0));
    std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 3);
    EXPECT_FALSE(CDoing::InitFromBuffer(copy.Get(), cut.data(), int(cut.size())));
    std::vector<unsigned char> garbage(40, 0xEE);
    EXPECT_FALSE(CDoing::InitFromBuffer(copy.Get(), garbage.data(), int(garbage.size())));
    EXPECT_EQ(copy->ByteCount(), 0u);
    EXPECT_EQ(node->GetRefCount(), nodeBefore);

    ASSERT_TRUE(CDoing::InitFromBuffer(copy.Get(), bytes.data(), int(bytes.size())));
    EXPECT_EQ(node->GetRefCount(), nodeBefore + 2);
    EXPECT_EQ(target->GetRefCount(), targetBefore + 1);
    copy->Execute(dmRedo);
    EXPECT_EQ(node->number, 2);
    copy->Execute(dmFree);
    EXPECT_EQ(node->GetRefCount(), nodeBefore);
    EXPECT_EQ(target->GetRefCount(), targetBefore);
    project->children.clear();
}

} // namespace kvx::test::DoingTest
