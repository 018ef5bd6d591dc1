// Copies of whole objects: the full copy's attributes, children and special cases (box designs,
// change tracking, children the target refuses, copies into themselves) and the order of copied
// expression groups.

#include "BoxDesignRecorder.h"
#include "CopyDoubles.h"
#include "CopyTestSupport.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Copy/ProjectCopy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "ProjectPeers.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::CopyTest {

using namespace kvx::test::CopyTestSupport;

TEST(FullCopy, KeepsTheTargetsKeyNumberInsideOneProjectAndTakesTheSourcesAcross)
{
    HeapBalance balance;
    CopyClasses classes;
    struct Case
    {
        bool otherProject;
        std::int32_t expectedKey;
    };
    for (const Case &c : {Case{false, 12}, Case{true, 77}}) {
        XPtr<CProject> sourceProject = PeerProject();
        XPtr<CProject> targetProject = c.otherProject ? PeerProject() : sourceProject;
        CopyNode *source = AddCopyNode(sourceProject.Get(), ciScenario, 1);
        source->SetLong(10, 77);
        source->SetLong(0x14, 5);
        CopyNode *target = AddCopyNode(targetProject.Get(), ciScenario, 2);
        target->SetLong(10, 12);

        CFullCopy copy(asObj(target));
        copy.CopyFrom(asObj(source));
        EXPECT_EQ(copy.IsOtherProject(), c.otherProject);
        EXPECT_EQ(target->LongOf(10), c.expectedKey) << "across projects: " << c.otherProject;
        EXPECT_EQ(target->LongOf(0x14), 5) << "every other attribute comes over";
        EXPECT_EQ(target->FieldOf(-1), nullptr) << "the end mark is no attribute";
    }
}

TEST(FullCopy, MakesChildrenRecursivelyWithEqualAttributes)
{
    HeapBalance balance;
    CopyClasses classes;
    XPtr<CProject> sourceProject = PeerProject();
    XPtr<CProject> targetProject = PeerProject();
    CopyNode *source = BuildScenario(sourceProject.Get(), 3);
    CopyNode *target = AddCopyNode(targetProject.Get(), ciScenario, 3);

    CFullCopy copy(asObj(target));
    copy.CopyFrom(asObj(source));
    EXPECT_EQ(DumpOf(target), DumpOf(source));
    EXPECT_NE(DumpOf(target).find("-39:102"), std::string::npos) << "the tree came over";

    // Copied again, the children are found, not made twice.
    const int positionsMade = classes.made(ciPosition);
    CFullCopy again(asObj(target));
    again.CopyFrom(asObj(source));
    EXPECT_EQ(classes.made(ciPosition), positionsMade);
    EXPECT_EQ(DumpOf(target), DumpOf(source));
}

TEST(FullCopy, ForwardsValuesDeliveredOnDemand)
{
    HeapBalance balance;
    CopyClasses classes;
    struct Part final : XOnDmnd
    {
        void Deliver(XAction &action) override
        {
            const std::int32_t value = 99;
            action.OnField(0x54, &value, 0);
        }
    } part;
    XPtr<CProject> project = PeerProject();
    CopyNode *source = AddCopyNode(project.Get(), ciScenario, 1);
    source->lazyPart = &part;
    CopyNode *target = AddCopyNode(project.Get(), ciScenario, 2);
    CFullCopy copy(asObj(target));
    copy.CopyFrom(asObj(source));
    EXPECT_EQ(target->LongOf(0x54), 99);
    source->lazyPart = nullptr;
}

TEST(FullCopy, NumbersASubChartAfterItsChartByTheTarget)
{
    HeapBalance balance;
    CopyClasses classes;
    XPtr<CProject> project = PeerProject();
    CopyNode *scenario = AddCopyNode(project.Get(), ciScenario, 1);
    CopyNode *source = AddCopyNode(scenario, ciChart, 7);
    AddCopyNode(source, ciSubChart, 7)->SetLong(0x14, 1);
    AddCopyNode(source, ciSubChart, 9)->SetLong(0x14, 2);
    CopyNode *target = AddCopyNode(scenario, ciChart, 50);

    CFullCopy copy(asObj(target));
    copy.CopyFrom(asObj(source));
    ASSERT_NE(target->Child(ciSubChart, 50), nullptr);
    EXPECT_EQ(target->Child(ciSubChart, 50)->LongOf(0x14), 1);
    EXPECT_EQ(target->Child(ciSubChart, 7), nullptr);
    ASSERT_NE(target->Child(ciSubChart, 9), nullptr) << "other sub-charts keep their ids";
    EXPECT_EQ(target->Child(ciSubChart, 9)->LongOf(0x14), 2);
}

TEST(FullCopy, LetsTheChartMakeBoxDesignsAndTheReportMakeItsItems)
{
    HeapBalance balance;
    CopyClasses classes;
    XPtr<CProject> project = PeerProject();
    CopyNode *scenario = AddCopyNode(project.Get(), ciScenario, 1);
    CopyNode *sourceChart = AddCopyNode(scenario, ciChart, 7);
    AddCopyNode(sourceChart, ciBoxDesign, 3)->SetLong(0x14, 33);
    CopyNode *targetChart = AddCopyNode(scenario, ciChart, 8);
    std::vector<std::string> events;
    targetChart->events = &events;

    CFullCopy chartCopy(asObj(targetChart));
    chartCopy.CopyFrom(asObj(sourceChart));
    CopyNode *design = targetChart->Child(ciBoxDesign, 3);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->LongOf(0x104), 1) << "made by the chart";
    EXPECT_EQ(design->LongOf(0x14), 33) << "then filled";
    // The project takes the chart out of its completed state around the copy.
    EXPECT_EQ(events, std::vector<std::string>({"reset bindings", "box design 3", "rebind"}));
    EXPECT_EQ(targetChart->chartFlags, 0x8000u) << "completed again";

    // Report items: negative ids are made by the report, others by the factory.
    CopyNode *sourceReport = AddCopyNode(project.Get(), ciReport, 4);
    struct Item
    {
        int classId;
        int id;
        const char *madeBy; ///< the report's event, or empty for the factory
    };
    const Item items[] = {{ciRepGroupItem, -3, "item -58:-3"},
                          {ciRepSortItem, -2, "item -57:-2"},
                          {ciRepSelItem, -1, "item -56:-1"},
                          {ciRepGroupItem, 6, ""}};
    for (const Item &item : items)
        AddCopyNode(sourceReport, item.classId, item.id)->SetLong(0x14, item.id);
    CopyNode *targetReport = AddCopyNode(project.Get(), ciReport, 5);
    events.clear();
    targetReport->events = &events;
    CFullCopy reportCopy(asObj(targetReport));
    reportCopy.CopyFrom(asObj(sourceReport));
    std::vector<std::string> expected;
    for (const Item &item : items) {
        CopyNode *made = targetReport->Child(item.classId, item.id);
        ASSERT_NE(made, nullptr) << item.id;
        EXPECT_EQ(made->LongOf(0x14), item.id);
        if (*item.madeBy)
            expected.push_back(item.madeBy);
    }
    EXPECT_EQ(events, expected);
}

TEST(FullCopy, ACopiedChartGetsItsBoxDesignsOnceUntilTheNextCopy)
{
    HeapBalance balance;
    CopyClasses classes;
    box_design_recorder::BoxDesignRecorder designed;
    XPtr<CProject> project = PeerProject();
    CopyNode *scenario = AddCopyNode(project.Get(), ciScenario, 1);
    CopyNode *source = AddCopyNode(scenario, ciChart, 7);
    source->SetLong(0x14, 7);
    CopyNode *target = AddCopyNode(scenario, ciChart, 8);
    CopyNode *subChart = AddCopyNode(target, ciSubChart, 8);
    target->chartFlags = 0x8000 | 0x2;
    std::vector<std::string> events;
    target->events = &events;

    CFullCopy copy(asObj(target));
    copy.CopyFrom(asObj(source));
    ASSERT_EQ(designed.calls.size(), 1u) << "the copy took the chart out of its completed state";
    EXPECT_EQ(designed.calls[0].subChart, static_cast<XChSubChart *>(subChart));
    EXPECT_EQ(target->chartFlags, 0x8000u | 0x2u) << "completed, its own bits kept";
    EXPECT_EQ(target->LongOf(0x14), 7);

    project->EndObjectCopy(target);
    EXPECT_EQ(designed.calls.size(), 1u) << "completing a completed chart applies no designs";
    project->BeginObjectCopy(target);
    EXPECT_EQ(target->chartFlags, 0x2u);
    project->EndObjectCopy(target);
    EXPECT_EQ(designed.calls.size(), 2u);
    EXPECT_EQ(events, std::vector<std::string>(
                          {"reset bindings", "rebind", "rebind", "reset bindings", "rebind"}));

    // Objects of other classes are copied without the chart's steps.
    events.clear();
    CopyNode *otherTarget = AddCopyNode(scenario, ciHierarchy, 9);
    otherTarget->events = &events;
    CFullCopy plain(asObj(otherTarget));
    plain.CopyFrom(asObj(AddCopyNode(scenario, ciHierarchy, 10)));
    EXPECT_TRUE(events.empty());
}

namespace {

// A change tracking that logs when it is switched into and out of replay.
class TrackingNode final : public CDataHolded, public XChTracking
{
public:
    TrackingNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    int GetClassId() override { return ciTracking; }
    void ApplyOperation(int, XObj *) override {}
    void RaiseNesting() override {}
    void LowerNesting() override {}
    void SetReplay(bool on) override { events.push_back(on ? "replay on" : "replay off"); }
    int ExchAttr(int tag, const void *, int) override
    {
        events.push_back("field " + std::to_string(tag));
        return 1;
    }
    void WriteOwnFields(XAction &action) override
    {
        const std::int32_t value = 1;
        action.OnField(0x14, &value, 0);
    }

    std::vector<std::string> events;

private:
    ~TrackingNode() override = default;
};

} // namespace

TEST(FullCopy, TheChangeTrackingReplaysWhileACopyFillsIt)
{
    HeapBalance balance;
    StandInCreator trackings(ciTracking, [](CDataUnknown *holder, int id) -> CDataUnknown * {
        return new TrackingNode(holder, id);
    });
    XPtr<CProject> source = PeerProject();
    XPtr<CProject> target = PeerProject();
    XPtr<XObj> from, to;
    ASSERT_TRUE(source->FindChild(ciTracking, 0, &from));
    ASSERT_TRUE(target->FindChild(ciTracking, 0, &to));
    auto *tracking = dynamic_cast<TrackingNode *>(to->AsDataUnknown());
    ASSERT_NE(tracking, nullptr);

    CFullCopy copy(to.Get());
    copy.CopyFrom(from.Get());
    EXPECT_EQ(tracking->events, std::vector<std::string>({"replay on", "field 20", "replay off"}));
}

TEST(FullCopy, PassesOverAChildTheTargetCannotTakeWithItsSubtree)
{
    HeapBalance balance;
    CopyClasses classes;
    XPtr<CProject> project = PeerProject();
    CopyNode *source = AddCopyNode(project.Get(), ciScenario, 1);
    CopyNode *refused = AddCopyNode(source, ciRecord, 5);
    refused->SetLong(0x14, 5);
    AddCopyNode(refused, ciPosition, 6)->SetLong(0x14, 6);
    AddCopyNode(source, ciPosition, 7)->SetLong(0x14, 7);
    CopyNode *target = AddCopyNode(project.Get(), ciScenario, 2);
    target->refusedClass = ciRecord;
    const int positionsMade = classes.made(ciPosition);

    CFullCopy copy(asObj(target));
    copy.CopyFrom(asObj(source));
    EXPECT_EQ(target->Child(ciRecord, 5), nullptr);
    ASSERT_NE(target->Child(ciPosition, 7), nullptr) << "the copy goes on after the child";
    EXPECT_EQ(target->Child(ciPosition, 7)->LongOf(0x14), 7);
    EXPECT_EQ(target->Child(ciPosition, 6), nullptr);
    EXPECT_EQ(classes.made(ciPosition), positionsMade + 1) << "nothing made for the subtree";
    EXPECT_EQ(target->fields.size(), 0u);
    EXPECT_EQ(project->GetResult(), -6) << "the factory reports what it could not make";
}

TEST(FullCopy, RefusesToCopyAnObjectIntoItselfOrBelowItself)
{
    HeapBalance balance;
    CopyClasses classes;
    XPtr<CProject> project = PeerProject();
    CopyNode *scenario = AddCopyNode(project.Get(), ciScenario, 1);
    scenario->SetLong(0x14, 1);
    CopyNode *chart = AddCopyNode(scenario, ciChart, 2);
    const std::string before = DumpOf(scenario);
    for (CopyNode *target : {scenario, chart}) {
        CFullCopy copy(asObj(target));
        copy.CopyFrom(asObj(scenario));
    }
    EXPECT_EQ(DumpOf(scenario), before);
    CFullCopy none(nullptr);
    none.CopyFrom(asObj(scenario));
    none.OnField(0x14, nullptr, 0);
    none.OnChild(asObj(chart));
}

TEST(FullCopy, PlacesACopiedExpressionGroupWhereItsSourceStands)
{
    HeapBalance balance;
    struct Case
    {
        std::vector<int> targetBefore; ///< besides the built-in group 0
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{9, 7, 5}, {0, 5, 7, 9}}, // found further on: swapped into place
        {{9, 7}, {0, 5, 7, 9}},    // made at the end, then swapped into place
        {{5, 9, 7}, {0, 5, 9, 7}}, // already in place
    };
    for (const Case &c : cases) {
        XPtr<CProject> source = PeerProject();
        XPtr<CProject> target = PeerProject();
        for (int id : {5, 7, 9})
            AddPeer(*source, ciRefGroup, id, "s" + std::to_string(id));
        for (int id : c.targetBefore)
            AddPeer(*target, ciRefGroup, id, "t" + std::to_string(id));
        XPtr<XObj> group;
        ASSERT_TRUE(source->FindChild(ciRefGroup, 5, &group));
        CFullCopy copy(asObj(target.Get()));
        copy.OnChild(group.Get());
        EXPECT_EQ(IdsOf(*target, ciRefGroup), c.expected);
    }
}

} // namespace kvx::test::CopyTest
