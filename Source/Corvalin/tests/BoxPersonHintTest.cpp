// A box keeps the person its record showed when it took the record, as a hint for reading its
// fields: a field read from the box gives the value of the person the record shows now, after
// every change of the record's person, through undo and redo, in every chart.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::BoxPersonHintTest {

class BoxPersonHint : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 6);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        surname = generator->Fields().Fields()[COrgFields::surnameField];
        CPosition *box = generator->Boxes()[2];
        record = box->Record();
        for (CDataUnknown *chart : generator->Charts())
            twins.push_back(box->FindTwin(chart));
        ASSERT_EQ(twins.size(), 2u);
        ASSERT_NE(twins[0], twins[1]);
        first = record->Person();
        ASSERT_NE(first, nullptr);
    }
    void TearDown() override
    {
        twins.clear();
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    /// A new person of the scenario, with a surname, shown by the record; in one step.
    XChPerson *showNewPerson(const char16_t *name)
    {
        CDoingScope step(&Project());
        XPtr<XChPerson> made;
        generator->Scenario()->CreatePerson(&made);
        auto *person = dynamic_cast<CPerson *>(made.Get());
        XPtr<XObj> held;
        person->GetFieldValue(surname->CDataTNamed::GetId(), &held);
        XVariant value;
        value.SetText(name);
        dynamic_cast<CFieldVal *>(held.Get())->SetValue(value);
        value.SetObject(made.Get());
        record->SetValue(value);
        return made.Get();
    }

    /// Every twin reaches `person` and reads its surname (none without a person).
    void expectShown(XChPerson *person, const char16_t *name)
    {
        for (CPosition *box : twins) {
            EXPECT_EQ(record->Person(), person);
            CFieldVal *value = box_field_value::ValueOf(box, surname);
            if (!person) {
                EXPECT_EQ(value, nullptr);
                continue;
            }
            ASSERT_NE(value, nullptr);
            XVariant scratch;
            EXPECT_EQ(value->ValueAsShown(scratch).GetText(), QString::fromUtf16(name));
        }
    }

    std::unique_ptr<COrgGenerator> generator;
    CFieldDef *surname = nullptr;
    CRecord *record = nullptr;
    XChPerson *first = nullptr;
    std::vector<CPosition *> twins;
};

TEST_F(BoxPersonHint, FollowsTheRecordsPersonThroughUndoAndRedo)
{
    XVariant firstName;
    box_field_value::ValueOf(twins[0], surname)->GetValue(firstName);
    const std::u16string firstText = firstName.GetText().toStdU16String();
    expectShown(first, firstText.c_str());
    for (CPosition *box : twins)
        EXPECT_EQ(box->PersonHint(), first);

    XChPerson *second = showNewPerson(u"Second");
    ASSERT_NE(second, first);
    expectShown(second, u"Second");
    EXPECT_EQ(twins[0]->PersonHint(), first) << "a hint the read does not follow unchecked";

    ASSERT_EQ(Project().UndoRedo(-1), 0);
    expectShown(first, firstText.c_str());
    ASSERT_EQ(Project().UndoRedo(1), 0);
    expectShown(second, u"Second");

    {
        CDoingScope step(&Project());
        record->SetValue(XVariant()); // the record shows nobody
    }
    expectShown(nullptr, u"");
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    expectShown(second, u"Second");
}

} // namespace kvx::test::BoxPersonHintTest
