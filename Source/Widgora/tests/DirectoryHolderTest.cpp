// The chart's directories as one list of edit copies: loading, adding through the directory
// dialog (none without a field to show), copies, and the whole list saved in one step.

#include "Widgora/Holders/XDirectoryHolder.h"
#include "Widgora/Texts/HolderTexts.h"
#include "Widgora/tests/HoldersChart.h"

#include <gtest/gtest.h>

namespace kvx::test {
namespace {

class DirectoryHolder : public HoldersChart
{
public:
    QStringList DirectoryNames() const
    {
        XPtr<XIterator> indexes;
        project->GetIndexes(&indexes);
        QStringList names;
        for (const auto &index : All<XChIndex>(indexes.Get()))
            names << NameOf(static_cast<XObj *>(index.Get()));
        return names;
    }
    /// A directory named `name` added through the holder's dialog and saved in one step.
    void AddDirectory(XDirectoryHolder &holder, const QString &name)
    {
        dialogs.directoryRuns.push_back({[name](XDirectory &d) { d.SetName(name); }, true});
        ASSERT_TRUE(holder.AddItem(nullptr, AsProject(), nullptr, nullptr));
        InStep([&] { holder.SaveDirectories(AsProject()); });
    }
};

TEST_F(DirectoryHolder, AddedDirectoriesAreSavedReorderedAndDeletedAsTheListSays)
{
    XDirectoryHolder holder;
    holder.LoadDirectories(AsProject(), -1);
    EXPECT_EQ(holder.GetCurrent(), -1);
    AddDirectory(holder, QStringLiteral("Staff"));
    AddDirectory(holder, QStringLiteral("Phones"));
    EXPECT_EQ(dialogs.shown, (QStringList{"Directory1", "Directory1"}))
        << "the free name counts the list's names, not the engine's";
    EXPECT_EQ(dialogs.sections, (QStringList{"ProfilePgStg", "ProfilePgStg"}));
    EXPECT_EQ(DirectoryNames(), (QStringList{"Staff", "Phones"}));

    XDirectoryHolder loaded;
    loaded.LoadDirectories(AsProject(), -1);
    ASSERT_EQ(loaded.GetSize(), 2);
    ASSERT_TRUE(loaded.Copy(0));
    EXPECT_EQ(loaded.NameAt(2), QStringLiteral("Copy of Staff"));
    ASSERT_TRUE(loaded.Down(0));
    loaded.Delete(0); // Phones
    const int undo = UndoCount();
    InStep([&] { loaded.SaveDirectories(AsProject()); });
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(DirectoryNames(), (QStringList{"Staff", "Copy of Staff"}));
}

TEST_F(DirectoryHolder, NoDirectoryIsOfferedWhenNoPersonFieldIsEligible)
{
    // A project without persons' fields: the organisation's are all taken out.
    XPtr<CProject> bare = CProject::MakeProject(&host);
    bare->Attach();
    XDirectoryHolder holder;
    EXPECT_FALSE(holder.AddItem(nullptr, static_cast<XProject *>(bare.Get()), nullptr, nullptr));
    EXPECT_EQ(prompter.messages,
              QStringList{nmHolderText::holderString(nmHolderText::kNoDirectoryFields)});
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(holder.GetSize(), 0);
    bare->ClearHistory(true, true);
}

TEST_F(DirectoryHolder, TheFormanNameNumbersTheDirectory)
{
    EXPECT_EQ(XDirectoryHolder::FormanName(3), QStringLiteral("Directory3"));
}

} // namespace
} // namespace kvx::test
