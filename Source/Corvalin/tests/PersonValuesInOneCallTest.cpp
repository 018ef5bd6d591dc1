// Several values of a person set in one call (SetValuesOf) leave the person, its undo and its redo
// exactly as the same values set one by one (SetValueOf) leave a twin: in the step that makes
// the persons (their tables recorded whole at the seal) and in a later step (a record a
// value), with values the table converts, values only an object takes, a field whose stand-in
// was handed out, a field set twice and an identifier that names no person field.

#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "OrgGenerator.h"
#include "PersonValueTestSupport.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XVariant.h"
#include "StoredTree.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace kvx::test::PersonValuesInOneCallTest {

using person_values::Amount;
using person_values::Text;

/// One value of a case: the generated field's index (-1: an identifier no field has).
struct Given
{
    int field;
    XVariant value;
};

XVariant Whole(std::int32_t number)
{
    XVariant value;
    value.SetInt(number);
    return value;
}

XVariant Money(std::int64_t money)
{
    XVariant value;
    value.SetMoney(money);
    return value;
}

XVariant Date(double day)
{
    XVariant value;
    value.SetDate(day);
    return value;
}

/// The person's values as its stored form lists them, without the values' object ids (the two
/// persons' objects have ids of their own).
std::vector<StoredTreeNode> ValuesOf(CPerson &person)
{
    std::vector<StoredTreeNode> values = WriteStoredTree(person).children;
    std::vector<StoredTreeNode *> waiting;
    for (StoredTreeNode &value : values)
        waiting.push_back(&value);
    while (!waiting.empty()) {
        StoredTreeNode *node = waiting.back();
        waiting.pop_back();
        node->id = 0;
        for (StoredTreeNode &child : node->children)
            waiting.push_back(&child);
    }
    return values;
}

/// The field the stand-in is handed out of before the values are set.
constexpr int handedOutField = 2;

class PersonValuesInOneCall : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 3);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }
    int FieldId(int index) const
    {
        return index < 0 ? 987654
                         : generator->Fields()
                               .Fields()[static_cast<std::size_t>(index)]
                               ->CDataTNamed::GetId();
    }
    XPtr<CPerson> Made()
    {
        XPtr<XChPerson> made;
        if (generator->Scenario()->CreatePerson(&made) == -1 || !made)
            return {};
        return XPtr<CPerson>(ExactCast<CPerson>(made->AsDataUnknown()));
    }
    /// Sets `values` on `one` one by one and on `other` in one call; both answers of how many
    /// named a person field.
    std::pair<std::size_t, std::size_t> Set(CPerson &one, CPerson &other,
                                            const std::vector<Given> &values)
    {
        std::size_t named = 0;
        std::vector<CPerson::NamedValue> batch;
        for (const Given &given : values) {
            named +=
                one.SetValueOf(FieldId(given.field), given.value) != CPerson::ESetValue::NoField;
            batch.push_back({FieldId(given.field), &given.value});
        }
        return {named, other.SetValuesOf(batch.data(), batch.size())};
    }

    std::unique_ptr<COrgGenerator> generator;
};

TEST_F(PersonValuesInOneCall, LeaveThePersonItsUndoAndItsRedoAsTheSameValuesSetOneByOne)
{
    const std::vector<std::vector<Given>> cases{
        // Plain values of every kind the table keeps.
        {{COrgFields::surnameField, Text(u"Curie")},
         {7, Amount(12.25)},
         {COrgFields::salaryField, Money(123456789)},
         {8, Date(45000)}},
        // A whole number the amount field converts, a text the money field reads, a field set
        // twice, a stand-in handed out, an identifier of no field.
        {{7, Whole(3)},
         {COrgFields::salaryField, Text(u"12.50")},
         {COrgFields::surnameField, Text(u"Noether")},
         {-1, Text(u"nobody")},
         {handedOutField, Text(u"Physicist")},
         {COrgFields::surnameField, Text(u"Meitner")},
         {9, Amount(-0.5)}},
        // Nothing.
        {},
    };
    for (std::size_t at = 0; at < cases.size(); ++at) {
        SCOPED_TRACE(testing::Message() << "case " << at);
        XPtr<CPerson> one;
        XPtr<CPerson> other;
        {
            CDoingScope step(&Project());
            one = Made();
            other = Made();
            ASSERT_TRUE(one && other);
            XPtr<XObj> standIns[2];
            one->GetFieldValue(FieldId(handedOutField), &standIns[0]);
            other->GetFieldValue(FieldId(handedOutField), &standIns[1]);
            const auto [named, namedInOneCall] = Set(*one, *other, cases[at]);
            EXPECT_EQ(namedInOneCall, named);
            // Whoever holds a stand-in sees the value it was given.
            const auto heldValue = [](XObj *standIn) {
                CFieldVal *value = standIn ? standIn->AsDataUnknown()->AsFieldVal() : nullptr;
                return value ? value->StoredValue() : XVariant();
            };
            EXPECT_EQ(heldValue(standIns[1].Get()), heldValue(standIns[0].Get()));
        }
        const auto made = ValuesOf(*one);
        EXPECT_EQ(ValuesOf(*other), made);
        // A later step changes the values again, each recorded on its own.
        const std::vector<Given> later{{COrgFields::surnameField, Text(u"Franklin")},
                                       {7, Whole(40)},
                                       {COrgFields::salaryField, Money(-5)}};
        {
            CDoingScope step(&Project());
            Set(*one, *other, later);
        }
        const auto changed = ValuesOf(*one);
        EXPECT_EQ(ValuesOf(*other), changed);
        EXPECT_NE(changed, made);
        ASSERT_EQ(Project().UndoRedo(-1), 0);
        EXPECT_EQ(ValuesOf(*one), made);
        EXPECT_EQ(ValuesOf(*other), made);
        ASSERT_EQ(Project().UndoRedo(-1), 0);
        EXPECT_TRUE(one->IsDeleted());
        EXPECT_TRUE(other->IsDeleted());
        EXPECT_EQ(one->ValueTable().Size(), other->ValueTable().Size());
        ASSERT_EQ(Project().UndoRedo(1), 0);
        EXPECT_EQ(ValuesOf(*one), made);
        EXPECT_EQ(ValuesOf(*other), made);
        ASSERT_EQ(Project().UndoRedo(1), 0);
        EXPECT_EQ(ValuesOf(*one), changed);
        EXPECT_EQ(ValuesOf(*other), changed);
    }
}

} // namespace kvx::test::PersonValuesInOneCallTest
