// The project's profiles as one list of edit copies: free names, the name checks of the
// profile settings dialog's loop, deleting a profile out of the composites made of it (and the
// composite it leaves empty), the question that names them, the current entry through
// deletions, copies (the conditional formats of both condition sets too), the whole list saved in one step that one Undo takes back, and editing one
// profile on its own through the applyer.

#include "Corvalin/tests/support/ProjectComparer.h"
#include "Smorvale/Model/XChClamping.h"
#include "Widgora/EditCopies/ICallCondFormat.h"
#include "Widgora/Profiles/XProfileHolder.h"
#include "Widgora/Texts/ProfileDlgTexts.h"
#include "Widgora/tests/ProfileTestChart.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kvx::test {
namespace {

namespace pt = nmProfileDlgText;

/// A conditional-format caller without a dialog that records the condition sets it is asked to
/// copy, in order.
class CCopyingCondFormat final : public ICallCondFormat
{
public:
    bool PrepareProfile(XProfile &, const std::vector<std::int32_t> &) override { return false; }
    int ShowDialog(QWidget *) override { return 0; }
    void CommitChanges() override {}
    bool CopyConditions(XChClamping *from, XChClamping *to) override
    {
        copied.emplace_back(from, to);
        return true;
    }

    std::vector<std::pair<XChClamping *, XChClamping *>> copied;
};

/// The condition sets of `profile`: the captions' set, then the values' set.
std::pair<XChClamping *, XChClamping *> ConditionSets(XChProfile *profile)
{
    XPtr<XChClamping> captions;
    XPtr<XChClamping> values;
    if (profile) {
        profile->GetCaptionConditions(&captions);
        profile->GetValueConditions(&values);
    }
    return {captions.Get(), values.Get()};
}

class ProfileHolder : public ProfileTestChart
{
public:
    void SetUp() override
    {
        ProfileTestChart::SetUp();
        ScriptDialog();
    }
    XProfileHolder Loaded(long currentId = -1)
    {
        XProfileHolder holder;
        holder.LoadProfiles(AsProject(), currentId);
        return holder;
    }
};

TEST_F(ProfileHolder, ANewProfileTakesTheFirstFreeNumber)
{
    const struct
    {
        QStringList present;
        QString offered;
    } rows[] = {
        {{}, QStringLiteral("Profile1")},
        {{QStringLiteral("Profile1"), QStringLiteral("Profile3")}, QStringLiteral("Profile2")},
        {{QStringLiteral("profile1")}, QStringLiteral("Profile1")}, // names compare by case
    };
    for (const auto &row : rows) {
        for (const auto &profile : Profiles())
            InStep([&] {
                project->ExecuteCommand(XCommand::ForObject(static_cast<XObj *>(profile.Get())));
            });
        ASSERT_TRUE(Profiles().empty());
        for (const QString &name : row.present)
            MakeProfile(name);
        XProfileHolder holder = Loaded();
        shownNames.clear();
        runs.push_back({nullptr, true});
        ASSERT_TRUE(holder.AddItem(nullptr, AsProject(), nullptr, nullptr));
        EXPECT_EQ(shownNames, QStringList{row.offered});
        EXPECT_EQ(holder.NameAt(holder.GetSize() - 1), row.offered);
        EXPECT_EQ(holder.CopyAt(holder.GetSize() - 1)->Items().size(), Fields().size())
            << "a new profile shows every field";
    }
}

TEST_F(ProfileHolder, AnEmptyOrTakenNameOpensTheDialogAgainAndCancelAddsNothing)
{
    MakeProfile(QStringLiteral("Sales"));
    MakeProfile(QStringLiteral("Staff"));
    XProfileHolder holder = Loaded();
    runs = {{Rename(QString()), true},
            {Rename(QStringLiteral("Sales")), true},
            {Rename(QStringLiteral("SALES")), true}};
    ASSERT_TRUE(holder.AddItem(nullptr, AsProject(), nullptr, nullptr));
    EXPECT_EQ(shownNames.size(), 3);
    EXPECT_EQ(prompter.messages,
              (QStringList{pt::profileDlgString(pt::kEnterName),
                           pt::profileDlgString(pt::kNameTaken, QStringLiteral("Sales"))}));
    EXPECT_EQ(holder.NameAt(2), QStringLiteral("SALES"));

    // Editing keeps its own name; another entry's is refused; Cancel leaves the entry.
    prompter.messages.clear();
    runs = {{Rename(QStringLiteral("Staff")), true}, {Rename(QStringLiteral("Sales")), true}};
    ASSERT_TRUE(holder.ModifyAt(0, nullptr, AsProject(), nullptr, nullptr));
    EXPECT_EQ(prompter.messages,
              QStringList{pt::profileDlgString(pt::kNameTaken, QStringLiteral("Staff"))});
    EXPECT_EQ(holder.NameAt(0), QStringLiteral("Sales"));
    runs = {{Rename(QStringLiteral("Gone")), false}};
    EXPECT_FALSE(holder.ModifyAt(1, nullptr, AsProject(), nullptr, nullptr));
    EXPECT_EQ(holder.NameAt(1), QStringLiteral("Staff"));
    runs = {{Rename(QStringLiteral("Other")), false}};
    EXPECT_FALSE(holder.AddItem(nullptr, AsProject(), nullptr, nullptr));
    EXPECT_EQ(holder.GetSize(), 3);
}

TEST_F(ProfileHolder, DeletingTheOnlyMemberOfACompositeDeletesTheCompositeToo)
{
    XPtr<XChProfile> sales = MakeProfile(QStringLiteral("Sales"));
    XPtr<XChProfile> staff = MakeProfile(QStringLiteral("Staff"));
    MakeComposite(QStringLiteral("Only sales"), {sales.Get()});
    MakeComposite(QStringLiteral("Both"), {sales.Get()}, {staff.Get()});
    MakeComposite(QStringLiteral("Staff tabs"), {}, {staff.Get()});
    XProfileHolder holder = Loaded();
    ASSERT_EQ(holder.GetSize(), 5);
    EXPECT_EQ(holder.CompositesOf(0), (QStringList{"Only sales", "Both"}));
    EXPECT_TRUE(holder.CompositesOf(2).isEmpty()) << "composites are no members";

    // The question names the composites concerned; declining it deletes nothing.
    SConfirmData question;
    question.m_nIndex = 0;
    question.m_strQuestion = QStringLiteral("Are you sure?");
    EXPECT_EQ(holder.ShowConfirmDialog(&question), SConfirmData::cmNo);
    EXPECT_TRUE(prompter.messages.isEmpty()) << "the list of composites is asked, not Yes/No";
    // A composite's deletion asks the plain question.
    question.m_nIndex = 2;
    EXPECT_EQ(holder.ShowConfirmDialog(&question), SConfirmData::cmYes);
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("Are you sure?")});

    holder.Delete(0);
    EXPECT_EQ(holder.GetSize(), 3);
    EXPECT_EQ(holder.NameAt(0), QStringLiteral("Staff"));
    EXPECT_EQ(holder.NameAt(1), QStringLiteral("Both"));
    std::vector<std::int32_t> members;
    holder.CopyAt(1)->GetCompositeProfiles(members, true);
    EXPECT_TRUE(members.empty()) << "Sales left the composite that keeps its tab";

    const CProjectRecording before = ChartState();
    const int undo = UndoCount();
    InStep([&] { EXPECT_TRUE(holder.SaveProfiles(AsProject())); });
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(ProfileNames(), (QStringList{"Staff", "Both", "Staff tabs"}));
    InStep([&] { EXPECT_TRUE(holder.SaveProfiles(AsProject())); });
    EXPECT_EQ(UndoCount(), undo + 1) << "a second save without changes does nothing";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(CProjectComparer::Differences(before, ChartState()), std::vector<std::string>{})
        << "one Undo gives the profiles back";
}

TEST_F(ProfileHolder, TheCurrentEntryFollowsDeletions)
{
    for (const char *name : {"A", "B", "C", "D"})
        MakeProfile(QString::fromLatin1(name));
    const struct
    {
        int current, deleted, after;
    } rows[] = {{2, 2, -1}, {2, 0, 1}, {2, 3, 2}};
    for (const auto &row : rows) {
        XProfileHolder holder = Loaded(ProfileIdOf(Profiles()[std::size_t(row.current)].Get()));
        ASSERT_EQ(holder.GetCurrent(), row.current);
        holder.Delete(row.deleted);
        EXPECT_EQ(holder.GetCurrent(), row.after);
        EXPECT_TRUE(holder.IsModified());
    }
}

TEST_F(ProfileHolder, ACopyIsSavedUnderItsCopyNameWithTheSourcesRows)
{
    MakeProfile(QStringLiteral("Sales"));
    XProfileHolder holder = Loaded();
    ASSERT_TRUE(holder.Copy(0));
    ASSERT_TRUE(holder.Copy(0));
    EXPECT_EQ(holder.NameAt(1), QStringLiteral("Copy of Sales"));
    EXPECT_EQ(holder.NameAt(2), QStringLiteral("Copy(2) of Sales"));
    EXPECT_FALSE(holder.Copy(7));
    holder.SetNameAt(2, QStringLiteral("Sales again"));
    InStep([&] { EXPECT_TRUE(holder.SaveProfiles(AsProject())); });
    EXPECT_EQ(ProfileNames(), (QStringList{"Sales", "Copy of Sales", "Sales again"}));
    XProfileHolder reloaded = Loaded();
    ASSERT_EQ(reloaded.GetSize(), 3);
    EXPECT_EQ(reloaded.CopyAt(1)->Items().size(), reloaded.CopyAt(0)->Items().size());

    // A copy not saved yet has no profile to copy from.
    runs.push_back({nullptr, true});
    ASSERT_TRUE(reloaded.AddItem(nullptr, AsProject(), nullptr, nullptr));
    EXPECT_FALSE(reloaded.Copy(3));
}

TEST_F(ProfileHolder, ACopyHasTheCallerCopyBothConditionSetsIntoTheCopysOwn)
{
    MakeProfile(QStringLiteral("Sales"));
    CCopyingCondFormat caller;
    XProfileHolder holder(&caller);
    holder.LoadProfiles(AsProject(), -1);
    ASSERT_TRUE(holder.Copy(0));
    ASSERT_EQ(holder.GetSize(), 2);
    const auto source = ConditionSets(holder.CopyAt(0)->GetOriginalProfile());
    const auto made = ConditionSets(holder.CopyAt(1)->GetOriginalProfile());
    ASSERT_NE(source.first, nullptr);
    ASSERT_NE(source.second, nullptr);
    EXPECT_NE(made.first, source.first);
    EXPECT_NE(made.second, source.second);
    using Copied = std::vector<std::pair<XChClamping *, XChClamping *>>;
    EXPECT_EQ(caller.copied, (Copied{{source.first, made.first}, {source.second, made.second}}));

    // A copy that cannot be made asks nothing.
    caller.copied.clear();
    EXPECT_FALSE(holder.Copy(5));
    EXPECT_TRUE(caller.copied.empty());
}

TEST_F(ProfileHolder, OneProfileEditedOnItsOwnIsOneStepOfTheApplyer)
{
    MakeProfile(QStringLiteral("Sales"));
    CRecordingApplyer applyer(*project, [] { return true; });
    // Cancel: nothing saved, no step.
    EXPECT_FALSE(DoCallProfileDlg(AsProject(), nullptr, nullptr, &applyer, nullptr));
    EXPECT_EQ(applyer.begun, 0);
    // A new profile, its name first refused as taken.
    runs = {{Rename(QStringLiteral("Sales")), true}, {Rename(QStringLiteral("Phones")), true}};
    long made = -1;
    const int undo = UndoCount();
    ASSERT_TRUE(DoCallProfileDlg(AsProject(), nullptr, nullptr, &applyer, nullptr, &made));
    EXPECT_EQ(shownNames.mid(1), (QStringList{"Profile1", "Sales"}));
    EXPECT_EQ(prompter.messages,
              QStringList{pt::profileDlgString(pt::kNameTaken, QStringLiteral("Sales"))});
    EXPECT_EQ(applyer.begun, 1);
    EXPECT_EQ(applyer.applies, 1);
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(ProfileNames(), (QStringList{"Sales", "Phones"}));
    EXPECT_EQ(made, ProfileIdOf(ProfileNamed(QStringLiteral("Phones"))));
    // An existing profile keeps its own name.
    runs = {{nullptr, true}};
    EXPECT_TRUE(DoCallProfileDlg(AsProject(), ProfileNamed(QStringLiteral("Sales")), nullptr,
                                 &applyer, nullptr));
    EXPECT_TRUE(prompter.messages.size() == 1);
    EXPECT_EQ(shownNames.back(), QStringLiteral("Sales"));
    // Without an applyer nothing is shown.
    const int shown = int(shownNames.size());
    EXPECT_FALSE(DoCallProfileDlg(AsProject(), nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(shownNames.size(), shown);
}

TEST_F(ProfileHolder, TheFormanNameNumbersTheProfile)
{
    EXPECT_EQ(XProfileHolder::FormanName(4), QStringLiteral("Profile4"));
}

} // namespace
} // namespace kvx::test
