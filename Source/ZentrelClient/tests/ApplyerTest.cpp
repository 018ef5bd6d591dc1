// The dialogs' applier: every change it applies is one undo step named after it, and a restore
// takes back exactly the steps made since the saved position, leaving nothing to redo.

#include "ModelTestSupport.h"

#include "ZentrelClient/Model/Applyer.h"

#include <gtest/gtest.h>

namespace kvx::test::ApplyerTest {

/// A dialog's applier that writes one surname, as a manage dialog writes its edit copy back.
class CSurnameApplyer final : public CApplyer
{
public:
    CSurnameApplyer(COrgModel &org, const QString &name)
        : CApplyer(&org.Model(), name)
        , m_org(org)
    {}
    bool Apply() override { return m_org.SetSurname(box, text) == 0; }

    CPosition *box = nullptr;
    QString text;

private:
    COrgModel &m_org;
};

TEST(Applyer, ARestoreUndoesExactlyTheStepsSinceTheSavedPosition)
{
    CModelTestApp app;
    COrgModel org(app);
    ASSERT_TRUE(org.built);
    // A change before the dialog opened stays.
    ASSERT_EQ(org.SetSurname(org.Box(1), QStringLiteral("Before")), 0);
    const long before = org.UndoCount();
    std::vector<QString> surnames;
    for (int index = 2; index <= 4; ++index)
        surnames.push_back(org.Surname(org.Box(index)));

    CSurnameApplyer applyer(org, QStringLiteral("Modify profile"));
    applyer.SaveUndoPosition();
    EXPECT_EQ(applyer.SavedUndoCount(), before);
    for (int index = 2; index <= 4; ++index) {
        applyer.BeginStep();
        applyer.box = org.Box(index);
        applyer.text = QStringLiteral("Dialog %1").arg(index);
        EXPECT_TRUE(applyer.Apply());
        applyer.EndStep();
    }
    EXPECT_EQ(org.UndoCount(), before + 3) << "one step per change";

    applyer.RestoreUndoPosition();
    for (int index = 2; index <= 4; ++index)
        EXPECT_EQ(org.Surname(org.Box(index)), surnames[std::size_t(index - 2)]) << index;
    EXPECT_EQ(org.Surname(org.Box(1)), QStringLiteral("Before"));
    EXPECT_EQ(org.RedoCount(), 0) << "the undone steps cannot come back";
    EXPECT_EQ(applyer.SavedUndoCount(), -1);
    EXPECT_EQ(org.project->GetStepDepth(), 0);

    const long after = org.UndoCount();
    EXPECT_EQ(after, before) << "the history is back where the dialog found it";
    applyer.RestoreUndoPosition();
    EXPECT_EQ(org.UndoCount(), after) << "a second restore does nothing";
    EXPECT_EQ(org.Surname(org.Box(1)), QStringLiteral("Before"));
}

TEST(Applyer, ACancelledStepLeavesNothingAndStrayCallsAreIgnored)
{
    CModelTestApp app;
    COrgModel org(app);
    ASSERT_TRUE(org.built);
    CSurnameApplyer applyer(org, QStringLiteral("Manage directories"));
    applyer.EndStep(); // no step yet
    applyer.CancelStep();
    applyer.RestoreUndoPosition(); // no saved position
    EXPECT_EQ(org.UndoCount(), 0);

    const QString before = org.Surname(org.Box(5));
    applyer.BeginStep();
    applyer.box = org.Box(5);
    applyer.text = QStringLiteral("Cancelled");
    EXPECT_TRUE(applyer.Apply());
    applyer.CancelStep();
    EXPECT_EQ(org.Surname(org.Box(5)), before);
    EXPECT_EQ(org.UndoCount(), 0);
    EXPECT_EQ(org.project->GetStepDepth(), 0);

    // A step left open is ended by the next begin.
    applyer.BeginStep();
    applyer.box = org.Box(6);
    applyer.text = QStringLiteral("Left open");
    EXPECT_TRUE(applyer.Apply());
    applyer.BeginStep();
    EXPECT_EQ(org.UndoCount(), 1);
    applyer.EndStep();
    EXPECT_EQ(org.project->GetStepDepth(), 0);
}

} // namespace kvx::test::ApplyerTest
