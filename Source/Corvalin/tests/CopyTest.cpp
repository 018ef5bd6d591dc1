// Copies of whole objects: the full copy's attributes, children and special cases, the order
// of copied expression groups, the mark pass and its standard overseer, the project copy and
// a new scenario copied from a source.

#include "BoxDesignRecorder.h"
#include "CopyDoubles.h"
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

namespace {

XObj *asObj(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

CopyNode *FindNode(CDataUnknown *holder, int classId, int id)
{
    XPtr<XObj> found;
    if (!holder || !holder->FindChild(classId, id, &found) || !found)
        return nullptr;
    return dynamic_cast<CopyNode *>(found->AsDataUnknown());
}

std::vector<int> IdsOf(CProject &project, int classId)
{
    std::vector<int> ids;
    XPtr<XIterator> children;
    project.GetChildren(classId, &children);
    XPtr<XObj> child;
    while (children && children->Next(child))
        ids.push_back(child->AsDataUnknown()->GetId());
    return ids;
}

// A scenario with a chart (its sub-chart numbered after it) holding three levels of
// positions, attributes of several types at every level.
CopyNode *BuildScenario(CDataUnknown *project, int scenarioId)
{
    CopyNode *scenario = AddCopyNode(project, ciScenario, scenarioId);
    scenario->SetLong(0x14, 41);
    const char16_t title[] = u"Sales";
    scenario->ExchAttr(0x23, title, 5);
    CopyNode *chart = AddCopyNode(scenario, ciChart, 7);
    chart->SetLong(0x24, 0x1234);
    CopyNode *subChart = AddCopyNode(chart, ciSubChart, 7);
    const double scale = 1.25;
    subChart->ExchAttr(0x16, &scale, 0);
    CopyNode *top = AddCopyNode(subChart, ciPosition, 100);
    const std::int32_t numbers[] = {3, 1, 4, 1, 5};
    top->ExchAttr(0x45, numbers, 5);
    for (int id : {101, 102}) {
        CopyNode *middle = AddCopyNode(top, ciPosition, id);
        middle->SetLong(0x14, id * 2);
        CopyNode *leaf = AddCopyNode(middle, ciRecord, id + 100);
        const unsigned char bytes[] = {9, 8, 7};
        leaf->ExchAttr(0x31, bytes, 3);
    }
    return scenario;
}

} // namespace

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

TEST(MarkPass, AnswersTheBeginResultOrTheEndResult)
{
    struct Overseer final : IMarkedOverseer
    {
        int OnMarkBegin() override { return begin; }
        int OnMarkEnd() override
        {
            ++ends;
            return end;
        }
        XObj *GetMarkRoot() override { return root; }
        bool CollectMarkRoots(std::vector<XObj *> &roots) override
        {
            roots.insert(roots.end(), extra.begin(), extra.end());
            return true;
        }
        void OnMarkNotice(XObj *) override {}
        int begin = 0;
        int end = 0;
        int ends = 0;
        XObj *root = nullptr;
        std::vector<XObj *> extra;
    };
    struct Controller final : QY5::IMarkController
    {
        void Mark(XObj *object) override { marked.push_back(object); }
        std::vector<XObj *> marked;
    };
    XPtr<CStdListIterator> a, b, c; // any objects will do as roots
    a.Assign(new CStdListIterator);
    b.Assign(new CStdListIterator);
    c.Assign(new CStdListIterator);
    struct Case
    {
        int begin;
        int end;
        int expected;
        bool marks;
    };
    for (const Case &k : {Case{0, 0, 0, true}, Case{0, 7, 7, true}, Case{0, -2, -2, true},
                          Case{-3, 0, -3, false}, Case{-3, 7, -3, false}}) {
        Overseer overseer;
        overseer.begin = k.begin;
        overseer.end = k.end;
        overseer.root = a.Get();
        overseer.extra = {b.Get(), c.Get()};
        Controller controller;
        EXPECT_EQ(RunMarkPass(&controller, &overseer), k.expected) << k.begin << "/" << k.end;
        EXPECT_EQ(overseer.ends, 1) << "the end is always told";
        const std::vector<XObj *> all = {a.Get(), b.Get(), c.Get()};
        EXPECT_EQ(controller.marked, k.marks ? all : std::vector<XObj *>());
    }
    Controller controller;
    EXPECT_EQ(RunMarkPass(&controller, nullptr), -5);
    CStdMarkedOverseer noProject(nullptr);
    EXPECT_EQ(RunMarkPass(&controller, &noProject), -5);
    EXPECT_TRUE(controller.marked.empty());
    std::vector<XObj *> roots;
    EXPECT_FALSE(noProject.CollectMarkRoots(roots));
    EXPECT_TRUE(roots.empty());
    EXPECT_EQ(noProject.GetMarkRoot(), nullptr);
}

TEST(MarkPass, TheStandardOverseerUnmarksRaisesTheFlagAndCollectsInOrder)
{
    HeapBalance balance;
    XPtr<CProject> project = PeerProject();
    // Added in an order unlike the collected one.
    const int classes[] = {ciScenario, ciRefGroup, ciBoxDesign, ciEasyDesign, ciSummary,
                           ciIndex,    ciReport,   ciProfile,   ciFieldDef,   ciConstant};
    for (int classId : classes)
        AddPeer(*project, classId, 20, "p");
    XPtr<CDataUnknown> builtInIndex = AddPeer(*project, ciIndex, -2, "special");

    CStdMarkedOverseer overseer(project.Get());
    project->SetMark(true);
    builtInIndex->SetMark(true);
    EXPECT_EQ(overseer.OnMarkBegin(), 0);
    EXPECT_FALSE(project->IsMarked()) << "everything starts unmarked";
    EXPECT_FALSE(builtInIndex->IsMarked());
    EXPECT_TRUE(project->Steps().IsMarkedCopyMode());
    EXPECT_EQ(overseer.GetMarkRoot(), asObj(project.Get()));
    std::vector<XObj *> roots;
    EXPECT_TRUE(overseer.CollectMarkRoots(roots));
    std::vector<int> collected;
    for (XObj *root : roots) {
        CDataUnknown *data = root->AsDataUnknown();
        if ((data->GetClassId() == ciRefGroup && data->GetId() == 0) ||
            (data->GetClassId() == ciConstant && data->GetId() == 100) ||
            data->GetClassId() == ciDesignMap)
            continue; // the built-in group, constant and default design maps
        collected.push_back(data->GetClassId() == ciIndex ? data->GetId() * 1000
                                                          : data->GetClassId());
    }
    // Directories appear as id * 1000: the built-in one first, then the others.
    // The project makes the built-in directories -1 and -3 and its change tracking itself.
    const std::vector<int> expected = {ciConstant,  ciFieldDef, ciProfile,  ciReport,  -1000,
                                       -2000,       -3000,      20000,      ciSummary, ciEasyDesign,
                                       ciBoxDesign, ciRefGroup, ciScenario, ciTracking};
    EXPECT_EQ(collected, expected);
    EXPECT_EQ(overseer.OnMarkEnd(), 0);
    EXPECT_FALSE(project->Steps().IsMarkedCopyMode());
}

namespace {

// A storage that logs what a marker hands it and refuses objects of one class.
class LoggingStorage final : public XStorage
{
public:
    bool BeginObject(int classId, int id, bool nested) override
    {
        log.push_back(std::string(nested ? "begin* " : "begin ") + key(classId, id));
        return classId != refusedClass;
    }
    void WriteField(int tag, const void *, int) override
    {
        log.push_back("field " + std::to_string(tag));
    }
    void EndObject(int classId, int id, bool nested) override
    {
        log.push_back(std::string(nested ? "end* " : "end ") + key(classId, id));
    }
    static std::string key(int classId, int id)
    {
        return std::to_string(classId) + ":" + std::to_string(id);
    }

    int refusedClass = 0;
    std::vector<std::string> log;
};

} // namespace

TEST(Marker, MarksWhatAnObjectReachesOnceAsFarAsTheStorageLetsIt)
{
    HeapBalance balance;
    CopyClasses classes;
    XPtr<CProject> project = PeerProject();
    CopyNode *scenario = AddCopyNode(project.Get(), ciScenario, 1);
    scenario->SetLong(0x14, 1);
    CopyNode *chart = AddCopyNode(scenario, ciChart, 2);
    CopyNode *hierarchy = AddCopyNode(scenario, ciHierarchy, 3);
    CopyNode *refused = AddCopyNode(scenario, ciRecord, 4);
    CopyNode *belowRefused = AddCopyNode(refused, ciPosition, 5);
    CopyNode *elsewhere = AddCopyNode(project.Get(), ciScenario, 6);
    chart->references.emplace_back(hierarchy); // reached twice
    chart->references.emplace_back(elsewhere); // reached by reference only
    for (CopyNode *node : {scenario, chart, hierarchy, refused, belowRefused, elsewhere})
        node->SetMark(false);

    LoggingStorage storage;
    storage.refusedClass = ciRecord;
    CMarker marker(&storage);
    marker.MarkUnlessMarked(asObj(scenario));
    EXPECT_EQ(storage.log, std::vector<std::string>({"begin -17:1", "end -17:1", "begin -42:2",
                                                     "end -42:2", "begin -47:3", "end -47:3",
                                                     "begin -17:6", "end -17:6", "begin -45:4"}));
    for (CopyNode *node : {scenario, chart, hierarchy, elsewhere})
        EXPECT_TRUE(node->IsMarked()) << node->GetClassId();
    EXPECT_FALSE(refused->IsMarked()) << "the storage refused it";
    EXPECT_FALSE(belowRefused->IsMarked()) << "only the refused object reaches it";
    EXPECT_EQ(marker.GetCurrent(), nullptr);

    storage.log.clear();
    marker.MarkUnlessMarked(asObj(chart));
    EXPECT_TRUE(storage.log.empty()) << "a marked object is not walked again";
    chart->references.clear();
}

TEST(Marker, TheNestedWalkPassesTheContentOfMarkedObjectsOnly)
{
    HeapBalance balance;
    CopyClasses classes;
    XPtr<CProject> project = PeerProject();
    CopyNode *scenario = AddCopyNode(project.Get(), ciScenario, 1);
    scenario->SetLong(0x14, 1);
    CopyNode *unmarked = AddCopyNode(scenario, ciChart, 2);
    unmarked->SetLong(0x24, 2);
    CopyNode *marked = AddCopyNode(unmarked, ciSubChart, 3);
    marked->SetLong(0x34, 3);
    CopyNode *refused = AddCopyNode(scenario, ciRecord, 4);
    AddCopyNode(refused, ciPosition, 5)->SetLong(0x44, 5);
    scenario->SetMark(true);
    unmarked->SetMark(false);
    marked->SetMark(true);

    LoggingStorage storage;
    storage.refusedClass = ciRecord;
    CMarker marker(&storage);
    marker.WalkNested(asObj(scenario));
    EXPECT_EQ(storage.log,
              std::vector<std::string>({"begin* -17:1", "field 20", "field -1", "begin* -42:2",
                                        "begin* -41:3", "field 52", "field -1", "end* -41:3",
                                        "end* -42:2", "begin* -45:4", "end* -17:1"}));
    EXPECT_EQ(marker.GetCurrent(), nullptr);
}

TEST(ProjectCopy, CopiesWhatIsReachedAndLeavesTheRestEmpty)
{
    HeapBalance balance;
    CopyClasses classes;
    struct Case
    {
        bool referenced; ///< a reached object refers to the hidden one
        bool expectContent;
    };
    for (const Case &c : {Case{false, false}, Case{true, true}}) {
        XPtr<CProject> source = PeerProject();
        CopyNode *scenario = BuildScenario(source.Get(), 3);
        CopyNode *hidden = AddCopyNode(scenario, ciHierarchy, 60);
        hidden->hiddenWhileMarking = true;
        hidden->SetLong(0x14, 60);
        AddCopyNode(hidden, ciRecord, 61)->SetLong(0x14, 61);
        if (c.referenced)
            scenario->Child(ciChart, 7)->references.emplace_back(hidden);

        XPtr<CProject> target = PeerProject();
        CProjectCopy copy(asObj(target.Get()));
        copy.CopyFromProject(source.Get());
        CopyNode *copied = FindNode(target.Get(), ciScenario, 3);
        ASSERT_NE(copied, nullptr);
        CopyNode *chart = copied->Child(ciChart, 7);
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(DumpOf(chart), DumpOf(scenario->Child(ciChart, 7))) << "reached: copied";
        EXPECT_EQ(copied->LongOf(0x14), 41);
        CopyNode *empty = copied->Child(ciHierarchy, 60);
        ASSERT_NE(empty, nullptr) << "present in the target: its holder was copied";
        EXPECT_EQ(empty->GetClassId(), ciHierarchy);
        if (c.expectContent) {
            EXPECT_EQ(DumpOf(empty), DumpOf(hidden));
        } else {
            EXPECT_TRUE(empty->fields.empty());
            EXPECT_TRUE(empty->children.empty());
        }
        EXPECT_FALSE(source->Steps().IsMarkedCopyMode());
        scenario->Child(ciChart, 7)->references.clear();
    }
}

TEST(ProjectCopy, WithoutASourceProjectCopiesNothing)
{
    HeapBalance balance;
    XPtr<CProject> target = PeerProject();
    const std::size_t before = target->ChildCount();
    CProjectCopy copy(asObj(target.Get()));
    copy.CopyFromProject(nullptr);
    EXPECT_EQ(target->ChildCount(), before);
}

TEST(NewScenario, CopiesTheSourceInOneUndoableStep)
{
    HeapBalance balance;
    CopyClasses classes;
    for (bool otherProject : {false, true}) {
        XPtr<CProject> sourceProject = PeerProject();
        XPtr<CProject> project = otherProject ? PeerProject() : sourceProject;
        CopyNode *source = BuildScenario(sourceProject.Get(), 3);
        source->SetLong(10, 88);
        const long steps = UndoSteps(*project);

        XPtr<XChScenario> made;
        const int id = project->Creation().NewScenario(&made, source);
        ASSERT_NE(id, -1);
        ASSERT_TRUE(made);
        EXPECT_NE(id, 3);
        CopyNode *copy = FindNode(project.Get(), ciScenario, id);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Child(ciChart, 7) ? DumpOf(copy->Child(ciChart, 7)) : "",
                  DumpOf(source->Child(ciChart, 7)));
        EXPECT_EQ(copy->LongOf(0x14), 41);
        EXPECT_EQ(copy->FieldOf(10) != nullptr, otherProject) << "key number across only";
        EXPECT_EQ(UndoSteps(*project), steps + 1) << "one step";

        made.Release();
        EXPECT_EQ(project->UndoRedo(-1), 0);
        EXPECT_EQ(FindNode(project.Get(), ciScenario, id), nullptr) << "undo takes it back";
        EXPECT_NE(FindNode(sourceProject.Get(), ciScenario, 3), nullptr);
        EXPECT_EQ(project->UndoRedo(1), 0);
        CopyNode *redone = FindNode(project.Get(), ciScenario, id);
        ASSERT_NE(redone, nullptr) << "redo brings it again";
        EXPECT_EQ(redone->Child(ciChart, 7) ? DumpOf(redone->Child(ciChart, 7)) : "",
                  DumpOf(source->Child(ciChart, 7)));
    }
}

TEST(NewScenario, KeepsNothingWhenAPartOfTheCopyCannotBeMade)
{
    HeapBalance balance;
    CopyClasses classes;
    XPtr<CProject> project = PeerProject();
    CopyNode *source = AddCopyNode(project.Get(), ciScenario, 3);
    AddCopyNode(source, ciPosition, 4)->SetLong(0x14, 4);
    {
        // A class that can be made only while the source is built.
        constexpr int madeOnceClassId = -1950;
        StandInCreator madeOnce(madeOnceClassId,
                                [](CDataUnknown *holder, int id) -> CDataUnknown * {
                                    return CopyNode::New(holder, id, madeOnceClassId);
                                });
        ASSERT_NE(AddCopyNode(source, madeOnceClassId, 5), nullptr);
    }
    project->ClearHistory(true, true);
    XPtr<XIterator> before;
    project->GetChildren(ciScenario, &before);
    const long count = before->Count();

    XPtr<XChScenario> made;
    EXPECT_EQ(project->Creation().NewScenario(&made, source), -1);
    EXPECT_FALSE(made);
    XPtr<XIterator> after;
    project->GetChildren(ciScenario, &after);
    EXPECT_EQ(after->Count(), count);
    EXPECT_EQ(UndoSteps(*project), 0);
}

} // namespace kvx::test::CopyTest
