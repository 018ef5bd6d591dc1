// The chart model's changes of persons on a generated organisation: the values and links a
// panel changed written in one step (none when nothing changed), one field's value, a new
// person with its first values, the person a box names, and one person's values copied into
// another's through a field assignment, each value converted to the target field's type
// (money and amounts into each other, the null currency becoming 1e16).

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "ModelChangeSupport.h"
#include "Panovex/Profile/XFieldVal.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Widgora/FieldMapping/FieldAssigner.h"
#include "ZentrelClient/Model/ZTValueConversion.h"

#include <gtest/gtest.h>

namespace kvx::test::ModelPersonsTest {

using namespace modelchanges;

class ModelPersons : public ::testing::Test
{
protected:
    XChPerson *PersonOf(CPosition *box)
    {
        XPtr<XChPerson> person;
        if (!box->Record() || !box->Record()->GetPerson(&person))
            return nullptr;
        return person.Get(); // the scenario keeps it
    }
    int FieldId(int index) const
    {
        return int(org.generator->Fields().Fields()[std::size_t(index)]->GetId());
    }
    XChFieldDef *Field(int index) const
    {
        return org.generator->Fields().Fields()[std::size_t(index)];
    }
    XVariant ValueOf(XChPerson *person, int index)
    {
        XVariant value;
        CPerson *own = person->AsDataUnknown()->AsPerson();
        XPtr<XObj> held;
        if (own && own->GetFieldValue(FieldId(index), &held) && held)
            held->AsDataUnknown()->GetValue(value);
        return value;
    }
    static XVariant Text(const char *text)
    {
        XVariant value;
        value.SetText(QString::fromUtf8(text));
        return value;
    }

    CModelTestApp app;
    COrgModel org{app};
    CStepListener listener{&app};
};

TEST(ModelValueConversion, MoneyAmountsAndWhatATargetCannotTake)
{
    struct Row
    {
        const char *why;
        XVariant value;
        int targetType;
        int targetKind;
        int kind;
        double number;
    };
    const auto money = [](std::int64_t tenThousandths) {
        XVariant value;
        value.SetMoney(tenThousandths);
        return value;
    };
    const auto amount = [](double number) {
        XVariant value;
        value.SetAmount(number);
        return value;
    };
    XVariant text;
    text.SetText(QStringLiteral("12"));
    const Row rows[] = {
        {"money 1.5 into an amount", money(15000), 4, xvAmount, xvAmount, 1.5},
        {"the null currency into an amount", money(CZTValueConversion::kNullCurrency), 4, xvAmount,
         xvAmount, 1e16},
        {"an amount into money", amount(1.5), 3, xvMoney, xvMoney, 15000},
        {"an amount past the currency range", amount(1e300), 3, xvMoney, xvMoney,
         double(CZTValueConversion::kNullCurrency)},
        {"a text into money", text, 3, xvMoney, xvEmpty, 0},
        {"a text into a date", text, 6, xvDate, xvEmpty, 0},
        {"money into a picture", money(15000), 5, xvObject, xvEmpty, 0},
        {"an empty value stays empty", XVariant(), 4, xvAmount, xvEmpty, 0},
        {"a value of the target's kind as it is", amount(2.25), 4, xvAmount, xvAmount, 2.25},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const XVariant converted =
            CZTValueConversion::ForTarget(row.value, nullptr, row.targetType, row.targetKind);
        EXPECT_EQ(converted.GetKind(), row.kind);
        if (row.kind == xvAmount) {
            EXPECT_EQ(converted.GetDouble(), row.number);
        } else if (row.kind == xvMoney) {
            EXPECT_EQ(double(converted.GetMoney()), row.number);
        }
    }
}

TEST_F(ModelPersons, ChangedValuesAreOneStepAndUnchangedOnesNone)
{
    ASSERT_TRUE(org.built);
    XChPerson *person = PersonOf(org.Box(4));
    ASSERT_NE(person, nullptr);
    CXFieldValVector values;
    values.Add(Field(1))->setValue(Text("Left alone"));
    values.Add(Field(3))->setValue(Text("Left alone too"));
    ExpectRefusedUntouched(org, listener, [&] {
        return !org.Model().ChangePersonFields(person, values); // true, and nothing happened
    });
    values.getAt(0)->changeValue(Text("Okafor"));
    ExpectOneStepBackAndForth(org, QStringLiteral("Change person"),
                              [&] { return org.Model().ChangePersonFields(person, values); });
    EXPECT_EQ(ValueOf(person, 1).GetText(), QStringLiteral("Okafor"));
    EXPECT_NE(ValueOf(person, 3).GetText(), QStringLiteral("Left alone too"))
        << "a value not marked changed is not written";
    EXPECT_FALSE(org.Model().ChangePersonFields(nullptr, values));
}

TEST_F(ModelPersons, OneFieldsValueIsOneStep)
{
    ASSERT_TRUE(org.built);
    XChPerson *person = PersonOf(org.Box(5));
    ExpectOneStepBackAndForth(org, QStringLiteral("Change person"), [&] {
        return org.Model().ChangePerson(person, FieldId(3), Text("Archives"));
    });
    EXPECT_EQ(ValueOf(person, 3).GetText(), QStringLiteral("Archives"));
    ExpectRefusedUntouched(
        org, listener, [&] { return org.Model().ChangePerson(person, 999999, Text("Nowhere")); });
}

TEST_F(ModelPersons, ANewPersonTakesItsFirstValuesInTheSameStep)
{
    ASSERT_TRUE(org.built);
    auto *scenario = static_cast<XChScenario *>(org.generator->Scenario());
    CXFieldValVector values;
    values.Add(Field(1))->changeValue(Text("Newcomer"));
    XPtr<XChPerson> made;
    ExpectOneStepBackAndForth(org, QStringLiteral("New person"),
                              [&] { return org.Model().NewPerson(&made, scenario, &values); });
    ASSERT_TRUE(made);
    EXPECT_EQ(ValueOf(made.Get(), 1).GetText(), QStringLiteral("Newcomer"));
    ExpectRefusedUntouched(org, listener,
                           [&] { return org.Model().NewPerson(nullptr, scenario, &values); });
}

TEST_F(ModelPersons, ABoxNamesAnotherPersonOrNone)
{
    ASSERT_TRUE(org.built);
    CPosition *box = org.Box(6);
    XChPerson *other = PersonOf(org.Box(7));
    ExpectOneStepBackAndForth(org, QStringLiteral("Change contents"),
                              [&] { return org.Model().SetPositionPerson(other, box); });
    EXPECT_EQ(PersonOf(box), other);
    ExpectOneStepBackAndForth(org, QStringLiteral("Change contents"),
                              [&] { return org.Model().SetPositionPerson(nullptr, box); });
    EXPECT_EQ(PersonOf(box), nullptr);
}

TEST_F(ModelPersons, ACopyConvertsEachValueToItsTargetField)
{
    ASSERT_TRUE(org.built);
    XChPerson *source = PersonOf(org.Box(8));
    XChPerson *target = PersonOf(org.Box(9));
    ASSERT_TRUE(source && target);
    // The source's salary (money) goes into the target's grade (an amount).
    XVariant salary;
    salary.SetMoney(15000);
    ASSERT_TRUE(org.Model().ChangePerson(source, FieldId(10), salary));
    // Every field is paired with itself by name, then the salary goes into the grade and the
    // grade itself is left out.
    CFieldAssigner assigner(org.project, org.project, CFieldAssigner::amPersons);
    ASSERT_GT(assigner.Assign(nullptr, nullptr, 0, false, 0), 0);
    assigner.SetAssign(assigner.GetDstFld(FieldId(9)), assigner.GetSrcFld(FieldId(10)));
    assigner.SetAssign(nullptr, assigner.GetSrcFld(FieldId(9)));
    ExpectOneStepBackAndForth(org, QStringLiteral("Change contents"), [&] {
        return org.Model().CopyRecordFieldValues(target, source, assigner);
    });
    EXPECT_EQ(ValueOf(target, 9).GetKind(), xvAmount);
    EXPECT_EQ(ValueOf(target, 9).GetDouble(), 1.5) << "money 1.5 is the amount 1.5";
    EXPECT_EQ(ValueOf(target, 1).GetText(), ValueOf(source, 1).GetText())
        << "a field paired with its namesake takes the value as it is";
    ExpectRefusedUntouched(org, listener, [&] {
        return org.Model().CopyRecordFieldValues(target, nullptr, assigner);
    });
}

} // namespace kvx::test::ModelPersonsTest
