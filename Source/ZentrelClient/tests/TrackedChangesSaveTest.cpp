// A save that turns computed fields into their values, of a chart that tracks its changes:
// the user is warned that the change list will be cleared; OK accepts every change and turns
// the tracking off in one step of the chart model, Cancel keeps everything as it was; a save
// that keeps formulas, a chart without computed fields or without changes asks nothing.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Tracking/Tracking.h"
#include "ModelTestSupport.h"
#include "Panovex/Files/TrackChangesWarningDlg.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "ZentrelClient/Document/TrackedChangesSave.h"

#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

namespace kvx::test::TrackedChangesSaveTest {

using EOutcome = CTrackedChangesSave::EOutcome;
constexpr int kConvert = CTrackedChangesSave::kConvertFormulasFlag;

class TrackedChangesSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        tracking = CTracking::Of(org.project);
        ASSERT_NE(tracking, nullptr);
        prompter.OnModal([this](QDialog &shown) {
            warned = dynamic_cast<CTrackChangesWarningDlg *>(&shown) != nullptr;
            answer == QDialog::Accepted ? shown.accept() : shown.reject();
        });
    }
    /// The chart as a file brings it: tracking its first chart, one field computed or none.
    void Track(bool withComputedField)
    {
        ASSERT_TRUE(tracking->SetTrackedChart(org.generator->Charts().front()->GetId()));
        if (withComputedField) {
            CFieldDef *field = org.generator->Fields().Fields()[COrgFields::departmentField];
            CDataHolder::ReadingScope reading(*org.project);
            const std::int16_t owner = 3; // a formula field
            field->SetFieldValue(CFieldDef::tagOwner, &owner, 0);
        }
        org.project->ClearHistory(true, true);
    }
    /// The user's change: a surname written, as the in-place editor writes it.
    void ChangeASurname()
    {
        ASSERT_EQ(org.SetSurname(org.Box(3), QStringLiteral("Oberhauser")), 0);
        ASSERT_TRUE(org.Model().HasTrackedChanges());
    }
    EOutcome Ask(int flags)
    {
        return CTrackedChangesSave::BeforeSave(org.Model(), org.project, flags, nullptr);
    }

    CModelTestApp app;
    COrgModel org{app, 20};
    zt::test::RecordingPrompter prompter;
    CTracking *tracking = nullptr;
    int answer = QDialog::Accepted;
    bool warned = false;
};

TEST_F(TrackedChangesSave, OkAcceptsEveryChangeAndTurnsTrackingOffInOneStep)
{
    Track(true);
    ChangeASurname();
    const long steps = org.UndoCount();
    EXPECT_EQ(Ask(kConvert), EOutcome::Accepted);
    EXPECT_TRUE(warned);
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_FALSE(tracking->IsOn());
    EXPECT_TRUE(tracking->IsEmpty());
    EXPECT_FALSE(org.Model().HasTrackedChanges());
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step of the chart model";
    EXPECT_EQ(org.Surname(org.Box(3)), QStringLiteral("Oberhauser")) << "the change is kept";
}

TEST_F(TrackedChangesSave, CancelRefusesTheSaveAndKeepsTheChangesTracked)
{
    Track(true);
    ChangeASurname();
    const long steps = org.UndoCount();
    answer = QDialog::Rejected;
    EXPECT_EQ(Ask(kConvert), EOutcome::Refused);
    EXPECT_TRUE(warned);
    EXPECT_TRUE(tracking->IsOn());
    EXPECT_TRUE(org.Model().HasTrackedChanges());
    EXPECT_EQ(org.UndoCount(), steps);
}

TEST_F(TrackedChangesSave, NothingIsAskedWhereNothingWouldBeLost)
{
    struct Row
    {
        const char *why;
        bool computed;
        bool changed;
        int flags;
    };
    const Row rows[] = {
        {"a save that keeps the formulas", true, true, 0x1},
        {"a chart without computed fields", false, true, kConvert},
        {"a change list without changes", true, false, kConvert},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        COrgModel fresh{app, 20};
        ASSERT_TRUE(fresh.built);
        CTracking *own = CTracking::Of(fresh.project);
        ASSERT_TRUE(own->SetTrackedChart(fresh.generator->Charts().front()->GetId()));
        if (row.computed) {
            CFieldDef *field = fresh.generator->Fields().Fields()[COrgFields::departmentField];
            CDataHolder::ReadingScope reading(*fresh.project);
            const std::int16_t owner = 3;
            field->SetFieldValue(CFieldDef::tagOwner, &owner, 0);
        }
        if (row.changed) {
            ASSERT_EQ(fresh.SetSurname(fresh.Box(3), QStringLiteral("Oberhauser")), 0);
        }
        const int modals = prompter.ModalRuns();
        EXPECT_EQ(CTrackedChangesSave::BeforeSave(fresh.Model(), fresh.project, row.flags,
                                                  nullptr),
                  EOutcome::NothingTracked);
        EXPECT_EQ(prompter.ModalRuns(), modals);
        EXPECT_TRUE(own->IsOn());
        fresh.project->ClearHistory(true, true);
    }
}

} // namespace kvx::test::TrackedChangesSaveTest
