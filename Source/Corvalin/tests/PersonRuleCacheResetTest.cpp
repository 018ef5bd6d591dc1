// A value set by naming the person and the field empties the rule caches of the person's boxes in
// both charts, so that rules read later in the step see it. A maker that sets many values of one
// person in a row has the boxes emptied once; a box that filled its cache in between, or that
// came to show the person in between, is emptied again by the next value.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "OrgGenerator.h"
#include "PersonValueTestSupport.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::PersonRuleCacheResetTest {

namespace {

constexpr int boxCount = 12;

/// The boxes that show `person`, in both charts.
std::vector<CPosition *> BoxesOf(CPerson &person)
{
    std::vector<CPosition *> boxes;
    person.ForEachBox(
        [](CPosition &box, void *into) {
            static_cast<std::vector<CPosition *> *>(into)->push_back(&box);
        },
        &boxes);
    return boxes;
}

/// Reads the box's look under the chart's rules, which fills its rule cache.
void FillRuleCache(CPosition &box)
{
    XPtr<CL6PosStyleProp> style(new CL6PosStyleProp());
    style->SetMembers(0);
    ASSERT_TRUE(box.GetProp(style.Get(), true));
    ASSERT_NE(box.RuleLayoutState(), -1) << "the read fills the cache";
}

/// How many of the boxes hold a filled rule cache.
int Filled(const std::vector<CPosition *> &boxes)
{
    int filled = 0;
    for (const CPosition *box : boxes)
        filled += box->RuleLayoutState() != -1 ? 1 : 0;
    return filled;
}

class PersonRuleCacheReset : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), boxCount);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }
    int FieldId(int index) const
    {
        return generator->Fields().Fields()[static_cast<std::size_t>(index)]->CDataTNamed::GetId();
    }
    void Set(CPerson &person, int index, int number)
    {
        XVariant value;
        value.SetInt(number);
        ASSERT_EQ(person.SetValueOf(FieldId(index), value), CPerson::ESetValue::InTable);
    }

    std::unique_ptr<COrgGenerator> generator;
};

} // namespace

TEST_F(PersonRuleCacheReset, EachValueSetByNameLeavesThePersonsBoxesEmptyWhateverFilledThemBetween)
{
    constexpr int numberIndex = 7; // an amount every person holds
    CPosition *other = generator->Boxes()[6];
    std::vector<CPosition *> otherBoxes = BoxesOf(*person_values::PersonOf(other));

    // A box made in the step, with its person: its values are recorded once, when the step
    // is sealed, as a maker of many boxes sets them.
    Project().OpenStep(0, 0, true);
    XPtr<CPosition> made;
    CHierarchyEdit(*generator->Hierarchy()).AddSubordinate(&made, generator->Boxes()[3], -1);
    ASSERT_TRUE(made);
    CPerson *person = person_values::PersonOf(made.Get());
    ASSERT_TRUE(person);
    std::vector<CPosition *> boxes = BoxesOf(*person);
    ASSERT_EQ(boxes.size(), 2u) << "a box in each chart";

    for (CPosition *box : boxes)
        FillRuleCache(*box);
    Set(*person, numberIndex, 1);
    EXPECT_EQ(Filled(boxes), 0) << "the first value";
    Set(*person, numberIndex + 1, 2);
    EXPECT_EQ(Filled(boxes), 0) << "a second value, nothing filled between";

    // A rule read between two values of the person, in either chart.
    int number = 3;
    for (CPosition *box : boxes) {
        FillRuleCache(*box);
        Set(*person, numberIndex, number++); // an unchanged value changes nothing
        EXPECT_EQ(Filled(boxes), 0) << "a box filled between";
    }

    // Another record's boxes, filled before the record comes to show the person.
    for (CPosition *box : otherBoxes)
        FillRuleCache(*box);
    XVariant shown;
    shown.SetObject(static_cast<XChPerson *>(person));
    other->Record()->SetValue(shown);
    EXPECT_EQ(BoxesOf(*person).size(), 4u);
    Set(*person, numberIndex, 40);
    EXPECT_EQ(Filled(boxes), 0);
    EXPECT_EQ(Filled(otherBoxes), 0) << "boxes that came to show the person between";

    // Another person's value between two of this person's.
    CPerson *third = person_values::PersonOf(generator->Boxes()[9]);
    ASSERT_TRUE(third);
    FillRuleCache(*boxes[0]);
    Set(*third, numberIndex, 50);
    EXPECT_EQ(Filled(boxes), 1) << "another person's value leaves these boxes alone";
    Set(*person, numberIndex, 60);
    EXPECT_EQ(Filled(boxes), 0);
    ASSERT_TRUE(Project().FinishStep());
    Project().Steps().Update().Reset();
}

} // namespace kvx::test::PersonRuleCacheResetTest
