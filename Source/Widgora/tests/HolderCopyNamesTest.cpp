// What the three holders share: a copy of an item named Sales is named "Copy of Sales" and
// marks the holder modified, and a second copy "Copy(2) of Sales".

#include "Widgora/Holders/XDirectoryHolder.h"
#include "Widgora/Holders/XGroupHolder.h"
#include "Widgora/Holders/XReportsHolder.h"
#include "Widgora/tests/HoldersChart.h"

#include <gtest/gtest.h>

namespace kvx::test {
namespace {

class HolderCopyNames : public HoldersChart
{
};

TEST_F(HolderCopyNames, ACopyOfSalesIsCopyOfSalesInEveryHolder)
{
    MakeGroup(QStringLiteral("Sales"));
    MakeReport(QStringLiteral("Sales"));
    {
        XDirectoryHolder made;
        dialogs.directoryRuns.push_back({[](XDirectory &d) { d.SetName(QStringLiteral("Sales")); }, true});
        ASSERT_TRUE(made.AddItem(nullptr, AsProject(), nullptr, nullptr));
        InStep([&] { made.SaveDirectories(AsProject()); });
    }
    XGroupHolder groups;
    groups.LoadGroups(AsProject(), -1);
    XDirectoryHolder directories;
    directories.LoadDirectories(AsProject(), -1);
    XReportsHolder reports;
    reports.LoadReports(AsProject(), -1);
    IXItemsHolder *holders[] = {&groups, &directories, &reports};
    const char *kinds[] = {"groups", "directories", "reports"};
    for (int i = 0; i < 3; ++i) {
        IXItemsHolder &holder = *holders[i];
        ASSERT_EQ(holder.GetSize(), 1) << kinds[i];
        ASSERT_EQ(holder.NameAt(0), QStringLiteral("Sales")) << kinds[i];
        ASSERT_TRUE(holder.Copy(0)) << kinds[i];
        ASSERT_TRUE(holder.Copy(0)) << kinds[i];
        EXPECT_EQ(holder.NameAt(1), QStringLiteral("Copy of Sales")) << kinds[i];
        EXPECT_EQ(holder.NameAt(2), QStringLiteral("Copy(2) of Sales")) << kinds[i];
        EXPECT_FALSE(holder.Copy(3)) << kinds[i];
        EXPECT_FALSE(holder.Copy(-1)) << kinds[i];
    }
    EXPECT_TRUE(groups.IsModified());
    EXPECT_TRUE(directories.IsModified());
    EXPECT_TRUE(reports.IsModified());

    // Saved, each copy is an item of its own in the project.
    const int undo = UndoCount();
    InStep([&] {
        groups.SaveGroups(AsProject(), nullptr);
        directories.SaveDirectories(AsProject());
        reports.SaveReports(AsProject());
    });
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(GroupNames(), (QStringList{"Sales", "Copy of Sales", "Copy(2) of Sales"}));
    EXPECT_EQ(ReportNames(), (QStringList{"Sales", "Copy of Sales", "Copy(2) of Sales"}));
}

} // namespace
} // namespace kvx::test
