// What the engine's objects answer when code below their class asks which class they are: each
// of the classes that lower folders keep (boxes, persons, charts, sub-charts, hierarchies,
// records, field values, field definitions, drawings, field formats, the tracking, design maps,
// box designs, design lists and items, cached formats, picture formats) answers itself through
// its own question (a box design as a design map too, a picture format as a cached format) and null
// through every other, and an object of any other class answers null throughout. A person's walk
// over its boxes hands on the engine's boxes of its records, in link order. The typed answers of
// the walks and look-ups (the project's walk over every position, a sub-chart's top box, an object
// named by its interface) give the same objects as their interface forms.

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Drawings/AuxFmt.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/Tracking.h"
#include "OrgFields.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kvx::test::DataUnknownAsClassTest {

/// The questions, in the order of a row's expected answer.
enum EAsked : int {
    askBox,
    askPerson,
    askChart,
    askSubChart,
    askHierarchy,
    askRecord,
    askValue,
    askFieldDef,
    askDrawing,
    askFieldFmt,
    askTracking,
    askDesignMap,
    askBoxDesign,
    askDesignList,
    askDesignItem,
    askCached,
    askTrackItem,
    askTrackDoing,
    askPictureUrl,
    askClamping,
    askProfile,
    askAuxFmt
};
constexpr int askedCount = 21;
/// The questions a row's object answers, one bit each.
constexpr unsigned answersNone = 0;
constexpr unsigned answers(int asked)
{
    return 1u << asked;
}

/// What `object` answers to question `asked`, as the object it names (null for none).
CDataUnknown *answerOf(CDataUnknown &object, int asked)
{
    switch (asked) {
    case askBox:
        return object.AsBox();
    case askPerson:
        return object.AsPerson();
    case askChart:
        return object.AsChart();
    case askSubChart:
        return object.AsSubChart();
    case askHierarchy:
        return object.AsHierarchy();
    case askRecord:
        return object.AsRecord();
    case askValue:
        return object.AsFieldVal();
    case askFieldDef:
        return object.AsFieldDefinition();
    case askDrawing:
        return object.AsDrawing();
    case askFieldFmt:
        return object.AsFieldFmt();
    case askTracking:
        return object.AsTracking();
    case askDesignMap:
        return object.AsDesignMap();
    case askBoxDesign:
        return object.AsBoxDesign();
    case askDesignList:
        return object.AsDesignList();
    case askDesignItem:
        return object.AsDesignItem();
    case askCached:
        return object.AsCached();
    case askTrackItem:
        return object.AsTrackItem();
    case askTrackDoing:
        return object.AsTrackDoing();
    case askPictureUrl:
        return object.AsPictureUrl();
    case askClamping:
        return object.AsClamping();
    case askProfile:
        return object.AsProfile();
    default:
        return object.AsAuxFmt();
    }
}

class DataUnknownAsClass : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 12);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        box = generator->Boxes().at(1);
        XPtr<XChRecord> shown;
        ASSERT_TRUE(box->GetRecord(&shown) && shown);
        record = shown->AsDataUnknown();
        XPtr<XChPerson> held;
        ASSERT_TRUE(shown->GetPerson(&held) && held);
        person = held->AsDataUnknown();
        ASSERT_TRUE(record && person);
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    std::unique_ptr<COrgGenerator> generator;
    CPosition *box = nullptr;
    CDataUnknown *record = nullptr;
    CDataUnknown *person = nullptr;
};

TEST_F(DataUnknownAsClass, EachClassAnswersOnlyItsOwnQuestion)
{
    // A value object of the person's (its field keeps a value: the object is made for it).
    CFieldDef *surname = generator->Fields().Fields().at(COrgFields::surnameField);
    XPtr<XObj> keptValue;
    ASSERT_TRUE(person->AsPerson()->GetFieldValue(surname->GetId(), &keptValue) && keptValue);
    CDataUnknown *value = keptValue->AsDataUnknown();
    ASSERT_TRUE(value);
    // A drawing of the chart, a field format of the box and the project's tracking, each made
    // or handed out as the project makes and hands them.
    CChart *chart = generator->Charts().front()->AsChart();
    ASSERT_TRUE(chart);
    XPtr<CDrawing> drawing;
    ASSERT_NE(chart->AddDrawing({&drawing, nullptr, CDrawing::childNone}), -1);
    XPtr<CDataUnknown> format =
        Project().CreateObject(box, ciFieldFmt, surname->CDataTNamed::GetId(), nullptr);
    XPtr<XChTracking> tracking;
    ASSERT_TRUE(Project().Steps().GetTracking(&tracking) && tracking);
    // The chart's box design of the first level (a design map too), a list of it and an item
    // of that list, the project's own design map of the drawings' defaults and its default box
    // layout (a cached format).
    XPtr<XChBoxDesign> levelDesign;
    ASSERT_TRUE(chart->GetBoxDesign(1, &levelDesign) && levelDesign);
    CDataUnknown *boxDesign = levelDesign->AsDataUnknown();
    ASSERT_TRUE(boxDesign && boxDesign->AsDesignMap());
    XPtr<CDesignList> list = boxDesign->AsDesignMap()->EnsureList(CDesignList::defaultListId);
    ASSERT_TRUE(list);
    XPtr<CDataUnknown> item = list->EnsureItemOf(xpBoxStyle);
    XPtr<XObj> drawingDefaults;
    ASSERT_TRUE(Project().FindChild(ciDesignMap, ciDrawing, &drawingDefaults) && drawingDefaults);
    CDataCacher *cache = Project().GetCache();
    ASSERT_TRUE(cache);

    struct Row
    {
        const char *what;
        CDataUnknown *object;
        unsigned answered;
    };
    const Row rows[] = {
        {"box", box, answers(askBox)},
        {"person", person, answers(askPerson)},
        {"chart", generator->Charts().front(), answers(askChart)},
        {"sub-chart", box->SubChartHolder(), answers(askSubChart)},
        {"hierarchy", generator->Hierarchy(), answers(askHierarchy)},
        {"record", record, answers(askRecord)},
        {"field value", value, answers(askValue)},
        {"field definition", surname, answers(askFieldDef)},
        {"drawing", drawing.Get(), answers(askDrawing)},
        {"field format", format.Get(), answers(askFieldFmt)},
        {"tracking", tracking->AsDataUnknown(), answers(askTracking)},
        {"box design", boxDesign, answers(askDesignMap) | answers(askBoxDesign)},
        {"design map", drawingDefaults->AsDataUnknown(), answers(askDesignMap)},
        {"design list", list.Get(), answers(askDesignList)},
        {"design item", item.Get(), answers(askDesignItem)},
        {"default box layout", cache->DefaultOf(ciBoxLayout6), answers(askCached)},
        {"default picture", cache->DefaultOf(fciPictureUrl),
         answers(askCached) | answers(askPictureUrl)},
        {"scenario", generator->Scenario(), answersNone},
        {"project", &Project(), answersNone},
    };
    for (const Row &row : rows) {
        ASSERT_TRUE(row.object) << row.what;
        for (int asked = 0; asked < askedCount; ++asked) {
            CDataUnknown *expected = (row.answered & answers(asked)) ? row.object : nullptr;
            EXPECT_EQ(answerOf(*row.object, asked), expected) << row.what << ", question " << asked;
        }
    }
    // The value names its holder as the person, the sub-chart its chart.
    EXPECT_EQ(value->GetHolder()->AsPerson(), person->AsPerson());
    EXPECT_EQ(static_cast<CDataUnknown *>(box->SubChartHolder()->AsSubChart()->OwnerChart()),
              generator->Charts().front());
}

TEST_F(DataUnknownAsClass, PersonWalksTheBoxesOfItsRecordsInLinkOrder)
{
    CPerson &owner = *person->AsPerson();
    std::vector<CPosition *> expected;
    for (XChRecord *each : owner.Records()) {
        CRecord *own = each->AsDataUnknown()->AsRecord();
        ASSERT_TRUE(own);
        for (const CRecord::ShownBox &shown : own->Positions())
            expected.push_back(shown.own);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_NE(std::find(expected.begin(), expected.end(), box), expected.end());

    std::vector<CPosition *> visited;
    owner.ForEachBox(
        [](CPosition &shown, void *context) {
            static_cast<std::vector<CPosition *> *>(context)->push_back(&shown);
        },
        &visited);
    EXPECT_EQ(visited, expected);
}

TEST_F(DataUnknownAsClass, TypedWalksAndLookUpsGiveWhatTheirInterfaceFormsGive)
{
    // The project's walk over every position: the same positions, each as the engine's box.
    std::vector<CPosition *> throughInterface;
    Project().Walks().ForEachPosition(
        [](XChPosition *position, void *context) {
            static_cast<std::vector<CPosition *> *>(context)->push_back(CPosition::Of(position));
        },
        &throughInterface);
    const auto collectTyped = [](CPosition &position, void *context) {
        static_cast<std::vector<CPosition *> *>(context)->push_back(&position);
    };
    std::vector<CPosition *> typed;
    Project().Walks().ForEachOwnPosition(collectTyped, &typed);
    std::vector<CPosition *> asDocument;
    Project().Document().ForEachPosition(collectTyped, &asDocument);
    EXPECT_EQ(typed, throughInterface);
    EXPECT_EQ(asDocument, typed);
    EXPECT_EQ(std::count(typed.begin(), typed.end(), nullptr), 0);
    for (CPosition *each : generator->Boxes())
        EXPECT_NE(std::find(typed.begin(), typed.end(), each), typed.end()) << each->GetId();

    // Every sub-chart's top box, typed and through the interface.
    int subCharts = 0;
    for (CPosition *each : typed) {
        CSubChart *subChart =
            each->SubChartHolder() ? each->SubChartHolder()->AsSubChart() : nullptr;
        if (!subChart)
            continue;
        ++subCharts;
        XPtr<XChPosition> top;
        const bool hasTop = subChart->GetTopPosition(&top);
        EXPECT_EQ(hasTop, subChart->TopBox() != nullptr);
        EXPECT_EQ(CPosition::Of(top.Get()), subChart->TopBox());
    }
    EXPECT_GT(subCharts, 0);
    XPtr<XChSubChart> main;
    ASSERT_TRUE(generator->Charts().front()->AsChart()->GetChartSubChart(&main) && main);
    EXPECT_EQ(main->AsDataUnknown()->AsSubChart()->TopBox(),
              generator->Charts().front()->AsChart()->MainRootBox());

    // A box named by its interface; anything else, and nothing, names no box.
    EXPECT_EQ(CPosition::Of(static_cast<XChPosition *>(box)), box);
    EXPECT_EQ(CPosition::Of(static_cast<XObj *>(static_cast<XDataUnknown *>(record))), nullptr);
    EXPECT_EQ(CPosition::Of(nullptr), nullptr);
    // The same for the other classes named by an interface.
    CFieldDef *surname = generator->Fields().Fields().at(COrgFields::surnameField);
    EXPECT_EQ(CFieldDef::Of(static_cast<XChFieldDef *>(surname)), surname);
    EXPECT_EQ(CFieldDef::Of(static_cast<XChPosition *>(box)), nullptr);
    CDataUnknown *holder = box->SubChartHolder();
    ASSERT_TRUE(holder && holder->AsSubChart());
    EXPECT_EQ(CSubChart::Of(static_cast<XChSubChart *>(holder->AsSubChart())),
              holder->AsSubChart());
    EXPECT_EQ(CSubChart::Of(static_cast<XChPosition *>(box)), nullptr);
}

} // namespace kvx::test::DataUnknownAsClassTest
