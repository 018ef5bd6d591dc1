// The stored form of change tracking, its tracked changes and their doings: what a tracked
// organisation holds after a box with a look of its own was removed and another moved is
// pinned by digests at every file version (the clock's time and the user's name of a change
// left out); each reads back what it writes, names what its records name, and answers a
// damaged record from outside with its class, tag, place and reason while none of its
// records is stored.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "FormatRecords.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XAction.h"
#include "StoredRecordsSupport.h"
#include "StoredTree.h"
#include "TrackingFixture.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::TrackingRecordsTest {

using stored_records::NamedObjects;
using stored_records::namedBy;
using stored_records::tagsOf;

namespace {

using stored_records::asRead;
using stored_records::bytesOf;
using stored_records::DamagedRecords;
using stored_records::ExpectRefused;
namespace tk = track_kind;

/// Every file version some class writes differently from its neighbours, oldest first.

constexpr int pinnedClasses[] = {ciTracking, ciTrackItem, ciTrackDoing};

using Golden = stored_records::GoldenDigest;

// Taken from the writers before their records were described by tables.
const Golden goldenDigests[] = {
#include "TrackingGolden.inc"
};

/// Records that hold the clock's time or the user's name when a change was tracked: their
/// bytes are left out of the digests (their tags and counts stay).
bool takenFromMachine(int classId, int tag)
{
    return classId == ciTrackItem && (tag == CTrackItem::tagTime || tag == CTrackItem::tagUser);
}

void collectPinned(const StoredTreeNode &node, std::map<int, std::vector<FormatRecord>> &out)
{
    if (std::find(std::begin(pinnedClasses), std::end(pinnedClasses), node.classId) !=
        std::end(pinnedClasses)) {
        std::vector<FormatRecord> &records = out[node.classId];
        records.push_back(ValueRecord(-2, node.id));
        for (const StoredTreeRecord &record : node.records) {
            std::vector<char> bytes(record.data.begin(), record.data.end());
            if (takenFromMachine(node.classId, record.tag))
                bytes.assign(bytes.size(), 0);
            records.push_back({record.tag, std::move(bytes), record.count});
        }
    }
    for (const StoredTreeNode &child : node.children)
        collectPinned(child, out);
}

std::map<int, std::string> digestsAt(CDataUnknown &tracking, std::int32_t version)
{
    std::map<int, std::vector<FormatRecord>> byClass;
    StoredTreeNode root = WriteStoredTree(tracking, version);
    root.classId = tracking.GetClassId();
    root.id = tracking.GetId();
    collectPinned(root, byClass);
    std::map<int, std::string> digests;
    for (const auto &[classId, records] : byClass)
        digests[classId] = RecordsDigest(records);
    return digests;
}

class TrackingRecords : public TrackingFixture
{
protected:
    void SetUp() override
    {
        TrackingFixture::SetUp();
        Track();
    }
    void TearDown() override
    {
        shadow.Release();
        removal = move = nullptr;
        TrackingFixture::TearDown();
    }
    /// Tracking switched on with a field of its own to identify boxes by; a box with a shadow
    /// of its own removed (its removal keeps the shadow), then another box moved.
    void Track()
    {
        XPtr<CPosition> removed(Box(3));
        XPropAuto<CLineShadowProp> prototype(CShadowStyle::AllMembers);
        prototype.m_offsetX = 4;
        const std::int32_t shadowId = Project().CachedIdOf(&prototype, fciShadow, &shadow);
        ASSERT_GE(shadowId, 0);
        {
            CDoingScope step(&Project());
            removed->SetFieldValue(CPositionFields::tagShadow, &shadowId, 0);
        }
        SwitchOn();
        {
            CDoingScope step(&Project());
            const std::int32_t field = 42;
            tracking->SetFieldValue(CTracking::tagIdentify2, &field, 0);
        }
        InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(removed.Get()); });
        InStep([&](CHierarchyEdit &edit) {
            edit.MoveBoxInCharts(Box(2), Box(1), CHierarchyEdit::mdUnder);
        });
        for (const auto &item : tracking->Items()) {
            for (CTrackDoing *doing : item->Doings()) {
                if (tk::ChangeOf(doing->GetKind()) == tk::tkDelete)
                    removal = doing;
                else
                    move = doing;
            }
        }
        ASSERT_TRUE(removal && move);
        CDoingScope step(&Project());
        removal->SetReferencedObjects({removed.Get()});
        ASSERT_EQ(removal->Referenced().size(), 1u);
    }

    XPtr<CDataUnknown> shadow;
    CTrackDoing *removal = nullptr;
    CTrackDoing *move = nullptr;
};

} // namespace

TEST_F(TrackingRecords, EveryClassWritesTheSameRecordsAtEveryVersion)
{
    stored_records::ExpectPinnedDigests(goldenDigests, stored_records::everyFileVersion, [&](std::int32_t version) {
        auto digests = digestsAt(*tracking, version);
        EXPECT_EQ(digests.size(), std::size(pinnedClasses)) << "every class is written";
        return digests;
    });
}

TEST_F(TrackingRecords, TheSameEditsWriteTheSameDigestsInAnotherRun)
{
    // Guards the pinned digests against anything taken from the clock or the machine.
    const auto first = digestsAt(*tracking, currentFileVersion);
    TearDown();
    SetUp();
    EXPECT_EQ(digestsAt(*tracking, currentFileVersion), first);
}

TEST_F(TrackingRecords, EachObjectReadsBackWhatItWritesAtEveryVersion)
{
    std::vector<CDataUnknown *> objects = {tracking, removal, move};
    for (const auto &item : tracking->Items())
        objects.push_back(item.Get());
    for (CDataUnknown *object : objects) {
        SCOPED_TRACE(object->GetClassId());
        const auto written = fuzz_support::WrittenRecords(*object);
        for (int version : {fileVersion5, fileVersion10Beta, currentFileVersion}) {
            SCOPED_TRACE(version);
            const auto atVersion = fuzz_support::WrittenRecords(*object, version);
            const std::vector<int> tags = tagsOf(atVersion);
            const bool referenced =
                std::find(tags.begin(), tags.end(), int(CTrackDoing::tagReferenced)) != tags.end();
            if (object == removal || object == move) {
                EXPECT_EQ(referenced, version > CTrackDoing::lastVersionWithoutReferenced);
            }
            EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *object, asRead(atVersion)),
                      std::nullopt)
                << "what a class writes is never damaged";
            if (version > CTrackDoing::lastVersionWithoutReferenced) {
                EXPECT_TRUE(fuzz_support::WrittenRecords(*object) == written);
            }
        }
    }
}

TEST_F(TrackingRecords, ARemovalNamesTheLooksItKeepsAtEveryVersion)
{
    for (int version : {fileVersion10Beta, currentFileVersion}) {
        NamedObjects names(version);
        removal->WriteFields(names);
        EXPECT_EQ(names.named, std::vector<XObj *>{
                                   static_cast<XObj *>(static_cast<XDataUnknown *>(shadow.Get()))});
        NamedObjects moved(version);
        move->WriteFields(moved);
        EXPECT_TRUE(moved.named.empty()) << "only a removal keeps looks";
    }
}

TEST_F(TrackingRecords, ADamagedRecordIsAnsweredAndNothingOfTheObjectIsStored)
{
    CTrackItem *item = tracking->Items().front().Get();
    const std::vector<DamagedRecords> cases = {
        {tracking,
         {{CTracking::tagFlags, 1, {}}},
         CTracking::tagFlags,
         0,
         ERecordFault::NoData,
         "the switch without its value"},
        {tracking,
         {{CTracking::tagIdentify1, 1, bytesOf(std::int32_t(7))},
          {CTracking::tagTrackedChart, 1, {}}},
         CTracking::tagTrackedChart,
         1,
         ERecordFault::NoData,
         "a tracked chart without its id"},
        {item,
         {{CTrackItem::tagTime, 1, {}}},
         CTrackItem::tagTime,
         0,
         ERecordFault::NoData,
         "a change's time without its value"},
        {item,
         {{CTrackItem::tagFlags, 1, bytesOf(std::uint16_t(1))},
          {CTrackItem::tagUser, -2, QByteArray(4, 'u')}},
         CTrackItem::tagUser,
         1,
         ERecordFault::BadCount,
         "a user of negative length"},
        {removal,
         {{CTrackDoing::tagKind, 1, {}}},
         CTrackDoing::tagKind,
         0,
         ERecordFault::NoData,
         "a doing's kind without its value"},
        {removal,
         {{CTrackDoing::tagFixerValue, 1, bytesOf(std::int32_t(0))},
          {CTrackDoing::tagStepBody, -5, QByteArray(8, 's')}},
         CTrackDoing::tagStepBody,
         1,
         ERecordFault::BadCount,
         "a step of negative length"},
        {move,
         {{CTrackDoing::tagOwner, 1, {}}},
         CTrackDoing::tagOwner,
         0,
         ERecordFault::NoData,
         "a doing's change without its id"},
    };
    ExpectRefused(Project(), cases);
    EXPECT_TRUE(tracking->IsOn());
    EXPECT_EQ(removal->Referenced().size(), 1u);
}

} // namespace kvx::test::TrackingRecordsTest
