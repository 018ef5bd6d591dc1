// Field values computed by their field's own rule for the first box their person fills: the
// operand converted, another field's value read, and rules that read each other in a circle
// ending with the stored value instead of reading without end.

#include "AnnotationTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldConditions.h"
#include "Corvalin/FieldValues/FieldSchemaMap.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/FieldValues/ValueSubstitutions.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "FieldTestSupport.h"
#include "RecordTreeBoard.h"
#include "Smorvale/Model/XAction.h"
#include "PersonValueTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace kvx::test::FieldValRuleTest {

using person_values::Text;

// The rules of a field: one mode and operand, as a rule set evaluated for any box gives.
class RuleToken final : public CObj
{
public:
    RuleToken(std::int32_t ruleMode, XVariant ruleOperand)
        : mode(ruleMode)
        , operand(std::move(ruleOperand))
    {}
    std::int32_t mode;
    XVariant operand;
};

class FakeConditions final : public XFieldConditions
{
public:
    FakeConditions() { SetFieldConditions(this); }
    ~FakeConditions() { SetFieldConditions(nullptr); }
    FakeConditions(const FakeConditions &) = delete;
    FakeConditions &operator=(const FakeConditions &) = delete;

    int DoConditions(XProperty *property, XChPosition *box, XObj *rules, long level) override
    {
        auto *style = dynamic_cast<CFieldValStyle *>(property);
        auto *rule = dynamic_cast<RuleToken *>(rules);
        ++evaluations;
        if (!style || !rule || !box || level != -1)
            return 0;
        style->m_mode = rule->mode;
        style->m_secondValue = rule->operand;
        const std::int32_t applied = CFieldValStyle::mMode | CFieldValStyle::mSecondValue;
        property->SetMembers(property->GetMembers() | applied);
        return applied;
    }
    bool IsEmpty(XObj *) override { return false; }
    bool GetChartRules(XObj *, XPtr<XObj> *out) override
    {
        out->Release();
        return false;
    }
    bool GetFieldRules(XObj *, int fieldDefId, XPtr<XObj> *out) override
    {
        auto at = rules.find(fieldDefId);
        *out = at == rules.end() ? XPtr<XObj>() : XPtr<XObj>(at->second.Get());
        return at != rules.end();
    }

    void Set(int fieldDefId, std::int32_t mode, const XVariant &operand)
    {
        XPtr<RuleToken> token;
        token.Assign(new RuleToken(mode, operand));
        rules[fieldDefId] = XPtr<XObj>(token.Get());
    }

    std::map<int, XPtr<XObj>> rules;
    int evaluations = 0;
};

struct Fixture
{
    XPtr<CProject> project = AnnotationProject();
    FakeConditions conditions;
    CFieldDef *a = NewField(0x101);
    CFieldDef *b = NewField(0x101);
    CFieldDef *amount = NewField(0x904);
    XPtr<field_test_support::ScenarioHolder> scenario =
        field_test_support::ScenarioHolder::Make(project.Get(), 7, true);
    record_tree_board::Board board{*project, scenario.Get()};
    CPerson *person = MakePerson();

    CFieldDef *NewField(std::int32_t schema)
    {
        return field_test_support::NewFieldDef(*project, schema);
    }
    CPerson *MakePerson()
    {
        XPtr<CDataUnknown> made = project->CreateObject(scenario.Get(), ciPerson, 70, nullptr);
        auto *typed = dynamic_cast<CPerson *>(made.Get());
        record_tree_board::BoardBox *box = board.Add(board.root, 4);
        if (typed && box) {
            XVariant named;
            named.SetObject(static_cast<XChPerson *>(typed));
            CDoingScope step(project.Get());
            static_cast<CRecord *>(box->record)->SetValue(named);
        }
        return typed;
    }
    CFieldVal *ValueOf(CFieldDef *field)
    {
        XPtr<XObj> found;
        if (!person || !field || !person->GetFieldValue(field->CDataTNamed::GetId(), &found))
            return nullptr;
        return dynamic_cast<CFieldVal *>(found.Get());
    }
    void Store(CFieldDef *field, const char16_t *text)
    {
        XVariant value;
        value.SetText(text);
        CDoingScope step(project.Get());
        ValueOf(field)->SetValue(value);
    }
    static XVariant FieldOperand(CFieldDef *field)
    {
        XVariant operand;
        operand.SetObject(static_cast<XChFieldDef *>(field));
        return operand;
    }
    XVariant Read(CFieldDef *field)
    {
        XVariant out;
        ValueOf(field)->GetValue(out);
        return out;
    }
};

TEST(FieldValRule, TheOperandIsConvertedOrTakenOrAnotherFieldIsRead)
{
    Fixture f;
    ASSERT_NE(f.ValueOf(f.a), nullptr);
    ASSERT_NE(f.ValueOf(f.amount), nullptr);
    f.Store(f.a, u"own");
    f.Store(f.b, u"Bee");
    f.conditions.Set(f.amount->CDataTNamed::GetId(), 0, Text(u"12.5"));
    XVariant expected;
    expected.SetAmount(12.5);
    EXPECT_EQ(f.Read(f.amount), expected) << "mode 0 converts the operand";

    f.conditions.Set(f.a->CDataTNamed::GetId(), 2, Text(u"given"));
    EXPECT_EQ(f.Read(f.a), Text(u"given")) << "mode 2 takes the operand";

    f.conditions.Set(f.a->CDataTNamed::GetId(), 1, Fixture::FieldOperand(f.b));
    EXPECT_EQ(f.Read(f.a), Text(u"Bee")) << "mode 1 reads the other field";
    f.conditions.Set(f.a->CDataTNamed::GetId(), 7, Text(u"x"));
    EXPECT_EQ(f.Read(f.a), Text(u"own")) << "another mode leaves the stored value";
}

TEST(FieldValRule, RulesReadingEachOtherEndWithTheStoredValue)
{
    Fixture f;
    ASSERT_NE(f.ValueOf(f.a), nullptr);
    f.Store(f.a, u"a");
    f.Store(f.b, u"b");
    f.conditions.Set(f.a->CDataTNamed::GetId(), 1, Fixture::FieldOperand(f.b));
    f.conditions.Set(f.b->CDataTNamed::GetId(), 1, Fixture::FieldOperand(f.a));
    EXPECT_EQ(f.Read(f.a), Text(u"a")) << "b reads a, which is already being read";
    EXPECT_LE(f.conditions.evaluations, 2);

    f.conditions.Set(f.b->CDataTNamed::GetId(), 1, Fixture::FieldOperand(f.b));
    EXPECT_EQ(f.Read(f.b), Text(u"b")) << "a rule reading its own field";
}

TEST(FieldValRule, AValueHeldByAPersonNamesItsHolder)
{
    Fixture f;
    CFieldVal *value = f.ValueOf(f.a);
    ASSERT_NE(value, nullptr);
    XPtr<XChPerson> person;
    EXPECT_EQ(value->GetPerson(&person), 70);
    EXPECT_EQ(person.Get(), static_cast<XChPerson *>(f.person));
    EXPECT_EQ(value->GetOffice(nullptr), -1);
    EXPECT_FALSE(value->SetSharedValue(Text(u"x"), true)) << "shared values are for boxes";
}

TEST(FieldValNotices, APersonPassesAFieldsNoticesToItsValueOfThatFieldOnly)
{
    Fixture f;
    ASSERT_NE(f.ValueOf(f.amount), nullptr);
    XVariant twelve;
    twelve.SetAmount(12.5);
    {
        CDoingScope step(f.project.Get());
        f.ValueOf(f.amount)->SetValue(twelve);
    }
    f.Store(f.a, u"12");
    {
        CDoingScope step(f.project.Get());
        const std::int32_t money = 0x903;
        f.person->OnFieldTypeChanging(static_cast<XChFieldDef *>(f.amount), money);
        f.amount->SetFieldValue(CFieldDef::tagSchema, &money, 0);
        f.person->OnFieldTypeChanged(static_cast<XChFieldDef *>(f.amount), 0x904);
    }
    XVariant money;
    money.SetMoney(125000);
    EXPECT_EQ(f.ValueOf(f.amount)->StoredValue(), money);
    EXPECT_EQ(f.ValueOf(f.a)->StoredValue(), Text(u"12")) << "another field's value";

    auto score = std::make_shared<nsField::Score>(xvText);
    auto entry = std::make_shared<nsField::ScoreItem>(Text(u"12"));
    entry->SetVal(Text(u"thirteen"));
    score->SetItemPlace(entry, score->GetItemsCount());
    {
        CDoingScope step(f.project.Get());
        f.person->ApplyValueSubstitutions(f.a->CDataTNamed::GetId(), score);
    }
    EXPECT_EQ(f.ValueOf(f.a)->StoredValue(), Text(u"thirteen"));
}

// A writer for an older version that knows the schemas the fields had there.
class OlderWriter final : public XAction, public XFieldSchemaMap
{
public:
    explicit OlderWriter(int version)
        : m_version{version}
    {}
    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int count) override
    {
        if (tag == CFieldVal::tagText)
            texts.push_back(QString::fromUtf16(static_cast<const char16_t *>(data), count));
        if (tag != endOfAttributesTag)
            tags.push_back(tag);
    }
    void OnLazyValue(XOnDmnd *part) override { part->Deliver(*this); }
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return m_version; }
    std::optional<std::int32_t> TargetSchema(int fieldDefId) const override
    {
        auto at = schemas.find(fieldDefId);
        return at == schemas.end() ? std::nullopt : std::optional<std::int32_t>(at->second);
    }

    std::map<int, std::int32_t> schemas;
    std::vector<int> tags;
    std::vector<QString> texts;

private:
    int m_version[1];
};

TEST(FieldValWritingRule, OlderVersionsGetASmartFieldsComputedValueAndOnlyFieldsTheyKnew)
{
    Fixture f;
    CFieldDef *smart = f.NewField(0x101 | CFieldVal::smartSchemaBit);
    ASSERT_NE(smart, nullptr);
    // A field made after the person: its value is added as the scenario's notice would.
    XPtr<CDataUnknown> made =
        f.project->CreateObject(f.person, ciFieldVal, smart->CDataTNamed::GetId(), nullptr);
    auto *value = dynamic_cast<CFieldVal *>(made.Get());
    ASSERT_NE(value, nullptr);
    f.conditions.Set(smart->CDataTNamed::GetId(), 2, Text(u"computed"));
    const int id = smart->CDataTNamed::GetId();

    OlderWriter old(CFieldVal::versionSmartValues - 1);
    old.schemas[id] = smart->TypeWord();
    value->WriteFields(old);
    EXPECT_EQ(old.texts, std::vector<QString>{QStringLiteral("computed")});

    OlderWriter current(CFieldVal::versionSmartValues);
    current.schemas[id] = smart->TypeWord();
    value->WriteFields(current);
    EXPECT_TRUE(current.texts.empty()) << "a smart field stores no value of its own";

    f.Store(f.a, u"kept");
    OlderWriter unknown(CFieldVal::versionSmartValues);
    f.ValueOf(f.a)->WriteFields(unknown);
    EXPECT_TRUE(unknown.texts.empty()) << "the older version had no such field";
    OlderWriter otherType(CFieldVal::versionSmartValues);
    otherType.schemas[f.a->CDataTNamed::GetId()] = 0x104;
    f.ValueOf(f.a)->WriteFields(otherType);
    EXPECT_TRUE(otherType.texts.empty()) << "the older version had it as a number";
}

} // namespace kvx::test::FieldValRuleTest
