// A person made in a step records the values set by name there as one record of its whole
// table, written when the step is sealed: the build holds one such record per person, and a
// person whose values meet something else within its step (an object made from an entry, its
// deletion, the step rolled back) is undone and redone exactly as with a record per value. A
// branch copied into another project files its persons' values the same way. The record holds
// no copy of the values (undo sets them aside, the redo brings them back), unless change
// tracking, which stores the records, was on when it was written.

#include "CopyChartProject.h"
#include "Corvalin/Copy/BranchCopy.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/Undo/UndoHistory.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "StoredTree.h"
#include "Smorvale/Model/XVariant.h"
#include "PersonValueTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::PersonTableFoldTest {

using person_values::Amount;
using person_values::PersonOf;
using person_values::Text;

/// The members each object's records in a doing name, by tag, and the field values whose
/// making or deletion it records.
struct MemberRecords final : XDoingVisitor
{
    std::map<CDataUnknown *, std::map<int, int>> tags;
    int valueLives = 0;
    void OnMemberChanged(CDataUnknown *object, int tag) override { ++tags[object][tag]; }
    void OnObjectLife(CDataUnknown *object, bool) override
    {
        valueLives += object && object->GetClassId() == ciFieldVal ? 1 : 0;
    }
};

class PersonTableFold : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 12);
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
    /// A person made in the open step, with three values set by name.
    XPtr<CPerson> MadeWithValues()
    {
        XPtr<XChPerson> made;
        if (generator->Scenario()->CreatePerson(&made) == -1 || !made)
            return {};
        XPtr<CPerson> person(ExactCast<CPerson>(made->AsDataUnknown()));
        EXPECT_TRUE(person);
        if (!person)
            return {};
        EXPECT_EQ(person->SetValueOf(FieldId(COrgFields::surnameField), Text(u"Curie")),
                  CPerson::ESetValue::InTable);
        EXPECT_EQ(person->SetValueOf(FieldId(7), Amount(12)), CPerson::ESetValue::InTable);
        EXPECT_EQ(person->SetValueOf(FieldId(COrgFields::surnameField), Text(u"Meitner")),
                  CPerson::ESetValue::InTable);
        return person;
    }

    std::unique_ptr<COrgGenerator> generator;
};

TEST_F(PersonTableFold, TheBuildHoldsOneTableRecordForEachPersonInsteadOfOneForEachValue)
{
    ASSERT_FALSE(Project().Steps().History().UndoList().empty());
    MemberRecords records;
    Project().Steps().History().UndoList().front()->EnumChanges(records);
    for (CPosition *box : generator->Boxes()) {
        CPerson *person = PersonOf(box);
        ASSERT_TRUE(person);
        ASSERT_FALSE(person->ValueTable().Empty());
        EXPECT_EQ(records.tags[person][CPerson::tableFoldTag], 1);
        EXPECT_EQ(records.tags[person][CPerson::tableEntryTag], 0);
        EXPECT_EQ(records.tags[person][CPerson::tableFoldDesignatedTag], 0)
            << "no designated field among the generated ones";
    }
    // With a designated field among its values, a new person's record says so.
    CFieldDef *surname = generator->Fields().Fields()[COrgFields::surnameField];
    {
        CDoingScope step(&Project());
        const auto flags = static_cast<std::uint16_t>(surname->Flags() | CFieldVal::designatedFlag);
        surname->SetFieldValue(CFieldDef::tagLowFlags, &flags, 0);
    }
    ASSERT_TRUE(surname->Flags() & CFieldVal::designatedFlag);
    XPtr<CPerson> made;
    {
        CDoingScope step(&Project());
        made = MadeWithValues();
        ASSERT_TRUE(made);
    }
    MemberRecords designated;
    Project().Steps().History().UndoList().front()->EnumChanges(designated);
    EXPECT_EQ(designated.tags[made.Get()][CPerson::tableFoldDesignatedTag], 1);
    EXPECT_EQ(designated.tags[made.Get()][CPerson::tableFoldTag], 0);
    EXPECT_EQ(designated.tags[made.Get()][CPerson::tableEntryTag], 0);
    // A value set by name in a later step is that step's own record.
    CPerson *person = PersonOf(generator->Boxes()[3]);
    {
        CDoingScope step(&Project());
        ASSERT_EQ(person->SetValueOf(FieldId(COrgFields::surnameField), Text(u"Franklin")),
                  CPerson::ESetValue::InTable);
    }
    MemberRecords edit;
    Project().Steps().History().UndoList().front()->EnumChanges(edit);
    EXPECT_EQ(edit.tags[person][CPerson::tableEntryTag], 1);
    EXPECT_EQ(edit.tags[person][CPerson::tableFoldTag], 0);
}

TEST_F(PersonTableFold, APersonsValuesThatMeetSomethingElseInTheirStepAreUndoneAndRedoneExactly)
{
    struct Case
    {
        const char *name;
        /// What else the step does to the person after its values, while it is open.
        std::function<void(CPerson &)> then;
        bool deleted; ///< the person is gone once the step has run
    };
    const std::vector<Case> cases{
        {"an object asked for and set, then a value by name",
         [this](CPerson &person) {
             XPtr<XObj> held;
             ASSERT_TRUE(person.GetFieldValue(FieldId(COrgFields::surnameField), &held) && held);
             ExactCast<CFieldVal>(held->AsDataUnknown())->SetValue(Text(u"Hahn"));
             EXPECT_EQ(person.SetValueOf(FieldId(8), Amount(45000)),
                       CPerson::ESetValue::InTable);
         },
         false},
        {"the person deleted", [this](CPerson &person) { Project().DeleteObject(&person); },
         true},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        XPtr<CPerson> person;
        {
            CDoingScope step(&Project());
            person = MadeWithValues();
            ASSERT_TRUE(person);
            each.then(*person);
        }
        ASSERT_EQ(person->IsDeleted(), each.deleted);
        const auto after = WriteStoredTree(*person).children;
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(Project().UndoRedo(-1), 0);
            EXPECT_TRUE(person->IsDeleted());
            EXPECT_TRUE(person->ValueTable().Empty());
            ASSERT_EQ(Project().UndoRedo(1), 0);
            EXPECT_EQ(person->IsDeleted(), each.deleted);
            EXPECT_EQ(WriteStoredTree(*person).children, after);
        }
        if (!each.deleted) {
            XVariant scratch;
            const XVariant *surname =
                person->StoredValueForReading(FieldId(COrgFields::surnameField), scratch);
            ASSERT_TRUE(surname);
            EXPECT_EQ(surname->GetText(), QStringLiteral("Hahn"));
        }
    }
}

TEST_F(PersonTableFold, AStepRolledBackTakesTheValuesOfItsPersonAway)
{
    Project().OpenStep(0, 0, true);
    XPtr<CPerson> person = MadeWithValues();
    ASSERT_TRUE(person);
    EXPECT_FALSE(person->ValueTable().Empty());
    Project().CloseStep(10, true);
    EXPECT_TRUE(person->IsDeleted());
    EXPECT_TRUE(person->ValueTable().Empty());
    // The build stays the newest step, undone and redone as before.
    XPtr<CPerson> built(PersonOf(generator->Boxes()[2]));
    ASSERT_TRUE(built);
    const auto values = WriteStoredTree(*built).children;
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_TRUE(built->IsDeleted());
    EXPECT_TRUE(built->ValueTable().Empty());
    ASSERT_EQ(Project().UndoRedo(1), 0);
    EXPECT_EQ(WriteStoredTree(*built).children, values);
}

TEST_F(PersonTableFold, ABranchCopiedIntoAnotherProjectFilesItsPersonsValuesAsTheBuildDoes)
{
    // The second copy is made once the surname field is designated: each person's record says
    // so, as a person made in the build says it.
    for (const bool designated : {false, true}) {
        SCOPED_TRACE(designated ? "a designated field among the values" : "no designated field");
        if (designated) {
            CFieldDef *surname = generator->Fields().Fields()[COrgFields::surnameField];
            CDoingScope step(&Project());
            const auto flags =
                static_cast<std::uint16_t>(surname->Flags() | CFieldVal::designatedFlag);
            surname->SetFieldValue(CFieldDef::tagLowFlags, &flags, 0);
        }
        copy_chart_project::ChartProject target;
        ASSERT_NE(target.root, nullptr);
        CBranchCopy copy(static_cast<XChPosition *>(target.root));
        ASSERT_EQ(copy.CopyBranch(generator->Boxes().front(), true, false),
                  CBranchCopy::EResult::Copied);

        // Each copied box shows a person of the target that keeps its source's values in its
        // table, recorded once for the whole table, with no value object made.
        MemberRecords records;
        ASSERT_FALSE(target.project->Steps().History().UndoList().empty());
        target.project->Steps().History().UndoList().front()->EnumChanges(records);
        EXPECT_EQ(records.valueLives, 0);
        const int foldTag = designated ? CPerson::tableFoldDesignatedTag : CPerson::tableFoldTag;
        const int otherFoldTag =
            designated ? CPerson::tableFoldTag : CPerson::tableFoldDesignatedTag;
        std::vector<std::pair<XPtr<CPerson>, StoredTreeNode>> copied;
        for (CPosition *box : generator->Boxes()) {
            SCOPED_TRACE(box->GetId());
            CPerson *source = PersonOf(box);
            CPerson *person = PersonOf(target.At(box->GetId()));
            ASSERT_TRUE(source && person);
            ASSERT_NE(person->GetFactory(), source->GetFactory()) << "the target's own person";
            ASSERT_FALSE(person->ValueTable().Empty());
            EXPECT_EQ(person->ValueTable().Size(), source->ValueTable().Size());
            EXPECT_EQ(WriteStoredTree(*person).children, WriteStoredTree(*source).children);
            EXPECT_EQ(records.tags[person][foldTag], 1);
            EXPECT_EQ(records.tags[person][otherFoldTag], 0);
            EXPECT_EQ(records.tags[person][CPerson::tableEntryTag], 0);
            copied.emplace_back(XPtr<CPerson>(person), WriteStoredTree(*person));
        }
        ASSERT_FALSE(copied.empty());

        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(target.project->UndoRedo(-1), 0);
            for (const auto &[person, stored] : copied) {
                EXPECT_TRUE(person->IsDeleted());
                EXPECT_TRUE(person->ValueTable().Empty());
            }
            EXPECT_TRUE(target.root->Children().empty());
            ASSERT_EQ(target.project->UndoRedo(1), 0);
            for (const auto &[person, stored] : copied) {
                EXPECT_FALSE(person->IsDeleted());
                EXPECT_EQ(WriteStoredTree(*person), stored);
            }
        }
    }
}

TEST_F(PersonTableFold, AnEntryFiledStraightKeepsWhatAPassingValueOfTheFieldKeeps)
{
    // A copy files an entry into a field of its type without a passing value: what it keeps
    // must be what a passing value of that field, holding nothing, keeps of the entry's
    // records, for every type the generated fields have.
    const char16_t tabbed[] = u"Dept\tNorth";
    const char16_t blanks[] = u" \t ";
    const char16_t terminated[] = u"Lovelace";
    struct Case
    {
        const char *what;
        CBoxValueTable::View entry;
    };
    std::vector<Case> cases(7);
    cases[0] = {"a text with a tab", {}};
    cases[0].entry.kind = xvText;
    cases[0].entry.units = tabbed;
    cases[0].entry.length = 10;
    cases[1] = {"blanks and a tab", {}};
    cases[1].entry.kind = xvText;
    cases[1].entry.units = blanks;
    cases[1].entry.length = 3;
    cases[2] = {"a text ended by its terminator", {}};
    cases[2].entry.kind = xvText;
    cases[2].entry.units = terminated;
    cases[3] = {"money", {}};
    cases[3].entry.kind = xvMoney;
    cases[3].entry.money = 1234567;
    cases[4] = {"an amount", {}};
    cases[4].entry.kind = xvAmount;
    cases[4].entry.number = 42.5;
    cases[5] = {"a date", {}};
    cases[5].entry.kind = xvDate;
    cases[5].entry.number = 45000;
    cases[6] = {"nothing", {}};
    CPerson *person = PersonOf(generator->Boxes()[3]);
    ASSERT_TRUE(person);
    std::set<int> types;
    for (CFieldDef *field : generator->Fields().Fields()) {
        const int id = field->CDataTNamed::GetId();
        types.insert(field->Schema() & 0xff);
        XPtr<CDataUnknown> made;
        ASSERT_TRUE(CDataHolder::CreateByClass(person, ciFieldVal, id, &made));
        CFieldVal *passing = made ? made->AsFieldVal() : nullptr;
        ASSERT_TRUE(passing);
        for (const Case &at : cases) {
            SCOPED_TRACE(std::string(at.what) + ", field " + std::to_string(id));
            passing->PassFor(person, XVariant());
            {
                CFullCopy records(static_cast<XObject *>(passing));
                CFieldVal::WriteTableValue(at.entry, records);
            }
            XVariant straight;
            CFieldVal::KeptOfTableValue(field->Schema() & 0xff, at.entry, straight);
            EXPECT_EQ(straight.GetKind(), passing->StoredValue().GetKind());
            EXPECT_TRUE(straight == passing->StoredValue());
            passing->PassFor(nullptr, XVariant());
        }
    }
    EXPECT_EQ(types, (std::set<int>{CFieldValueText::ftText, CFieldValueText::ftMoney,
                                    CFieldValueText::ftAmount, CFieldValueText::ftDate}));
}

TEST_F(PersonTableFold, RoomMadeForAPersonsValuesHoldsThemInOneBlockAndChangesNothingElse)
{
    // The build made each table once at its size.
    for (CPosition *box : generator->Boxes()) {
        const CBoxValueTable &table = PersonOf(box)->ValueTable();
        ASSERT_EQ(table.Capacity(), table.Size()) << "person " << PersonOf(box)->GetId();
    }
    XPtr<CPerson> person;
    std::vector<StoredTreeNode> values;
    {
        CDoingScope step(&Project());
        XPtr<XChPerson> made;
        ASSERT_NE(generator->Scenario()->CreatePerson(&made), -1);
        person = XPtr<CPerson>(ExactCast<CPerson>(made->AsDataUnknown()));
        ASSERT_TRUE(person);
        const auto before = WriteStoredTree(*person).children;
        person->ReserveValues(5);
        EXPECT_EQ(person->ValueTable().Capacity(), 5u);
        EXPECT_TRUE(person->ValueTable().Empty());
        EXPECT_EQ(WriteStoredTree(*person).children, before) << "room stores nothing";
        for (int index = 0; index < 5; ++index)
            ASSERT_EQ(person->SetValueOf(FieldId(index), Text(u"Hodgkin")),
                      CPerson::ESetValue::InTable);
        EXPECT_EQ(person->ValueTable().Capacity(), 5u) << "filled without growing";
        person->ReserveValues(1u << 30);
        EXPECT_LE(person->ValueTable().Capacity(), 5u + 1024u) << "a mistaken count is bounded";
        values = WriteStoredTree(*person).children;
    }
    ASSERT_EQ(person->ValueTable().Size(), 5u);
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_TRUE(person->IsDeleted());
    EXPECT_TRUE(person->ValueTable().Empty());
    ASSERT_EQ(Project().UndoRedo(1), 0);
    EXPECT_EQ(WriteStoredTree(*person).children, values);
}

/// A text of `length` units.
XVariant LongText(std::size_t length)
{
    XVariant value;
    const std::u16string units(length, u'x');
    value.SetText(units.data(), static_cast<std::uint32_t>(units.size()));
    return value;
}

TEST_F(PersonTableFold, TheRecordOfANewPersonsTableHoldsNoCopyOfItsValues)
{
    // Two persons made in a step each, one with a short surname and one more value, the other
    // with a long surname and five more: the history holds as much for either, and undo and
    // redo give each its own back.
    const int surname = FieldId(COrgFields::surnameField);
    std::vector<std::pair<XPtr<CPerson>, StoredTreeNode>> made;
    std::vector<std::size_t> bytes;
    for (const auto &[value, others] : {std::pair{Text(u"Noether"), 1}, {LongText(4000), 5}}) {
        {
            CDoingScope step(&Project());
            XPtr<XChPerson> created;
            ASSERT_NE(generator->Scenario()->CreatePerson(&created), -1);
            XPtr<CPerson> person(ExactCast<CPerson>(created->AsDataUnknown()));
            ASSERT_TRUE(person);
            ASSERT_EQ(person->SetValueOf(surname, value), CPerson::ESetValue::InTable);
            // Text fields besides the surname: the first name, then title to e-mail.
            constexpr std::array<int, 5> textFields{0, 2, 3, 4, 5};
            for (int other = 0; other < others; ++other)
                ASSERT_EQ(person->SetValueOf(FieldId(textFields[other]), Text(u"Lise")),
                          CPerson::ESetValue::InTable);
            made.emplace_back(person, StoredTreeNode{});
        }
        made.back().second = WriteStoredTree(*made.back().first);
        MemberRecords records;
        Project().Steps().History().UndoList().front()->EnumChanges(records);
        EXPECT_EQ(records.tags[made.back().first.Get()][CPerson::tableFoldTag], 1);
        bytes.push_back(Project().Steps().History().UndoList().front()->ByteCount());
    }
    EXPECT_EQ(bytes[0], bytes[1]) << "neither the values nor their fields are in the history";
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(Project().UndoRedo(-1), 0);
        ASSERT_EQ(Project().UndoRedo(-1), 0);
        for (const auto &[person, stored] : made) {
            EXPECT_TRUE(person->IsDeleted());
            EXPECT_TRUE(person->ValueTable().Empty());
        }
        ASSERT_EQ(Project().UndoRedo(1), 0);
        ASSERT_EQ(Project().UndoRedo(1), 0);
        for (const auto &[person, stored] : made) {
            EXPECT_FALSE(person->IsDeleted());
            EXPECT_EQ(WriteStoredTree(*person), stored);
        }
    }
}

TEST_F(PersonTableFold, TheBuildsPersonsComeBackExactlyAfterWhatLaterStepsAndReadersDidToThem)
{
    // After the build, something happens to a person's values; then every step is undone back
    // to before the build and redone: each person writes what it wrote before the undo, and a
    // value object made since is the same object again.
    struct Case
    {
        const char *name;
        /// Answers how many steps it made.
        std::function<int(CPerson &)> then;
    };
    const int surname = FieldId(COrgFields::surnameField);
    const std::vector<Case> cases{
        {"nothing", [](CPerson &) { return 0; }},
        {"an object asked for",
         [surname](CPerson &person) {
             XPtr<XObj> held;
             EXPECT_TRUE(person.GetFieldValue(surname, &held) && held);
             return 0;
         }},
        {"an object asked for and set in a later step",
         [this, surname](CPerson &person) {
             XPtr<XObj> held;
             EXPECT_TRUE(person.GetFieldValue(surname, &held) && held);
             CDoingScope step(&Project());
             ExactCast<CFieldVal>(held->AsDataUnknown())->SetValue(Text(u"Somerville"));
             return 1;
         }},
        {"a value set by name in a later step",
         [this, surname](CPerson &person) {
             CDoingScope step(&Project());
             EXPECT_EQ(person.SetValueOf(surname, LongText(300)), CPerson::ESetValue::InTable);
             return 1;
         }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh organisation for each case, built as one step.
        generator.reset();
        Project().ClearHistory(true, true);
        generator = std::make_unique<COrgGenerator>(Project(), 12);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        CPerson *changed = PersonOf(generator->Boxes()[4]);
        ASSERT_TRUE(changed);
        const int steps = 1 + each.then(*changed);
        XPtr<XObj> object;
        const bool objectMade = changed->KeepsValueOf(surname) &&
                                !changed->ValueTable().Has(surname) &&
                                changed->GetFieldValue(surname, &object);
        std::vector<std::pair<XPtr<CPerson>, StoredTreeNode>> persons;
        for (CPosition *box : generator->Boxes())
            persons.emplace_back(XPtr<CPerson>(PersonOf(box)), WriteStoredTree(*PersonOf(box)));
        for (int round = 0; round < 2; ++round) {
            for (int step = 0; step < steps; ++step)
                ASSERT_EQ(Project().UndoRedo(-1), 0);
            for (const auto &[person, stored] : persons) {
                EXPECT_TRUE(person->IsDeleted());
                EXPECT_TRUE(person->ValueTable().Empty());
            }
            for (int step = 0; step < steps; ++step)
                ASSERT_EQ(Project().UndoRedo(1), 0);
            for (const auto &[person, stored] : persons) {
                EXPECT_FALSE(person->IsDeleted());
                EXPECT_EQ(WriteStoredTree(*person), stored) << "person " << person->GetId();
            }
            if (objectMade) {
                XPtr<XObj> again;
                ASSERT_TRUE(changed->GetFieldValue(surname, &again));
                EXPECT_EQ(again.Get(), object.Get()) << "the same value object";
            }
        }
    }
}

TEST_F(PersonTableFold, UnderChangeTrackingTheRecordOfANewPersonsTableHoldsItsValues)
{
    // Tracking switched on while the step that made the person is open: the tracking may take
    // the step's records, so the record holds the values, and undo and redo replay them.
    CTracking *tracking = CTracking::Of(&Project());
    ASSERT_TRUE(tracking);
    ASSERT_FALSE(tracking->IsOn());
    constexpr std::size_t length = 4000;
    XPtr<CPerson> person;
    {
        CDoingScope step(&Project());
        XPtr<XChPerson> created;
        ASSERT_NE(generator->Scenario()->CreatePerson(&created), -1);
        person = XPtr<CPerson>(ExactCast<CPerson>(created->AsDataUnknown()));
        ASSERT_TRUE(person);
        ASSERT_EQ(person->SetValueOf(FieldId(COrgFields::surnameField), LongText(length)),
                  CPerson::ESetValue::InTable);
        ASSERT_TRUE(tracking->SetTrackedChart(generator->Charts().front()->GetId()));
    }
    ASSERT_TRUE(tracking->IsOn());
    MemberRecords records;
    Project().Steps().History().UndoList().front()->EnumChanges(records);
    EXPECT_EQ(records.tags[person.Get()][CPerson::tableFoldTag], 1);
    EXPECT_GE(Project().Steps().History().UndoList().front()->ByteCount(),
              length * sizeof(char16_t))
        << "the long text is in the record";
    const StoredTreeNode stored = WriteStoredTree(*person);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(Project().UndoRedo(-1), 0);
        EXPECT_TRUE(person->IsDeleted());
        EXPECT_TRUE(person->ValueTable().Empty());
        ASSERT_EQ(Project().UndoRedo(1), 0);
        EXPECT_FALSE(person->IsDeleted());
        EXPECT_EQ(WriteStoredTree(*person), stored);
    }
}

} // namespace kvx::test::PersonTableFoldTest
