// What a scenario's field notices do to its boxes and persons: a field whose values come to be
// kept per box gives every record box of every chart its own value, starting with its person's,
// and the persons let theirs go; a field that goes back to its persons gives each person a value
// again, which takes the first chart's box value, and the boxes let theirs go; a deleted field
// takes the boxes' values and formats with it. Boxes added later start with their own value, a
// clone with its partner's. Undo and redo follow each step whole. A field kept per box is a
// formula field whose new formula names no function: the recalculation at the end of the step
// computes every box's value empty, so the tests of the hand-over hold the recalculation.

#include "AnnotationTestSupport.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Office.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "FieldTestSupport.h"
#include "OrgGenerator.h"
#include "ProjectComparer.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kvx::test::ScenarioNoticesTest {

constexpr std::int16_t personsOwner = 1;
constexpr std::int16_t boxesOwner = 3;
constexpr int noValue = -1;

class ScenarioNotices : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 12);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        field = generator->Fields().Fields()[COrgFields::departmentField];
        fieldId = field->CDataTNamed::GetId();
        boxes = RecordBoxes();
        ASSERT_EQ(boxes.size(), 24u) << "12 record boxes in each of two charts";
    }
    void TearDown() override
    {
        boxes.clear();
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    /// Holds the recalculation of formula fields at the end of each step. A field kept per box
    /// is a formula field: its new formula names no function, so a recalculation empties every
    /// box's value; held, the values the boxes took over stay to be seen.
    void HoldRecalculation()
    {
        ASSERT_TRUE(field_test_support::HoldFormulaRecalculation(Project()));
    }
    void SetOwner(std::int16_t owner)
    {
        CDoingScope step(&Project());
        field->SetFieldValue(CFieldDef::tagOwner, &owner, 0);
    }
    std::vector<CPosition *> RecordBoxes() const { return generator->RecordBoxesOfEveryChart(); }
    CDataUnknown *BoxValue(CPosition *box) const
    {
        XPtr<XObj> found;
        return box->FindChild(ciFieldVal, fieldId, &found) && found ? found->AsDataUnknown()
                                                                    : nullptr;
    }
    CDataUnknown *PersonValue(CPosition *box) const
    {
        XPtr<XChPerson> person;
        XPtr<XObj> found;
        if (!box->Record() || !box->Record()->GetPerson(&person) || !person)
            return nullptr;
        auto *typed = dynamic_cast<CPerson *>(person.Get());
        return typed && typed->FindChild(ciFieldVal, fieldId, &found) && found
                   ? found->AsDataUnknown()
                   : nullptr;
    }
    static QString TextOf(CDataUnknown *value)
    {
        XVariant read;
        if (value)
            value->GetValue(read);
        return read.GetKind() == xvText ? read.GetText() : QString();
    }
    static void SetText(CDataUnknown *value, const QString &text)
    {
        XVariant given;
        given.SetText(text);
        value->SetValue(given);
    }
    /// The persons' texts of the field, box by box; at least one is not empty.
    std::vector<QString> PersonTexts() const
    {
        std::vector<QString> texts;
        for (CPosition *box : boxes)
            texts.push_back(TextOf(PersonValue(box)));
        EXPECT_GT(std::count_if(texts.begin(), texts.end(),
                                [](const QString &text) { return !text.isEmpty(); }),
                  0);
        return texts;
    }
    /// How many record boxes hold their own value of the field.
    int BoxesWithValues() const
    {
        int count = 0;
        for (CPosition *box : boxes)
            count += BoxValue(box) ? 1 : 0;
        return count;
    }

    std::unique_ptr<COrgGenerator> generator;
    CFieldDef *field = nullptr;
    int fieldId = noValue;
    std::vector<CPosition *> boxes;
};

TEST_F(ScenarioNotices, APersonFieldKeptPerBoxMovesEachPersonsValueIntoItsBoxes)
{
    ASSERT_EQ(BoxesWithValues(), 0);
    const std::vector<QString> personTexts = PersonTexts();

    ASSERT_NO_FATAL_FAILURE(HoldRecalculation());
    SetOwner(boxesOwner);
    ASSERT_EQ(BoxesWithValues(), static_cast<int>(boxes.size()));
    for (std::size_t at = 0; at < boxes.size(); ++at) {
        EXPECT_EQ(TextOf(BoxValue(boxes[at])), personTexts[at]) << "box " << boxes[at]->GetId();
        EXPECT_FALSE(PersonValue(boxes[at])) << "the person lets its value go";
    }

    Project().UndoRedo(-1);
    EXPECT_EQ(BoxesWithValues(), 0);
    for (std::size_t at = 0; at < boxes.size(); ++at)
        EXPECT_EQ(TextOf(PersonValue(boxes[at])), personTexts[at]);
    Project().UndoRedo(1);
    EXPECT_EQ(BoxesWithValues(), static_cast<int>(boxes.size()));
}

TEST_F(ScenarioNotices, ANewFieldKeptPerBoxGivesEveryBoxAnEmptyValueThatUndoTakesAway)
{
    // A field no person holds a value of: each box keeps its empty value in its table. Undo
    // takes the values away whether they stayed in the tables or a reader made objects of them,
    // and redo brings them back.
    {
        CDoingScope step(&Project());
        XPtr<XChFieldDef> made;
        ASSERT_GT(Project().NewFieldDef(&made, -1), 0);
        field = CFieldDef::Of(made.Get());
        ASSERT_NE(field, nullptr);
        fieldId = int(field->CDataTNamed::GetId());
    }
    ASSERT_NO_FATAL_FAILURE(HoldRecalculation());
    const CProjectRecording before = CProjectRecording::Take(Project());
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read ? "read into objects" : "kept in the tables");
        SetOwner(boxesOwner);
        const CProjectRecording after = CProjectRecording::Take(Project());
        for (CPosition *box : boxes) {
            XVariant value;
            EXPECT_TRUE(box->ReadOwnValue(fieldId, value)) << "box " << box->GetId();
            EXPECT_TRUE(value.IsEmpty());
        }
        if (read) {
            ASSERT_EQ(BoxesWithValues(), static_cast<int>(boxes.size()));
        }
        ASSERT_EQ(Project().UndoRedo(-1), 0);
        EXPECT_EQ(BoxesWithValues(), 0);
        EXPECT_EQ(CProjectComparer::Differences(before, CProjectRecording::Take(Project())),
                  std::vector<std::string>{});
        ASSERT_EQ(Project().UndoRedo(1), 0);
        EXPECT_EQ(CProjectComparer::Differences(after, CProjectRecording::Take(Project())),
                  std::vector<std::string>{});
        EXPECT_EQ(BoxesWithValues(), static_cast<int>(boxes.size()));
        ASSERT_EQ(Project().UndoRedo(-1), 0);
    }
}

TEST_F(ScenarioNotices, BackToPersonsEachPersonTakesItsFirstChartBoxsValue)
{
    ASSERT_NO_FATAL_FAILURE(HoldRecalculation());
    CPosition *other = boxes[1];
    const QString otherText = TextOf(PersonValue(other));
    SetOwner(boxesOwner);
    CPosition *home = boxes.front();
    CPosition *twin = home->FindTwin(generator->Charts()[1]);
    ASSERT_TRUE(twin && twin != home);
    {
        CDoingScope step(&Project());
        SetText(BoxValue(home), QStringLiteral("Kept"));
        SetText(BoxValue(twin), QStringLiteral("Dropped"));
    }

    SetOwner(personsOwner);
    EXPECT_EQ(BoxesWithValues(), 0);
    EXPECT_EQ(TextOf(PersonValue(home)), QStringLiteral("Kept"));
    EXPECT_TRUE(PersonValue(other));
    EXPECT_EQ(TextOf(PersonValue(other)), otherText) << "the value went there and back";

    Project().UndoRedo(-1);
    EXPECT_FALSE(PersonValue(home));
    EXPECT_EQ(TextOf(BoxValue(home)), QStringLiteral("Kept"));
    EXPECT_EQ(TextOf(BoxValue(twin)), QStringLiteral("Dropped"));
}

TEST_F(ScenarioNotices, RecalculatedAtTheStepsEndTheValuesKeptPerBoxAreComputedEmpty)
{
    const std::vector<QString> personTexts = PersonTexts();

    SetOwner(boxesOwner);
    ASSERT_EQ(BoxesWithValues(), static_cast<int>(boxes.size()));
    for (CPosition *box : boxes) {
        XVariant read;
        BoxValue(box)->GetValue(read);
        const bool emptyText = read.GetKind() == xvText && read.GetText().isEmpty();
        EXPECT_TRUE(read.IsEmpty() || emptyText)
            << "box " << box->GetId() << " kind " << read.GetKind();
        EXPECT_FALSE(PersonValue(box)) << "the person lets its value go";
    }

    Project().UndoRedo(-1);
    EXPECT_EQ(BoxesWithValues(), 0);
    EXPECT_EQ(PersonTexts(), personTexts) << "undo gives the persons their values back";
}

TEST_F(ScenarioNotices, ADeletedFieldTakesTheBoxesValuesAndFormatsWithIt)
{
    SetOwner(boxesOwner);
    CPosition *box = boxes.back();
    {
        CDoingScope step(&Project());
        Project().CreateObject(box, ciFieldFmt, fieldId, nullptr);
    }
    XPtr<XObj> format;
    ASSERT_TRUE(box->FindChild(ciFieldFmt, fieldId, &format));
    XPtr<CFieldDef> keep(field);
    {
        CDoingScope step(&Project());
        Project().DeleteChecked(field);
    }
    EXPECT_EQ(BoxesWithValues(), 0);
    EXPECT_FALSE(box->FindChild(ciFieldFmt, fieldId, &format));

    Project().UndoRedo(-1);
    EXPECT_EQ(BoxesWithValues(), static_cast<int>(boxes.size()));
    EXPECT_TRUE(box->FindChild(ciFieldFmt, fieldId, &format));
}

TEST_F(ScenarioNotices, OtherOwnerChangesAndBoxesWithoutRecordsAreLeftAlone)
{
    // A field kept by persons that stays with them, told it changes to persons: nothing.
    for (CPosition *box : boxes) {
        box->OnFieldKindChanging(field, personsOwner);
        box->OnFieldKindChanged(field, personsOwner);
    }
    EXPECT_EQ(BoxesWithValues(), 0);
    // The root above a chart's top box holds no values, whatever it is told.
    CPosition *root = COrgGenerator::RootOf(generator->Charts()[0]);
    ASSERT_TRUE(root);
    {
        CDoingScope step(&Project());
        root->OnFieldKindChanging(field, boxesOwner);
    }
    XPtr<XObj> found;
    EXPECT_FALSE(root->FindChild(ciFieldVal, fieldId, &found));
}

TEST_F(ScenarioNotices, ABoxToldOfANewFieldMakesItsOwnValueOnlyForAFieldKeptPerBox)
{
    CPosition *box = boxes.front();
    {
        CDoingScope step(&Project());
        box->OnObjectCreated(field);
    }
    EXPECT_FALSE(BoxValue(box)) << "a person field: the box reads its person's value";

    SetOwner(boxesOwner);
    {
        CDoingScope step(&Project());
        Project().DeleteObject(BoxValue(box));
    }
    ASSERT_FALSE(BoxValue(box));
    {
        CDoingScope step(&Project());
        box->OnObjectCreated(field);
        box->OnObjectCreated(field); // told twice, it keeps one value
    }
    EXPECT_TRUE(BoxValue(box));
    Project().UndoRedo(-1);
    EXPECT_FALSE(BoxValue(box));
}

TEST_F(ScenarioNotices, ABoxAddedLaterHoldsItsOwnValueOfAFieldKeptPerBox)
{
    SetOwner(boxesOwner);
    XPtr<XChPosition> made;
    {
        CDoingScope step(&Project());
        ASSERT_TRUE(boxes.front()->AddBox(CPosition::awSubordinate, &made));
    }
    auto *box = dynamic_cast<CPosition *>(made.Get());
    ASSERT_TRUE(box);
    CPosition *twin = box->FindTwin(generator->Charts()[1]);
    ASSERT_TRUE(twin && twin != box);
    EXPECT_TRUE(BoxValue(box));
    EXPECT_TRUE(BoxValue(twin));
    const long id = box->GetId();
    Project().UndoRedo(-1);
    EXPECT_EQ(RecordBoxes().size(), boxes.size()) << "the box " << id << " went whole";
}

TEST_F(ScenarioNotices, OfficesHoldNoValuesSoNoneTellsBoxes)
{
    // The offices written for older files stand for records only: a value given to one is
    // refused, and reading hands out no office to give one to.
    CScenario *scenario = generator->Scenario();
    const int recordId = boxes.front()->GetId();
    XPtr<COffice> office = COffice::Make(scenario, recordId);
    ASSERT_TRUE(office);
    XPtr<CDataUnknown> value;
    {
        CDoingScope step(&Project());
        value = Project().CreateObject(office.Get(), ciFieldVal, fieldId, nullptr);
    }
    EXPECT_TRUE(!value || value->IsDeleted());
    XPtr<XObj> stored;
    EXPECT_TRUE(scenario->FindChild(ciOffice, recordId, &stored));
    EXPECT_FALSE(stored);
}

// The clone is made by the sub-chart command, as the user's edit makes one.
TEST_F(ScenarioNotices, ACloneStartsWithItsPartnersValueOfAFieldKeptPerBox)
{
    ASSERT_NO_FATAL_FAILURE(HoldRecalculation());
    SetOwner(boxesOwner);
    // A box of the first chart below the top whose branch may go on in a sub-chart of its own.
    const auto found = std::find_if(boxes.begin() + 1, boxes.begin() + 12, [](CPosition *box) {
        return !box->Children().empty() && box->CanCreateSubChart(true);
    });
    ASSERT_NE(found, boxes.begin() + 12);
    CPosition *original = *found;
    ASSERT_TRUE(BoxValue(original));
    {
        CDoingScope step(&Project());
        SetText(BoxValue(original), QStringLiteral("Ann"));
    }
    XPtr<XChSubChart> made;
    {
        CDoingScope step(&Project());
        ASSERT_TRUE(original->CreateSubChart(&made, true));
    }
    CPosition *clone = original->Partner();
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->Partner(), original);
    ASSERT_TRUE(clone->IsClone());
    EXPECT_TRUE(clone->ValueTable().Has(fieldId)) << "kept without an object";
    EXPECT_EQ(TextOf(BoxValue(clone)), QStringLiteral("Ann"));

    Project().UndoRedo(-1);
    EXPECT_EQ(original->Partner(), nullptr) << "the clone went with its sub-chart";
    EXPECT_EQ(TextOf(BoxValue(original)), QStringLiteral("Ann"));
}

} // namespace kvx::test::ScenarioNoticesTest
