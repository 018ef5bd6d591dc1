// Accepting and rejecting tracked changes with their dependencies, through the engine's own
// edits on a generated organisation: a change of a box that a later change deleted needs the
// deletion rejected first, a rejected add takes the later changes of what it made along, a
// deletion is accepted after the other changes of its object; every choice is one step of the
// history. Also the walk's visited set, the inspector's merges and the filtered change list.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include <cstdio>
#include <string>
#include "Corvalin/Project/DefaultsStore.h"
#include "Corvalin/Tracking/DependEnumer.h"
#include "Corvalin/Tracking/ItemInspector.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XTrackInfo.h"
#include "Smorvale/Model/XVariant.h"
#include "TrackingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::TrackingRejectTest {

namespace tk = track_kind;

class TrackingRejectFixture : public TrackingFixture
{
protected:
    /// The value of the department field of the person `box` shows.
    CFieldVal *DepartmentOf(CPosition *box)
    {
        XPtr<XChPerson> shown;
        box->Record()->GetPerson(&shown);
        auto *person = dynamic_cast<CPerson *>(shown.Get());
        if (!person)
            return nullptr;
        XPtr<XObj> found;
        if (!person->GetFieldValue(Field(COrgFields::departmentField)->CDataTNamed::GetId(),
                                   &found))
            return nullptr;
        return dynamic_cast<CFieldVal *>(found.Get());
    }
    static QString TextOf(CFieldVal *value)
    {
        XVariant now;
        value->GetValue(now);
        return now.GetText();
    }
    void Type(CFieldVal *value, const QString &text)
    {
        XVariant given;
        given.SetText(text);
        CDoingScope step(&Project());
        value->SetValue(given);
    }
    CTrackItem *Newest() const { return tracking->Items().front().Get(); }
    bool Listed(const CTrackItem *item) const
    {
        return std::any_of(tracking->Items().begin(), tracking->Items().end(),
                           [item](const XPtr<CTrackItem> &listed) { return listed.Get() == item; });
    }
    std::vector<CTrackItem *> Effective() const
    {
        XPtr<XIterator> list;
        tracking->GetEffectiveItems(&list);
        std::vector<CTrackItem *> items;
        if (!list || !list->xiRestart())
            return items;
        for (XPtr<XObj> element; list->Next(element);)
            items.push_back(dynamic_cast<CTrackItem *>(element->AsDataUnknown()));
        return items;
    }
};

TEST_F(TrackingRejectFixture, AnEditOfADeletedBoxIsRejectedAfterTheDeletion)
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

TEST_F(TrackingRejectFixture, AcceptingADeletionAcceptsTheOtherChangesOfItsBoxFirst)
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

TEST_F(TrackingRejectFixture, RejectingAnAddAcceptsTheLaterChangesOfTheNewBox)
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

TEST_F(TrackingRejectFixture, ApplyToItemsRejectsNewestFirstAndSkipsWhatIsGone)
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

TEST_F(TrackingRejectFixture, RejectAllRollsBackWhatTheFilterTakesAndAcceptsTheRest)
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
TEST_F(TrackingRejectFixture, AWalkOverACycleOfDependenciesEndsAndVisitsEachItemOnce)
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

TEST_F(TrackingRejectFixture, AnAssignmentCanBeRejectedWhileItsBoxShowsWhatItLeft)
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

// ---- the item inspector ----

TEST_F(TrackingRejectFixture, TwoBoxAddsInARowGiveTwoItemsAndTheFirstIsHandedOn)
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

TEST_F(TrackingRejectFixture, ARecordAddAndItsBoxAddMergeInEitherOrder)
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

TEST_F(TrackingRejectFixture, AnEditBackToTheFirstValueLeavesNoItem)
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

TEST_F(TrackingRejectFixture, AMoveAwayAndBackLeavesNoItem)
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

// ---- the effective list ----

TEST_F(TrackingRejectFixture, TheEffectiveListLeavesOutWhatNoLongerStandsAlone)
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

TEST_F(TrackingRejectFixture, TwoAssignmentsNamingOneBoxAreNotListed)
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

// ---- co-manager groups ----

/// A branch as text: each box by kind letter ("c" co-manager box, "m" co-managed, "s"
/// subordinate, "g" group) and id, with its branch style when it has one.
std::string ShapeOf(CPosition &box)
{
    static const char *const letters[] = {"?", "c", "m", "a", "s", "r", "g"};
    const int kind = box.GetKind();
    std::string text = kind >= 0 && kind <= 6 ? letters[kind] : "?";
    text += std::to_string(box.GetId());
    if (box.BranchStyle() != 0)
        text += "/" + std::to_string(box.BranchStyle());
    if (box.Children().empty())
        return text;
    text += "[";
    for (const XPtr<CPosition> &child : box.Children())
        text += (text.back() == '[' ? "" : " ") + ShapeOf(*child);
    return text + "]";
}

class CoManagerGroups : public TrackingRejectFixture
{
protected:
    /// Box 6 gets `count` subordinates that become its co-managers (before tracking is on).
    void MakeGroup(int count)
    {
        InStep([&](CHierarchyEdit &hierarchy) {
            for (int i = 0; i < count; ++i)
                hierarchy.AddSubordinate(nullptr, Scene(), -1);
            hierarchy.SetBranchStyle(Scene(), PositionStyleCode::coManagerStyle, -1);
        });
    }
    CPosition *Scene() const { return Box(6); }
    std::vector<CPosition *> CoManaged() const { return CChartTree::RealSubordinatesOf(Scene()); }
};

TEST_F(CoManagerGroups, ARejectedCoManagerAddLeavesTheGroupAsItWas)
{
    MakeGroup(1);
    const std::string before = ShapeOf(*Scene());
    SwitchOn();
    XPtr<CPosition> made;
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddSubordinate(&made, Scene(), -1); });
    ASSERT_EQ(made->GetKind(), CPosition::pkCoManaged) << "the new box joined the group";
    EXPECT_TRUE(tracking->Reject(Newest()));
    EXPECT_TRUE(made->IsDeleted());
    EXPECT_EQ(ShapeOf(*Scene()), before) << "the co-manager box stays with one co-manager";
    EXPECT_TRUE(tracking->IsEmpty());
}

TEST_F(CoManagerGroups, ARejectedMoveOutOfAGroupFormsTheGroupAgain)
{
    MakeGroup(2);
    const std::string before = ShapeOf(*Scene());
    ASSERT_EQ(CoManaged().size(), 2u);
    XPtr<CPosition> leaving(CoManaged().back());
    SwitchOn();
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(leaving.Get(), Box(1), CHierarchyEdit::mdUnder);
    });
    ASSERT_NE(ShapeOf(*Scene()), before) << "the group of one is taken apart";
    ASSERT_EQ(Newest()->GetKind(), tk::tkMove);
    EXPECT_TRUE(tracking->Reject(Newest()));
    EXPECT_EQ(CHierarchyEdit::OwnerOf(leaving.Get()), Scene());
    const std::vector<CPosition *> back = CoManaged();
    EXPECT_EQ(back.size(), 2u);
    EXPECT_TRUE(PositionStyleCode::IsCoManager(Scene()->BranchStyle()))
        << "the co-manager group is formed again: " << ShapeOf(*Scene());
    for (CPosition *box : back)
        EXPECT_EQ(box->GetKind(), CPosition::pkCoManaged) << ShapeOf(*Scene());
    Project().UndoRedo(-1);
    EXPECT_EQ(CHierarchyEdit::OwnerOf(leaving.Get()), Box(1)) << "one step of the history";
}

TEST_F(CoManagerGroups, UndoRedoAndRejectOfATrackedRemovalKeepTheGroup)
{
    MakeGroup(1);
    const std::string before = ShapeOf(*Scene());
    XPtr<CPosition> only(CoManaged().front());
    SwitchOn();
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.DeleteBoxInCharts(only.Get()); });
    ASSERT_TRUE(only->IsDeleted());
    const std::string removed = ShapeOf(*Scene());
    Project().UndoRedo(-1);
    EXPECT_EQ(ShapeOf(*Scene()), before) << "undo gives the group back";
    EXPECT_TRUE(tracking->IsEmpty());
    Project().UndoRedo(1);
    EXPECT_EQ(ShapeOf(*Scene()), removed) << "redo takes it apart as the removal did";
    ASSERT_EQ(tracking->Items().size(), 1u);
    EXPECT_TRUE(tracking->Reject(Newest()));
    EXPECT_FALSE(only->IsDeleted());
    EXPECT_EQ(ShapeOf(*Scene()), before) << "the rejected removal gives the group back";
}

TEST_F(CoManagerGroups, TheDoingsOfAMoveOutOfAPairReplayWithTheirGroup)
{
    MakeGroup(2);
    const std::string paired = ShapeOf(*Scene());
    XPtr<CPosition> leaving(CoManaged().back());
    SwitchOn();
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(leaving.Get(), Box(1), CHierarchyEdit::mdUnder);
    });
    const std::string left = ShapeOf(*Scene());
    ASSERT_EQ(tracking->Items().size(), 1u);
    const std::vector<CTrackDoing *> doings = Newest()->Doings();
    for (const CTrackDoing *doing : doings)
        ASSERT_TRUE(PositionStyleCode::IsCoManager(doing->GetFixerValue()))
            << "the move's doings keep the style their box left";
    {
        CDoingScope step(&Project());
        for (auto at = doings.rbegin(); at != doings.rend(); ++at)
            EXPECT_TRUE((*at)->UndoStep());
    }
    EXPECT_EQ(CHierarchyEdit::OwnerOf(leaving.Get()), Scene());
    EXPECT_TRUE(PositionStyleCode::IsCoManager(Scene()->BranchStyle()))
        << "undone, the pair is formed again: " << ShapeOf(*Scene());
    EXPECT_EQ(CoManaged().size(), 2u);
    {
        CDoingScope step(&Project());
        for (CTrackDoing *doing : doings)
            EXPECT_TRUE(doing->RedoStep());
    }
    EXPECT_EQ(CHierarchyEdit::OwnerOf(leaving.Get()), Box(1));
    EXPECT_EQ(ShapeOf(*Scene()), left) << "redone, the pair ends as the move ended it";
    EXPECT_NE(left, paired);
}

TEST_F(TrackingRejectFixture, RejectingABoxAddAcceptsMovesThatCameBack)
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
