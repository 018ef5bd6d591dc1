// The mark pass and its standard overseer, the marker's walk over what an object reaches, the
// project copy and a new scenario copied from a source in one undoable step.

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
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::CopyMarkTest {

using namespace kvx::test::CopyTestSupport;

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
    for (int classId : classes) {
        if (classId == ciFieldDef) { // the engine's own
            XPtr<XChFieldDef> made;
            ASSERT_EQ(project->NewFieldDef(&made, 20), 20);
        } else {
            AddPeer(*project, classId, 20, "p");
        }
    }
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

} // namespace kvx::test::CopyMarkTest
