// The project's current hierarchy: made current as one recorded command, its place moved
// while current, and given up when the hierarchy goes, which undo brings back.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "ProjectTeardownFixture.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

namespace kvx::test::CurrentHierarchyTest {

namespace {

// Two hierarchies of one scenario.
class CurrentHierarchyFixture : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        CProject &project = Project();
        XPtr<XChScenario> made;
        ASSERT_NE(project.Creation().NewScenario(&made, nullptr), -1);
        scenario = XPtr<CDataUnknown>(static_cast<XObj *>(made.Get())->AsDataUnknown());
        first = Make(1);
        second = Make(2);
        ASSERT_TRUE(first && second);
        project.ClearHistory(true, true);
    }
    void TearDown() override
    {
        first.Release();
        second.Release();
        scenario.Release();
        ProjectTeardownFixture::TearDown();
    }
    XPtr<CHierarchy> Make(int id)
    {
        XPtr<CDataUnknown> made = Project().CreateObject(scenario.Get(), ciHierarchy, id, nullptr);
        return XPtr<CHierarchy>(dynamic_cast<CHierarchy *>(made.Get()));
    }
    /// How many hierarchies the scenario holds.
    long Hierarchies()
    {
        XPtr<XIterator> walk;
        scenario->GetChildren(ciHierarchy, &walk);
        return walk ? walk->Count() : 0;
    }
    static XVariant Place(int value)
    {
        XVariant place;
        place.SetInt(value);
        return place;
    }

    XPtr<CDataUnknown> scenario;
    XPtr<CHierarchy> first;
    XPtr<CHierarchy> second;
};

} // namespace

TEST_F(CurrentHierarchyFixture, NoHierarchyIsCurrentAtFirst)
{
    EXPECT_FALSE(first->IsCurrent());
    EXPECT_FALSE(second->IsCurrent());
    EXPECT_EQ(Project().Document().CurrentHierarchy(), nullptr);
    const XVariant place = Place(5);
    EXPECT_FALSE(first->SetCurrentPlace(&place)) << "not current: nothing changes";
    EXPECT_TRUE(Project().Document().CurrentPlace().IsEmpty());
}

TEST_F(CurrentHierarchyFixture, MakeCurrentKeepsACopyOfThePlaceAndOneHierarchyIsCurrent)
{
    XVariant place = Place(7);
    first->MakeCurrent(&place);
    place.SetInt(8); // the project holds its own copy
    EXPECT_TRUE(first->IsCurrent());
    EXPECT_FALSE(second->IsCurrent());
    EXPECT_EQ(Project().Document().CurrentPlace().GetInt(), 7);

    second->MakeCurrent(nullptr);
    EXPECT_FALSE(first->IsCurrent());
    EXPECT_TRUE(second->IsCurrent());
    EXPECT_TRUE(Project().Document().CurrentPlace().IsEmpty()) << "no place given: none kept";
}

TEST_F(CurrentHierarchyFixture, MakeCurrentOnTheCurrentHierarchyRecordsNothing)
{
    const XVariant place = Place(1);
    const long before = UndoSteps(Project());
    first->MakeCurrent(&place);
    const long steps = UndoSteps(Project());
    EXPECT_EQ(steps, before + 1) << "another hierarchy made current: one recorded command";
    const XVariant other = Place(2);
    first->MakeCurrent(&other);
    EXPECT_EQ(UndoSteps(Project()), steps);
    EXPECT_EQ(Project().Document().CurrentPlace().GetInt(), 1)
        << "already current: the place stays";
}

TEST_F(CurrentHierarchyFixture, UndoGivesBackThePreviousHierarchyAndPlace)
{
    const XVariant firstPlace = Place(4);
    first->MakeCurrent(&firstPlace);
    const XVariant secondPlace = Place(6);
    second->MakeCurrent(&secondPlace);

    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_TRUE(first->IsCurrent());
    EXPECT_EQ(Project().Document().CurrentPlace().GetInt(), 4);
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(Project().Document().CurrentHierarchy(), nullptr);
    ASSERT_EQ(Project().UndoRedo(2), 0);
    EXPECT_TRUE(second->IsCurrent());
    EXPECT_EQ(Project().Document().CurrentPlace().GetInt(), 6);
}

TEST_F(CurrentHierarchyFixture, SetCurrentPlaceMovesThePlaceOnlyWhenCurrentAndGiven)
{
    first->MakeCurrent(nullptr);
    const XVariant place = Place(3);
    EXPECT_TRUE(first->SetCurrentPlace(&place));
    EXPECT_EQ(Project().Document().CurrentPlace().GetInt(), 3);
    EXPECT_FALSE(first->SetCurrentPlace(nullptr));
    EXPECT_EQ(Project().Document().CurrentPlace().GetInt(), 3);
    EXPECT_FALSE(second->SetCurrentPlace(&place));
}

TEST_F(CurrentHierarchyFixture, DeletingTheCurrentHierarchyClearsItAndUndoBringsItBack)
{
    const XVariant place = Place(9);
    first->MakeCurrent(&place);
    Project().OpenStep(0, 0, true);
    Project().DeleteObject(first.Get());
    Project().CloseStep(0, false);
    EXPECT_EQ(Project().Document().CurrentHierarchy(), nullptr);
    EXPECT_TRUE(Project().Document().CurrentPlace().IsEmpty());

    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_TRUE(first->IsCurrent());
    EXPECT_EQ(Project().Document().CurrentPlace().GetInt(), 9);
}

TEST_F(CurrentHierarchyFixture, DeletingAnotherHierarchyLeavesTheCurrentOne)
{
    first->MakeCurrent(nullptr);
    Project().OpenStep(0, 0, true);
    Project().DeleteObject(second.Get());
    Project().CloseStep(0, false);
    EXPECT_TRUE(first->IsCurrent());
}

TEST_F(CurrentHierarchyFixture, DeletedUndoneAndRedoneTheHierarchyLeavesNothingBehind)
{
    // The hierarchy's departure is noted by the factory and by its own detach; replaying both
    // must bring it back to its holder once. The fixture checks that taking the project apart
    // frees every block afterwards.
    ASSERT_TRUE(Project().CreateObject(first.Get(), ciChart, 1, nullptr));
    ASSERT_TRUE(Project().CreateObject(first.Get(), ciRecord, 1, nullptr));
    ASSERT_TRUE(Project().CreateObject(first.Get(), ciRecord, 2, nullptr));
    first->MakeCurrent(nullptr);
    Project().OpenStep(0, 0, true);
    Project().DeleteObject(first.Get());
    Project().CloseStep(0, false);
    ASSERT_EQ(Hierarchies(), 1);

    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_FALSE(first->IsDeleted());
    EXPECT_TRUE(first->IsCurrent());
    EXPECT_EQ(Hierarchies(), 2) << "the holder takes the hierarchy back once";

    ASSERT_EQ(Project().UndoRedo(1), 0);
    EXPECT_TRUE(first->IsDeleted());
    EXPECT_EQ(Project().Document().CurrentHierarchy(), nullptr);
    EXPECT_EQ(Hierarchies(), 1);
}

} // namespace kvx::test::CurrentHierarchyTest
