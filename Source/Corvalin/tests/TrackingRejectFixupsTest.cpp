// What a reject repairs beside the replay of a change's recorded steps, through the engine's
// own tracked edits: a value typed into a new person belongs to that person's add, a rejected
// person add takes the person out of its boxes first, a rejected assignment takes the person
// off its staging-area entry, a rejected box add takes the drawings bound to the box along.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Undo/Doing.h"
#include "TrackingChoicesFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::TrackingRejectFixupsTest {

namespace tk = track_kind;

class RejectFixups : public TrackingChoicesFixture
{
protected:
    void Assign(CRecord *record, CPerson *person)
    {
        CDoingScope step(&Project());
        XVariant given;
        if (person)
            given.SetObject(static_cast<XChPerson *>(person));
        record->SetValue(given);
    }
};

TEST_F(RejectFixups, ARejectedBoxAddTakesTheDrawingsBoundToTheBoxAlong)
{
    SwitchOn();
    XPtr<CPosition> made;
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddSubordinate(&made, Box(1), -1); });
    ASSERT_TRUE(made && made->Record());
    XPtr<CTrackItem> add(Newest());
    // A comment on the new box in every chart that shows it.
    std::vector<XPtr<CPosition>> twins;
    std::vector<XPtr<CDrawing>> comments;
    {
        CDoingScope step(&Project());
        for (const CRecord::ShownBox &shown : made->Record()->Positions()) {
            CPosition *twin = shown.own;
            auto *chart = twin ? dynamic_cast<CChart *>(twin->ChartObject()) : nullptr;
            ASSERT_NE(chart, nullptr);
            XPtr<CDrawing> comment;
            ASSERT_NE(chart->AddDrawing(
                          {&comment, static_cast<XChBox *>(twin), CDrawing::childNone}),
                      -1);
            twins.emplace_back(twin);
            comments.push_back(comment);
        }
    }
    ASSERT_GE(comments.size(), 2u) << "the box stands in both charts";
    EXPECT_TRUE(tracking->Reject(add.Get()));
    EXPECT_TRUE(made->IsDeleted());
    for (std::size_t i = 0; i < comments.size(); ++i) {
        EXPECT_TRUE(comments[i]->IsDeleted()) << "a drawing bound to the box goes with it " << i;
        XPtr<XObj> listed;
        EXPECT_FALSE(twins[i]->ChartObject()->FindChild(ciDrawing, comments[i]->GetId(), &listed) &&
                     listed)
            << i;
    }
    Project().UndoRedo(-1);
    EXPECT_FALSE(made->IsDeleted());
    for (std::size_t i = 0; i < comments.size(); ++i) {
        EXPECT_FALSE(comments[i]->IsDeleted()) << "one step of the history brings both back";
        EXPECT_EQ(twins[i]->BoundDrawings(), (std::vector<CDrawing *>{comments[i].Get()})) << i;
    }
}

TEST_F(RejectFixups, AValueMadeForANewBoxsPersonGoesWithTheBoxsAdd)
{
    SwitchOn();
    XPtr<CPosition> made;
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddSubordinate(&made, Box(1), -1); });
    ASSERT_TRUE(made);
    XPtr<CTrackItem> add(Newest());
    XPtr<CPerson> person(PersonOf(made.Get()));
    ASSERT_TRUE(person) << "a new box gets a person of its own";
    XPtr<CFieldVal> value(DepartmentOf(made.Get()));
    ASSERT_TRUE(value);
    Type(value.Get(), QStringLiteral("Typed in"));
    XPtr<CTrackItem> edit(Newest());
    ASSERT_NE(edit, add);
    ASSERT_EQ(edit->GetFlags(), tk::tkPersonEdited);
    // The edit made the value; its entry names the person it belongs to.
    const CTracking::SIndexEntry *named = tracking->FindObjectEntry(
        person.Get(), CTracking::holderEntryProperty, static_cast<int>(drkLife));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->doing->Owner(), edit.Get());

    EXPECT_TRUE(tracking->Reject(add.Get()));
    EXPECT_TRUE(made->IsDeleted());
    EXPECT_FALSE(Listed(edit.Get())) << "the edit of the person that went is taken along";
    EXPECT_TRUE(tracking->IsEmpty());
    Project().UndoRedo(-1);
    EXPECT_FALSE(made->IsDeleted());
    EXPECT_TRUE(Listed(add.Get()) && Listed(edit.Get())) << "one step of the history";
}

TEST_F(RejectFixups, AnEditOfAValueAPersonHeldNamesNoPersonEntry)
{
    SwitchOn();
    XPtr<CPerson> person(PersonOf(Box(3)));
    ASSERT_TRUE(person);
    Type(DepartmentOf(Box(3)), QStringLiteral("Edited"));
    EXPECT_EQ(tracking->FindObjectEntry(person.Get(), CTracking::holderEntryProperty,
                                        static_cast<int>(drkLife)),
              nullptr)
        << "a value that was there already is the change's own object";
}

TEST_F(RejectFixups, RejectingAPersonAddTakesThePersonOutOfItsBoxesFirst)
{
    SwitchOn();
    XPtr<CPerson> person(MakePerson());
    ASSERT_TRUE(person);
    ASSERT_FALSE(tracking->IsEmpty());
    XPtr<CTrackItem> add(Newest());
    ASSERT_EQ(add->GetFlags(), tk::tkPersonAdded);
    CRecord *record = Box(3)->Record();
    XPtr<CPerson> former(PersonOf(Box(3)));
    {
        // Placed without tracking: only the add stands for the person.
        CTrackSuspendGuard plain(&Project());
        Assign(record, person.Get());
    }
    ASSERT_EQ(PersonOf(Box(3)), person.Get());
    ASSERT_EQ(person->Records().size(), 1u);

    EXPECT_TRUE(tracking->Reject(add.Get()));
    EXPECT_TRUE(person->IsDeleted());
    EXPECT_EQ(PersonOf(Box(3)), nullptr) << "no record names the person that went";
    EXPECT_TRUE(person->Records().empty());
    EXPECT_FALSE(Listed(add.Get()));
    Project().UndoRedo(-1);
    EXPECT_FALSE(person->IsDeleted());
    EXPECT_EQ(PersonOf(Box(3)), person.Get()) << "undo puts the person back in its box";
    EXPECT_TRUE(Listed(add.Get()));
    EXPECT_NE(former, nullptr);
}

TEST_F(RejectFixups, RejectingAnAssignmentTakesThePersonOffItsStagingEntry)
{
    SwitchOn();
    CRecord *record = Box(3)->Record();
    XPtr<CPerson> person(PersonOf(Box(3)));
    ASSERT_TRUE(person);
    Assign(record, nullptr);
    XPtr<CTrackItem> unassigned(Newest());
    ASSERT_EQ(unassigned->GetFlags(), tk::tkPersonAssigned);
    // The person waits in the staging area of the box's hierarchy.
    XPtr<XObj> entry;
    ASSERT_NE(Hierarchy().CreateStagingItem(&entry), -1);
    {
        CDoingScope step(&Project());
        XVariant given;
        given.SetObject(static_cast<XChPerson *>(person.Get()));
        entry->AsDataUnknown()->SetValue(given);
    }
    XObj *chart = static_cast<XDataUnknown *>(Box(3)->ChartObject());
    ASSERT_TRUE(person->GetStagingItem(chart, nullptr));

    EXPECT_TRUE(tracking->Reject(unassigned.Get()));
    EXPECT_EQ(PersonOf(Box(3)), person.Get()) << "the person is back in the box";
    EXPECT_FALSE(person->GetStagingItem(chart, nullptr)) << "and waits no more";
    EXPECT_TRUE(tracking->IsEmpty());
    Project().UndoRedo(-1);
    EXPECT_EQ(PersonOf(Box(3)), nullptr);
    EXPECT_TRUE(person->GetStagingItem(chart, nullptr)) << "one step of the history";
}

TEST_F(RejectFixups, RejectingAnAssignmentLeavesAStagingEntryOfAnotherPerson)
{
    SwitchOn();
    CRecord *record = Box(3)->Record();
    XPtr<CPerson> person(PersonOf(Box(3)));
    XPtr<CPerson> other(PersonOf(Box(4)));
    ASSERT_TRUE(person && other);
    Assign(record, nullptr);
    XPtr<CTrackItem> unassigned(Newest());
    XPtr<XObj> entry;
    ASSERT_NE(Hierarchy().CreateStagingItem(&entry), -1);
    {
        CDoingScope step(&Project());
        XVariant given;
        given.SetObject(static_cast<XChPerson *>(other.Get()));
        entry->AsDataUnknown()->SetValue(given);
    }
    XObj *chart = static_cast<XDataUnknown *>(Box(3)->ChartObject());
    EXPECT_TRUE(tracking->Reject(unassigned.Get()));
    EXPECT_EQ(PersonOf(Box(3)), person.Get());
    EXPECT_TRUE(other->GetStagingItem(chart, nullptr)) << "someone else's entry stays";
}

TEST_F(RejectFixups, RejectingAnAddIntoANewGroupDeletesTheEmptiedGroup)
{
    // A box of several records gathers its subordinates in a group, made with the first one.
    CPosition *scene = Box(8);
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.SetMultiRecordBox(scene, true, 3); });
    ASSERT_TRUE(scene->Children().empty());
    SwitchOn();
    XPtr<CPosition> made;
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddSubordinate(&made, scene, -1); });
    ASSERT_TRUE(made);
    XPtr<CPosition> group(ExactCast<CPosition>(made->GetHolder()));
    ASSERT_TRUE(group);
    ASSERT_EQ(group->GetKind(), CPosition::pkGroupBox);
    ASSERT_GE(Charts().size(), 2u);
    XPtr<CPosition> twin(group->FindTwin(Charts()[1]));
    ASSERT_TRUE(twin) << "the group stands in the hierarchy's other chart too";
    EXPECT_TRUE(tracking->Reject(Newest()));
    EXPECT_TRUE(made->IsDeleted());
    EXPECT_TRUE(group->IsDeleted()) << "no empty group is left behind";
    EXPECT_TRUE(twin->IsDeleted()) << "in any chart";
    EXPECT_TRUE(scene->Children().empty());
    Project().UndoRedo(-1);
    EXPECT_FALSE(group->IsDeleted());
    EXPECT_EQ(made->GetHolder(), group.Get()) << "one step of the history";
}

TEST_F(RejectFixups, RejectingAnAddIntoAGroupWithOthersKeepsTheGroup)
{
    CPosition *scene = Box(8);
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.SetMultiRecordBox(scene, true, 3);
        hierarchy.AddSubordinate(nullptr, scene, -1);
    });
    SwitchOn();
    XPtr<CPosition> made;
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddSubordinate(&made, scene, -1); });
    ASSERT_TRUE(made);
    XPtr<CPosition> group(ExactCast<CPosition>(made->GetHolder()));
    ASSERT_TRUE(group && group->GetKind() == CPosition::pkGroupBox);
    EXPECT_TRUE(tracking->Reject(Newest()));
    EXPECT_TRUE(made->IsDeleted());
    EXPECT_FALSE(group->IsDeleted()) << "the earlier subordinate is still in it";
    EXPECT_EQ(group->Children().size(), 1u);
}

} // namespace kvx::test::TrackingRejectFixupsTest
