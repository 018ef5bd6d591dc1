// Looking things up in the project: objects by their 64-bit key, the unique-number counter,
// field definitions by category, whether the running step records.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Corvalin/Project/ProjectKeys.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "ObjectStreamFixture.h"
#include "ProjectDoubles.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kvx::test {

namespace {

std::int64_t KeyOf(int classId, int number)
{
    return (static_cast<std::int64_t>(classId) << 32) | static_cast<std::uint32_t>(number);
}

XPtr<TestNode> AddKeyed(CProject &project, CDataUnknown *holder, int id, std::int64_t key)
{
    XPtr<TestNode> node = MakeNode(holder, id);
    node->reportedClassId = holder == &project ? int(ciScenario) : int(tciNode);
    node->key = key;
    EXPECT_TRUE(project.InsertObject(node.Get()));
    return node;
}

} // namespace

TEST(ProjectKeys, AttachedObjectsAreFoundByKeyUntilTheyAreDeleted)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    const std::int64_t key = KeyOf(ciScenario, 5);
    EXPECT_EQ(project->Keys().FindByUniqueKey(key), nullptr);
    XPtr<TestNode> node = AddKeyed(*project, project.Get(), 1, key);
    EXPECT_EQ(project->Keys().FindByUniqueKey(key), static_cast<XObject *>(node.Get()));
    EXPECT_EQ(project->Keys().FindByUniqueKey(KeyOf(ciScenario, 6)), nullptr);

    project->OpenStep(0, 0, true);
    project->DeleteObject(node.Get());
    project->CloseStep(0, false);
    EXPECT_EQ(project->Keys().FindByUniqueKey(key), nullptr);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(project->Keys().FindByUniqueKey(key), static_cast<XObject *>(node.Get()))
        << "registered again when the undo brings it back";
}

TEST(ProjectKeys, TheUniqueNumberCounterOnlyGrows)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    EXPECT_EQ(project->Keys().GetUniqueNumber(), 0);
    EXPECT_EQ(project->Keys().NextKeyNumber(), 1);
    EXPECT_EQ(project->Keys().NextKeyNumber(), 2);
    XPtr<TestNode> high = AddKeyed(*project, project.Get(), 1, KeyOf(ciProject, 40));
    EXPECT_EQ(project->Keys().GetUniqueNumber(), 40)
        << "a registered number of the project's class";
    XPtr<TestNode> low = AddKeyed(*project, project.Get(), 2, KeyOf(ciProject, 7));
    XPtr<TestNode> other = AddKeyed(*project, project.Get(), 3, KeyOf(ciScenario, 90));
    EXPECT_EQ(project->Keys().GetUniqueNumber(), 40)
        << "smaller numbers and other classes leave it";
    EXPECT_EQ(project->Keys().NextKeyNumber(), 41);
}

TEST(ProjectKeys, UnstoredNumbersStayApartFromTheCounterAndTheHighestNumber)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    EXPECT_EQ(project->Keys().HighestNumber(), 0) << "no key of the project's class yet";
    XPtr<TestNode> other = AddKeyed(*project, project.Get(), 1, KeyOf(ciScenario, 90));
    XPtr<TestNode> stored = AddKeyed(*project, project.Get(), 2, KeyOf(ciProject, 12));
    XPtr<TestNode> low = AddKeyed(*project, project.Get(), 3, KeyOf(ciProject, 7));
    EXPECT_EQ(project->Keys().NextTransientKeyNumber(), -1);
    EXPECT_EQ(project->Keys().NextTransientKeyNumber(), -2);
    XPtr<TestNode> unstored = AddKeyed(*project, project.Get(), 4, KeyOf(ciProject, -2));
    EXPECT_EQ(project->Keys().GetUniqueNumber(), 12) << "unstored numbers leave the counter";
    EXPECT_EQ(project->Keys().HighestNumber(), 12)
        << "neither other classes nor unstored numbers count";
    EXPECT_EQ(project->Keys().FindByUniqueKey(KeyOf(ciProject, -2)),
              static_cast<XObject *>(unstored.Get()));
    EXPECT_EQ(project->Keys().NextKeyNumber(), 13);
}

TEST(ProjectKeys, ObjectsBelowADeletedHolderLeaveNoDanglingEntry)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    const std::int64_t key = KeyOf(tciNode, 3);
    {
        XPtr<TestNode> holder = AddKeyed(*project, project.Get(), 1, XObject::noKey);
        AddKeyed(*project, holder.Get(), 2, key);
        // The holder goes with its child still attached under it.
        project->OpenStep(0, 0, true);
        project->DeleteObject(holder.Get());
        project->CloseStep(0, false);
    }
    project->ClearHistory(true, true);
    XObject *found = project->Keys().FindByUniqueKey(key);
    ASSERT_NE(found, nullptr) << "the child never unregistered";
    XVariant value;
    EXPECT_TRUE(found->GetValueWatched(value)) << "and the entry is still a live object";

    // Emptying the project empties the index.
    project->BeginBatch();
    project->Clear();
    project->EndBatch();
    EXPECT_EQ(project->Keys().FindByUniqueKey(key), nullptr);
}

TEST(ProjectKeys, AFullIndexFindsEveryKeyAsObjectsGoAndComeBack)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    // Scattered numbers of two classes, enough to fill the index close to its limit more than
    // once, so that searches run past occupied slots and entries taken out leave gaps inside
    // such runs.
    std::vector<XPtr<TestNode>> nodes;
    std::vector<std::int64_t> keys;
    for (int id = 1; id <= 440; ++id) {
        // An odd factor modulo 2^31: distinct positive numbers, far from one another.
        const int number = int((std::uint32_t(id) * 2654435761u) & 0x7FFFFFFFu);
        keys.push_back(KeyOf(id % 3 ? int(ciProject) : int(ciScenario), number));
        nodes.push_back(AddKeyed(*project, project.Get(), id, keys.back()));
    }
    auto expectFound = [&](auto isGone, const char *when) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            XObject *expected = isGone(i) ? nullptr : static_cast<XObject *>(nodes[i].Get());
            ASSERT_EQ(project->Keys().FindByUniqueKey(keys[i]), expected)
                << when << ", entry " << i;
        }
    };
    auto none = [](std::size_t) { return false; };
    auto everyThirdAndTheLastRun = [](std::size_t i) { return i % 3 == 1 || i >= 400; };
    expectFound(none, "filed");

    project->OpenStep(0, 0, true);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (everyThirdAndTheLastRun(i))
            project->DeleteObject(nodes[i].Get());
    }
    project->CloseStep(0, false);
    expectFound(everyThirdAndTheLastRun, "taken out");
    EXPECT_EQ(project->Keys().FindByUniqueKey(KeyOf(ciProject, 2)), nullptr) << "a key never filed";

    ASSERT_EQ(project->UndoRedo(-1), 0);
    expectFound(none, "brought back by the undo");
    ASSERT_EQ(project->UndoRedo(1), 0);
    expectFound(everyThirdAndTheLastRun, "taken out again by the redo");
}

TEST(ProjectKeys, TheHighestNumberFollowsItsEntryOutAndBack)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    XPtr<TestNode> middle = AddKeyed(*project, project.Get(), 1, KeyOf(ciProject, 20));
    XPtr<TestNode> highest = AddKeyed(*project, project.Get(), 2, KeyOf(ciProject, 31));
    XPtr<TestNode> low = AddKeyed(*project, project.Get(), 3, KeyOf(ciProject, 4));
    XPtr<TestNode> other = AddKeyed(*project, project.Get(), 4, KeyOf(ciScenario, 99));
    EXPECT_EQ(project->Keys().HighestNumber(), 31);

    project->OpenStep(0, 0, true);
    project->DeleteObject(highest.Get());
    project->CloseStep(0, false);
    EXPECT_EQ(project->Keys().HighestNumber(), 20) << "the next one once the highest went";
    project->OpenStep(0, 0, true);
    project->DeleteObject(low.Get());
    project->CloseStep(0, false);
    EXPECT_EQ(project->Keys().HighestNumber(), 20) << "a lower one going leaves it";

    ASSERT_EQ(project->UndoRedo(-1), 0);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(project->Keys().HighestNumber(), 31) << "back with its object";
    project->OpenStep(0, 0, true);
    project->DeleteObject(highest.Get());
    project->DeleteObject(middle.Get());
    project->DeleteObject(low.Get());
    project->CloseStep(0, false);
    EXPECT_EQ(project->Keys().HighestNumber(), 0) << "only another class is left";
}

TEST(ProjectKeys, AnObjectNotInTheChartIsNotFiledWhenItTakesAKeyNumber)
{
    // A reader makes an object, gives it its stored key number and attaches it afterwards; an
    // object that never joins the chart must not be found by that key, nor be kept alive by
    // the index once its last holder lets it go.
    object_stream::Host host;
    XPtr<CProject> project = object_stream::NamedOrganisation(host, 3);
    ASSERT_TRUE(project);
    struct FindHierarchy final : XDataAction
    {
        void Apply(CDataUnknown *object) override
        {
            if (!found && object->GetClassId() == ciHierarchy)
                found = object;
        }
        CDataUnknown *found = nullptr;
    } find;
    project->forAllData(find);
    CDataUnknown *hierarchy = find.found;
    ASSERT_NE(hierarchy, nullptr);
    struct Case
    {
        const char *name;
        int classId;
        CDataUnknown *holder;
    };
    const Case cases[] = {{"hierarchy", ciHierarchy, project.Get()},
                          {"chart", ciChart, hierarchy}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        XPtr<CDataUnknown> loose;
        ASSERT_TRUE(CDataHolder::CreateByClass(c.holder, c.classId, 910, &loose));
        loose->SetKeyNumber(9077);
        const std::int64_t key = loose->GetKey64();
        EXPECT_EQ(project->Keys().FindByUniqueKey(key), nullptr) << "not in the chart";
        loose.Release();
        EXPECT_EQ(project->Keys().FindByUniqueKey(key), nullptr) << "gone with its holder";
    }
    // A chart in the chart is filed, and filed again under a new number.
    XPtr<CDataUnknown> joined;
    ASSERT_TRUE(CDataHolder::CreateByClass(hierarchy, ciChart, 911, &joined));
    joined->SetKeyNumber(9078);
    ASSERT_TRUE(project->InsertObject(joined.Get()));
    EXPECT_EQ(project->Keys().FindByUniqueKey(joined->GetKey64()),
              static_cast<XObject *>(joined.Get()));
    joined->SetKeyNumber(9079);
    EXPECT_EQ(project->Keys().FindByUniqueKey(joined->GetKey64()),
              static_cast<XObject *>(joined.Get()));
}

TEST(ProjectLookups, FieldDefinitionsOfACategoryInIdOrder)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    // (id, type word): the category is the high byte of the 16-bit type code.
    for (auto [id, type] : {std::pair{7, 0x0301}, std::pair{2, 0x0102}, std::pair{5, 0x0303},
                            std::pair{9, 0x10301}}) {
        XPtr<XChFieldDef> made;
        ASSERT_EQ(project->NewFieldDef(&made, id), id);
        auto *fieldDef = dynamic_cast<CFieldDef *>(made.Get());
        ASSERT_NE(fieldDef, nullptr);
        CDataHolder::ReadingScope reading(*project);
        const std::int32_t schema = type;
        fieldDef->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    }
    XPtr<XIterator> list;
    EXPECT_EQ(project->Fields().GetFieldDefsOfCategory(3, &list), 3);
    ASSERT_TRUE(list);
    std::vector<int> ids;
    XPtr<XObj> element;
    while (list->Next(element))
        ids.push_back(element->AsDataUnknown()->GetId());
    EXPECT_EQ(ids, (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(project->Fields().GetFieldDefsOfCategory(1, nullptr), 1) << "a null out only counts";

    EXPECT_EQ(project->Fields().GetFieldDefsOfCategory(4, &list), 0);
    EXPECT_TRUE(list.IsNull()) << "no definition of the category clears the out iterator";
}

TEST(ProjectLookups, RecordingFollowsTheRunningStep)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    EXPECT_TRUE(project->Steps().IsRecording()) << "no step open";
    project->OpenStep(0, 0, true);
    EXPECT_TRUE(project->Steps().IsRecording());
    project->CloseStep(0, false);
    project->BeginBatch();
    EXPECT_FALSE(project->Steps().IsRecording()) << "a batch records no doing";
    project->EndBatch();
    EXPECT_FALSE(project->Pictures().HasPendingDownloads());
}

} // namespace kvx::test
