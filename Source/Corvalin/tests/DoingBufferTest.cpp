// Undo records' buffers: changed values merged per mask, and buffers converted to ids and back.

#include "DoingSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace kvx::test::DoingBufferTest {

using namespace kvx::test::DoingSupport;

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

} // namespace kvx::test::DoingBufferTest
