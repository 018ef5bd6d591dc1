// Change tracking on a real organisation: while it is on, a box added, moved or removed
// becomes one tracked change whose doings keep the steps' records; a plain scope, a tracking
// held off or switched off records nothing; undo and redo of the project take tracked changes
// away and bring them back; the brackets split and merge steps as model code opens them.

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/CoManagerTrackSolver.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"
#include "TrackingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
namespace kvx::test::TrackingTest {

namespace tk = track_kind;

TEST_F(TrackingFixture, SwitchingOnAndOffIsRecordedAndUndoable)
{
    EXPECT_FALSE(tracking->IsOn());
    EXPECT_EQ(tracking->TrackedChart(), -1);
    EXPECT_TRUE(tracking->AcceptAll()) << "nothing to accept";
    SwitchOn();
    EXPECT_TRUE(tracking->IsOn());
    EXPECT_EQ(tracking->TrackedChart(), TrackedChartId());

    Project().UndoRedo(-1);
    EXPECT_FALSE(tracking->IsOn()) << "switching on is one step of the history";
    EXPECT_EQ(tracking->TrackedChart(), -1);
    Project().UndoRedo(1);
    EXPECT_TRUE(tracking->IsOn());

    InStep([this](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(Box(3)); });
    ASSERT_FALSE(tracking->IsEmpty());
    InStep([this](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(Box(4)); });
    ASSERT_EQ(tracking->Items().size(), 2u);
    EXPECT_FALSE(tracking->AcceptAll());
    EXPECT_TRUE(tracking->IsEmpty());
    Project().UndoRedo(-1);
    ASSERT_EQ(tracking->Items().size(), 2u) << "accepting all is undoable";
    EXPECT_TRUE(tracking->SetTrackedChart(-1));
    EXPECT_FALSE(tracking->IsOn());
    EXPECT_EQ(tracking->TrackedChart(), -1);
    EXPECT_TRUE(tracking->IsEmpty()) << "switching off drops the tracked changes";
    EXPECT_TRUE(tracking->Doings().empty());
}

/// What the newest step of the project's history changed, newest change first: (object, tag)
/// for members, (object, -36 or -20) for objects made or deleted.
std::vector<std::pair<CDataUnknown *, int>> NewestStepChanges(CProject &project)
{
    struct Visitor final : XDoingVisitor
    {
        std::vector<std::pair<CDataUnknown *, int>> seen;
        void OnMemberChanged(CDataUnknown *object, int tag) override { seen.emplace_back(object, tag); }
        void OnObjectLife(CDataUnknown *object, bool created) override
        {
            seen.emplace_back(object, created ? lcCreated : lcDeleted);
        }
    } visitor;
    XPtr<XIterator> steps;
    project.GetUndoSteps(&steps);
    XPtr<XObj> newest;
    if (steps && steps->xiRestart())
        steps->Next(newest); // the newest step comes first
    if (auto *doing = dynamic_cast<XChDoing *>(newest.Get()))
        doing->EnumChanges(visitor);
    return visitor.seen;
}

TEST_F(TrackingFixture, SwitchingRecordsTheFlagsAndTheChartAndOffDropsTheChangesFirst)
{
    SwitchOn();
    const auto on = NewestStepChanges(Project());
    const auto has = [this](const std::vector<std::pair<CDataUnknown *, int>> &changes, int tag) {
        return std::find(changes.begin(), changes.end(),
                         std::make_pair(static_cast<CDataUnknown *>(tracking), tag)) -
               changes.begin();
    };
    EXPECT_EQ(on.size(), 2u) << "two recorded changes";
    EXPECT_LT(static_cast<std::size_t>(has(on, CTracking::tagFlags)), on.size());
    EXPECT_LT(static_cast<std::size_t>(has(on, CTracking::tagTrackedChart)), on.size());

    XPtr<CPosition> removed(Box(3));
    InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(removed.Get()); });
    ASSERT_EQ(tracking->Items().size(), 1u);
    CDataUnknown *item = tracking->Items().front().Get();
    EXPECT_TRUE(tracking->SetTrackedChart(-1));
    const auto off = NewestStepChanges(Project());
    const auto itemGone = std::find(off.begin(), off.end(), std::make_pair(item, int(lcDeleted)));
    ASSERT_NE(itemGone, off.end()) << "the change list is emptied in the same step";
    const auto flagsAt = has(off, CTracking::tagFlags);
    ASSERT_LT(static_cast<std::size_t>(flagsAt), off.size());
    EXPECT_LT(flagsAt, itemGone - off.begin()) << "newest first: the items went before the flags";
    EXPECT_LT(static_cast<std::size_t>(has(off, CTracking::tagTrackedChart)), off.size());
    EXPECT_TRUE(removed->IsDeleted()) << "switching off keeps the model";
}

struct EditRow
{
    const char *name;
    int kind;
    /// Makes the change; answers the check that the change is in the model.
    std::function<std::function<bool()>(TrackingFixture &, CHierarchyEdit &)> edit;
};

class TrackedEdits : public TrackingFixture, public ::testing::WithParamInterface<EditRow>
{};

TEST_P(TrackedEdits, BecomeOneTrackedChangeThatUndoAndRedoFollow)
{
    const EditRow &row = GetParam();
    SwitchOn();
    std::function<bool()> changed;
    InStep([&](CHierarchyEdit &edit) { changed = row.edit(*this, edit); });
    ASSERT_TRUE(changed());

    ASSERT_EQ(tracking->Items().size(), 1u);
    const CTrackItem &item = *tracking->Items().front();
    EXPECT_EQ(item.GetFlags(), row.kind);
    const std::vector<int> kinds = KindsOf(item);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), row.kind), kinds.end())
        << "a step of the operation's own kind";
    EXPECT_EQ(tracking->Doings().size(), item.Doings().size());
    for (const CTrackDoing *doing : item.Doings()) {
        EXPECT_EQ(doing->Owner(), &item);
        EXPECT_NE(doing->Step(), nullptr) << "every doing keeps its step's records";
    }

    Project().UndoRedo(-1);
    EXPECT_FALSE(changed()) << "the edit is undone";
    EXPECT_TRUE(tracking->IsEmpty()) << "and its tracked change with it";
    EXPECT_TRUE(tracking->Doings().empty());

    Project().UndoRedo(1);
    EXPECT_TRUE(changed());
    ASSERT_EQ(tracking->Items().size(), 1u);
    EXPECT_EQ(tracking->Items().front()->GetFlags(), row.kind);
    EXPECT_EQ(KindsOf(*tracking->Items().front()), kinds) << "the same doings, in order";
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TrackedEdits,
    ::testing::Values(
        EditRow{"Added", tk::tkBoxAdded,
                [](TrackingFixture &f, CHierarchyEdit &edit) -> std::function<bool()> {
                    auto made = std::make_shared<XPtr<CPosition>>();
                    edit.AddSubordinate(made.get(), f.Box(1), -1);
                    return [made] { return *made && !(*made)->IsDeleted(); };
                }},
        EditRow{"AssistantAdded", tk::tkBoxAdded,
                [](TrackingFixture &f, CHierarchyEdit &edit) -> std::function<bool()> {
                    auto made = std::make_shared<XPtr<CPosition>>();
                    edit.AddAssistant(made.get(), f.Box(1), -1);
                    return [made] { return *made && !(*made)->IsDeleted(); };
                }},
        EditRow{"Moved", tk::tkBoxMoved,
                [](TrackingFixture &f, CHierarchyEdit &edit) -> std::function<bool()> {
                    CPosition *box = f.Box(2);
                    CPosition *target = f.Box(1);
                    edit.MoveBoxInCharts(box, target, CHierarchyEdit::mdUnder);
                    return [box, target] { return CHierarchyEdit::OwnerOf(box) == target; };
                }},
        EditRow{"Removed", tk::tkBoxRemoved,
                [](TrackingFixture &f, CHierarchyEdit &edit) -> std::function<bool()> {
                    XPtr<CPosition> box(f.Box(3));
                    edit.DeleteBoxInCharts(box.Get());
                    return [box] { return box->IsDeleted(); };
                }}),
    [](const ::testing::TestParamInfo<EditRow> &info) { return info.param.name; });

TEST_F(TrackingFixture, NothingIsTrackedOffSuspendedOrInAPlainScope)
{
    InStep([this](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(Box(3)); });
    EXPECT_TRUE(tracking->IsEmpty()) << "tracking is off";

    SwitchOn();
    InStep([this](CHierarchyEdit &edit) {
        CTrackOperationGuard operation(&Project(), tk::tkBoxMoved);
        CTrackSuspendGuard plain(&Project());
        edit.MoveBoxInCharts(Box(2), Box(1), CHierarchyEdit::mdUnder);
    });
    EXPECT_EQ(CHierarchyEdit::OwnerOf(Box(2)), Box(1));
    EXPECT_TRUE(tracking->IsEmpty()) << "a plain scope records nothing";

    const auto placeOf = [](CPosition *box) {
        const auto &peers = box->ParentBox()->Children();
        return std::find_if(peers.begin(), peers.end(),
                            [box](const XPtr<CPosition> &peer) { return peer.Get() == box; }) -
               peers.begin();
    };
    ASSERT_EQ(CHierarchyEdit::OwnerOf(Box(4)), CHierarchyEdit::OwnerOf(Box(5)));
    ASSERT_EQ(placeOf(Box(4)) + 1, placeOf(Box(5)));
    InStep([this](CHierarchyEdit &edit) {
        edit.MoveBoxInCharts(Box(5), Box(4), CHierarchyEdit::mdBefore);
    });
    EXPECT_EQ(placeOf(Box(5)) + 1, placeOf(Box(4)));
    EXPECT_TRUE(tracking->IsEmpty()) << "a new place among the same peers is no tracked change";

    {
        CDoingScope step(&Project());
        CTrackSuspendGuard held(&Project());
        CTrackOperationGuard operation(&Project(), tk::tkBoxMoved);
        EXPECT_EQ(tracking->OperationDepth(), 0) << "brackets opened while held are ignored";
        ChangeSomething();
    }
    EXPECT_TRUE(tracking->IsEmpty());

    {
        CDoingScope step(&Project());
        CTrackOperationGuard operation(&Project(), tk::tkBoxMoved);
        CTrackStepGuard inner(&Project(), tk::tkBoxMoved);
    }
    EXPECT_TRUE(tracking->IsEmpty()) << "an operation that changed nothing";
}

TEST_F(TrackingFixture, StepsSplitAnOperationIntoDoingsAndNestedStepsJoinTheOuterOne)
{
    SwitchOn();
    {
        CDoingScope step(&Project());
        CTrackOperationGuard operation(&Project(), tk::tkPersonAssigned);
        {
            CTrackStepGuard first(&Project(), tk::tkPersons | tk::tkEdit);
            ChangeSomething();
        }
        {
            CTrackStepGuard second(&Project(), tk::tkPersonAssigned);
            ChangeSomething();
            {
                CTrackStepGuard nested(&Project(), tk::tkRecordRemoved);
                ChangeSomething();
            }
            ChangeSomething();
        }
    }
    ASSERT_EQ(tracking->Items().size(), 1u);
    const CTrackItem &first = *tracking->Items().front();
    EXPECT_EQ(first.GetFlags(), tk::tkPersonAssigned);
    EXPECT_EQ(KindsOf(first), (std::vector<int>{tk::tkPersons | tk::tkEdit, tk::tkPersonAssigned}));

    {
        CDoingScope step(&Project());
        CTrackOperationGuard operation(&Project(), tk::tkRecordAdded);
        ChangeSomething();
    }
    ASSERT_EQ(tracking->Items().size(), 2u);
    EXPECT_EQ(tracking->Items().front()->GetFlags(), tk::tkRecordAdded) << "newest first";
    EXPECT_GT(tracking->Items().front()->GetId(), tracking->Items().back()->GetId());
    EXPECT_EQ(KindsOf(*tracking->Items().front()), std::vector<int>{0})
        << "changes outside every step form a doing of kind 0";

}

TEST_F(TrackingFixture, RewritingTheOnFlagInsideAnOperationKeepsItsChanges)
{
    // Rewriting the flags with the same non-zero value used to restart the recording and lose
    // what the open operation had recorded. On purpose it no longer does: only switching on
    // (off to on) starts the recording afresh.
    SwitchOn();
    {
        CDoingScope step(&Project());
        CTrackOperationGuard operation(&Project(), tk::tkRecordAdded);
        ChangeSomething();
        const std::int32_t on = 1;
        tracking->SetFieldValue(CTracking::tagFlags, &on, 0);
        ChangeSomething();
    }
    ASSERT_EQ(tracking->Items().size(), 1u) << "the changes before the rewrite are kept";
    const CTrackItem &item = *tracking->Items().front();
    ASSERT_EQ(item.Doings().size(), 1u);
    ASSERT_NE(item.Doings().front()->Step(), nullptr);
    ChangedValues changes;
    ASSERT_TRUE(CDoing::GetChangedValues(item.Doings().front()->Step(), changes, drfOld | drfNew));
    const auto identify = changes.find(CPduAidData{CTracking::tagIdentify1,
                                                   static_cast<CDataUnknown *>(tracking),
                                                   drkValue});
    ASSERT_NE(identify, changes.end());
    ASSERT_TRUE(identify->second.oldData && identify->second.newData);
    std::int32_t before = 0;
    std::int32_t after = 0;
    std::memcpy(&before, identify->second.oldData->Data(), sizeof before);
    std::memcpy(&after, identify->second.newData->Data(), sizeof after);
    EXPECT_EQ(before, CTracking::identifyUnchosen) << "the value before the first change";
    EXPECT_EQ(after, 102) << "the value after the second change";

    {
        CDoingScope step(&Project());
        CTrackOperationGuard operation(&Project(), tk::tkRecordAdded);
        ChangeSomething();
        const std::int32_t off = 0;
        tracking->SetFieldValue(CTracking::tagFlags, &off, 0);
    }
    EXPECT_EQ(tracking->Items().size(), 1u) << "switching off drops the open operation";
    {
        CDoingScope step(&Project());
        const std::int32_t on = 1;
        tracking->SetFieldValue(CTracking::tagFlags, &on, 0);
        CTrackOperationGuard operation(&Project(), tk::tkRecordAdded);
        ChangeSomething();
    }
    EXPECT_EQ(tracking->Items().size(), 2u) << "switching on again records afresh";
}

TEST_F(TrackingFixture, AnOperationAroundSeveralStepsBecomesOneUndoableChange)
{
    SwitchOn();
    {
        CTrackOperationGuard operation(&Project(), tk::tkBoxMoved);
        InStep([this](CHierarchyEdit &edit) {
            edit.MoveBoxInCharts(Box(2), Box(1), CHierarchyEdit::mdUnder);
        });
        InStep([this](CHierarchyEdit &edit) {
            edit.MoveBoxInCharts(Box(4), Box(1), CHierarchyEdit::mdUnder);
        });
        EXPECT_TRUE(tracking->IsEmpty()) << "nothing before the operation ends";
    }
    ASSERT_EQ(tracking->Items().size(), 1u);
    EXPECT_EQ(tracking->Items().front()->GetFlags(), tk::tkBoxMoved);
    Project().UndoRedo(-1);
    EXPECT_TRUE(tracking->IsEmpty()) << "the tracked change is a step of the history";
    EXPECT_EQ(CHierarchyEdit::OwnerOf(Box(4)), Box(1)) << "made after the edits' own steps";
}

TEST_F(TrackingFixture, ATrackSolverGivesTheMovesDoingsItsBranchStyle)
{
    constexpr int style = 0x35;
    {
        CCoManagerTrackSolver off(Box(2), 0, style);
        EXPECT_FALSE(off.IsActive()) << "tracking is off";
        CCoManagerTrackSolver anyway(Box(2), CCoManagerTrackSolver::soEvenWhenHeld, style);
        EXPECT_TRUE(anyway.IsActive());
    }
    SwitchOn();
    InStep([this](CHierarchyEdit &edit) {
        CCoManagerTrackSolver move(Box(2), 0, style);
        ASSERT_TRUE(move.IsActive());
        edit.MoveBoxUnder(Box(2), Box(1), true);
    });
    EXPECT_EQ(tracking->StyleValue(), 0) << "the style is the solver's for its life only";
    ASSERT_EQ(tracking->Items().size(), 1u);
    int moves = 0;
    for (const CTrackDoing *doing : tracking->Items().front()->Doings()) {
        const bool move = tk::HasAll(doing->GetKind(), tk::tkBoxMoved);
        moves += move ? 1 : 0;
        EXPECT_EQ(doing->GetFixerValue(), move ? style : 0) << doing->GetKind();
    }
    EXPECT_GT(moves, 0);
}

TEST_F(TrackingFixture, MovingAllSubordinatesTracksEachMoveOnItsOwn)
{
    CPosition *target = Box(1);
    // Whatever the generator gave the first subordinate, it gets two of its own to pass on.
    InStep([&](CHierarchyEdit &edit) {
        for (int i = 0; i < 2; ++i) {
            XPtr<CPosition> made;
            edit.AddSubordinate(&made, Box(2), -1);
            ASSERT_TRUE(made);
        }
    });
    const std::vector<CPosition *> moving = CChartTree::RealSubordinatesOf(Box(2));
    const std::size_t subordinates = moving.size();
    ASSERT_EQ(subordinates, 2u);
    SwitchOn();
    InStep([&](CHierarchyEdit &edit) {
        EXPECT_EQ(edit.MoveChildren(Box(2), target, CHierarchyEdit::mdUnder),
                  CHierarchyEdit::EMove::Moved);
    });
    EXPECT_TRUE(CChartTree::RealSubordinatesOf(Box(2)).empty());
    for (CPosition *moved : moving)
        EXPECT_EQ(CHierarchyEdit::OwnerOf(moved), target);
    ASSERT_EQ(tracking->Items().size(), subordinates) << "one tracked change per moved box";
    for (const XPtr<CTrackItem> &item : tracking->Items())
        EXPECT_EQ(item->GetFlags(), tk::tkBoxMoved);
}

TEST_F(TrackingFixture, TheTrackCommandRejectsOrAcceptsAChange)
{
    SwitchOn();
    XPtr<CPosition> removed(Box(3));
    InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(removed.Get()); });
    ASSERT_EQ(tracking->Items().size(), 1u);
    XPtr<CTrackItem> item = tracking->Items().front();

    Project().ExecuteCommand(XCommand::ForInteger(ckTrack, 1, static_cast<XObject *>(item.Get())));
    EXPECT_TRUE(tracking->IsEmpty()) << "choice 1 rejects";
    EXPECT_FALSE(removed->IsDeleted()) << "the removed box is back";
    Project().UndoRedo(-1);
    ASSERT_EQ(tracking->Items().size(), 1u) << "the reject is one step of the history";
    EXPECT_TRUE(removed->IsDeleted());
    ASSERT_EQ(tracking->Items().front(), item);

    XCommand asText(ckTrack, nullptr, static_cast<XObject *>(item.Get()));
    asText.m_value.SetText(u"0");
    Project().ExecuteCommand(asText);
    EXPECT_EQ(tracking->Items().size(), 1u) << "the choice is a number";

    Project().ExecuteCommand(XCommand::ForInteger(ckTrack, 0, static_cast<XObject *>(item.Get())));
    EXPECT_TRUE(tracking->IsEmpty());
    EXPECT_TRUE(tracking->Doings().empty()) << "the item's doings go with it";
    EXPECT_TRUE(removed->IsDeleted()) << "the change itself stays";

    Project().UndoRedo(-1);
    ASSERT_EQ(tracking->Items().size(), 1u) << "accepting is undoable";
    EXPECT_FALSE(tracking->Doings().empty());
    EXPECT_EQ(tracking->Items().front()->Doings().size(), tracking->Doings().size())
        << "the item lists its doings again";
    EXPECT_TRUE(removed->IsDeleted());
}

TEST_F(TrackingFixture, ADoingsStepPlaysBackwardsAndForwards)
{
    SwitchOn();
    CPosition *box = Box(2);
    CPosition *before = CHierarchyEdit::OwnerOf(box);
    InStep(
        [&](CHierarchyEdit &edit) { edit.MoveBoxInCharts(box, Box(1), CHierarchyEdit::mdUnder); });
    ASSERT_EQ(tracking->Items().size(), 1u);
    std::vector<CTrackDoing *> doings = tracking->Items().front()->Doings();
    {
        CDoingScope step(&Project());
        for (auto at = doings.rbegin(); at != doings.rend(); ++at)
            EXPECT_TRUE((*at)->UndoStep());
    }
    EXPECT_EQ(CHierarchyEdit::OwnerOf(box), before);
    EXPECT_EQ(tracking->Items().size(), 1u) << "replaying is not tracked again";
    {
        CDoingScope step(&Project());
        for (CTrackDoing *doing : doings)
            EXPECT_TRUE(doing->RedoStep());
    }
    EXPECT_EQ(CHierarchyEdit::OwnerOf(box), Box(1));
    EXPECT_EQ(tracking->Items().size(), 1u);
    Project().UndoRedo(-1);
    EXPECT_EQ(CHierarchyEdit::OwnerOf(box), before) << "the replay is one step of the history";
}

TEST_F(TrackingFixture, RecordsAndPersonsTrackTheirOwnKinds)
{
    SwitchOn();
    CRecord *record = Box(3)->Record();
    ASSERT_NE(record, nullptr);
    {
        CDoingScope step(&Project());
        record->SetValue(XVariant());
    }
    ASSERT_EQ(tracking->Items().size(), 1u);
    EXPECT_EQ(tracking->Items().front()->GetFlags(), tk::tkPersonAssigned);

    XPtr<CPosition> made;
    InStep([&](CHierarchyEdit &edit) { edit.AddSubordinate(&made, Box(1), -1); });
    ASSERT_TRUE(made);
    const std::vector<int> kinds = KindsOf(*tracking->Items().front());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), tk::tkPersonAdded), kinds.end())
        << "the new box's person is a step of its own";

    XPtr<XChPerson> shown;
    Box(4)->Record()->GetPerson(&shown);
    XPtr<CPerson> person(dynamic_cast<CPerson *>(shown.Get()));
    ASSERT_TRUE(person);
    const std::size_t before = tracking->Items().size();
    {
        CDoingScope step(&Project());
        Project().DeleteObject(person.Get());
    }
    ASSERT_TRUE(person->IsDeleted());
    ASSERT_GT(tracking->Items().size(), before + 1);
    EXPECT_EQ(tracking->Items().front()->GetFlags(), tk::tkPersonRemoved);
    EXPECT_EQ(tracking->Items()[1]->GetFlags(), tk::tkPersonAssigned)
        << "the person leaves its box first, as a change of its own";
}

TEST_F(TrackingFixture, ATypedInValueIsOneTrackedEditOfItsPerson)
{
    SwitchOn();
    XPtr<XChPerson> shown;
    Box(2)->Record()->GetPerson(&shown);
    auto *person = dynamic_cast<CPerson *>(shown.Get());
    ASSERT_NE(person, nullptr);
    XPtr<XObj> found;
    ASSERT_TRUE(
        person->GetFieldValue(Field(COrgFields::departmentField)->CDataTNamed::GetId(), &found) &&
        found);
    auto *value = dynamic_cast<CFieldVal *>(found.Get());
    ASSERT_NE(value, nullptr);
    const std::size_t before = tracking->Items().size();
    XVariant given;
    given.SetText(QStringLiteral("Edited"));
    {
        CDoingScope step(&Project());
        value->SetValue(given);
    }
    ASSERT_EQ(tracking->Items().size(), before + 1);
    EXPECT_EQ(tracking->Items().front()->GetFlags(), tk::tkPersonEdited);
    Project().UndoRedo(-1);
    EXPECT_EQ(tracking->Items().size(), before) << "undo takes the tracked edit away";
}

} // namespace kvx::test::TrackingTest
