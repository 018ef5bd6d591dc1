// A person's empty fields hold no value object: asking for one gives a stand-in that becomes
// the person's value on its first change, as one recorded step that undo takes back and redo
// brings again; the stored form still lists an empty value for every empty person field.

#include "AnnotationTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/HeldValuesWalk.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XAction.h"
#include "FieldTestSupport.h"
#include "StoredTree.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::PersonValueStandInTest {

struct Fixture
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *first = field_test_support::NewFieldDef(*project, 0x101);
    CFieldDef *second = field_test_support::NewFieldDef(*project, 0x101);
    CFieldDef *third = field_test_support::NewFieldDef(*project, 0x101);
    XPtr<field_test_support::ScenarioHolder> scenario =
        field_test_support::ScenarioHolder::Make(project.Get(), 7, true);
    CPerson *person = MakePerson(70);

    CPerson *MakePerson(int id)
    {
        XPtr<CDataUnknown> made = project->CreateObject(scenario.Get(), ciPerson, id, nullptr);
        return dynamic_cast<CPerson *>(made.Get());
    }
    static int IdOf(CFieldDef *field) { return field->CDataTNamed::GetId(); }
    /// What the person answers for the field: its value or its stand-in.
    CFieldVal *Asked(CPerson *holder, CFieldDef *field)
    {
        XPtr<XObj> found;
        if (!holder->GetFieldValue(IdOf(field), &found))
            return nullptr;
        return dynamic_cast<CFieldVal *>(found.Get());
    }
    static bool IsChild(CPerson *holder, CFieldDef *field)
    {
        XPtr<XObj> found;
        return holder->FindChild(ciFieldVal, IdOf(field), &found) && found;
    }
    void Store(CFieldVal *value, const char16_t *text)
    {
        XVariant content;
        content.SetText(text);
        CDoingScope step(project.Get());
        value->SetValue(content);
    }
    static QString TextOf(CFieldVal *value)
    {
        XVariant content;
        value->GetValue(content);
        return content.GetKind() == xvText ? content.GetText() : QString();
    }
};

TEST(PersonValueStandIn, ANewPersonHoldsNoValueAndAnswersOneStandInPerField)
{
    Fixture f;
    ASSERT_NE(f.person, nullptr);
    EXPECT_FALSE(Fixture::IsChild(f.person, f.first));
    CFieldVal *standIn = f.Asked(f.person, f.first);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->GetFieldDefId(), Fixture::IdOf(f.first));
    EXPECT_EQ(standIn->GetHolder(), f.person);
    EXPECT_TRUE(standIn->StoredValue().IsEmpty());
    // Asked again, the same stand-in; still no child.
    EXPECT_EQ(f.Asked(f.person, f.first), standIn);
    EXPECT_NE(f.Asked(f.person, f.second), standIn);
    EXPECT_FALSE(Fixture::IsChild(f.person, f.first));
    XPtr<XObj> none;
    EXPECT_FALSE(f.person->GetFieldValue(9999, &none));
    EXPECT_EQ(none.Get(), nullptr);
}

TEST(PersonValueStandIn, FirstChangeMakesTheValueUndoTakesItBackRedoBringsIt)
{
    Fixture f;
    CFieldVal *value = f.Asked(f.person, f.second);
    ASSERT_NE(value, nullptr);
    f.Store(value, u"Ada");
    ASSERT_TRUE(Fixture::IsChild(f.person, f.second));
    EXPECT_EQ(f.Asked(f.person, f.second), value);
    EXPECT_EQ(Fixture::TextOf(value), QStringLiteral("Ada"));
    EXPECT_FALSE(Fixture::IsChild(f.person, f.first));

    f.project->UndoRedo(-1);
    EXPECT_FALSE(Fixture::IsChild(f.person, f.second));
    XPtr<XObj> heldAgain;
    ASSERT_TRUE(f.person->GetFieldValue(Fixture::IdOf(f.second), &heldAgain));
    auto *again = dynamic_cast<CFieldVal *>(heldAgain.Get());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->StoredValue().IsEmpty());

    f.project->UndoRedo(1);
    XPtr<XObj> back;
    ASSERT_TRUE(f.person->FindChild(ciFieldVal, Fixture::IdOf(f.second), &back));
    EXPECT_EQ(back.Get(), static_cast<XObj *>(value));
    EXPECT_EQ(Fixture::TextOf(value), QStringLiteral("Ada"));
    // The stand-in handed out while the value was gone joins nothing.
    EXPECT_NE(again, value);
    EXPECT_EQ(again->GetHolder(), nullptr);
}

TEST(PersonValueStandIn, StoredFormListsEveryPersonFieldAndReadsBackTheSame)
{
    Fixture f;
    f.Store(f.Asked(f.person, f.second), u"Ada");
    const StoredTreeNode written = WriteStoredTree(*f.person);
    std::vector<int> valueIds;
    for (const StoredTreeNode &child : written.children) {
        if (child.classId == ciFieldVal)
            valueIds.push_back(child.id);
    }
    EXPECT_EQ(valueIds, (std::vector<int>{Fixture::IdOf(f.first), Fixture::IdOf(f.second),
                                          Fixture::IdOf(f.third)}));
    // The same as a person whose empty fields hold empty value objects.
    CPerson *full = f.MakePerson(72);
    ASSERT_NE(full, nullptr);
    for (CFieldDef *field : {f.first, f.second, f.third}) {
        CDoingScope step(f.project.Get());
        f.project->CreateObject(full, ciFieldVal, Fixture::IdOf(field), nullptr);
    }
    f.Store(f.Asked(full, f.second), u"Ada");
    StoredTreeNode fullForm = WriteStoredTree(*full);
    EXPECT_EQ(fullForm.children, written.children);

    CPerson *copy = f.MakePerson(71);
    ASSERT_NE(copy, nullptr);
    ReadStoredTree(*f.project, *copy, written);
    EXPECT_EQ(Fixture::TextOf(f.Asked(copy, f.second)), QStringLiteral("Ada"));
    StoredTreeNode rewritten = WriteStoredTree(*copy);
    rewritten.id = written.id;
    EXPECT_EQ(rewritten.children, written.children);
}

// A walk of the live objects (marks, notices) meets the values held, not the empty ones only
// the written form lists.
TEST(PersonValueStandIn, AWalkOfTheLiveObjectsMeetsOnlyTheValuesHeld)
{
    class ValueIds final : public XDataAction
    {
    public:
        void Apply(CDataUnknown *object) override
        {
            if (object->GetClassId() == ciFieldVal)
                ids.push_back(object->GetId());
        }
        std::vector<int> ids;
    };
    Fixture f;
    f.Store(f.Asked(f.person, f.third), u"Ada");
    ValueIds walked;
    f.person->forAllData(walked);
    EXPECT_EQ(walked.ids, std::vector<int>{Fixture::IdOf(f.third)});
    EXPECT_EQ(WriteStoredTree(*f.person).children.size(), 3u);
}

// A walk that asks for the held values only (a whole project's mark and copy) meets the values
// held; one that does not ask meets an empty value for every empty person field, as a writer.
TEST(PersonValueStandIn, AWalkAskingForHeldValuesOnlyMeetsNoEmptyValue)
{
    class ValueIds final : public XAction, public XHeldValuesWalk
    {
    public:
        explicit ValueIds(bool heldOnly)
            : m_heldOnly(heldOnly)
        {}
        void OnReference(XObj *) override {}
        void OnField(int, const void *, int) override {}
        void OnLazyValue(XOnDmnd *) override {}
        void OnChild(XObj *child) override
        {
            CDataUnknown *object = child ? child->AsDataUnknown() : nullptr;
            if (object && object->GetClassId() == ciFieldVal)
                ids.push_back(object->GetId());
        }
        const int *GetVersion() override { return nullptr; }
        bool TakesHeldValuesOnly() const override { return m_heldOnly; }
        std::vector<int> ids;

    private:
        bool m_heldOnly;
    };
    Fixture f;
    f.Store(f.Asked(f.person, f.second), u"Ada");
    const struct
    {
        bool heldOnly;
        std::vector<int> expected;
    } cases[] = {
        {true, {Fixture::IdOf(f.second)}},
        {false, {Fixture::IdOf(f.first), Fixture::IdOf(f.second), Fixture::IdOf(f.third)}},
    };
    for (const auto &c : cases) {
        ValueIds walk(c.heldOnly);
        f.person->WriteFields(walk);
        EXPECT_EQ(walk.ids, c.expected) << "held values only: " << c.heldOnly;
        EXPECT_EQ(TakesHeldValuesOnly(walk), c.heldOnly);
    }
    // Neither walk left a value behind for the empty fields.
    EXPECT_FALSE(Fixture::IsChild(f.person, f.first));
    EXPECT_FALSE(Fixture::IsChild(f.person, f.third));
}

TEST(PersonValueStandIn, ValueMadeDirectlyLeavesTheStandInBehind)
{
    Fixture f;
    XPtr<XObj> held;
    ASSERT_TRUE(f.person->GetFieldValue(Fixture::IdOf(f.third), &held));
    auto *standIn = dynamic_cast<CFieldVal *>(held.Get());
    ASSERT_NE(standIn, nullptr);
    XPtr<CDataUnknown> made;
    {
        CDoingScope step(f.project.Get());
        made = f.project->CreateObject(f.person, ciFieldVal, Fixture::IdOf(f.third), nullptr);
    }
    ASSERT_TRUE(made);
    EXPECT_EQ(f.Asked(f.person, f.third), made.Get());
    EXPECT_EQ(standIn->GetHolder(), nullptr);
    // A change of the stand-in left behind changes nothing of the person.
    f.Store(standIn, u"Lost");
    EXPECT_TRUE(static_cast<CFieldVal *>(made.Get())->StoredValue().IsEmpty());
}

} // namespace kvx::test::PersonValueStandInTest
