// The project's mode state: switches that scoped guards turn on and put back, nesting batches,
// and the project's answers (IsInBatch, IsRecordingOff, IsQuiet, IsMuted) read from it.

#include "Corvalin/Project/Commands/CommandHandler.h"
#include "Corvalin/Project/Commands/CommandTable.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Model/ProjectMode.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

namespace kvx::test {

namespace {

struct ModeGuardCase
{
    bool before;
    bool guarded;
    const char *why;
};

} // namespace

TEST(ProjectMode, GuardsPutThePreviousSwitchBack)
{
    const ModeGuardCase cases[] = {
        {false, true, "switched on for the scope, off again after it"},
        {true, true, "already on: stays on after the scope"},
        {true, false, "switched off for the scope, on again after it"},
        {false, false, "already off: stays off"},
    };
    for (const ModeGuardCase &row : cases) {
        CProjectMode mode;
        mode.Set(EProjectMode::Muted, row.before);
        {
            CProjectModeGuard guard(mode, EProjectMode::Muted, row.guarded);
            EXPECT_EQ(mode.Has(EProjectMode::Muted), row.guarded) << row.why;
            EXPECT_FALSE(mode.Has(EProjectMode::InUndo)) << "other switches untouched";
        }
        EXPECT_EQ(mode.Has(EProjectMode::Muted), row.before) << row.why;
    }
}

TEST(ProjectMode, BatchesNestAndAnUnmatchedEndChangesNothing)
{
    CProjectMode mode;
    EXPECT_EQ(mode.LeaveBatch(), 0);
    EXPECT_FALSE(mode.IsInBatch());
    EXPECT_EQ(mode.EnterBatch(), 0);
    EXPECT_EQ(mode.EnterBatch(), 1);
    EXPECT_EQ(mode.BatchDepth(), 2);
    EXPECT_EQ(mode.LeaveBatch(), 1);
    EXPECT_TRUE(mode.IsInBatch());
    EXPECT_EQ(mode.LeaveBatch(), 0);
    EXPECT_FALSE(mode.IsInBatch());
}

TEST(ProjectMode, TheProjectAnswersFromItsModeState)
{
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    EXPECT_FALSE(project->IsInBatch());
    EXPECT_FALSE(project->IsRecordingOff());
    EXPECT_FALSE(project->IsQuiet());

    project->BeginBatch();
    EXPECT_TRUE(project->Mode().IsInBatch());
    EXPECT_TRUE(project->IsRecordingOff());
    EXPECT_TRUE(project->IsQuiet());
    project->EndBatch();
    EXPECT_FALSE(project->IsRecordingOff());
    EXPECT_FALSE(project->IsQuiet());

    project->SetMuted(true);
    EXPECT_TRUE(project->Mode().Has(EProjectMode::Muted));
    project->SetMuted(false);
    EXPECT_FALSE(project->IsMuted());
}

TEST(ProjectCommandTable, EveryKindHasItsOwnHandlerAndUnknownKindsShareTheEmptyStep)
{
    const ICommandHandler &empty = CCommandTable::HandlerFor(ckNone);
    for (int kind = ckReadChart; kind <= ckMoveTo; ++kind) {
        const ICommandHandler &handler = CCommandTable::HandlerFor(kind);
        EXPECT_NE(&handler, &empty) << "kind " << kind;
        for (int other = ckReadChart; other < kind; ++other)
            EXPECT_NE(&handler, &CCommandTable::HandlerFor(other)) << kind << " / " << other;
    }
    for (int kind : {-1, 18, 20, 1000})
        EXPECT_EQ(&CCommandTable::HandlerFor(kind), &empty) << "kind " << kind;
}

} // namespace kvx::test
