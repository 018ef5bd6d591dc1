// Accepting and rejecting tracked changes with their dependencies, through the engine's own
// edits on a generated organisation: a change of a box that a later change deleted needs the
// deletion rejected first, a rejected add takes the later changes of what it made along, a
// deletion is accepted after the other changes of its object; every choice is one step of the
// history. Also the walk over a cycle of dependencies, assignments and moves that came back.

#include "Corvalin/Project/DefaultsStore.h"
#include "Corvalin/Tracking/DependEnumer.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "TrackingChoicesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::TrackingRejectTest {

namespace tk = track_kind;

TEST_F(TrackingChoicesFixture, AnEditOfADeletedBoxIsRejectedAfterTheDeletion)
{
    // The box's person goes with its box, and its values with the person.
    Project().Defaults().SetDeletesOrphanPersons(true);
    SwitchOn();
    XPtr<CPosition> box(Box(3));
    XPtr<CFieldVal> value(DepartmentOf(box.Get()));
    ASSERT_TRUE(value);
    const QString before = TextOf(value.Get());
    Type(value.Get(), QStringLiteral("Edited"));
    ASSERT_EQ(tracking->Items().size(), 1u);
    XPtr<CTrackItem> edit(Newest());
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.DeleteBoxInCharts(box.Get()); });
    ASSERT_TRUE(box->IsDeleted());
    ASSERT_EQ(tracking->Items().size(), 2u);
    XPtr<CTrackItem> deletion(Newest());
    EXPECT_FALSE(tracking->CanReject(edit.Get())) << "the deletion must be rejected first";
    EXPECT_TRUE(tracking->CanReject(deletion.Get()));
    EXPECT_EQ(tracking->Items().size(), 2u) << "asking changes nothing";

    EXPECT_TRUE(tracking->Reject(edit.Get()));
    EXPECT_FALSE(box->IsDeleted()) << "the deletion was rejected first";
    EXPECT_EQ(TextOf(value.Get()), before) << "then the edit";
    EXPECT_TRUE(tracking->IsEmpty());
    EXPECT_TRUE(tracking->Doings().empty());

    Project().UndoRedo(-1);
    EXPECT_TRUE(box->IsDeleted()) << "the reject is one step of the history";
    ASSERT_EQ(tracking->Items().size(), 2u);
    EXPECT_TRUE(Listed(edit.Get()) && Listed(deletion.Get()));
    Project().UndoRedo(1);
    EXPECT_FALSE(box->IsDeleted());
    EXPECT_TRUE(tracking->IsEmpty());
}

TEST_F(TrackingChoicesFixture, AcceptingADeletionAcceptsTheOtherChangesOfItsBoxFirst)
{
    SwitchOn();
    XPtr<CPosition> box(Box(3));
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(box.Get(), Box(1), CHierarchyEdit::mdUnder);
    });
    XPtr<CTrackItem> move(Newest());
    CTrackItem *unrelated = nullptr;
    XPtr<CFieldVal> other(DepartmentOf(Box(5)));
    ASSERT_TRUE(other);
    Type(other.Get(), QStringLiteral("Elsewhere"));
    unrelated = Newest();
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.DeleteBoxInCharts(box.Get()); });
    XPtr<CTrackItem> deletion(Newest());
    ASSERT_EQ(tk::ChangeOf(deletion->GetFlags()), tk::tkDelete);

    std::vector<CTrackItem *> order;
    CTracking::CAcceptCollector collector(*tracking, &order);
    tracking->EnumDepend(deletion.Get(), collector);
    ASSERT_EQ(order.size(), 2u) << "the move, then the deletion";
    EXPECT_EQ(order.front(), move.Get());
    EXPECT_EQ(order.back(), deletion.Get());

    EXPECT_TRUE(tracking->Accept(deletion.Get()));
    EXPECT_FALSE(Listed(deletion.Get()));
    EXPECT_FALSE(Listed(move.Get())) << "the move of the deleted box was accepted first";
    EXPECT_TRUE(Listed(unrelated)) << "a change of another box stays";
    EXPECT_TRUE(box->IsDeleted()) << "accepting keeps the model";
    Project().UndoRedo(-1);
    EXPECT_TRUE(Listed(deletion.Get()) && Listed(move.Get())) << "one step of the history";
}

TEST_F(TrackingChoicesFixture, RejectingAnAddAcceptsTheLaterChangesOfTheNewBox)
{
    SwitchOn();
    XPtr<CPosition> made;
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddSubordinate(&made, Box(1), -1); });
    ASSERT_TRUE(made);
    XPtr<CTrackItem> add(Newest());
    ASSERT_EQ(add->GetFlags(), tk::tkBoxAdded);
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(made.Get(), Box(2), CHierarchyEdit::mdUnder);
    });
    XPtr<CTrackItem> edit(Newest());
    ASSERT_NE(edit, add);
    ASSERT_EQ(edit->GetKind(), tk::tkMove);
    EXPECT_TRUE(tracking->CanReject(add.Get()));
    EXPECT_TRUE(tracking->Reject(add.Get()));
    EXPECT_TRUE(made->IsDeleted()) << "the add is undone";
    EXPECT_FALSE(Listed(add.Get()));
    EXPECT_FALSE(Listed(edit.Get())) << "the move of the new box lost its meaning: accepted";
    EXPECT_TRUE(tracking->IsEmpty());
    Project().UndoRedo(-1);
    EXPECT_FALSE(made->IsDeleted());
    EXPECT_TRUE(Listed(add.Get()) && Listed(edit.Get()));
}

TEST_F(TrackingChoicesFixture, ApplyToItemsRejectsNewestFirstAndSkipsWhatIsGone)
{
    SwitchOn();
    XPtr<CPosition> box(Box(3));
    XPtr<CFieldVal> value(DepartmentOf(box.Get()));
    ASSERT_TRUE(value);
    const QString before = TextOf(value.Get());
    Type(value.Get(), QStringLiteral("Edited"));
    XPtr<CTrackItem> edit(Newest());
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.DeleteBoxInCharts(box.Get()); });
    XPtr<CTrackItem> deletion(Newest());
    // The edit is first in the given list; sorted, the deletion goes first and the edit then
    // stands alone.
    tracking->ApplyToItems(1, {edit.Get(), deletion.Get()});
    EXPECT_TRUE(tracking->IsEmpty());
    EXPECT_FALSE(box->IsDeleted());
    EXPECT_EQ(TextOf(value.Get()), before);
    Project().UndoRedo(-1);
    EXPECT_EQ(tracking->Items().size(), 2u) << "the whole choice is one step";
}

TEST_F(TrackingChoicesFixture, RejectAllRollsBackWhatTheFilterTakesAndAcceptsTheRest)
{
    SwitchOn();
    XPtr<CPosition> moved(Box(2));
    CPosition *owner = CHierarchyEdit::OwnerOf(moved.Get());
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(moved.Get(), Box(1), CHierarchyEdit::mdUnder);
    });
    XPtr<CPosition> removed(Box(4));
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.DeleteBoxInCharts(removed.Get()); });
    XPtr<CTrackItem> deletion(Newest());
    struct OnlyDeletions final : CTracking::IItemFilter
    {
        bool Accepts(CTrackItem *item) override { return item->GetKind() == tk::tkDelete; }
    } deletions;
    EXPECT_TRUE(tracking->RejectAll(&deletions));
    EXPECT_FALSE(removed->IsDeleted()) << "the deletion is rolled back";
    EXPECT_EQ(CHierarchyEdit::OwnerOf(moved.Get()), Box(1)) << "the move is accepted";
    EXPECT_TRUE(tracking->IsEmpty());
    Project().UndoRedo(-1);
    EXPECT_EQ(tracking->Items().size(), 2u);
    EXPECT_TRUE(removed->IsDeleted());
    EXPECT_NE(owner, nullptr);
    EXPECT_FALSE(tracking->RejectAll(nullptr) && !tracking->IsEmpty())
        << "a null filter rejects nothing and accepts everything";
    EXPECT_TRUE(tracking->IsEmpty());
    EXPECT_TRUE(removed->IsDeleted());
    EXPECT_FALSE(tracking->RejectAll(&deletions)) << "nothing to reject";
}

/// A cycle of dependencies cannot be made through the engine's edits: a change depends only on
/// a later deletion of what it changed, and nothing changes a deleted object. The cycle is
/// therefore made of two real items whose dependency the test's search declares both ways.
TEST_F(TrackingChoicesFixture, AWalkOverACycleOfDependenciesEndsAndVisitsEachItemOnce)
{
    SwitchOn();
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(Box(2), Box(1), CHierarchyEdit::mdUnder);
    });
    XPtr<CTrackItem> first(Newest());
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(Box(4), Box(1), CHierarchyEdit::mdUnder);
    });
    XPtr<CTrackItem> second(Newest());
    ASSERT_NE(first, second);
    /// Each item's doings depend on the other item's doings.
    struct CycleSearch final : CTracking::IDoingsCollector
    {
        CTrackItem *a = nullptr;
        CTrackItem *b = nullptr;
        std::vector<CTrackDoing *> *result = nullptr;
        int collected = 0;
        void SetResult(std::vector<CTrackDoing *> *out) override { result = out; }
        bool Collect(CTrackDoing *doing) override
        {
            ++collected;
            CTrackItem *other = doing->Owner() == a ? b : a;
            for (CTrackDoing *found : other->Doings()) {
                if (result && std::find(result->begin(), result->end(), found) == result->end())
                    result->push_back(found);
            }
            return true;
        }
    };
    struct CycleEnumer final : CTracking::CDependEnumer
    {
        CycleSearch search;
        std::vector<CTrackItem *> processed;
        CTracking::IDoingsCollector &GetSearch() override { return search; }
        void Process(CTrackItem *item, const std::vector<CTrackDoing *> &) override
        {
            processed.push_back(item);
        }
    } enumer;
    enumer.search.a = first.Get();
    enumer.search.b = second.Get();
    tracking->EnumDepend(first.Get(), enumer);
    ASSERT_EQ(enumer.processed.size(), 2u) << "each item once, the walk ends";
    EXPECT_EQ(enumer.processed.front(), second.Get()) << "the dependency first";
    EXPECT_EQ(enumer.processed.back(), first.Get());
    EXPECT_GT(enumer.search.collected, 0);
}

TEST_F(TrackingChoicesFixture, AnAssignmentCanBeRejectedWhileItsBoxShowsWhatItLeft)
{
    SwitchOn();
    CRecord *record = Box(3)->Record();
    XPtr<XChPerson> person;
    record->GetPerson(&person);
    ASSERT_TRUE(person);
    {
        CDoingScope step(&Project());
        record->SetValue(XVariant());
    }
    XPtr<CTrackItem> unassigned(Newest());
    ASSERT_EQ(unassigned->GetFlags(), tk::tkPersonAssigned);
    EXPECT_TRUE(tracking->CanReject(unassigned.Get())) << "the box still shows nobody";
    XPtr<XChPerson> other;
    Box(4)->Record()->GetPerson(&other);
    ASSERT_TRUE(other);
    {
        CTrackSuspendGuard untracked(&Project());
        CDoingScope step(&Project());
        XVariant given;
        given.SetObject(other.Get());
        record->SetValue(given);
    }
    EXPECT_FALSE(tracking->CanReject(unassigned.Get())) << "someone else is in the box now";
    EXPECT_FALSE(unassigned->CanReject()) << "the item asks its tracking";
}

TEST_F(TrackingChoicesFixture, RejectingABoxAddAcceptsMovesThatCameBack)
{
    SwitchOn();
    CPosition *box = Box(4);
    CPosition *owner = CHierarchyEdit::OwnerOf(box);
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(box, Box(1), CHierarchyEdit::mdUnder);
    });
    XPtr<CTrackItem> move(Newest());
    {
        // Moved back in a plain scope: the tracked move now ends where it started.
        CTrackSuspendGuard plain(&Project());
        InStep([&](CHierarchyEdit &hierarchy) {
            hierarchy.MoveBoxInCharts(box, owner, CHierarchyEdit::mdUnder);
        });
    }
    ASSERT_TRUE(Listed(move.Get()));
    XPtr<CPosition> made;
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddSubordinate(&made, Box(2), -1); });
    XPtr<CTrackItem> add(Newest());
    EXPECT_TRUE(tracking->Reject(add.Get()));
    EXPECT_TRUE(made->IsDeleted());
    EXPECT_FALSE(Listed(move.Get())) << "the move that came back is accepted";
    EXPECT_EQ(CHierarchyEdit::OwnerOf(box), owner) << "and the model keeps it";
    EXPECT_TRUE(tracking->IsEmpty());
}

} // namespace kvx::test::TrackingRejectTest
