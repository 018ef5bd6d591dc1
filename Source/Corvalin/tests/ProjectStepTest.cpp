// The project's undo steps: nesting by a counter, commit and roll-back at the outermost close,
// batches, disabled undo, the histories and the update information observers read.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Corvalin/Undo/Doing.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::ProjectStepTest {

namespace {

// A node of the given class, made by the registry and inserted through the project's factory
// (attached, recorded and noted).
XPtr<TestNode> Insert(CProject &project, int classId, int id)
{
    XPtr<TestNode> node = MakeNode(&project, id);
    node->reportedClassId = classId;
    EXPECT_TRUE(project.InsertObject(node.Get()));
    return node;
}

std::vector<XObj *> Doings(CProject &project, bool undo)
{
    std::vector<XObj *> result;
    XPtr<XIterator> list;
    if (!(undo ? project.GetUndoSteps(&list) : project.GetRedoSteps(&list)))
        return result;
    XPtr<XObj> doing;
    while (list->Next(doing))
        result.push_back(doing.Get());
    return result;
}

std::vector<XObj *> Objects(XUpdator &update, int kind, int classId)
{
    std::vector<XObj *> result;
    XPtr<XIterator> list;
    if (!update.GetObjects(kind, classId, &list))
        return result;
    XPtr<XObj> object;
    while (list->Next(object))
        result.push_back(object.Get());
    return result;
}

struct LifeVisitor final : XDoingVisitor
{
    void OnMemberChanged(CDataUnknown *, int) override {}
    void OnObjectLife(CDataUnknown *object, bool created) override
    {
        lives.push_back({object, created});
    }
    std::vector<std::pair<CDataUnknown *, bool>> lives;
};

// Counts how often the action records of a test are played backwards.
int g_undoneActions = 0;
std::intptr_t CountingAction(int code, CDataUnknown *, std::int32_t, std::intptr_t data)
{
    if (code == 1)
        ++g_undoneActions;
    return data;
}

} // namespace

TEST(ProjectSteps, TwoOpensAndTwoClosesCommitOneDoingHoldingBothSteps)
{
    XPtr<CProject> project = AttachedProject();
    EXPECT_EQ(project->OpenStep(0, 0, true), 0);
    XPtr<TestNode> outer = Insert(*project, ciScenario, 1);
    EXPECT_EQ(project->OpenStep(0, 0, true), 1);
    XPtr<TestNode> inner = Insert(*project, ciScenario, 2);

    EXPECT_EQ(project->CloseStep(0, false), 0);
    EXPECT_EQ(project->GetStepDepth(), 1);
    EXPECT_FALSE(project->GetUndoSteps(nullptr)) << "a nested close commits nothing";

    EXPECT_EQ(project->CloseStep(0, false), 0);
    EXPECT_EQ(project->GetStepDepth(), 0);
    std::vector<XObj *> undo = Doings(*project, true);
    ASSERT_EQ(undo.size(), 1u);
    auto *doing = dynamic_cast<XChDoing *>(undo.front());
    ASSERT_NE(doing, nullptr);
    LifeVisitor visitor;
    doing->EnumChanges(visitor);
    ASSERT_EQ(visitor.lives.size(), 2u);
    std::vector<CDataUnknown *> created = {visitor.lives[0].first, visitor.lives[1].first};
    EXPECT_NE(std::find(created.begin(), created.end(), outer.Get()), created.end());
    EXPECT_NE(std::find(created.begin(), created.end(), inner.Get()), created.end());
    EXPECT_TRUE(Holds(*project, ciScenario, 1));
    EXPECT_TRUE(Holds(*project, ciScenario, 2));
}

TEST(ProjectSteps, FailedStepRollsBothLevelsBackAndLeavesTheListsAlone)
{
    struct Case
    {
        const char *what;
        int code;
        bool force;
    };
    const Case cases[] = {
        {"cancelled (3), forced", 3, true},
        {"negative", -2, false},
        {"10 and above", 10, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        XPtr<CProject> project = AttachedProject();
        // One committed step and one undone step fill both lists beforehand.
        project->OpenStep(0, 0, true);
        Insert(*project, ciScenario, 1);
        project->CloseStep(0, false);
        project->OpenStep(0, 0, true);
        Insert(*project, ciScenario, 2);
        project->CloseStep(0, false);
        ASSERT_EQ(project->UndoRedo(-1), 0);
        const std::vector<XObj *> undoBefore = Doings(*project, true);
        const std::vector<XObj *> redoBefore = Doings(*project, false);
        ASSERT_EQ(undoBefore.size(), 1u);
        ASSERT_EQ(redoBefore.size(), 1u);

        g_undoneActions = 0;
        project->OpenStep(0, 0, true);
        XPtr<TestNode> outer = Insert(*project, ciScenario, 3);
        project->RecordCallbackFront(outer.Get(), 0, CountingAction, 7);
        project->OpenStep(0, 0, true);
        XPtr<TestNode> inner = Insert(*project, ciReport, 4);
        EXPECT_EQ(project->CloseStep(c.code, c.force), 0) << "a nested close answers 0";
        EXPECT_EQ(project->CloseStep(0, false), c.code);

        EXPECT_EQ(g_undoneActions, 1);
        EXPECT_TRUE(outer->IsDeleted());
        EXPECT_TRUE(inner->IsDeleted());
        EXPECT_FALSE(Holds(*project, ciScenario, 3));
        EXPECT_FALSE(Holds(*project, ciReport, 4));
        EXPECT_TRUE(Holds(*project, ciScenario, 1));
        EXPECT_EQ(Doings(*project, true), undoBefore);
        EXPECT_EQ(Doings(*project, false), redoBefore);
    }
}

TEST(ProjectSteps, LaterCodesDoNotReplaceAStoredOneUnlessForced)
{
    XPtr<CProject> project = AttachedProject();
    project->OpenStep(0, 0, true);
    Insert(*project, ciScenario, 1);
    project->SetResult(2, false);
    project->SetResult(5, false);
    EXPECT_EQ(project->CloseStep(0, false), 2);
    EXPECT_EQ(Doings(*project, true).size(), 1u) << "code 2 commits";
    EXPECT_EQ(project->GetResult(), 0) << "the end of the step clears the code";
}

TEST(ProjectSteps, BatchesAndDisabledUndoKeepTheUndoListEmpty)
{
    XPtr<CProject> project = AttachedProject();
    project->OpenStep(0, 0, true);
    Insert(*project, ciScenario, 1);
    project->CloseStep(0, false);
    ASSERT_TRUE(project->GetUndoSteps(nullptr));

    project->BeginBatch();
    EXPECT_FALSE(project->GetUndoSteps(nullptr)) << "the first batch empties the history";
    project->OpenStep(0, 0, true);
    XPtr<TestNode> inBatch = Insert(*project, ciScenario, 2);
    project->CloseStep(0, false);
    EXPECT_EQ(project->EndBatch(), 0);
    EXPECT_TRUE(Holds(*project, ciScenario, 2));
    EXPECT_FALSE(project->GetUndoSteps(nullptr));

    EXPECT_TRUE(project->SetUndoEnabled(false));
    project->OpenStep(0, 0, true);
    Insert(*project, ciScenario, 3);
    project->CloseStep(0, false);
    EXPECT_FALSE(project->GetUndoSteps(nullptr)) << "its own doing is dropped as well";
    EXPECT_TRUE(Holds(*project, ciScenario, 3));
}

TEST(ProjectSteps, EmptyStepsKeepOrEmptyTheListsByTheirUndoableFlag)
{
    XPtr<CProject> project = AttachedProject();
    project->OpenStep(0, 0, true);
    Insert(*project, ciScenario, 1);
    project->CloseStep(0, false);

    project->OpenStep(0, 0, true);
    XUpdator *update = project->FinishStep();
    ASSERT_NE(update, nullptr);
    EXPECT_FALSE(update->HasChanges());
    update->Reset();
    EXPECT_EQ(Doings(*project, true).size(), 1u);

    project->OpenStep(0, 0, false);
    update = project->FinishStep();
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->HasChanges());
    update->Reset();
    EXPECT_FALSE(project->GetUndoSteps(nullptr));
    EXPECT_FALSE(project->GetRedoSteps(nullptr));
}

TEST(ProjectSteps, HistoriesKeepTheNewestFirstAndClearLeavesTheRunningStep)
{
    XPtr<CProject> project = AttachedProject();
    EXPECT_FALSE(project->GetUndoSteps(nullptr)) << "a fresh project has no history";
    for (int id = 1; id <= 3; ++id) {
        project->OpenStep(0, 0, true);
        Insert(*project, ciScenario, id);
        project->CloseStep(0, false);
    }
    const std::vector<XObj *> undo = Doings(*project, true);
    ASSERT_EQ(undo.size(), 3u);
    ASSERT_EQ(project->UndoRedo(-2), 0);
    EXPECT_FALSE(Holds(*project, ciScenario, 3));
    EXPECT_FALSE(Holds(*project, ciScenario, 2));
    EXPECT_TRUE(Holds(*project, ciScenario, 1));
    EXPECT_EQ(Doings(*project, true), (std::vector<XObj *>{undo[2]}));
    EXPECT_EQ(Doings(*project, false), (std::vector<XObj *>{undo[1], undo[0]}))
        << "the step undone last is redone first";
    ASSERT_EQ(project->UndoRedo(1), 0);
    EXPECT_TRUE(Holds(*project, ciScenario, 2));

    project->OpenStep(0, 0, true);
    Insert(*project, ciScenario, 7);
    project->ClearHistory(true, true);
    EXPECT_FALSE(project->GetUndoSteps(nullptr));
    EXPECT_FALSE(project->GetRedoSteps(nullptr));
    EXPECT_EQ(project->GetStepDepth(), 1);
    EXPECT_EQ(project->CloseStep(0, false), 0);
    EXPECT_EQ(Doings(*project, true).size(), 1u) << "the running step still commits";
}

TEST(ProjectSteps, TemporaryWorkRecordsNothing)
{
    XPtr<CProject> project = AttachedProject();
    EXPECT_FALSE(project->SetTemporaryWork(true));
    project->OpenStep(0, 0, true);
    Insert(*project, ciScenario, 1);
    project->CloseStep(0, false);
    EXPECT_TRUE(project->SetTemporaryWork(false));
    EXPECT_FALSE(project->GetUndoSteps(nullptr));
}

TEST(ProjectSteps, StepTextsNeedARecordingStep)
{
    XPtr<CProject> project = AttachedProject();
    EXPECT_FALSE(project->SetStepTexts(QStringLiteral("Move"), QString(), false));
    project->OpenStep(0, 0, true);
    EXPECT_TRUE(project->SetStepTexts(QStringLiteral("Move"), QStringLiteral("Move a box"), false));
    EXPECT_TRUE(project->SetStepTexts(QStringLiteral("Other"), QString(), false));
    Insert(*project, ciScenario, 1);
    project->CloseStep(0, false);
    std::vector<XObj *> undo = Doings(*project, true);
    ASSERT_EQ(undo.size(), 1u);
    auto *doing = dynamic_cast<XChDoing *>(undo.front());
    ASSERT_NE(doing, nullptr);
    EXPECT_EQ(QString::fromUtf16(doing->GetName()), QStringLiteral("Move"));
    EXPECT_EQ(QString::fromUtf16(doing->GetDescription()), QStringLiteral("Move a box"));
}

TEST(ProjectSteps, UnbalancedCloseChangesNothing)
{
    XPtr<CProject> project = AttachedProject();
    EXPECT_EQ(project->FinishStep(), nullptr);
    EXPECT_EQ(project->CloseStep(0, false), 0);
    EXPECT_EQ(project->GetStepDepth(), 0);
}

TEST(ProjectUpdateInfo, ObjectCreatedAndDeletedInOneStepSitsOnBothLists)
{
    XPtr<CProject> project = AttachedProject();
    project->OpenStep(42, 5, true);
    project->SetUpdateLevel(2, false);
    project->SetUpdateLevel(7, false);
    project->SetUpdateLevel(0, false);
    XPtr<TestNode> person1 = Insert(*project, ciScenario, 1);
    XPtr<TestNode> person2 = Insert(*project, ciScenario, 2);
    project->DeleteObject(person2.Get());
    XPtr<TestNode> drawing = Insert(*project, ciReport, 3);
    project->RecordObjectChange(drawing.Get(), 0x4000);
    XUpdator *update = project->FinishStep();
    ASSERT_NE(update, nullptr);

    EXPECT_TRUE(update->HasChanges());
    EXPECT_EQ(update->GetStepCode(), 42);
    EXPECT_EQ(update->GetUpdateLevel(), 2);
    EXPECT_EQ(update->GetObjectFlags(static_cast<XObject *>(person1.Get())), ufCreated);
    EXPECT_EQ(update->GetObjectFlags(static_cast<XObject *>(person2.Get())), ufCreated | ufDeleted);
    EXPECT_EQ(Objects(*update, ufCreated, ciScenario),
              (std::vector<XObj *>{static_cast<XObject *>(person1.Get()),
                                   static_cast<XObject *>(person2.Get())}));
    EXPECT_EQ(Objects(*update, ufDeleted, ciScenario),
              (std::vector<XObj *>{static_cast<XObject *>(person2.Get())}));
    EXPECT_EQ(Objects(*update, 0x4000, ciReport),
              (std::vector<XObj *>{static_cast<XObject *>(drawing.Get())}));
    XPtr<XIterator> none;
    EXPECT_FALSE(update->GetObjects(0x4000, ciChart, &none));
    EXPECT_TRUE(none.IsNull());
    EXPECT_TRUE(update->GetObjects(ufCreated, ciRecord, &none)) << "a class without a list";
    EXPECT_EQ(none->Count(), 0);
    EXPECT_EQ(update->GetClassFlags(ciScenario), ufCreated | ufDeleted);

    update->Reset();
    EXPECT_EQ(update->GetClassFlags(ciScenario), 0);
    EXPECT_EQ(update->GetObjectFlags(static_cast<XObject *>(person1.Get())), 0);
    EXPECT_EQ(update->GetStepCode(), 42) << "kept until the next step begins";
    EXPECT_FALSE(project->Steps().IsMuted());
}

TEST(ProjectUpdateInfo, ProjectFlagsAndFlagReplacement)
{
    XPtr<CProject> project = AttachedProject();
    CUpdateInfo &update = project->Steps().Update();
    update.AddObjectFlags(project.Get(), 0x10);
    EXPECT_EQ(update.GetClassFlags(ciProject), 0x10);
    EXPECT_EQ(update.GetObjectFlags(static_cast<XChProject *>(project.Get())), 0);

    XPtr<TestNode> node = Insert(*project, ciScenario, 1);
    XObj *asObj = static_cast<XObject *>(node.Get());
    update.Reset(); // the insertion itself was noted
    const long before = node->GetRefCount();
    update.RecordCreated(node.Get());
    EXPECT_EQ(node->GetRefCount(), before + 1) << "the entry holds a reference";
    update.SetObjectFlags(node.Get(), 0);
    EXPECT_EQ(node->GetRefCount(), before);
    EXPECT_EQ(update.GetObjectFlags(asObj), 0);
    EXPECT_TRUE(Objects(update, ufCreated, ciScenario).empty());
    EXPECT_EQ(update.GetClassFlags(ciScenario), ufCreated) << "class flags stay";

    XPtr<TestNode> untracked = Insert(*project, ciAuthor, 2);
    update.RecordCreated(untracked.Get());
    EXPECT_EQ(update.GetClassFlags(ciAuthor), 0) << "a class without a list records nothing";
    update.Reset();
}

TEST(ProjectUpdateInfo, RolledBackStepLeavesNoCollectedChanges)
{
    XPtr<CProject> project = AttachedProject();
    project->OpenStep(0, 3, true);
    XPtr<TestNode> node = Insert(*project, ciScenario, 1);
    project->SetResult(3, true);
    XUpdator *update = project->FinishStep();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->GetStatus(), 3);
    EXPECT_FALSE(update->HasChanges());
    EXPECT_EQ(update->GetUpdateLevel(), 0);
    EXPECT_EQ(update->GetObjectFlags(static_cast<XObject *>(node.Get())), 0);
    EXPECT_TRUE(Objects(*update, ufCreated, ciScenario).empty());
    update->Reset();
    EXPECT_EQ(project->GetResult(), 0);
}

// An observer told of a finished step may run a step of its own (a view laying the chart out
// keeps its root's place): that step has information of its own, and once it is reset the
// information of the step before is there again, unchanged, for the observers still to be told.
TEST(ProjectUpdateInfo, AStepRunWhileTheOneBeforeIsToldOfLeavesThatStepsInformationAsItWas)
{
    XPtr<CProject> project = AttachedProject();
    project->OpenStep(7, 0, true);
    XPtr<TestNode> first = Insert(*project, ciScenario, 1);
    XUpdator *update = project->FinishStep();
    ASSERT_NE(update, nullptr);
    const auto flagsOf = [&](XUpdator &told, TestNode &node) {
        return told.GetObjectFlags(static_cast<XObject *>(&node));
    };
    ASSERT_EQ(flagsOf(*update, *first), ufCreated);

    // Told of it, an observer runs a step.
    EXPECT_EQ(project->OpenStep(9, 0, true), 0);
    XPtr<TestNode> inner = Insert(*project, ciReport, 2);
    XUpdator *innerUpdate = project->FinishStep();
    ASSERT_NE(innerUpdate, nullptr);
    EXPECT_EQ(innerUpdate->GetStepCode(), 9);
    EXPECT_EQ(flagsOf(*innerUpdate, *inner), ufCreated);
    EXPECT_EQ(flagsOf(*innerUpdate, *first), 0) << "the inner step holds its own changes only";
    EXPECT_EQ(innerUpdate->GetClassFlags(ciScenario), 0);
    innerUpdate->Reset();

    // The rest of the observers read the first step as it was.
    EXPECT_EQ(update->GetStepCode(), 7);
    EXPECT_TRUE(update->HasChanges());
    EXPECT_EQ(flagsOf(*update, *first), ufCreated);
    EXPECT_EQ(update->GetClassFlags(ciScenario), ufCreated);
    EXPECT_EQ(Objects(*update, ufCreated, ciScenario),
              (std::vector<XObj *>{static_cast<XObject *>(first.Get())}));
    EXPECT_EQ(flagsOf(*update, *inner), 0);
    EXPECT_TRUE(project->Steps().IsMuted()) << "still finished until its own reset";
    update->Reset();
    EXPECT_FALSE(project->Steps().IsMuted());
    EXPECT_EQ(flagsOf(*update, *first), 0);

    // The next step records as ever.
    project->OpenStep(11, 0, true);
    XPtr<TestNode> next = Insert(*project, ciScenario, 3);
    XUpdator *nextUpdate = project->FinishStep();
    ASSERT_NE(nextUpdate, nullptr);
    EXPECT_EQ(flagsOf(*nextUpdate, *next), ufCreated);
    EXPECT_EQ(flagsOf(*nextUpdate, *first), 0);
    nextUpdate->Reset();
    EXPECT_FALSE(project->Steps().IsMuted());
}

} // namespace kvx::test::ProjectStepTest
