// Undo records as a doing holds them and as they are stored: every kind of record, with texts
// long enough for lengths of one to three bytes in the held form, gives the documented stored
// layout byte for byte, takes fewer bytes held, comes back from its stored form the same, and
// plays the same from either.

#include "DoingSupport.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace kvx::test::DoingHeldFormTest {

using namespace kvx::test::DoingSupport;

namespace {

std::intptr_t keepActionData(int, CDataUnknown *, std::int32_t, std::intptr_t data)
{
    return data;
}

// The stored layout written by hand, as Doing.h documents it.
class CStoredRecord
{
public:
    CStoredRecord(std::uint32_t header, const CDataUnknown *object)
    {
        word(header);
        pointer(object);
    }
    CStoredRecord &word(std::uint32_t value) { return raw(&value, sizeof value); }
    CStoredRecord &pointer(const void *value) { return raw(&value, sizeof value); }
    CStoredRecord &text(const std::u16string &text)
    {
        word(static_cast<std::uint32_t>(text.size()));
        return raw(text.data(), 2 * text.size());
    }
    CStoredRecord &raw(const void *data, std::size_t size)
    {
        const auto *from = static_cast<const unsigned char *>(data);
        m_bytes.insert(m_bytes.end(), from, from + size);
        return *this;
    }
    std::vector<unsigned char> Bytes() const
    {
        std::vector<unsigned char> bytes = m_bytes;
        const auto length = static_cast<std::uint32_t>(bytes.size() + sizeof(std::uint32_t));
        const auto *from = reinterpret_cast<const unsigned char *>(&length);
        bytes.insert(bytes.end(), from, from + sizeof length);
        return bytes;
    }

private:
    std::vector<unsigned char> m_bytes;
};

// Counts the object fields of a stored buffer (and copies it unchanged).
class CFieldCounter final : public IBufObjConverter
{
public:
    int GetFieldSize(int side) override
    {
        return side == 0 || side == 1 ? int(sizeof(void *)) : -1;
    }
    bool ConvertField(const unsigned char *source, unsigned char *target) override
    {
        ++fields;
        std::memcpy(target, source, sizeof(void *));
        return true;
    }
    int Write(const void *, int length) override { return length; }
    int fields = 0;
};

// Counts the object slots a doing's walk visits, null ones too.
class CSlotCounter final : public IBufObjEnumer
{
public:
    std::uint32_t GetMask() override { return ~0u; }
    bool Visit(CDataUnknown **, int, std::uint32_t, int) override
    {
        ++visited;
        return true;
    }
    int visited = 0;
};

} // namespace

TEST(DoingHeldForm, EveryKindOfRecordIsStoredAsDocumentedAndComesBackTheSame)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    auto other = MakeTextNode(*project, 2);
    const std::int32_t seven = 7, minusThree = -3;
    const double amount = 2.25;
    // Held lengths of one (under 128 bytes), two (under 16,384) and three bytes.
    const std::u16string empty, shortText(60, u'a'), longer(3000, u'b'), longest(9000, u'c');
    struct Case
    {
        const char *what;
        std::function<void(CDoing &)> record;
        std::vector<unsigned char> stored;
    };
    const Case cases[] = {
        {"a number changed",
         [&](CDoing &d) { d.RecordValue(node.Get(), tagNumber, &seven, 0, &minusThree, 0); },
         CStoredRecord(drkValue | 3, node.Get())
             .word(tagNumber)
             .raw(&seven, 4)
             .raw(&minusThree, 4)
             .Bytes()},
        {"an amount, new side only",
         [&](CDoing &d) { d.RecordValue(node.Get(), tagAmount, nullptr, 0, &amount, 0); },
         CStoredRecord(drkValue | drfNew, node.Get()).word(tagAmount).raw(&amount, 8).Bytes()},
        {"a member without data",
         [&](CDoing &d) { d.RecordValue(node.Get(), tagNoData, &seven, 0, &seven, 0); },
         CStoredRecord(drkValue | 3, node.Get()).word(tagNoData).Bytes()},
        {"an empty text and a short one",
         [&](CDoing &d) {
             d.RecordValue(node.Get(), tagName, empty.data(), 0, shortText.data(),
                           int(shortText.size()));
         },
         CStoredRecord(drkValue | 3, node.Get()).word(tagName).text(empty).text(shortText).Bytes()},
        {"a text of 3,000 units, old side only",
         [&](CDoing &d) {
             d.RecordValue(node.Get(), tagName, longer.data(), int(longer.size()), nullptr, 0);
         },
         CStoredRecord(drkValue | drfOld, node.Get()).word(tagName).text(longer).Bytes()},
        {"texts of 3,000 and 9,000 units",
         [&](CDoing &d) {
             d.RecordValue(node.Get(), tagName, longer.data(), int(longer.size()), longest.data(),
                           int(longest.size()));
         },
         CStoredRecord(drkValue | 3, node.Get()).word(tagName).text(longer).text(longest).Bytes()},
        {"a reference by id",
         [&](CDoing &d) { d.RecordReference(node.Get(), tagRefId, other.Get(), nullptr); },
         CStoredRecord(drkReference | 3, node.Get())
             .word(tagRefId)
             .pointer(other.Get())
             .pointer(nullptr)
             .Bytes()},
        {"a reference made from nothing",
         [&](CDoing &d) { d.RecordReference(node.Get(), tagRefId, nullptr, other.Get()); },
         CStoredRecord(drkReference | 3, node.Get())
             .word(tagRefId)
             .pointer(nullptr)
             .pointer(other.Get())
             .Bytes()},
        {"a reference from nothing to nothing",
         [&](CDoing &d) { d.RecordReference(node.Get(), tagRefId, nullptr, nullptr); },
         CStoredRecord(drkReference | 3, node.Get())
             .word(tagRefId)
             .pointer(nullptr)
             .pointer(nullptr)
             .Bytes()},
        {"a reference of a negative tag, old side only",
         [&](CDoing &d) { d.RecordReference(node.Get(), -68, other.Get(), nullptr, drfOld); },
         CStoredRecord(drkReference | drfOld, node.Get())
             .word(static_cast<std::uint32_t>(-68))
             .pointer(other.Get())
             .Bytes()},
        {"a creation", [&](CDoing &d) { d.RecordLife(other.Get(), lcCreated); },
         CStoredRecord(drkLife | 3, other.Get())
             .word(static_cast<std::uint32_t>(lcCreated))
             .Bytes()},
        {"a deletion", [&](CDoing &d) { d.RecordLife(other.Get(), lcDeleted); },
         CStoredRecord(drkLife | 3, other.Get())
             .word(static_cast<std::uint32_t>(lcDeleted))
             .Bytes()},
        {"a rule link made", [&](CDoing &d) { d.RecordRuleLink(node.Get(), other.Get(), 1); },
         CStoredRecord(drkLife | 3, node.Get())
             .word(static_cast<std::uint32_t>(lcRuleLink))
             .pointer(other.Get())
             .word(1)
             .Bytes()},
        {"a rule link let go", [&](CDoing &d) { d.RecordRuleLink(node.Get(), nullptr, 0); },
         CStoredRecord(drkLife | 3, node.Get())
             .word(static_cast<std::uint32_t>(lcRuleLink))
             .pointer(nullptr)
             .word(0)
             .Bytes()},
        {"an action", [&](CDoing &d) { d.RecordAction(node.Get(), -9, &keepActionData, 1234567); },
         [&] {
             const DoingActionFn fn = &keepActionData;
             const std::intptr_t data = 1234567;
             return CStoredRecord(drkAction | 3, node.Get())
                 .word(static_cast<std::uint32_t>(-9))
                 .raw(&fn, sizeof fn)
                 .raw(&data, sizeof data)
                 .Bytes();
         }()},
    };
    // Each record between two number changes, so that the records around it are found again.
    const std::int32_t one = 1, two = 2;
    const std::vector<unsigned char> around =
        CStoredRecord(drkValue | 3, node.Get()).word(tagNumber).raw(&one, 4).raw(&two, 4).Bytes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t nodeBefore = node->GetRefCount();
        auto doing = NewDoing();
        doing->RecordValue(node.Get(), tagNumber, &one, 0, &two, 0);
        c.record(*doing);
        doing->RecordValue(node.Get(), tagNumber, &one, 0, &two, 0);
        ASSERT_TRUE(doing->Seal());
        std::vector<unsigned char> expected = around;
        expected.insert(expected.end(), c.stored.begin(), c.stored.end());
        expected.insert(expected.end(), around.begin(), around.end());

        const std::vector<unsigned char> stored = doing->CopyBytes();
        EXPECT_EQ(stored, expected);
        EXPECT_EQ(doing->ByteCount(), expected.size());
        EXPECT_LT(doing->HeldBytes(), doing->ByteCount());
        // What a stored form read from outside may hold: anything but an action.
        EXPECT_EQ(CDoing::CheckStoredRecords(stored.data(), int(stored.size()), sizeof(void *)),
                  std::string(c.what) != "an action");

        // The walk over the objects visits every field of the stored form, a null one too.
        CFieldCounter fields;
        ASSERT_TRUE(CDoing::ConvertRecords(fields, stored.data(), int(stored.size())));
        CSlotCounter walk;
        CDoing::EnumObjects(doing.Get(), walk);
        EXPECT_EQ(walk.visited, fields.fields);

        // Held again from the stored form: the same bytes, the same size held, the same play.
        auto copy = NewDoing();
        ASSERT_TRUE(CDoing::InitFromBuffer(copy.Get(), stored.data(), int(stored.size())));
        EXPECT_EQ(copy->CopyBytes(), expected);
        EXPECT_EQ(copy->ByteCount(), expected.size());
        EXPECT_EQ(copy->HeldBytes(), doing->HeldBytes());
        std::vector<TextNode::Call> played[2];
        for (CDoing *each : {doing.Get(), copy.Get()}) {
            node->calls.clear();
            other->calls.clear();
            each->Execute(dmRedo);
            each->Execute(dmUndo);
            std::vector<TextNode::Call> &calls = played[each == copy.Get() ? 1 : 0];
            calls = node->calls;
            calls.insert(calls.end(), other->calls.begin(), other->calls.end());
        }
        ASSERT_EQ(played[0].size(), played[1].size());
        for (std::size_t at = 0; at < played[0].size(); ++at) {
            EXPECT_EQ(played[0][at].tag, played[1][at].tag) << at;
            EXPECT_EQ(played[0][at].count, played[1][at].count) << at;
        }
        copy->Execute(dmFree);
        doing->Execute(dmFree);
        EXPECT_EQ(node->GetRefCount(), nodeBefore);
    }
    project->children.clear();
}

TEST(DoingHeldForm, StoredLifeRecordsOfAnyCodeAndFlagsComeBackByteForByte)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    const std::int32_t before = node->GetRefCount();
    struct Case
    {
        std::uint32_t flags;
        std::int32_t code;
    };
    const Case cases[] = {{3, 7}, {1, lcCreated}, {2, lcDeleted}, {0, -1000000}, {3, INT32_MIN}};
    std::vector<unsigned char> stored;
    for (const Case &c : cases) {
        const std::vector<unsigned char> record =
            CStoredRecord(drkLife | c.flags, node.Get()).word(std::uint32_t(c.code)).Bytes();
        stored.insert(stored.end(), record.begin(), record.end());
    }
    auto doing = NewDoing();
    ASSERT_TRUE(CDoing::InitFromBuffer(doing.Get(), stored.data(), int(stored.size())));
    EXPECT_EQ(doing->CopyBytes(), stored);
    EXPECT_EQ(doing->ByteCount(), stored.size());
    doing->Execute(dmFree);
    EXPECT_EQ(node->GetRefCount(), before);
    project->children.clear();
}

} // namespace kvx::test::DoingHeldFormTest
