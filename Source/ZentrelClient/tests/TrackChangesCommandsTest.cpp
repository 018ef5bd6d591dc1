// The chart window's track-changes commands as the application answers them: switching
// tracking is offered on an active chart and checks as tracking goes on and off; Accept All and
// Reject All are offered only while the chart holds tracked changes; each command the user
// carries out is one named step, and nothing offered does nothing.

#include "ChartOpsTestSupport.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XChChart.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/TrackChangesCommands.h"
#include "ZentrelClient/App/TrackChangesEdit.h"

#include <gtest/gtest.h>

namespace kvx::test::TrackChangesCommandsTest {

class CActiveOnly final : public IChartModelFinder
{
public:
    CZTModel *ActiveModel() override { return active ? &active->Model() : nullptr; }
    CZTModel *ModelOfProject(XProject *project) override
    {
        return active && active->Model().GetProject() == project ? &active->Model() : nullptr;
    }
    COrgModel *active = nullptr;
};

struct SOffered
{
    bool tracking;
    bool acceptAll;
    bool rejectAll;
    bool checked;
};

SOffered Offered(ITrackChangesCommands &commands)
{
    return {commands.IsCommandEnabled(ITrackChangesCommands::eTracking),
            commands.IsCommandEnabled(ITrackChangesCommands::eAcceptAll),
            commands.IsCommandEnabled(ITrackChangesCommands::eRejectAll), commands.IsTrackingOn()};
}

void ExpectOffered(ITrackChangesCommands &commands, SOffered expected)
{
    const SOffered shown = Offered(commands);
    EXPECT_EQ(shown.tracking, expected.tracking) << "Track Changes";
    EXPECT_EQ(shown.acceptAll, expected.acceptAll) << "Accept All";
    EXPECT_EQ(shown.rejectAll, expected.rejectAll) << "Reject All";
    EXPECT_EQ(shown.checked, expected.checked) << "Track Changes checked";
}

TEST(TrackChangesCommands, WithoutAnActiveChartNothingIsOfferedAndNothingHappens)
{
    CActiveOnly none;
    CTrackChangesEdit edit(none);
    CTrackChangesCommands commands(none, edit);
    ExpectOffered(commands, {false, false, false, false});
    for (const int command :
         {int(ITrackChangesCommands::eTracking), int(ITrackChangesCommands::eAcceptAll),
          int(ITrackChangesCommands::eRejectAll), 0, 8})
        commands.CarryOut(command, 0); // nothing to act on: no crash, no change
    EXPECT_FALSE(commands.IsTrackingOn());
}

TEST(TrackChangesCommands, TrackingSwitchedOnThenAllChangesAcceptedOrRejectedEachOneStep)
{
    for (const bool reject : {true, false}) {
        SCOPED_TRACE(reject ? "Reject All" : "Accept All");
        CModelTestApp app;
        COrgModel org(app, 20, COrgGenerator::EShape::Organisation,
                      COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built);
        CActiveOnly documents;
        documents.active = &org;
        CTrackChangesEdit edit(documents);
        XChart *shown = dynamic_cast<XChart *>(org.generator->Charts().front());
        ASSERT_NE(shown, nullptr);
        edit.SetShownChart([shown] { return shown; });
        CTrackChangesCommands commands(documents, edit);
        org.project->ClearHistory(true, true);

        // A chart without tracking: only the switch, unchecked.
        ExpectOffered(commands, {true, false, false, false});
        commands.CarryOut(ITrackChangesCommands::eAcceptAll, 0);
        commands.CarryOut(ITrackChangesCommands::eRejectAll, 0);
        EXPECT_EQ(org.UndoCount(), 0) << "a command not offered makes no step";

        commands.CarryOut(ITrackChangesCommands::eTracking, 0);
        EXPECT_EQ(org.UndoCount(), 1);
        EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Enable Track Changes"));
        ExpectOffered(commands, {true, false, false, true});

        // The user deletes a box: a tracked change to accept or reject.
        CPosition *box = org.Box(6);
        nmZTUI::View::CXObjList one;
        one.AddTail(static_cast<XObj *>(box));
        ASSERT_TRUE(org.Model().DeleteObjects(&one, nullptr, nullptr));
        ExpectOffered(commands, {true, true, true, true});
        const long before = org.UndoCount();

        commands.CarryOut(reject ? ITrackChangesCommands::eRejectAll
                                 : ITrackChangesCommands::eAcceptAll,
                          0);
        EXPECT_EQ(org.UndoCount(), before + 1) << "one step";
        EXPECT_EQ(NewestUndoText(*org.project),
                  reject ? QStringLiteral("Reject All") : QStringLiteral("Accept All"));
        EXPECT_EQ(box->IsDeleted(), !reject);
        ExpectOffered(commands, {true, false, false, true});

        // Switched off again: one more step, unchecked.
        commands.CarryOut(ITrackChangesCommands::eTracking, 0);
        EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Disable Track Changes"));
        ExpectOffered(commands, {true, false, false, false});
        ASSERT_TRUE(org.Model().Undo());
        EXPECT_TRUE(commands.IsTrackingOn()) << "Undo switches tracking back on";
    }
}

} // namespace kvx::test::TrackChangesCommandsTest
