// What change tracking keeps beyond the running session: its stored form and that of its
// changes and doings, the formats a removal keeps, the tracking style, and the replay of
// removals when a stored tracking has been read.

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
#include "Corvalin/Styles/SummaryStyles.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/Undoer.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "ProjectTestSupport.h"
#include "StoredRecordsSupport.h"
#include "Smorvale/Model/XIterator.h"
#include "TrackingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>
namespace kvx::test::TrackingStoreTest {

namespace tk = track_kind;

TEST_F(TrackingFixture, OnlyRemovalsAreReplayedAndOnlyWithALiveStep)
{
    struct Row
    {
        int kind;
        CUndoer::EDecision undo;
        CUndoer::EDecision redo;
    };
    using D = CUndoer::EDecision;
    const Row rows[] = {
        {tk::tkBoxes | tk::tkEdit, D::Skip, D::Skip}, {tk::tkBoxAdded, D::Skip, D::Skip},
        {tk::tkBoxMoved, D::Skip, D::Skip},           {tk::tkBoxRemoved, D::Undo, D::Redo},
        {tk::tkRecordRemoved, D::Undo, D::Redo},      {tk::tkPersonAssigned, D::Skip, D::Skip},
    };
    CDoingScope step(&Project());
    int id = 500;
    for (const Row &row : rows) {
        XPtr<CDataUnknown> made = Project().CreateObject(tracking, ciTrackDoing, ++id, nullptr);
        auto *doing = dynamic_cast<CTrackDoing *>(made.Get());
        ASSERT_NE(doing, nullptr);
        doing->SetFieldValue(CTrackDoing::tagKind, &row.kind, 0);
        EXPECT_EQ(CUndoerOpen(false, nullptr, nullptr).Decide(*doing), row.undo) << row.kind;
        EXPECT_EQ(CUndoerSave(true, nullptr, nullptr).Decide(*doing), row.redo) << row.kind;
        EXPECT_EQ(CUndoerOpen(true, nullptr, nullptr).Apply(*doing), D::Skip)
            << "no live step, nothing replayed";
    }
}

TEST_F(TrackingFixture, ReadingATrackingWithoutChangesChangesNothing)
{
    XPtr<XIterator> steps;
    Project().GetUndoSteps(&steps);
    const long before = steps ? steps->xiGetSize() : -1;
    EXPECT_TRUE(tracking->SetLoading(true));
    EXPECT_TRUE(tracking->SetLoading(false));
    Project().GetUndoSteps(&steps);
    EXPECT_EQ(steps ? steps->xiGetSize() : -1, before);
    EXPECT_TRUE(tracking->KeptObjects().empty());
}

TEST_F(TrackingFixture, ReadingEndsWithTheRemovedObjectsKept)
{
    SwitchOn();
    XPtr<CPosition> removed(Box(3));
    InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(removed.Get()); });
    InStep([&](CHierarchyEdit &edit) {
        edit.MoveBoxInCharts(Box(2), Box(1), CHierarchyEdit::mdUnder);
    });
    EXPECT_TRUE(tracking->KeptObjects().empty());

    EXPECT_TRUE(tracking->SetLoading(true));
    EXPECT_FALSE(tracking->SetLoading(true)) << "no change";
    EXPECT_TRUE(tracking->SetLoading(false));
    const auto &kept = tracking->KeptObjects();
    EXPECT_NE(std::find_if(kept.begin(), kept.end(),
                           [&](const XPtr<CDataUnknown> &k) { return k.Get() == removed.Get(); }),
              kept.end());
    EXPECT_TRUE(removed->IsDeleted()) << "replaying a removal leaves it removed";
    EXPECT_EQ(CHierarchyEdit::OwnerOf(Box(2)), Box(1)) << "moves are not replayed";
}

namespace {
using fuzz_support::StoredRecord;
using fuzz_support::StoredRecordWriter;
using fuzz_support::WrittenRecords;

std::vector<int> TagsOf(const std::vector<StoredRecord> &records)
{
    std::vector<int> tags;
    for (const StoredRecord &record : records)
        tags.push_back(record.tag);
    return tags;
}
} // namespace

TEST_F(TrackingFixture, TheStoredFormIsWrittenAndReadBack)
{
    SwitchOn();
    {
        CDoingScope step(&Project());
        const std::int32_t field = 42;
        tracking->SetFieldValue(CTracking::tagIdentify2, &field, 0);
    }
    XPtr<CPosition> removed(Box(3));
    InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(removed.Get()); });
    InStep([&](CHierarchyEdit &edit) {
        edit.MoveBoxInCharts(Box(2), Box(1), CHierarchyEdit::mdUnder);
    });

    StoredRecordWriter writer;
    tracking->WriteFields(writer);
    EXPECT_EQ(TagsOf(writer.records), (std::vector<int>{20, 36, 52, 68, 100}));
    const auto valueOf = [&](int tag) {
        std::int32_t value = 0;
        for (const StoredRecord &record : writer.records) {
            if (record.tag == tag)
                std::memcpy(&value, record.data.constData(), sizeof value);
        }
        return value;
    };
    EXPECT_EQ(valueOf(CTracking::tagFlags), 1);
    EXPECT_EQ(valueOf(CTracking::tagIdentify1), CTracking::identifyUnchosen);
    EXPECT_EQ(valueOf(CTracking::tagIdentify2), 42);
    EXPECT_EQ(valueOf(CTracking::tagTrackedChart), TrackedChartId());
    const std::size_t items = tracking->Items().size();
    ASSERT_EQ(items, 2u);
    ASSERT_EQ(writer.children.size(), items + tracking->Doings().size());
    EXPECT_EQ(writer.children.front(),
              static_cast<XObj *>(static_cast<XObject *>(tracking->Items().front().Get())))
        << "the newest change is written first";

    // Read into the tracking of another project, children in the order written, each record as
    // a chart reader hands it on (an empty text, a change's user here, with its terminator).
    XPtr<CProject> other = AttachedProject();
    CTracking *copy = CTracking::Of(other.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(fuzz_support::ApplyRecords(*other, *copy, stored_records::asRead(writer.records)),
              std::nullopt);
    for (XObj *child : writer.children) {
        CDataUnknown *original = child->AsDataUnknown();
        XPtr<CDataUnknown> made =
            other->CreateObject(copy, original->GetClassId(), original->GetId(), nullptr);
        ASSERT_TRUE(made);
        EXPECT_EQ(fuzz_support::ApplyRecords(*other, *made,
                                             stored_records::asRead(WrittenRecords(*original))),
                  std::nullopt);
        EXPECT_EQ(WrittenRecords(*made), WrittenRecords(*original)) << original->GetClassId();
    }
    EXPECT_EQ(WrittenRecords(*copy), writer.records);
    EXPECT_TRUE(copy->IsOn());
    ASSERT_EQ(copy->Items().size(), items);
    for (std::size_t i = 0; i < items; ++i) {
        EXPECT_EQ(copy->Items()[i]->GetFlags(), tracking->Items()[i]->GetFlags());
        EXPECT_EQ(KindsOf(*copy->Items()[i]), KindsOf(*tracking->Items()[i]))
            << "every doing finds its item";
    }
    for (const XPtr<CTrackDoing> &doing : copy->Doings())
        EXPECT_EQ(doing->Step(), nullptr) << "a stored doing keeps no live step";
    other->ClearHistory(true, true);
    other->Detach();
}

TEST_F(TrackingFixture, ADoingKeepsReferencedFormatsForNewerFilesOnly)
{
    XPtr<CPosition> removed(Box(3));
    XPropAuto<CLineShadowProp> prototype(CShadowStyle::AllMembers);
    XPtr<CDataUnknown> shadow;
    const std::int32_t shadowId = Project().CachedIdOf(&prototype, fciShadow, &shadow);
    ASSERT_GE(shadowId, 0);
    {
        CDoingScope step(&Project());
        removed->SetFieldValue(CPositionFields::tagShadow, &shadowId, 0);
    }
    SwitchOn();
    InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(removed.Get()); });
    InStep([&](CHierarchyEdit &edit) {
        edit.MoveBoxInCharts(Box(2), Box(1), CHierarchyEdit::mdUnder);
    });
    CTrackDoing *removal = nullptr;
    CTrackDoing *other = nullptr;
    for (const auto &item : tracking->Items()) {
        for (CTrackDoing *doing : item->Doings())
            (tk::ChangeOf(doing->GetKind()) == tk::tkDelete ? removal : other) = doing;
    }
    ASSERT_NE(removal, nullptr);
    ASSERT_NE(other, nullptr) << "the move's doing";
    {
        CDoingScope step(&Project());
        removal->SetReferencedObjects({removed.Get()});
        other->SetReferencedObjects({removed.Get()});
    }
    EXPECT_TRUE(other->Referenced().empty()) << "only a removal keeps formats";
    ASSERT_EQ(removal->Referenced().size(), 1u);
    EXPECT_EQ(removal->Referenced().front(), shadow) << "the shared shadow the box used";

    struct Row
    {
        std::optional<int> version;
        bool keeps;
    };
    for (const Row &row : {Row{0xA00F1, false}, Row{0xA00F2, true}, Row{{}, true}}) {
        const std::vector<StoredRecord> records = WrittenRecords(*removal, row.version);
        const std::vector<int> tags = TagsOf(records);
        const std::vector<int> base{4, 74, 49, 81, 100};
        if (!row.keeps) {
            EXPECT_EQ(tags, base);
            continue;
        }
        ASSERT_EQ(tags.size(), base.size() + 1);
        EXPECT_EQ(tags.front(), CTrackDoing::tagReferenced);
        EXPECT_EQ(records.front().data.size(),
                  4 + 8 * static_cast<qsizetype>(removal->Referenced().size()));
    }
    const std::int32_t none = 0;
    {
        CDoingScope step(&Project());
        removal->SetFieldValue(CTrackDoing::tagReferenced, &none, sizeof none);
    }
    EXPECT_TRUE(removal->Referenced().empty()) << "a count of 0 empties the list";
}

TEST_F(TrackingFixture, TheTrackingStyleReadsAndWritesTheSettings)
{
    XPtr<CTrackingStyleProp> style;
    style.Assign(new CTrackingStyleProp());
    style->m_members = CTrackingStyle::mTrackingSwitch | CTrackingStyle::mThirdSetting |
                       CTrackingStyle::mTrackedChart;
    style->m_trackingSwitch = 1;
    style->m_thirdSetting = 9;
    style->m_trackedChart = 3;
    {
        CDoingScope step(&Project());
        tracking->SetProp(style.Get());
    }
    EXPECT_TRUE(tracking->IsOn());
    EXPECT_EQ(tracking->IdentifyField(2), 9);
    EXPECT_EQ(tracking->IdentifyField(0), CTracking::identifyUnchosen);

    XPtr<CTrackingStyleProp> read;
    read.Assign(new CTrackingStyleProp());
    read->m_members = 0;
    ASSERT_TRUE(tracking->GetProp(read.Get(), false));
    EXPECT_EQ(read->m_members, CTrackingStyle::AllMembers) << "0 asks for every member";
    EXPECT_EQ(read->m_trackingSwitch, 1);
    EXPECT_EQ(read->m_thirdSetting, 9);
    EXPECT_EQ(read->m_trackedChart, 3);
    EXPECT_FALSE(tracking->GetProp(nullptr, false));
}

} // namespace kvx::test::TrackingStoreTest
