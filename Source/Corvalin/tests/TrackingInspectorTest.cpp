// The item inspector and the filtered change list, through the engine's own edits: a record's
// add and its box's add become one change in either order, two box adds stay two, repeated
// edits and moves fold into the first and vanish when they come back; the comparers that find
// the earlier change; the change list leaves out what no longer stands alone.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Tracking/ItemInspector.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Tracking/UndoComparer.h"
#include "Corvalin/Undo/Doing.h"
#include "TrackingChoicesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::TrackingInspectorTest {

namespace tk = track_kind;

// ---- the item inspector ----

TEST_F(TrackingChoicesFixture, TwoBoxAddsInARowGiveTwoItemsAndTheFirstIsHandedOn)
{
    SwitchOn();
    XPtr<CPosition> first;
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddSubordinate(&first, Box(1), -1); });
    XPtr<CTrackItem> firstItem(Newest());
    CTracking::CItemInspector &inspector = tracking->Inspector();
    EXPECT_EQ(inspector.Pending(), firstItem.Get()) << "an add waits for its record's add";
    XPtr<CPosition> second;
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddSubordinate(&second, Box(2), -1); });
    ASSERT_EQ(tracking->Items().size(), 2u) << "two items";
    EXPECT_EQ(inspector.Pending(), Newest()) << "the second waits now";
    EXPECT_NE(Newest(), firstItem.Get());
    EXPECT_EQ(firstItem->GetFlags(), tk::tkBoxAdded);
    EXPECT_EQ(Newest()->GetFlags(), tk::tkBoxAdded);
    EXPECT_TRUE(tracking->CanReject(firstItem.Get())) << "the handed-on add can be rejected";
    EXPECT_TRUE(tracking->Reject(firstItem.Get()));
    EXPECT_TRUE(first->IsDeleted());
    EXPECT_FALSE(second->IsDeleted());
}

TEST_F(TrackingChoicesFixture, ARecordAddAndItsBoxAddMergeInEitherOrder)
{
    SwitchOn();
    // The record first: its item becomes the box add.
    XPtr<CRecord> record;
    int id = -1;
    {
        // A record made on its own, as the host's record action brackets it.
        CDoingScope step(&Project());
        CTrackOperationGuard operation(&Project(), tk::tkRecordAdded);
        CHierarchyEdit hierarchy(Hierarchy());
        ASSERT_TRUE(hierarchy.NewRecordIfNeeded(&record, id, false));
    }
    XPtr<CTrackItem> recordAdd;
    for (const XPtr<CTrackItem> &item : tracking->Items()) {
        if (item->GetFlags() == tk::tkRecordAdded)
            recordAdd = item;
    }
    ASSERT_TRUE(recordAdd) << "a record made alone is a change of its own";
    const std::size_t doings = recordAdd->Doings().size();
    const std::size_t before = tracking->Items().size();
    XPtr<CPosition> box;
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddSubordinate(&box, Box(1), id); });
    ASSERT_TRUE(box);
    EXPECT_EQ(tracking->Items().size(), before) << "the box's add joined the record's";
    EXPECT_EQ(recordAdd->GetFlags(), tk::tkBoxAdded) << "and the record add became a box add";
    EXPECT_GT(recordAdd->Doings().size(), doings);

    // The box first: the record's add joins it.
    const int later = model_services::FactoryOf(&Project())->NextId(ciRecord);
    XPtr<CPosition> second;
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddSubordinate(&second, Box(2), later); });
    ASSERT_TRUE(second);
    XPtr<CTrackItem> boxAdd(Newest());
    ASSERT_EQ(boxAdd->GetFlags(), tk::tkBoxAdded);
    const std::size_t boxDoings = boxAdd->Doings().size();
    const std::size_t items = tracking->Items().size();
    XPtr<CDataUnknown> made;
    {
        CDoingScope step(&Project());
        CTrackOperationGuard operation(&Project(), tk::tkRecordAdded);
        ASSERT_TRUE(CDataHolder::CreateByClass(&Hierarchy(), ciRecord, later, &made));
        ASSERT_TRUE(model_services::FactoryOf(&Project())->InsertObject(made.Get()));
    }
    EXPECT_EQ(tracking->Items().size(), items);
    EXPECT_EQ(boxAdd->GetFlags(), tk::tkBoxAdded);
    EXPECT_GT(boxAdd->Doings().size(), boxDoings) << "the record's doings moved to the box add";
}

TEST_F(TrackingChoicesFixture, AnEditBackToTheFirstValueLeavesNoItem)
{
    SwitchOn();
    XPtr<CFieldVal> value(DepartmentOf(Box(3)));
    ASSERT_TRUE(value);
    const QString before = TextOf(value.Get());
    Type(value.Get(), QStringLiteral("First"));
    ASSERT_EQ(tracking->Items().size(), 1u);
    XPtr<CTrackItem> first(Newest());
    Type(value.Get(), QStringLiteral("Second"));
    ASSERT_EQ(tracking->Items().size(), 1u) << "the second edit is folded into the first";
    EXPECT_EQ(Newest(), first.Get());
    Type(value.Get(), before);
    EXPECT_TRUE(tracking->IsEmpty()) << "the value is back: nothing is left to review";
    EXPECT_EQ(TextOf(value.Get()), before);
}

TEST_F(TrackingChoicesFixture, EditsTypedAgainAndAgainStayOneItem)
{
    SwitchOn();
    XPtr<CFieldVal> value(DepartmentOf(Box(3)));
    ASSERT_TRUE(value);
    for (int round = 0; round < 6; ++round) {
        Type(value.Get(), round % 2 ? QStringLiteral("Lind") : QStringLiteral("Borg"));
        ASSERT_EQ(tracking->Items().size(), 1u) << "round " << round;
    }
    ASSERT_EQ(Newest()->Doings().size(), 1u) << "the later edits were accepted into the first";
    Project().UndoRedo(-1);
    EXPECT_EQ(tracking->Items().size(), 1u) << "undoing the last edit leaves the first";
    EXPECT_EQ(TextOf(value.Get()), QStringLiteral("Borg"));
}

TEST_F(TrackingChoicesFixture, AFoldedEditSpendsTheIdsOfItsItemAndUndoesAsOneEdit)
{
    SwitchOn();
    CDataFactory *factory = model_services::FactoryOf(&Project());
    XPtr<CFieldVal> value(DepartmentOf(Box(3)));
    ASSERT_TRUE(value && factory);
    const int itemIds = factory->NextId(ciTrackItem);
    const int doingIds = factory->NextId(ciTrackDoing);
    Type(value.Get(), QStringLiteral("Borg"));
    ASSERT_EQ(tracking->Items().size(), 1u);
    XPtr<CTrackItem> first(Newest());
    const int itemStep = factory->NextId(ciTrackItem) - itemIds;
    const int doingStep = factory->NextId(ciTrackDoing) - doingIds;
    ASSERT_GT(itemStep, 0);
    ASSERT_GT(doingStep, 0);
    // The folded edit's item is never kept, but the ids it took are spent all the same: the
    // next change is numbered (and stored) as when the item was made and accepted.
    Type(value.Get(), QStringLiteral("Lind"));
    ASSERT_EQ(tracking->Items().size(), 1u);
    EXPECT_EQ(Newest(), first.Get());
    EXPECT_EQ(factory->NextId(ciTrackItem), itemIds + 2 * itemStep);
    EXPECT_EQ(factory->NextId(ciTrackDoing), doingIds + 2 * doingStep);
    Project().UndoRedo(-1);
    EXPECT_EQ(TextOf(value.Get()), QStringLiteral("Borg"));
    ASSERT_EQ(tracking->Items().size(), 1u) << "undoing the folded edit leaves the first";
    EXPECT_EQ(Newest(), first.Get());
    Project().UndoRedo(1);
    EXPECT_EQ(TextOf(value.Get()), QStringLiteral("Lind"));
    ASSERT_EQ(tracking->Items().size(), 1u);
    EXPECT_EQ(Newest()->Doings().size(), 1u);
    EXPECT_TRUE(tracking->Reject(Newest()));
    EXPECT_TRUE(tracking->IsEmpty());
    EXPECT_NE(TextOf(value.Get()), QStringLiteral("Lind")) << "the rejected edit is rolled back";
}

TEST_F(TrackingChoicesFixture, AMoveAwayAndBackLeavesNoItem)
{
    SwitchOn();
    CPosition *box = Box(4);
    CPosition *owner = CHierarchyEdit::OwnerOf(box);
    ASSERT_NE(owner, Box(1));
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(box, Box(1), CHierarchyEdit::mdUnder);
    });
    ASSERT_EQ(tracking->Items().size(), 1u);
    ASSERT_EQ(Newest()->Doings().size(), 2u) << "one move doing per chart";
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(box, Box(2), CHierarchyEdit::mdUnder);
    });
    ASSERT_EQ(tracking->Items().size(), 1u) << "a second move of the box is folded in";
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(box, owner, CHierarchyEdit::mdUnder);
    });
    EXPECT_EQ(CHierarchyEdit::OwnerOf(box), owner);
    EXPECT_TRUE(tracking->IsEmpty()) << "both moves are gone";
}

TEST_F(TrackingChoicesFixture, MergeCandidatesAreTheNewestPlainChangeOfTheSameTarget)
{
    SwitchOn();
    XPtr<CFieldVal> value(DepartmentOf(Box(3)));
    XPtr<CFieldVal> other(DepartmentOf(Box(4)));
    ASSERT_TRUE(value && other);
    Type(value.Get(), QStringLiteral("One"));
    XPtr<CTrackItem> first(Newest());
    Type(other.Get(), QStringLiteral("Other"));
    XPtr<CTrackItem> elsewhere(Newest());
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(Box(5), Box(1), CHierarchyEdit::mdUnder);
    });
    XPtr<CTrackItem> move(Newest());
    ASSERT_EQ(tracking->Items().size(), 3u);
    EXPECT_EQ(tracking->FindMergeCandidate(first.Get()), nullptr)
        << "an item is never its own candidate, and the other edit is of another value";
    EXPECT_EQ(tracking->FindMergeCandidate(move.Get()), nullptr) << "an edit never matches a move";
    CItemUndoComparer ofMove(move.Get());
    ASSERT_TRUE(ofMove.Key().IsSet());
    EXPECT_FALSE(ofMove.Matches(first.Get()));
    CItemUndoComparer ofEdit(first.Get());
    ASSERT_TRUE(ofEdit.Key().IsSet());
    EXPECT_EQ(ofEdit.Key().object, static_cast<CDataUnknown *>(value.Get()));
    EXPECT_FALSE(ofEdit.Matches(elsewhere.Get()));

    XPtr<CPosition> made;
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddSubordinate(&made, Box(2), -1); });
    CItemUndoComparer ofAdd(Newest());
    EXPECT_FALSE(ofAdd.Key().IsSet()) << "an add keys on nothing";
    EXPECT_EQ(tracking->FindMatchingItem(ofAdd), nullptr);
}

struct KeyRow
{
    const char *name;
    int kind;
    int foundProperty;
    int wantedProperty;
    bool sameObject;
    bool matches;
};

class TargetKeys : public ::testing::TestWithParam<KeyRow>
{};

TEST_P(TargetKeys, CompareObjectAndForEditsTheWholeValueProperty)
{
    const KeyRow &row = GetParam();
    int a = 0;
    int b = 0;
    auto *one = reinterpret_cast<CDataUnknown *>(&a);
    auto *two = reinterpret_cast<CDataUnknown *>(&b);
    CUndoComparer::SKey found{row.foundProperty, one, static_cast<int>(drkValue)};
    CUndoComparer::SKey wanted{row.wantedProperty, row.sameObject ? one : two,
                               static_cast<int>(drkValue)};
    EXPECT_EQ(CUndoComparer::SameTarget(found, wanted, row.kind), row.matches);
    EXPECT_FALSE(CUndoComparer::SameTarget(CUndoComparer::SKey{}, wanted, row.kind))
        << "an unset key matches nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TargetKeys,
    ::testing::Values(KeyRow{"EditOtherProperty", tk::tkPersonEdited, 35, 36, true, true},
                      KeyRow{"EditWholeValueAndOther", tk::tkPersonEdited, 99, 35, true, false},
                      KeyRow{"EditWholeValueBoth", tk::tkPersonEdited, 99, 99, true, true},
                      KeyRow{"EditOtherObject", tk::tkPersonEdited, 35, 35, false, false},
                      KeyRow{"MoveAnyProperty", tk::tkBoxMoved, 99, -4, true, true},
                      KeyRow{"MoveOtherBox", tk::tkBoxMoved, -4, -4, false, false}),
    [](const ::testing::TestParamInfo<KeyRow> &info) { return info.param.name; });

// ---- the effective list ----

TEST_F(TrackingChoicesFixture, TheEffectiveListLeavesOutWhatNoLongerStandsAlone)
{
    SwitchOn();
    EXPECT_TRUE(Effective().empty()) << "an empty tracking";

    // A move of a box that an add made: only the add is listed.
    XPtr<CPosition> made;
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddSubordinate(&made, Box(1), -1); });
    XPtr<CTrackItem> add(Newest());
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(made.Get(), Box(2), CHierarchyEdit::mdUnder);
    });
    XPtr<CTrackItem> moveOfNew(Newest());
    ASSERT_EQ(moveOfNew->GetKind(), tk::tkMove);
    // An ordinary move stays listed.
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(Box(5), Box(1), CHierarchyEdit::mdUnder);
    });
    XPtr<CTrackItem> move(Newest());
    const std::vector<CTrackItem *> listed = Effective();
    const auto has = [&listed](const CTrackItem *item) {
        return std::find(listed.begin(), listed.end(), item) != listed.end();
    };
    EXPECT_TRUE(has(add.Get()));
    EXPECT_FALSE(has(moveOfNew.Get()));
    EXPECT_TRUE(has(move.Get()));
    EXPECT_EQ(tracking->Items().size(), 3u) << "the items themselves stay";
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed.front(), move.Get()) << "in list order";
}

TEST_F(TrackingChoicesFixture, TwoAssignmentsNamingOneBoxAreNotListed)
{
    SwitchOn();
    CRecord *record = Box(3)->Record();
    XPtr<XChPerson> person;
    record->GetPerson(&person);
    ASSERT_TRUE(person);
    const auto assign = [&](XChPerson *who) {
        CDoingScope step(&Project());
        XVariant given;
        if (who)
            given.SetObject(who);
        record->SetValue(given);
    };
    assign(nullptr);
    XPtr<CTrackItem> out(Newest());
    assign(person.Get());
    XPtr<CTrackItem> back(Newest());
    ASSERT_NE(out, back);
    ASSERT_EQ(back->GetKind(), tk::tkAssign);
    std::vector<CTrackItem *> listed = Effective();
    EXPECT_TRUE(std::find(listed.begin(), listed.end(), out.Get()) == listed.end());
    EXPECT_TRUE(std::find(listed.begin(), listed.end(), back.Get()) == listed.end());
    assign(nullptr);
    XPtr<CTrackItem> third(Newest());
    listed = Effective();
    EXPECT_TRUE(std::find(listed.begin(), listed.end(), third.Get()) == listed.end())
        << "a third assignment naming the same box is hidden too";
}

TEST_F(TrackingChoicesFixture, AnAssignmentIntoABoxThatNoLongerShowsItsPersonIsNotListed)
{
    SwitchOn();
    CRecord *record = Box(3)->Record();
    XPtr<XChPerson> other;
    Box(4)->Record()->GetPerson(&other);
    ASSERT_TRUE(other);
    {
        CDoingScope step(&Project());
        XVariant given;
        given.SetObject(other.Get());
        record->SetValue(given);
    }
    XPtr<CTrackItem> assigned(Newest());
    ASSERT_EQ(assigned->GetKind(), tk::tkAssign);
    std::vector<CTrackItem *> listed = Effective();
    EXPECT_NE(std::find(listed.begin(), listed.end(), assigned.Get()), listed.end())
        << "the box shows the assigned person: listed";
    {
        CTrackSuspendGuard plain(&Project());
        CDoingScope step(&Project());
        record->SetValue(XVariant());
    }
    EXPECT_FALSE(tracking->CanReject(assigned.Get()));
    listed = Effective();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), assigned.Get()), listed.end())
        << "it can no longer be rejected on its own and its box is the one it entered";
}

} // namespace kvx::test::TrackingInspectorTest
