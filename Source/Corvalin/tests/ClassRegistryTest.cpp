#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace kvx;
using namespace kvx::test;

namespace {

// The same class id makes an expression group under the project and a reference group
// elsewhere, the way the model's group classes do.
class TestExpGroup;
class TestRefGroup;

class TestRefGroup : public CDataHolded
{
public:
    class Creator;
    int GetClassId() override { return tciGroup; }

protected:
    TestRefGroup(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
};

class TestExpGroup final : public TestRefGroup
{
    friend class TestRefGroup::Creator;

    TestExpGroup(CDataUnknown *holder, int id)
        : TestRefGroup(holder, id)
    {}
};

class TestRefGroup::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(tciGroup, sizeof(TestExpGroup), "TestRefGroup")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        if (IsProjectHolder(holder))
            return Deliver(new TestExpGroup(holder, id), out);
        return Deliver(new TestRefGroup(holder, id), out);
    }
};

TestRefGroup::Creator g_groupCreator;

// Creators the registry must refuse: an id the engine registered while it loaded (before this
// program's creators), a parameter id, "none".
class RefusedCreator final : public CDataHolder::Creator
{
public:
    explicit RefusedCreator(int classId)
        : CDataHolder::Creator(classId, 0, "Refused")
    {}
    bool Create(CDataUnknown *, int, XPtr<CDataUnknown> *out) override
    {
        return Deliver(nullptr, out);
    }
};

RefusedCreator g_duplicateProject(ciProject);
RefusedCreator g_parameterLow(0);
RefusedCreator g_parameterHigh(4000);
RefusedCreator g_parameterHuge(10000);
RefusedCreator g_none(ciNone);

} // namespace

TEST(ClassRegistry, RefusesTakenAndParameterIds)
{
    HeapBalance balance;
    for (const RefusedCreator *creator :
         {&g_duplicateProject, &g_parameterLow, &g_parameterHigh, &g_parameterHuge, &g_none}) {
        EXPECT_FALSE(creator->IsRegistered()) << creator->ClassId();
        EXPECT_NE(CDataHolder::FindCreator(creator->ClassId()), creator) << creator->ClassId();
    }
    EXPECT_TRUE(g_groupCreator.IsRegistered());
}

// Every registered class id, and what its creator gives.
TEST(ClassRegistry, TableOfRegisteredClassIds)
{
    HeapBalance balance;
    enum class Gives { Nothing, Node, GroupBySwitch, Author, Chart, Format, Model };
    struct Row
    {
        int classId;
        Gives gives;
        const char *why;
    };
    const Row expected[] = {
        {ciProject, Gives::Nothing, "a project is made only by the project-creation entry"},
        {tciNode, Gives::Node, "test class"},
        {tciGroup, Gives::GroupBySwitch, "test class switching on its holder"},
        {ciRefGroup, Gives::Model, "expression groups (under the project, with their settings)"},
        {ciCriteria, Gives::Model, "criteria"},
        {ciConstant, Gives::Model, "chart constants"},
        {ciFieldDef, Gives::Model, "field definitions"},
        {ciReport, Gives::Model, "report definitions"},
        {ciProfile, Gives::Model, "profiles of the project"},
        {ciProfileItem, Gives::Model, "items of standard profiles"},
        {ciClamping, Gives::Model, "rule sets of charts, hierarchies, profiles and fields"},
        {ciClampingItem, Gives::Model, "rules of rule sets"},
        {ciRepGroupItem, Gives::Model, "grouping levels of reports"},
        {ciRepSortItem, Gives::Model, "sort keys of reports"},
        {ciRepSelItem, Gives::Model, "columns of reports"},
        {ciRepSummary, Gives::Model, "summaries of grouping levels"},
        {ciSummary, Gives::Model, "summaries of the project"},
        {ciSummaryItem, Gives::Model, "rows of summaries"},
        {ciAuthor, Gives::Author, "authors of the project"},
        {ciHierarchy, Gives::Model, "organisations of scenarios"},
        {ciRecord, Gives::Model, "records of organisations"},
        {ciIndex, Gives::Model, "directories of persons"},
        {ciIndexItem, Gives::Model, "columns of directories"},
        {ciPerson, Gives::Model, "persons of scenarios"},
        {ciScenario, Gives::Model, "scenarios of the project"},
        {ciStagingAreaItem, Gives::Model, "staging-area items of hierarchies"},
        {ciChart, Gives::Chart, "charts of a hierarchy"},
        {ciPosition, Gives::Model, "boxes of charts"},
        {ciSubChart, Gives::Model, "sub-charts of charts"},
        {ciSubTitle, Gives::Model, "titles of sub-charts"},
        {ciBoxDesign, Gives::Model, "box designs of charts, profiles, rules and the project"},
        {ciEasyDesign, Gives::Model, "easy designs of the project"},
        {ciDesignMap, Gives::Model,
         "design maps (the project's field-category and drawing defaults)"},
        {ciDesignList, Gives::Model, "design lists of design maps and box designs"},
        {ciDesignItem, Gives::Model, "design items of design lists"},
        {ciDrawing, Gives::Model, "drawings of a chart"},
        {ciAuxLine, Gives::Model, "auxiliary lines of a chart"},
        {ciConnector, Gives::Model, "reporting-line pieces of boxes"},
        {ciFieldVal, Gives::Model, "field values of boxes, persons and offices"},
        {ciFieldFmt, Gives::Model, "field formats of boxes"},
        {ciAuxFmt, Gives::Model, "ends of auxiliary lines"},
        {ciTracking, Gives::Model, "the project's change tracking"},
        {ciTrackItem, Gives::Model, "tracked changes"},
        {ciTrackDoing, Gives::Model, "steps of tracked changes"},
        {fciLogFont, Gives::Format, "shared font faces"},
        {fciTextFmt, Gives::Format, "shared text formats"},
        {fciArrowFmt, Gives::Format, "shared arrow heads"},
        {fciLineFmt, Gives::Format, "shared line formats"},
        {fciShadow, Gives::Format, "shared shadows"},
        {fciSpacingFmt, Gives::Format, "shared branch spacings"},
        {fciPictureFmt, Gives::Format, "shared picture placements"},
        {fciPictureUrl, Gives::Format, "shared picture sources"},
        {fciBckFmt, Gives::Format, "shared backgrounds"},
        {fciAmountFmt, Gives::Format, "shared number formats"},
        {fciMoneyFmt, Gives::Format, "shared money formats"},
        {fciBoxFmt, Gives::Format, "shared box borders"},
        {fciSubChartFmt, Gives::Format, "shared sub-chart pages"},
        {ciBoxLayout6, Gives::Format, "box layouts, kept by value like the formats"},
        {ciL6Cell, Gives::Nothing, "a layout cell lives only in a layout"},
        {ciL6Item, Gives::Model, "layout items"},
        {ciBoxLayout5, Gives::Format, "version 5 box layouts, kept by value like the formats"},
        {ciRowsCell, Gives::Nothing, "a version 5 layout cell lives only in a layout"},
        {ciGridLine, Gives::Nothing, "a grid line lives only in a version 5 layout"},
        {ciItemsRow, Gives::Model, "rows of a version 5 layout cell"},
        {ciSeparator, Gives::Model, "separators of a version 5 layout cell"},
        {ciItemLabel, Gives::Model, "labels of a version 5 layout"},
        {ciItemField, Gives::Model, "fields of a version 5 layout"},
    };

    std::vector<int> registered;
    for (const auto *creator = CDataHolder::FirstCreator(); creator; creator = creator->Next())
        registered.push_back(creator->ClassId());
    EXPECT_EQ(std::set<int>(registered.begin(), registered.end()).size(), registered.size())
        << "every class id occurs once";
    std::set<int> expectedIds;
    for (const Row &row : expected)
        expectedIds.insert(row.classId);
    // Other test files register classes of their own outside the model's ranges; of the model's
    // classes and of this file's, exactly the table is registered.
    std::set<int> relevant;
    for (int classId : registered) {
        EXPECT_TRUE(IsRegistrableClassId(classId)) << classId;
        if (IsModelClassId(classId) || expectedIds.count(classId))
            relevant.insert(classId);
    }
    EXPECT_EQ(relevant, expectedIds);

    auto project = TestProject::Make();
    for (const Row &row : expected) {
        SCOPED_TRACE(row.why);
        XPtr<CDataUnknown> made(MakeNode(nullptr, 99).Get()); // must be replaced
        const bool answered = CDataHolder::CreateByClass(project.Get(), row.classId, 5, &made);
        switch (row.gives) {
        case Gives::Nothing:
            EXPECT_FALSE(answered);
            EXPECT_TRUE(made.IsNull());
            break;
        case Gives::Node:
            EXPECT_TRUE(answered);
            ASSERT_TRUE(made);
            EXPECT_NE(dynamic_cast<TestNode *>(made.Get()), nullptr);
            break;
        case Gives::GroupBySwitch:
            EXPECT_TRUE(answered);
            ASSERT_TRUE(made);
            EXPECT_NE(dynamic_cast<TestExpGroup *>(made.Get()), nullptr);
            break;
        case Gives::Author:
            EXPECT_TRUE(answered);
            ASSERT_TRUE(made);
            EXPECT_NE(dynamic_cast<CAuthor *>(made.Get()), nullptr);
            break;
        case Gives::Chart:
            EXPECT_TRUE(answered);
            ASSERT_TRUE(made);
            EXPECT_NE(dynamic_cast<CChart *>(made.Get()), nullptr);
            break;
        case Gives::Model:
            EXPECT_TRUE(answered);
            ASSERT_TRUE(made);
            EXPECT_EQ(dynamic_cast<TestNode *>(made.Get()), nullptr);
            EXPECT_EQ(made->GetClassId(), row.classId);
            break;
        case Gives::Format:
            EXPECT_TRUE(answered);
            ASSERT_TRUE(made);
            EXPECT_NE(dynamic_cast<CDataCached *>(made.Get()), nullptr);
            EXPECT_EQ(made->GetClassId(), row.classId);
            break;
        }
        if (made) {
            EXPECT_EQ(made->GetId(), 5);
            EXPECT_EQ(made->GetHolder(), project.Get());
            const std::uint32_t cached =
                row.gives == Gives::Format ? std::uint32_t(CDataCached::cachedMark) : 0u;
            EXPECT_EQ(made->GetState(), initialDataState | cached) << "made, not attached";
            EXPECT_EQ(made->GetRefCount(), 1) << "the out-parameter holds the only reference";
        }
    }

    // The model's other class ids wait for their classes: asking for one creates nothing and
    // leaves the out-parameter as it was.
    for (const ClassIdEntry &entry : knownClassIds) {
        EXPECT_TRUE(IsModelClassId(entry.classId)) << entry.className;
        if (expectedIds.count(entry.classId))
            continue; // registered: checked by the table above
        SCOPED_TRACE(std::string(entry.className));
        XPtr<TestNode> sentinel = MakeNode(nullptr, 1);
        XPtr<CDataUnknown> out(sentinel.Get());
        EXPECT_FALSE(CDataHolder::CreateByClass(project.Get(), entry.classId, 1, &out));
        EXPECT_EQ(out.Get(), sentinel.Get());
    }
}

TEST(ClassRegistry, UnknownClassIdLeavesTheOutParameterUntouched)
{
    HeapBalance balance;
    XPtr<TestNode> sentinel = MakeNode(nullptr, 1);
    for (int classId : {1234, -5000, 4999, 0, 10000}) {
        XPtr<CDataUnknown> out(sentinel.Get());
        EXPECT_FALSE(CDataHolder::CreateByClass(nullptr, classId, 1, &out)) << classId;
        EXPECT_EQ(out.Get(), sentinel.Get()) << classId;
    }
}

TEST(ClassRegistry, TheSameIdGivesDifferentClassesUnderTheProjectAndElsewhere)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    XPtr<TestNode> chart = CreateNode(*project, project.Get(), 1);
    ASSERT_TRUE(chart);

    XPtr<CDataUnknown> underProject;
    ASSERT_TRUE(CDataHolder::CreateByClass(project.Get(), tciGroup, 1, &underProject));
    EXPECT_NE(dynamic_cast<TestExpGroup *>(underProject.Get()), nullptr);

    XPtr<CDataUnknown> underChart;
    ASSERT_TRUE(CDataHolder::CreateByClass(chart.Get(), tciGroup, 1, &underChart));
    EXPECT_EQ(dynamic_cast<TestExpGroup *>(underChart.Get()), nullptr);
    EXPECT_NE(dynamic_cast<TestRefGroup *>(underChart.Get()), nullptr);
    EXPECT_EQ(underChart->GetClassId(), tciGroup);

    XPtr<CDataUnknown> withoutHolder;
    ASSERT_TRUE(CDataHolder::CreateByClass(nullptr, tciGroup, 1, &withoutHolder));
    EXPECT_EQ(dynamic_cast<TestExpGroup *>(withoutHolder.Get()), nullptr);
}

TEST(ObjectFactory, CreateObjectAttachesAndAnnounces)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    XPtr<CDataUnknown> made = project->CreateObject(project.Get(), tciNode, 3, nullptr);
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->IsDeleted());
    EXPECT_EQ(made->GetRefCount(), 2) << "the caller's reference and the holder's";
    EXPECT_EQ(project->created, std::vector<CDataUnknown *>{made.Get()});
    EXPECT_EQ(project->GetResult(), 0);

    // Undo's detach and attach of the same object.
    project->DetachObject(made.Get());
    EXPECT_TRUE(made->IsDeleted());
    EXPECT_EQ(project->deleted, std::vector<CDataUnknown *>{made.Get()});
    EXPECT_TRUE(project->CreateObject(project.Get(), tciNode, 3, made.Get()));
    EXPECT_FALSE(made->IsDeleted());
    EXPECT_EQ(project->created.size(), 2u);
}

TEST(ObjectFactory, FailedCreationRecordsMinusSix)
{
    HeapBalance balance;
    struct Case
    {
        const char *what;
        int classId;
        bool foreignHolder;
        bool refuse;
        bool recordingOff;
        int expectedResult;
    };
    const Case cases[] = {
        {"unknown class", 1234, false, false, false, -6},
        {"the project's class", ciProject, false, false, false, -6},
        {"holder of another project", tciNode, true, false, false, -6},
        {"holder refuses", tciNode, false, true, false, -6},
        {"unknown class, recording off", 1234, false, false, true, 0},
    };
    for (const Case &c : cases) {
        auto project = TestProject::Make();
        auto other = TestProject::Make();
        project->acceptChildren = !c.refuse;
        project->recordingOff = c.recordingOff;
        CDataUnknown *holder = c.foreignHolder ? other.Get() : project.Get();
        XPtr<CDataUnknown> made = project->CreateObject(holder, c.classId, 1, nullptr);
        EXPECT_TRUE(made.IsNull()) << c.what;
        EXPECT_EQ(project->GetResult(), c.expectedResult) << c.what;
        EXPECT_TRUE(project->created.empty()) << c.what;
        EXPECT_TRUE(project->children.empty()) << c.what;
    }
}

TEST(ObjectFactory, ResultKeepsTheFirstCodeUnlessForced)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    project->SetResult(-6, false);
    project->SetResult(5, false);
    EXPECT_EQ(project->GetResult(), -6);
    project->SetResult(5, true);
    EXPECT_EQ(project->GetResult(), 5);
}

TEST(ObjectFactory, IdCountersFollowTheirGroups)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    struct Step
    {
        int noteClass, noteId; // 0, 0: nothing noted
        int askClass, expected;
    };
    const Step steps[] = {
        {0, 0, -39, 0},       {-42, 7, -39, 8}, // charts and positions share one counter
        {-42, 3, -9, 8},      {-47, 8, -45, 9},
        {4005, 4, -18, 5},    {-53, 9, 4005, 10},
        {4020, 2, -14, 3},    {0, 0, -52, 1},
        {0, 0, -1001, -1},    {-1001, 50, -1001, -1},
        {-33, 99, -33, 101}, // a constant never gets 100
        {-33, 100, -33, 101}, {-33, 0x4C455207, -33, 0x4C455209},
    };
    for (const Step &s : steps) {
        if (s.noteClass != 0)
            project->NoteId(s.noteClass, s.noteId);
        EXPECT_EQ(project->NextId(s.askClass), s.expected)
            << "after NoteId(" << s.noteClass << ", " << s.noteId << ") asking " << s.askClass;
    }
}
