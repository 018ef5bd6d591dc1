// Undo records: recording, playing backwards and forwards, freeing, and the step history.

#include "Corvalin/Undo/Doing.h"
#include "Corvalin/Undo/UndoHistory.h"
#include "TestModel.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace kvx::test::DoingTest {

namespace {

constexpr int tciTextNode = -1003;
constexpr int tagName = 19;     // counted UTF-16
constexpr int tagNumber = 0x14; // four bytes
constexpr int tagAmount = 0x26; // eight bytes
constexpr int tagNoData = 0x1B; // carries no data
constexpr int tagRefId = 0x34;  // a reference stored by id
constexpr int tagComputed = 0x2C;

// A node whose attributes arrive through ExchAttr, logging every call.
class TextNode final : public CDataHolded
{
public:
    class Creator;

    struct Call
    {
        int tag;
        int count;
    };

    int GetClassId() override { return tciTextNode; }
    int ExchAttr(int tag, const void *data, int count) override
    {
        calls.push_back({tag, count});
        switch (tag) {
        case tagName: {
            if (!data)
                return 0;
            const auto *text = static_cast<const char16_t *>(data);
            name = count > 0 ? QString(reinterpret_cast<const QChar *>(text), count)
                             : QString::fromUtf16(text);
            return 4;
        }
        case tagNumber:
            number = *static_cast<const std::int32_t *>(data);
            return 4;
        case tagAmount:
            amount = *static_cast<const double *>(data);
            return 4;
        case tagRefId:
            refId = *static_cast<const std::int32_t *>(data);
            return 4;
        case tagComputed:
            computed = *static_cast<const XVariant *>(data);
            return 4;
        case -36:
        case -20: {
            const auto *pair = static_cast<CDataUnknown *const *>(data);
            placed = {pair[0], pair[1]};
            return 0;
        }
        case -68:
        case -4:
        case -52:
            lastObject = static_cast<const CDataUnknown *>(data);
            return 0;
        default:
            return 0;
        }
    }

    QString name;
    std::int32_t number = 0;
    double amount = 0;
    std::int32_t refId = 0;
    XVariant computed;
    const CDataUnknown *lastObject = nullptr;
    std::pair<CDataUnknown *, CDataUnknown *> placed{};
    std::vector<Call> calls;

private:
    TextNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
};

class TextNode::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(tciTextNode, sizeof(TextNode), "TextNode")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new TextNode(holder, id), out);
    }
};

TextNode::Creator g_textNodeCreator;

XPtr<TextNode> MakeTextNode(TestProject &project, int id)
{
    XPtr<CDataUnknown> made = project.CreateObject(&project, tciTextNode, id, nullptr);
    return XPtr<TextNode>(made.Get() ? dynamic_cast<TextNode *>(made.Get()) : nullptr);
}

XPtr<CDoing> NewDoing()
{
    XPtr<CDoing> doing;
    doing.Assign(new CDoing);
    return doing;
}

// What a setter does inside a step: record old and new, then store.
void SetName(CUndoHistory &history, TextNode &node, const QString &name)
{
    if (CDoing *doing = history.Recorder())
        doing->RecordValue(&node, tagName, node.name.utf16(), node.name.size(), name.utf16(),
                           name.size());
    node.ExchAttr(tagName, name.utf16(), name.size());
}

bool Contains(const std::vector<XPtr<CDataUnknown>> &list, const CDataUnknown *object)
{
    for (const auto &item : list) {
        if (item.Get() == object)
            return true;
    }
    return false;
}

} // namespace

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
        explicit Lives(std::vector<std::pair<CDataUnknown *, int>> &out) : into(out) {}
        std::uint32_t GetMask() override { return ~0u; }
        bool Visit(CDataUnknown **slot, int code, std::uint32_t kind, int role) override
        {
            if (role == 1 && (kind & 0xff00u) == drkLife)
                into.emplace_back(*slot, code);
            return true;
        }
    } enumer(lives);
    CDoing::EnumObjects(doing.Get(), enumer);
    const std::vector<std::pair<CDataUnknown *, int>> newestFirst{
        {a.Get(), lcCreated}, {a.Get(), lcCreated}, {a.Get(), lcDeleted},
        {b.Get(), lcCreated}, {a.Get(), lcCreated}};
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

namespace {

std::int32_t Int32Of(const std::shared_ptr<CUndoBuf> &buf)
{
    std::int32_t value = 0;
    if (buf && buf->Size() == int(sizeof value))
        std::memcpy(&value, buf->Data(), sizeof value);
    return value;
}

CDataUnknown *PointerOf(const std::shared_ptr<CUndoBuf> &buf)
{
    CDataUnknown *value = nullptr;
    if (buf && buf->Size() == int(sizeof value))
        std::memcpy(&value, buf->Data(), sizeof value);
    return value;
}

std::intptr_t KeepData(int, CDataUnknown *, std::int32_t, std::intptr_t data)
{
    return data;
}

} // namespace

TEST(Doing, ChangedValuesKeepTheOldestOldAndTheNewestNewDataPerMask)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    auto doing = NewDoing();
    const std::int32_t one = 1, two = 2, three = 3;
    doing->RecordValue(node.Get(), tagNumber, &one, 0, &two, 0);
    doing->RecordValue(node.Get(), tagNumber, &two, 0, &three, 0);
    doing->RecordValue(node.Get(), tagName, u"before", 0, nullptr, 0); // old side only
    doing->Seal();
    const CPduAidData number{tagNumber, node.Get(), drkValue};
    const CPduAidData name{tagName, node.Get(), drkValue};

    struct Case
    {
        std::uint32_t mask;
        std::int32_t oldNumber; // 0: no old data collected
        std::int32_t newNumber; // 0: no new data collected
        bool hasName;
    } cases[] = {{3, 1, 3, true}, {1, 1, 0, true}, {2, 0, 3, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        ChangedValues changes;
        ASSERT_TRUE(CDoing::GetChangedValues(doing.Get(), changes, c.mask));
        EXPECT_EQ(changes.size(), c.hasName ? 2u : 1u);
        ASSERT_EQ(changes.count(number), 1u);
        const SMemberChanges &entry = changes[number];
        EXPECT_EQ(entry.oldData != nullptr, c.oldNumber != 0);
        EXPECT_EQ(entry.newData != nullptr, c.newNumber != 0);
        EXPECT_EQ(Int32Of(entry.oldData), c.oldNumber);
        EXPECT_EQ(Int32Of(entry.newData), c.newNumber);
        if (c.hasName) {
            ASSERT_EQ(changes.count(name), 1u);
            const auto &text = changes[name].oldData;
            ASSERT_TRUE(text);
            EXPECT_EQ(QString(reinterpret_cast<const QChar *>(text->Data()), text->Size() / 2),
                      "before")
                << "the text without its count";
            EXPECT_FALSE(changes[name].newData);
        }
    }
    doing->Execute(dmFree);
    project->children.clear();
}

TEST(Doing, ChangedValuesOfReferencesLifeAndActionRecords)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    auto target = MakeTextNode(*project, 2);
    auto doing = NewDoing();
    doing->RecordReference(node.Get(), tagRefId, target.Get(), nullptr);
    doing->RecordLife(target.Get(), lcCreated);
    doing->RecordRuleLink(node.Get(), target.Get(), 1);
    doing->RecordAction(node.Get(), 3, &KeepData, 9);
    doing->Seal();

    ChangedValues changes;
    // An entry the caller had already is replaced, not kept.
    changes[{tagRefId, node.Get(), drkReference}].oldData = std::make_shared<CUndoBuf>(1);
    ASSERT_TRUE(CDoing::GetChangedValues(doing.Get(), changes, 3));
    ASSERT_EQ(changes.size(), 3u) << "nothing for the action record";
    const SMemberChanges &ref = changes[{tagRefId, node.Get(), drkReference}];
    EXPECT_EQ(PointerOf(ref.oldData), target.Get());
    ASSERT_TRUE(ref.newData);
    EXPECT_EQ(ref.newData->Size(), int(sizeof(void *)));
    EXPECT_EQ(PointerOf(ref.newData), nullptr);
    for (const CPduAidData &life : {CPduAidData{lcCreated, target.Get(), drkLife},
                                    CPduAidData{lcRuleLink, node.Get(), drkLife}}) {
        ASSERT_EQ(changes.count(life), 1u) << life.tag;
        EXPECT_FALSE(changes[life].oldData);
        EXPECT_FALSE(changes[life].newData);
    }
    doing->Execute(dmFree);

    auto empty = NewDoing();
    empty->RecordComputed(node.Get(), tagComputed, 1, 1.0, 0.0); // no record for it
    empty->Seal();
    ChangedValues none;
    EXPECT_FALSE(CDoing::GetChangedValues(empty.Get(), none, 3));
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(CDoing::GetChangedValues(nullptr, none, 3));
    empty->Execute(dmFree);
    project->children.clear();
}

namespace {

// Replaces object pointers by small numbers (zero for none) in fields of `width` bytes, and
// back again; each knows the objects of one test.
class IdConverter final : public IBufObjConverter
{
public:
    IdConverter(std::vector<CDataUnknown *> objects, int width, bool toIds)
        : m_objects(std::move(objects))
        , m_width(width)
        , m_toIds(toIds)
    {}
    int GetFieldSize(int side) override
    {
        if (side != 0 && side != 1)
            return -1;
        return (side == 0) == m_toIds ? int(sizeof(void *)) : m_width;
    }
    bool ConvertField(const unsigned char *source, unsigned char *target) override
    {
        if (m_toIds) {
            CDataUnknown *object = nullptr;
            std::memcpy(&object, source, sizeof object);
            std::uint32_t id = 0;
            if (object) {
                auto found = std::find(m_objects.begin(), m_objects.end(), object);
                if (found == m_objects.end())
                    return false;
                id = std::uint32_t(found - m_objects.begin()) + 1;
            }
            std::memset(target, 0xA5, size_t(m_width)); // the padding is part of the form
            std::memcpy(target, &id, sizeof id);
            return true;
        }
        std::uint32_t id = 0;
        std::memcpy(&id, source, sizeof id);
        if (id > m_objects.size())
            return false;
        CDataUnknown *object = id ? m_objects[id - 1] : nullptr;
        std::memcpy(target, &object, sizeof object);
        return true;
    }
    int Write(const void *bytes, int length) override
    {
        const auto *from = static_cast<const unsigned char *>(bytes);
        out.insert(out.end(), from, from + length);
        return length;
    }

    std::vector<unsigned char> out;

private:
    std::vector<CDataUnknown *> m_objects;
    int m_width;
    bool m_toIds;
};

std::uint32_t LastWord(const std::vector<unsigned char> &bytes)
{
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + bytes.size() - sizeof word, sizeof word);
    return word;
}

} // namespace

TEST(Doing, ConvertingToIdsAndBackRestoresTheBufferByteForByte)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    auto target = MakeTextNode(*project, 2);
    const std::vector<CDataUnknown *> objects = {node.Get(), target.Get(), project.Get()};
    node->name = "A";

    auto doing = NewDoing();
    doing->RecordValue(node.Get(), tagName, u"A", 1, u"B", 1);
    const int marker = 1;
    doing->RecordValue(node.Get(), tagNoData, &marker, 0, &marker, 0);
    doing->RecordLife(target.Get(), lcCreated);
    doing->RecordRuleLink(node.Get(), target.Get(), 1);
    doing->RecordAction(node.Get(), 4, &KeepData, 11);
    // The newest record has two converted fields and is the first to come out.
    doing->RecordReference(project.Get(), tagRefId, node.Get(), nullptr);
    doing->Seal();
    node->ExchAttr(tagName, u"B", 1);
    const std::vector<unsigned char> original = doing->CopyBytes();
    const int pointer = int(sizeof(void *));
    const std::uint32_t newestLength = LastWord(original);

    for (const int width : {4, 8, 24}) {
        SCOPED_TRACE(width);
        IdConverter toIds(objects, width, true);
        ASSERT_TRUE(CDoing::ConvertRecords(doing.Get(), toIds));
        // Nine object fields in six records.
        EXPECT_EQ(toIds.out.size(), original.size() + 9 * size_t(width - pointer));
        std::uint32_t firstHeader = 0;
        std::memcpy(&firstHeader, toIds.out.data(), sizeof firstHeader);
        EXPECT_EQ(firstHeader, drkReference | drfOld | drfNew) << "newest record first";
        std::uint32_t firstLength = 0;
        std::memcpy(&firstLength, toIds.out.data() + newestLength + 3 * (width - pointer) - 4, 4);
        EXPECT_EQ(firstLength, newestLength + 3 * std::uint32_t(width - pointer));
        std::uint32_t firstId = 0;
        std::memcpy(&firstId, toIds.out.data() + 4, sizeof firstId);
        EXPECT_EQ(firstId, 3u) << "the project";

        IdConverter back(objects, width, false);
        ASSERT_TRUE(CDoing::ConvertRecords(back, toIds.out.data(), int(toIds.out.size())));
        EXPECT_EQ(back.out, original);

        // A doing rebuilt from the restored bytes plays like the first one.
        auto rebuilt = NewDoing();
        ASSERT_TRUE(CDoing::InitFromBuffer(rebuilt.Get(), back.out.data(), int(back.out.size())));
        rebuilt->Execute(dmUndo);
        EXPECT_EQ(node->name, "A");
        rebuilt->Execute(dmRedo);
        EXPECT_EQ(node->name, "B");
        rebuilt->Execute(dmFree);
    }
    // The first doing is untouched by its conversions.
    EXPECT_EQ(doing->CopyBytes(), original);
    doing->Execute(dmUndo);
    EXPECT_EQ(node->name, "A");
    doing->Execute(dmRedo);
    EXPECT_EQ(node->name, "B");
    doing->Execute(dmFree);
    project->children.clear();
}

TEST(Doing, ConvertingAMalformedBufferIsRefusedWithNothingWritten)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    auto stranger = MakeTextNode(*project, 2);
    auto doing = NewDoing();
    const std::int32_t a = 1, b = 2;
    doing->RecordValue(node.Get(), tagNumber, &a, 0, &b, 0);
    doing->RecordReference(node.Get(), tagRefId, stranger.Get(), nullptr);
    doing->Seal();
    const std::vector<unsigned char> bytes = doing->CopyBytes();
    IdConverter toIds({node.Get(), stranger.Get()}, 24, true);
    std::vector<unsigned char> converted;
    {
        ASSERT_TRUE(CDoing::ConvertRecords(toIds, bytes.data(), int(bytes.size())));
        converted = toIds.out;
    }

    std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 3);
    std::vector<unsigned char> garbage(48, 0xEE);
    std::vector<unsigned char> badLength = bytes;
    badLength[bytes.size() - 4] ^= 0x01;
    std::vector<unsigned char> badKind = bytes;
    badKind[1] = 0x07; // the first record's kind

    struct Case
    {
        const char *name;
        const unsigned char *bytes;
        int length;
        IBufObjConverter *converter;
    };
    IdConverter fresh({node.Get(), stranger.Get()}, 24, true);
    IdConverter onlyNode({node.Get()}, 24, true); // refuses the stranger
    IdConverter zeroWidth({node.Get(), stranger.Get()}, 0, true);
    IdConverter backWrongWidth({node.Get(), stranger.Get()}, 8, false); // it was made with 24
    const Case cases[] = {
        {"no bytes", nullptr, 8, &fresh},
        {"no length", bytes.data(), 0, &fresh},
        {"cut short", cut.data(), int(cut.size()), &fresh},
        {"garbage", garbage.data(), int(garbage.size()), &fresh},
        {"a trailing length that does not fit", badLength.data(), int(badLength.size()), &fresh},
        {"an unknown record kind", badKind.data(), int(badKind.size()), &fresh},
        {"a target field without bytes", bytes.data(), int(bytes.size()), &zeroWidth},
        {"ids read with the wrong width", converted.data(), int(converted.size()), &backWrongWidth},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(CDoing::ConvertRecords(*c.converter, c.bytes, c.length));
    }
    EXPECT_TRUE(fresh.out.empty());
    EXPECT_TRUE(zeroWidth.out.empty());
    EXPECT_TRUE(backWrongWidth.out.empty());
    EXPECT_FALSE(CDoing::ConvertRecords(onlyNode, bytes.data(), int(bytes.size())));
    EXPECT_FALSE(CDoing::ConvertRecords(nullptr, fresh));
    doing->Execute(dmFree);
    project->children.clear();
}

TEST(UndoHistory, AFailedStepRollsBackAndLeavesBothListsAlone)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    node->name = "A";
    CUndoHistory history;
    history.OpenStep(0, true);
    SetName(history, *node, "B");
    history.CloseStep(0);
    history.OpenStep(0, true);
    SetName(history, *node, "C");
    history.CloseStep(0);
    history.UndoRedo(-1); // one on each list
    ASSERT_EQ(node->name, "B");

    for (int failure : {3, -1, 10}) {
        history.OpenStep(0, true);
        history.OpenStep(0, true);
        SetName(history, *node, "X");
        EXPECT_EQ(history.CloseStep(0), 1);
        EXPECT_EQ(history.CloseStep(failure), 0);
        EXPECT_EQ(node->name, "B") << failure;
        EXPECT_EQ(history.UndoList().size(), 1u);
        EXPECT_EQ(history.RedoList().size(), 1u);
    }
    history.ClearHistory(true, true);
    project->children.clear();
}

TEST(UndoHistory, UndoingMoreStepsThanKeptEmptiesTheUndoListInOrder)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    node->name = "0";
    CUndoHistory history;
    std::vector<CDoing *> steps;
    for (const char *name : {"1", "2", "3"}) {
        history.OpenStep(0, true);
        steps.push_back(history.Recorder());
        SetName(history, *node, name);
        history.CloseStep(0);
    }
    ASSERT_EQ(history.UndoList().front().Get(), steps[2]); // newest first
    history.UndoRedo(-10);
    EXPECT_EQ(node->name, "0");
    EXPECT_TRUE(history.UndoList().empty());
    ASSERT_EQ(history.RedoList().size(), 3u);
    EXPECT_EQ(history.RedoList()[0].Get(), steps[0]);
    EXPECT_EQ(history.RedoList()[2].Get(), steps[2]);

    history.UndoRedo(2);
    EXPECT_EQ(node->name, "2");
    // A new step throws the rest of the redo list away.
    history.OpenStep(0, true);
    SetName(history, *node, "new");
    history.CloseStep(0);
    EXPECT_TRUE(history.RedoList().empty());
    EXPECT_EQ(history.UndoList().size(), 3u);
    history.UndoRedo(-1);
    EXPECT_EQ(node->name, "2");
    history.ClearHistory(true, true);
    project->children.clear();
}

TEST(UndoHistory, StepsThatKeepNoHistoryAndBatches)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    CUndoHistory history;
    history.OpenStep(0, true);
    SetName(history, *node, "kept");
    history.CloseStep(0);
    ASSERT_EQ(history.UndoList().size(), 1u);

    // A step that cannot be undone clears the list, its own doing included.
    history.OpenStep(0, false);
    SetName(history, *node, "final");
    history.CloseStep(0);
    EXPECT_TRUE(history.UndoList().empty());

    // An empty undoable step leaves the lists as they are.
    history.OpenStep(0, true);
    SetName(history, *node, "again");
    history.CloseStep(0);
    history.OpenStep(0, true);
    history.CloseStep(0);
    EXPECT_EQ(history.UndoList().size(), 1u);

    history.BeginBatch();
    EXPECT_TRUE(history.UndoList().empty());
    history.OpenStep(0, true);
    EXPECT_EQ(history.Recorder(), nullptr);
    history.CloseStep(0);
    EXPECT_EQ(history.UndoRedo(-1), -4);
    history.EndBatch();
    EXPECT_EQ(history.UndoRedo(-1), 0);
    project->children.clear();
}

} // namespace kvx::test::DoingTest
