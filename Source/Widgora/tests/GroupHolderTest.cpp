// The chart's groups as one list of edit copies: loading without the built-in group, the
// check marks, adding and editing through the group dialog with its name checks, and saving
// the whole list (the copies, their order, the deletions and the shown group) as one step
// that one Undo takes back whole.

#include "Widgora/Holders/XGroupHolder.h"
#include "Widgora/Texts/HolderTexts.h"
#include "Widgora/tests/HoldersChart.h"

#include <gtest/gtest.h>

namespace kvx::test {
namespace {

class GroupHolder : public HoldersChart
{
public:
    static int IdOf(XChExpGroup *group)
    {
        auto *data = group ? dynamic_cast<XDataUnknown *>(static_cast<XObj *>(group)) : nullptr;
        return data ? int(data->GetId()) : -1;
    }
    /// The group the chart shows (the built-in one when it has none of its own).
    XObj *ShownGroup() const
    {
        XPtr<XObj> shown;
        OwnChart()->GetGroupExpr(&shown);
        return shown ? static_cast<XObj *>(shown->AsDataUnknown()) : nullptr;
    }
    static XObj *DataOf(XChExpGroup *group)
    {
        return group ? static_cast<XObj *>(static_cast<XObj *>(group)->AsDataUnknown()) : nullptr;
    }
    /// Saves `holder` in one step of the applyer's kind; the steps it added.
    int SaveInStep(XGroupHolder &holder, XChart *chart, bool *done = nullptr)
    {
        const int before = UndoCount();
        bool result = false;
        InStep([&] { result = holder.SaveGroups(AsProject(), chart); });
        if (done)
            *done = result;
        return UndoCount() - before;
    }
};

TEST_F(GroupHolder, LoadingListsEveryGroupButTheBuiltInOneAndFindsTheCurrentById)
{
    XChExpGroup *a = MakeGroup(QStringLiteral("A"));
    XChExpGroup *b = MakeGroup(QStringLiteral("B"));
    const struct
    {
        int id;
        int current;
    } cases[] = {{IdOf(b), 1}, {IdOf(a), 0}, {0, -1}, {-1, -1}, {9999, -1}};
    for (const auto &c : cases) {
        XGroupHolder holder;
        holder.LoadGroups(AsProject(), c.id);
        ASSERT_EQ(holder.GetSize(), 2) << "the built-in group of every box is not listed";
        EXPECT_EQ(holder.NameAt(0), QStringLiteral("A"));
        EXPECT_EQ(holder.NameAt(1), QStringLiteral("B"));
        EXPECT_EQ(holder.GetCurrent(), c.current) << "id " << c.id;
        EXPECT_FALSE(holder.IsModified());
        EXPECT_TRUE(holder.IsCheckList());
    }
}

TEST_F(GroupHolder, DeletionsReachTheProjectOnlyForLoadedGroupsAndOnlyOnSave)
{
    MakeGroup(QStringLiteral("A"));
    MakeGroup(QStringLiteral("B"));
    XGroupHolder holder;
    holder.LoadGroups(AsProject(), -1);
    dialogs.groupRuns.push_back({[](XGroup &g) { g.SetName(QStringLiteral("New")); }, true});
    ASSERT_TRUE(holder.AddItem(nullptr, AsProject(), nullptr, nullptr));
    ASSERT_EQ(holder.GetSize(), 3);
    holder.Delete(2); // the new one: never in the project
    holder.Delete(0); // A: stays until the save
    EXPECT_EQ(GroupNames(), (QStringList{"A", "B"}));
    EXPECT_EQ(holder.DeletedOriginals().size(), 1U) << "only a loaded group leaves an original";

    bool done = false;
    EXPECT_EQ(SaveInStep(holder, nullptr, &done), 1);
    EXPECT_TRUE(done);
    EXPECT_EQ(GroupNames(), QStringList{"B"});
    EXPECT_TRUE(holder.DeletedOriginals().empty());
    EXPECT_FALSE(holder.IsModified());
}

TEST_F(GroupHolder, AGroupMovedUpIsSavedInTheListOrder)
{
    MakeGroup(QStringLiteral("A"));
    MakeGroup(QStringLiteral("B"));
    MakeGroup(QStringLiteral("C"));
    XGroupHolder holder;
    holder.LoadGroups(AsProject(), -1);
    ASSERT_TRUE(holder.Up(2));
    ASSERT_TRUE(holder.Up(1));
    EXPECT_FALSE(holder.Up(0));
    EXPECT_EQ(SaveInStep(holder, nullptr), 1);
    EXPECT_EQ(GroupNames(), (QStringList{"C", "A", "B"}));
    XGroupHolder again;
    again.LoadGroups(AsProject(), -1);
    EXPECT_EQ(again.NameAt(0), QStringLiteral("C"));
}

TEST_F(GroupHolder, OnlyASavedGroupTakesTheCheckMark)
{
    MakeGroup(QStringLiteral("A"));
    XGroupHolder holder;
    holder.LoadGroups(AsProject(), -1);
    dialogs.groupRuns.push_back({nullptr, true});
    ASSERT_TRUE(holder.AddItem(nullptr, AsProject(), nullptr, nullptr));
    EXPECT_EQ(holder.NameAt(1), QStringLiteral("Group1"));
    const struct
    {
        int index;
        bool canCheck;
        bool included;
    } cases[] = {{0, true, true}, {1, false, true}, {2, false, false}, {-1, false, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(holder.IsCanChecked(c.index), c.canCheck) << c.index;
        EXPECT_EQ(holder.IsIncluded(c.index), c.included) << c.index;
    }
    holder.SetModified(false);
    holder.SetIncluded(0, false);
    EXPECT_FALSE(holder.IsIncluded(0));
    EXPECT_TRUE(holder.IsModified());
    EXPECT_TRUE(holder.CopyAt(0)->IsModified());
}

TEST_F(GroupHolder, AddingAsksAgainForAnEmptyOrTakenNameAndCancelAddsNothing)
{
    MakeGroup(QStringLiteral("Sales"));
    XGroupHolder holder;
    holder.LoadGroups(AsProject(), -1);
    CRecordingApplyer applyer(*Project(), [&] { return holder.SaveGroups(AsProject(), nullptr); });
    dialogs.groupRuns.push_back({[](XGroup &g) { g.SetName(QString()); }, true});
    dialogs.groupRuns.push_back({[](XGroup &g) { g.SetName(QStringLiteral("Sales")); }, true});
    dialogs.groupRuns.push_back({[](XGroup &g) { g.SetName(QStringLiteral("Export")); }, true});
    const int undo = UndoCount();
    ASSERT_TRUE(holder.AddItem(nullptr, AsProject(), &applyer, nullptr));
    EXPECT_EQ(dialogs.shown, (QStringList{"Group1", "", "Sales"}));
    EXPECT_EQ(prompter.messages,
              (QStringList{nmHolderText::holderString(nmHolderText::kEnterGroupName),
                           nmHolderText::holderString(nmHolderText::kGroupNameTaken,
                                                      QStringLiteral("Sales"))}));
    EXPECT_EQ(applyer.begun, 1);
    EXPECT_EQ(applyer.applies, 1);
    EXPECT_EQ(applyer.ended, 1);
    EXPECT_EQ(UndoCount(), undo + 1) << "one committed edit, one step";
    EXPECT_EQ(GroupNames(), (QStringList{"Sales", "Export"}));

    // Cancelled: nothing added, nothing applied.
    dialogs.groupRuns.push_back({[](XGroup &g) { g.SetName(QStringLiteral("Other")); }, false});
    EXPECT_FALSE(holder.AddItem(nullptr, AsProject(), &applyer, nullptr));
    EXPECT_EQ(holder.GetSize(), 2);
    EXPECT_EQ(applyer.begun, 1);
    EXPECT_EQ(UndoCount(), undo + 1);

    // Editing keeps its own name free to keep.
    dialogs.groupRuns.push_back({[](XGroup &g) {
                                    g.m_groupValue = egHideOutside;
                                    g.SetModified();
                                },
                                true});
    ASSERT_TRUE(holder.ModifyAt(0, nullptr, AsProject(), &applyer, nullptr));
    EXPECT_EQ(applyer.begun, 2);
    EXPECT_EQ(UndoCount(), undo + 2);
    EXPECT_EQ(XGroup::Load(Groups().back().Get())->Name(), QStringLiteral("Export"));
}

TEST_F(GroupHolder, TheSavedCurrentGroupBecomesTheShownOneOnlyWhenItChangedOrDiffersAndIsIncluded)
{
    XChExpGroup *a = MakeGroup(QStringLiteral("A"));
    XChExpGroup *b = MakeGroup(QStringLiteral("B"));
    XObj *builtIn = ShownGroup();
    ASSERT_NE(builtIn, nullptr);
    ASSERT_NE(builtIn, DataOf(a));

    // A current group that differs from the shown one and is included: shown.
    {
        XGroupHolder holder;
        holder.LoadGroups(AsProject(), IdOf(a));
        holder.SetModified();
        EXPECT_EQ(SaveInStep(holder, Chart()), 1);
        EXPECT_EQ(ShownGroup(), DataOf(a));
    }
    // The current group already shown, unchanged, with another group renamed: the chart is
    // left alone (the shown group stays, one step for the rename).
    {
        XGroupHolder holder;
        holder.LoadGroups(AsProject(), IdOf(a));
        holder.SetNameAt(1, QStringLiteral("B2"));
        EXPECT_EQ(SaveInStep(holder, Chart()), 1);
        EXPECT_EQ(ShownGroup(), DataOf(a));
        EXPECT_EQ(NameOf(static_cast<XObj *>(b)), QStringLiteral("B2"));
    }
    // A current group taken out of the chart's groups is not shown.
    {
        XGroupHolder holder;
        holder.LoadGroups(AsProject(), IdOf(b));
        holder.SetIncluded(1, false);
        SaveInStep(holder, Chart());
        EXPECT_EQ(ShownGroup(), DataOf(a));
    }
    // Without a chart nothing is shown.
    {
        XGroupHolder holder;
        holder.LoadGroups(AsProject(), IdOf(b));
        holder.SetIncluded(1, true);
        SaveInStep(holder, nullptr);
        EXPECT_EQ(ShownGroup(), DataOf(a));
    }
}

TEST_F(GroupHolder, OneUndoAfterSavingTheListGivesTheChartBackEqual)
{
    MakeGroup(QStringLiteral("A"));
    XChExpGroup *b = MakeGroup(QStringLiteral("B"));
    MakeGroup(QStringLiteral("C"));
    const CProjectRecording before = ChartState();
    XGroupHolder holder;
    holder.LoadGroups(AsProject(), IdOf(b));
    holder.SetNameAt(0, QStringLiteral("A2"));
    ASSERT_TRUE(holder.Down(0));
    ASSERT_TRUE(holder.Copy(1));
    holder.Delete(2);
    dialogs.groupRuns.push_back({[](XGroup &g) { g.SetName(QStringLiteral("D")); }, true});
    ASSERT_TRUE(holder.AddItem(nullptr, AsProject(), nullptr, nullptr));
    ASSERT_EQ(SaveInStep(holder, Chart()), 1);
    EXPECT_EQ(GroupNames(), (QStringList{"B", "A2", "Copy of A2", "D"}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(CProjectComparer::Differences(before, ChartState()), std::vector<std::string>{});
}

} // namespace
} // namespace kvx::test
