// A person's values set by naming the person and the field go straight into its table, with one
// compact undo record each and no value object: the organisation so built writes, reads,
// undoes, redoes, deletes and copies as the same organisation filled through value objects.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/Undo/UndoHistory.h"
#include "OrgGenerator.h"
#include "Platform/Heap/PrivateHeap.h"
#include "ProjectTeardownFixture.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "StoredTree.h"
#include "TrackingFixture.h"
#include "PersonValueTestSupport.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kvx::test::PersonValueSettingTest {

using person_values::Amount;
using person_values::PersonOf;
using person_values::Text;

constexpr int boxCount = 40;
constexpr int surnameIndex = COrgFields::surnameField;
constexpr int numberIndex = 7; // an amount every person holds
constexpr int dateIndex = 8;   // a date every person holds
constexpr int salaryIndex = COrgFields::salaryField;

/// A person's values as the stored form lists them.
std::vector<StoredTreeNode> StoredValues(CPerson &person)
{
    return WriteStoredTree(person).children;
}

XVariant Whole(std::int32_t number)
{
    XVariant value;
    value.SetInt(number);
    return value;
}

XVariant Date(double day)
{
    XVariant value;
    value.SetDate(day);
    return value;
}

XVariant Money(std::int64_t money)
{
    XVariant value;
    value.SetMoney(money);
    return value;
}

/// The same organisation twice: in the fixture's project filled by naming the person and the
/// field, and in a twin project filled through value objects, as an editor fills them.
class PersonValueSetting : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        twinProject = AttachedProject();
        ASSERT_TRUE(twinProject);
        const std::size_t before = EngineHeap()->bytesInUse();
        twin = std::make_unique<COrgGenerator>(*twinProject, boxCount);
        twin->SetValuesThroughObjects(true);
        ASSERT_EQ(twin->Build(), COrgGenerator::EBuild::Built);
        twinBytes = EngineHeap()->bytesInUse() - before;
        const std::size_t beforeOwn = EngineHeap()->bytesInUse();
        generator = std::make_unique<COrgGenerator>(Project(), boxCount);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        ownBytes = EngineHeap()->bytesInUse() - beforeOwn;
        ASSERT_EQ(generator->FieldValueCount(), twin->FieldValueCount());
        box = generator->Boxes()[5];
        person = PersonOf(box);
        ASSERT_TRUE(person);
    }
    void TearDown() override
    {
        generator.reset();
        twin.reset();
        if (twinProject) {
            twinProject->ClearHistory(true, true);
            twinProject->Detach();
            twinProject.Release();
        }
        ProjectTeardownFixture::TearDown();
    }

    int FieldId(int index) const
    {
        return generator->Fields().Fields()[static_cast<std::size_t>(index)]->CDataTNamed::GetId();
    }
    /// The field as the box shows it, read in place (empty when it holds nothing).
    XVariant Shown(CPosition *shown, int index) const
    {
        XVariant scratch;
        const XVariant *stored = box_field_value::StoredValueOf(
            shown, generator->Fields().Fields()[static_cast<std::size_t>(index)], scratch);
        return stored ? *stored : XVariant();
    }
    /// Every person's stored values, box by box.
    std::vector<std::vector<StoredTreeNode>> Organisation(const COrgGenerator &from) const
    {
        std::vector<std::vector<StoredTreeNode>> values;
        for (CPosition *each : from.Boxes())
            values.push_back(StoredValues(*PersonOf(each)));
        return values;
    }
    CPerson::ESetValue SetInStep(int index, const XVariant &value)
    {
        CDoingScope step(&Project());
        return person->SetValueOf(FieldId(index), value);
    }

    XPtr<CProject> twinProject;
    std::unique_ptr<COrgGenerator> twin;
    std::unique_ptr<COrgGenerator> generator;
    std::size_t twinBytes = 0;
    std::size_t ownBytes = 0;
    CPosition *box = nullptr;
    CPerson *person = nullptr;
};

TEST_F(PersonValueSetting, TheBuildKeepsEveryValueInTablesMakesNoValueObjectAndWritesTheSame)
{
    std::size_t kept = 0;
    for (CPosition *each : generator->Boxes())
        kept += PersonOf(each)->ValueTable().Size();
    EXPECT_EQ(kept, static_cast<std::size_t>(generator->FieldValueCount()));
    // The twin made a value object for every value; this build a 16-byte entry each (and
    // shares long texts): on the engine heap that is nearly an object's size less a value.
    const std::size_t entryRoom = 32;
    EXPECT_GE(twinBytes, ownBytes + static_cast<std::size_t>(generator->FieldValueCount()) *
                                        (sizeof(CFieldVal) - entryRoom));
    EXPECT_EQ(Organisation(*generator), Organisation(*twin));
    EXPECT_EQ(Shown(box, surnameIndex).GetKind(), xvText);
    EXPECT_EQ(Shown(box, dateIndex).GetKind(), xvDate);
}

TEST_F(PersonValueSetting, TheBuildUndoneTakesTheValuesAwayAndRedoneBringsThemBackExactly)
{
    const auto before = Organisation(*generator);
    const XVariant surname = Shown(box, surnameIndex);
    std::vector<XPtr<CPerson>> persons;
    for (CPosition *each : generator->Boxes())
        persons.emplace_back(PersonOf(each));
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    for (const XPtr<CPerson> &each : persons) {
        EXPECT_TRUE(each->IsDeleted());
        EXPECT_TRUE(each->ValueTable().Empty()) << "person " << each->GetId();
    }
    ASSERT_EQ(Project().UndoRedo(1), 0);
    EXPECT_EQ(Organisation(*generator), before);
    EXPECT_EQ(Shown(box, surnameIndex), surname);
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    ASSERT_EQ(Project().UndoRedo(1), 0);
    EXPECT_EQ(Organisation(*generator), before);
}

TEST_F(PersonValueSetting, AnEditByNameIsOneStepUndoneAndRedoneExactly)
{
    struct Case
    {
        int index;
        XVariant value;
        int keptKind; ///< the kind kept after the edit
    };
    const std::vector<Case> cases{
        {surnameIndex, Text(u"Lovelace"), xvText},
        {surnameIndex, Text(u"a\tb"), xvText}, // the tab widened, as a value object does
        {surnameIndex, Text(u"  "), xvEmpty},  // blanks only clear the text
        {surnameIndex, Text(u"Ada\tAugusta King"), xvText}, // a longer text, widened
        {surnameIndex, Text(u"\t \t"), xvEmpty},            // tabs and blanks clear it too
        {numberIndex, Amount(42), xvAmount},
        {numberIndex, Whole(7), xvAmount},  // a whole number kept as an amount
        {numberIndex, XVariant(), xvEmpty}, // nothing clears an amount
        {dateIndex, Date(45000), xvDate},
        {salaryIndex, Money(1234500), xvMoney}, // a first value or a change, by person
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.index);
        const auto before = StoredValues(*person);
        const XVariant shownBefore = Shown(box, each.index);
        ASSERT_EQ(SetInStep(each.index, each.value), CPerson::ESetValue::InTable);
        EXPECT_TRUE(person->ValueTable().Has(FieldId(each.index)));
        EXPECT_EQ(Shown(box, each.index).GetKind(), each.keptKind);
        const XVariant shownAfter = Shown(box, each.index);
        const auto after = StoredValues(*person);
        ASSERT_EQ(Project().UndoRedo(-1), 0);
        EXPECT_EQ(StoredValues(*person), before);
        EXPECT_EQ(Shown(box, each.index), shownBefore);
        ASSERT_EQ(Project().UndoRedo(1), 0);
        EXPECT_EQ(StoredValues(*person), after);
        EXPECT_EQ(Shown(box, each.index), shownAfter);
    }
    EXPECT_EQ(Shown(box, surnameIndex).GetKind(), xvEmpty);
    // The same edits through the twin's value objects store the same.
    CPerson *twinPerson = PersonOf(twin->Boxes()[5]);
    for (const Case &each : cases) {
        CDoingScope step(twinProject.Get());
        XPtr<XObj> held;
        ASSERT_TRUE(twinPerson->GetFieldValue(
            twin->Fields().Fields()[static_cast<std::size_t>(each.index)]->CDataTNamed::GetId(),
            &held));
        ExactCast<CFieldVal>(held->AsDataUnknown())->SetValue(each.value);
    }
    EXPECT_EQ(StoredValues(*person), StoredValues(*twinPerson));
}

TEST_F(PersonValueSetting, AValueOnlyAnObjectConvertsGoesThroughTheObjectAsAnEditorsDoes)
{
    // What changes nothing records nothing: the same text, another kind on a date.
    const auto built = StoredValues(*person);
    EXPECT_EQ(SetInStep(surnameIndex, Shown(box, surnameIndex)), CPerson::ESetValue::InTable);
    EXPECT_EQ(SetInStep(dateIndex, Amount(7)), CPerson::ESetValue::InTable);
    EXPECT_EQ(StoredValues(*person), built);
    XPtr<XIterator> steps;
    ASSERT_TRUE(Project().GetUndoSteps(&steps) && steps);
    EXPECT_EQ(steps->xiGetSize(), 1) << "the build only";
    EXPECT_EQ(SetInStep(salaryIndex, Text(u"12.5")), CPerson::ESetValue::ThroughObject);
    EXPECT_EQ(person->SetValueOf(987654, Text(u"x")), CPerson::ESetValue::NoField);
    CPerson *twinPerson = PersonOf(twin->Boxes()[5]);
    {
        CDoingScope step(twinProject.Get());
        XPtr<XObj> held;
        ASSERT_TRUE(twinPerson->GetFieldValue(
            twin->Fields().Fields()[salaryIndex]->CDataTNamed::GetId(), &held));
        ExactCast<CFieldVal>(held->AsDataUnknown())->SetValue(Text(u"12.5"));
    }
    EXPECT_EQ(StoredValues(*person), StoredValues(*twinPerson));
}

TEST_F(PersonValueSetting, AnObjectSomeoneHoldsIsSetThroughAndStaysTheValueAcrossUndoAndRedo)
{
    // Asked for after the build, while the build's records are still in the history.
    XPtr<XObj> held;
    ASSERT_TRUE(person->FindChild(ciFieldVal, FieldId(surnameIndex), &held) && held);
    auto *value = ExactCast<CFieldVal>(held->AsDataUnknown());
    ASSERT_TRUE(value);
    const XVariant built = value->StoredValue();
    EXPECT_EQ(SetInStep(surnameIndex, Text(u"Byron")), CPerson::ESetValue::ThroughObject);
    EXPECT_EQ(value->StoredValue().GetText(), QStringLiteral("Byron"));
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(value->StoredValue(), built);
    // The build undone takes the value away from the person; its redo brings the same object.
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_TRUE(value->IsDeleted());
    EXPECT_TRUE(value->StoredValue().IsEmpty());
    ASSERT_EQ(Project().UndoRedo(1), 0);
    XPtr<XObj> again;
    ASSERT_TRUE(person->FindChild(ciFieldVal, FieldId(surnameIndex), &again));
    EXPECT_EQ(again.Get(), held.Get());
    EXPECT_FALSE(value->IsDeleted());
    EXPECT_EQ(value->StoredValue(), built);
    ASSERT_EQ(Project().UndoRedo(1), 0);
    EXPECT_EQ(value->StoredValue().GetText(), QStringLiteral("Byron"));
    EXPECT_EQ(Shown(box, surnameIndex).GetText(), QStringLiteral("Byron"));
}

TEST_F(PersonValueSetting, ADeletedPersonUndoneAcrossTheBuildsUndoAndRedoWritesAsBefore)
{
    const auto before = StoredValues(*person);
    XPtr<CPerson> kept(person);
    {
        CDoingScope step(&Project());
        Project().DeleteObject(person);
    }
    ASSERT_TRUE(person->IsDeleted());
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(Project().UndoRedo(-2), 0); // the deletion, then the build
        ASSERT_EQ(Project().UndoRedo(2), 0);
        EXPECT_TRUE(person->IsDeleted());
        ASSERT_EQ(Project().UndoRedo(-1), 0);
        EXPECT_FALSE(person->IsDeleted());
        EXPECT_EQ(StoredValues(*person), before);
        ASSERT_EQ(Project().UndoRedo(1), 0);
    }
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    Project().ClearHistory(true, true);
    { CDoingScope step(&Project()); }
    EXPECT_EQ(StoredValues(*person), before);
}

TEST_F(PersonValueSetting, ACopiedScenarioCarriesTheValuesSetByName)
{
    XPtr<XChScenario> made;
    ASSERT_NE(Project().Creation().NewScenario(&made,
                                               static_cast<XChScenario *>(generator->Scenario())),
              -1);
    auto *copied = made ? ExactCast<CScenario>(made->AsDataUnknown()) : nullptr;
    ASSERT_TRUE(copied);
    XPtr<XObj> found;
    ASSERT_TRUE(copied->FindChild(ciPerson, person->GetId(), &found));
    auto *copy = found ? ExactCast<CPerson>(found->AsDataUnknown()) : nullptr;
    ASSERT_TRUE(copy);
    EXPECT_EQ(StoredValues(*copy), StoredValues(*person));
    EXPECT_FALSE(person->ValueTable().Empty()) << "the copy made no object of the source";
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_TRUE(copy->IsDeleted());
}

/// What a view is told of one step: the reports the step filed (before they merge into one
/// word per object), and the words of a person, its boxes and their charts.
struct StepReports
{
    std::size_t reports = 0;
    int person = 0;
    std::vector<int> boxes;
    std::vector<int> charts;
};

StepReports ReportsOf(CProject &project, CPerson &person)
{
    XUpdator &update = project.Steps().Update();
    StepReports out;
    out.reports = project.Steps().Update().ReportCount();
    out.person = update.GetObjectFlags(static_cast<XChPerson *>(&person));
    std::pair<StepReports *, XUpdator *> reading(&out, &update);
    person.ForEachBox(
        [](CPosition &box, void *context) {
            auto &[into, view] = *static_cast<std::pair<StepReports *, XUpdator *> *>(context);
            into->boxes.push_back(view->GetObjectFlags(static_cast<XChPosition *>(&box)));
            into->charts.push_back(box.ChartObject() ? view->GetObjectFlags(box.ChartObject()) : 0);
        },
        &reading);
    return out;
}

TEST_F(PersonValueSetting, ValuesSetByNameInOneStepReachThePersonAndEachOfItsBoxesOnce)
{
    // One value, then several in one step: the step, its undo and its redo each tell the view
    // the same, once for the person and for each of its boxes in both charts, however many
    // values it took.
    const std::vector<std::pair<int, XVariant>> many{{surnameIndex, Text(u"Hopper")},
                                                     {numberIndex, Amount(3)},
                                                     {dateIndex, Date(44000)},
                                                     {salaryIndex, Money(990000)},
                                                     {surnameIndex, Text(u"Noether")}};
    std::vector<StepReports> seen[2]; // the step, its undo, its redo; for one value and many
    for (const std::size_t count : {std::size_t{1}, many.size()}) {
        SCOPED_TRACE(count);
        std::vector<StepReports> &into = seen[count == 1 ? 0 : 1];
        Project().OpenStep(0, 0, true);
        for (std::size_t at = 0; at < count; ++at)
            ASSERT_EQ(person->SetValueOf(FieldId(many[at].first), many[at].second),
                      CPerson::ESetValue::InTable);
        XUpdator *update = Project().FinishStep();
        ASSERT_TRUE(update);
        into.push_back(ReportsOf(Project(), *person));
        update->Reset();
        for (const int direction : {-1, 1}) {
            ASSERT_EQ(Project().UndoRedo(direction), 0);
            into.push_back(ReportsOf(Project(), *person));
            Project().Steps().Update().Reset();
        }
    }
    ASSERT_EQ(seen[0].size(), 3u);
    ASSERT_EQ(seen[1].size(), 3u);
    for (std::size_t at = 0; at < seen[0].size(); ++at) {
        SCOPED_TRACE(at);
        const StepReports &one = seen[0][at];
        const StepReports &several = seen[1][at];
        EXPECT_EQ(one.boxes.size(), 2u) << "a box in each chart";
        EXPECT_TRUE(one.person & CFieldVal::chHolder);
        for (const int word : one.boxes)
            EXPECT_TRUE(word & CFieldVal::chBox);
        EXPECT_EQ(several.reports, one.reports);
        EXPECT_EQ(several.person, one.person);
        EXPECT_EQ(several.boxes, one.boxes);
        EXPECT_EQ(several.charts, one.charts);
    }
    // The undo and the redo tell the charts that their values changed.
    for (const int word : seen[1][1].charts)
        EXPECT_TRUE(word & CFieldVal::chChartValues);
    EXPECT_EQ(seen[1][2].charts, seen[1][1].charts);
}

TEST_F(PersonValueSetting, TheBuildsRedoTellsEachBoxAndPersonOnceWhateverItsValues)
{
    // The object-built twin's redo files the same reports but those of the values (its value
    // objects are made again, not changed); the table-built redo adds one report for each
    // box and person and one for each chart and sub-chart, not one per value.
    std::size_t reports[2] = {};
    std::vector<int> words;
    for (CProject *project : {&Project(), twinProject.Get()}) {
        const bool own = project == &Project();
        ASSERT_EQ(project->UndoRedo(-1), 0);
        project->Steps().Update().Reset();
        ASSERT_EQ(project->UndoRedo(1), 0);
        CUpdateInfo &update = project->Steps().Update();
        for (CPosition *each : own ? generator->Boxes() : std::vector<CPosition *>{})
            words.push_back(update.GetObjectFlags(static_cast<XChPosition *>(each)) &
                            CFieldVal::chBox);
        reports[own ? 0 : 1] = update.ReportCount();
        update.Reset();
    }
    EXPECT_EQ(std::count(words.begin(), words.end(), CFieldVal::chBox),
              static_cast<std::ptrdiff_t>(generator->Boxes().size()));
    ASSERT_GE(reports[0], reports[1]);
    const std::size_t persons = generator->Boxes().size();
    const std::size_t fewCharts = 8;
    EXPECT_LE(reports[0] - reports[1], 2 * persons + persons + fewCharts)
        << "the twin filed " << reports[1] << ", the table-built " << reports[0] << " for "
        << generator->FieldValueCount() << " values";
}

TEST_F(PersonValueSetting, TheBuildRecordsEachObjectsCreationOnce)
{
    // Every record, box and person the build made is one creation record of its step (its
    // own Attach and the factory that inserted it both note it), which undo and redo replay.
    struct Creations final : IBufObjEnumer
    {
        std::map<CDataUnknown *, int> count;
        std::uint32_t GetMask() override { return ~0u; }
        bool Visit(CDataUnknown **slot, int code, std::uint32_t kind, int role) override
        {
            if (role == 1 && (kind & 0xff00u) == drkLife && code == lcCreated)
                ++count[*slot];
            return true;
        }
    } creations;
    ASSERT_FALSE(Project().Steps().History().UndoList().empty());
    CDoing::EnumObjects(Project().Steps().History().UndoList().front().Get(), creations);
    for (CPosition *each : generator->Boxes()) {
        EXPECT_EQ(creations.count[each], 1);
        EXPECT_EQ(creations.count[each->Record()], 1);
        EXPECT_EQ(creations.count[PersonOf(each)], 1);
    }
    // Objects made once per project (the design maps of its defaults, which attach their
    // children between their own note and the factory's) may keep a second one.
    int twice = 0;
    for (const auto &[object, count] : creations.count) {
        EXPECT_LE(count, 2) << "class " << object->GetClassId();
        twice += count > 1 ? 1 : 0;
    }
    EXPECT_LE(twice, 4);
}

// Change tracking tracks value objects: a value set by name while it is on goes through the
// field's object and is tracked as that object's edit is.
TEST_F(TrackingFixture, APersonsValueSetByNameUnderTrackingIsTrackedAsAnEditOfItsObject)
{
    SwitchOn();
    CPerson *person = PersonOf(Box(3));
    ASSERT_TRUE(person);
    const int surname = Field(COrgFields::surnameField)->CDataTNamed::GetId();
    const std::size_t before = tracking->Items().size();
    {
        CDoingScope step(&Project());
        EXPECT_EQ(person->SetValueOf(surname, Text(u"Lovelace")),
                  CPerson::ESetValue::ThroughObject);
    }
    ASSERT_EQ(tracking->Items().size(), before + 1);
    const std::vector<int> kinds = KindsOf(*tracking->Items().back());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), int(track_kind::tkPersonEdited)), kinds.end());
    XVariant scratch;
    const XVariant *shown = person->StoredValueForReading(surname, scratch);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetText(), QStringLiteral("Lovelace"));
}

} // namespace kvx::test::PersonValueSettingTest
