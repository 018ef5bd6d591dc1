// The list of named edit copies a manage dialog drives: free names, copy names, deletion with
// the current index and the deleted originals, moving, the modified flag and the question
// before a deletion; over copies of groups the engine made.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Holders/XItemsHolder.h"
#include "Widgora/Texts/EditCopyTexts.h"
#include "Widgora/tests/EditCopiesChart.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace kvx::test {
namespace {

namespace ect = nmEditCopyText;

/// The list half of a group holder with the copy command a manage dialog calls.
class CGroupList final : public XItemsHolder<XChExpGroup, XGroup>
{
public:
    void Add(XGroup *group) { appendItem(group); }
    QString NameAt(int index) const override
    {
        XGroup *group = CopyAt(index);
        return group ? group->Name() : QString();
    }
    bool Copy(int index) override
    {
        QString name;
        if (!GetCopyName(index, name))
            return false;
        XPtr<XGroup> copy(new XGroup(*CopyAt(index)));
        copy->ReleaseGroup();
        copy->SetName(name);
        appendItem(copy.Get());
        SetModified();
        return true;
    }
    bool ModifyAt(int, QWidget *, XProject *, IApplyer *, IConstantEdit *) override { return false; }
    bool AddItem(QWidget *, XProject *, IApplyer *, IConstantEdit *) override { return false; }
};

class ItemsHolder : public EditCopiesChart
{
public:
    /// A list of new, unsaved groups named `names`.
    static void Fill(CGroupList &list, std::initializer_list<const char *> names)
    {
        for (const char *name : names) {
            XPtr<XGroup> group(new XGroup);
            group->SetName(QString::fromUtf8(name));
            list.Add(group.Get());
        }
    }
    /// A list of copies of groups saved into the project first, named `names`.
    void FillSaved(CGroupList &list, std::initializer_list<const char *> names)
    {
        for (const char *name : names) {
            XPtr<XGroup> group(new XGroup);
            group->SetName(QString::fromUtf8(name));
            InStep([&] { ASSERT_EQ(group->Save(AsProject()), XGroup::ESaveResult::Written); });
            list.Add(XGroup::Load(group->getOriginal()).Get());
        }
        list.SetModified(false);
    }
    static QStringList Names(const CGroupList &list)
    {
        QStringList names;
        for (int i = 0; i < list.GetSize(); ++i)
            names.push_back(list.NameAt(i));
        return names;
    }
};

struct SHolderCase
{
    const char *what;
    std::function<void(ItemsHolder &, CGroupList &)> run;
};

class ItemsHolderCases : public ItemsHolder, public ::testing::WithParamInterface<SHolderCase>
{
public:
    void Check(CGroupList &list) { GetParam().run(*this, list); }
};

const SHolderCase kHolderCases[] = {
    {"an empty list's free name is the pattern filled with 1",
     [](ItemsHolder &, CGroupList &list) {
         EXPECT_EQ(list.GetFreeName(ect::kGroupName), QStringLiteral("Group1"));
         EXPECT_EQ(list.GetFreeName(ect::kDirectoryName), QStringLiteral("Directory1"));
         EXPECT_EQ(list.GetFreeName(ect::kReportName), QStringLiteral("Report1"));
     }},
    {"the free name fills the first gap",
     [](ItemsHolder &, CGroupList &list) {
         ItemsHolder::Fill(list, {"Group1", "Group3"});
         EXPECT_EQ(list.GetFreeName(ect::kGroupName), QStringLiteral("Group2"));
     }},
    {"names are compared with their case",
     [](ItemsHolder &, CGroupList &list) {
         ItemsHolder::Fill(list, {"Group1"});
         EXPECT_TRUE(list.IsNameFree(QStringLiteral("group1")));
         EXPECT_FALSE(list.IsNameFree(QStringLiteral("Group1")));
         EXPECT_TRUE(list.IsNameFree(QStringLiteral("Group1"), 0)) << "its own index skipped";
         EXPECT_TRUE(list.IsNameFree(QStringLiteral("Group1 "))) << "no trimming";
     }},
    {"copying Sales twice",
     [](ItemsHolder &, CGroupList &list) {
         ItemsHolder::Fill(list, {"Sales"});
         ASSERT_TRUE(list.Copy(0));
         ASSERT_TRUE(list.Copy(0));
         EXPECT_EQ(ItemsHolder::Names(list),
                   QStringList({"Sales", "Copy of Sales", "Copy(2) of Sales"}));
         QString name;
         ASSERT_TRUE(list.GetCopyName(2, name));
         EXPECT_EQ(name, QStringLiteral("Copy(3) of Sales")) << "a copy counts on";
         EXPECT_TRUE(list.IsModified());
     }},
    {"deleting the current item leaves none current",
     [](ItemsHolder &, CGroupList &list) {
         ItemsHolder::Fill(list, {"A", "B", "C"});
         list.SetCurrent(1);
         list.Delete(1);
         EXPECT_EQ(list.GetCurrent(), -1);
         EXPECT_EQ(list.GetSel(), nullptr);
         EXPECT_EQ(ItemsHolder::Names(list), QStringList({"A", "C"}));
     }},
    {"deleting an item before the current one keeps the same item current",
     [](ItemsHolder &, CGroupList &list) {
         ItemsHolder::Fill(list, {"A", "B", "C"});
         list.SetCurrent(2);
         list.Delete(0);
         EXPECT_EQ(list.GetCurrent(), 1);
         ASSERT_NE(list.GetSel(), nullptr);
         EXPECT_EQ(list.GetSel()->Name(), QStringLiteral("C"));
     }},
    {"a never saved item leaves no deleted original",
     [](ItemsHolder &, CGroupList &list) {
         ItemsHolder::Fill(list, {"A"});
         list.Delete(0);
         EXPECT_TRUE(list.DeletedOriginals().empty());
         EXPECT_TRUE(list.IsModified());
     }},
    {"a saved item's original is kept, and stays in the project, until the save",
     [](ItemsHolder &test, CGroupList &list) {
         test.FillSaved(list, {"A", "B"});
         XChExpGroup *original = list.CopyAt(1)->getOriginal();
         const std::size_t groups = test.Groups().size();
         list.Delete(1);
         ASSERT_EQ(list.DeletedOriginals().size(), 1U);
         EXPECT_EQ(list.DeletedOriginals().front().Get(), original);
         EXPECT_EQ(test.Groups().size(), groups);
     }},
    {"Up of the first and Down of the last move nothing and mark the list",
     [](ItemsHolder &, CGroupList &list) {
         ItemsHolder::Fill(list, {"A", "B"});
         EXPECT_FALSE(list.Up(0));
         EXPECT_TRUE(list.IsModified());
         list.SetModified(false);
         EXPECT_FALSE(list.Down(1));
         EXPECT_TRUE(list.IsModified());
         EXPECT_EQ(ItemsHolder::Names(list), QStringList({"A", "B"}));
         EXPECT_TRUE(list.Down(0));
         EXPECT_EQ(ItemsHolder::Names(list), QStringList({"B", "A"}));
         EXPECT_TRUE(list.Up(1));
         EXPECT_EQ(ItemsHolder::Names(list), QStringList({"A", "B"}));
     }},
    {"SetCurrent alone marks the list",
     [](ItemsHolder &, CGroupList &list) {
         ItemsHolder::Fill(list, {"A"});
         EXPECT_FALSE(list.IsModified());
         list.SetCurrent(0);
         EXPECT_TRUE(list.IsModified());
         list.SetCurrent(7);
         EXPECT_EQ(list.GetCurrent(), 7) << "stored as given";
         EXPECT_EQ(list.GetSel(), nullptr);
     }},
    {"indexes outside the list change nothing and are refused",
     [](ItemsHolder &, CGroupList &list) {
         ItemsHolder::Fill(list, {"A", "B"});
         QString name = QStringLiteral("kept");
         EXPECT_EQ(list.At(2), nullptr);
         EXPECT_EQ(list.At(-1), nullptr);
         EXPECT_FALSE(list.Up(2));
         EXPECT_FALSE(list.Down(-1));
         EXPECT_FALSE(list.GetCopyName(5, name));
         EXPECT_EQ(name, QStringLiteral("kept"));
         list.Delete(9);
         EXPECT_FALSE(list.IsModified());
         EXPECT_EQ(ItemsHolder::Names(list), QStringList({"A", "B"}));
     }},
};

TEST_P(ItemsHolderCases, Behaves)
{
    CGroupList list;
    Check(list);
}

INSTANTIATE_TEST_SUITE_P(EditCopies, ItemsHolderCases, ::testing::ValuesIn(kHolderCases),
                         [](const ::testing::TestParamInfo<SHolderCase> &info) {
                             std::string name;
                             for (const char *c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST_F(ItemsHolder, TheConfirmationAsksOnlyWhenToldAndAnswersByTheButton)
{
    zt::test::RecordingPrompter prompter;
    CGroupList list;
    SConfirmData noAsking{1, ect::editCopyString(ect::kDeleteGroup), 0, nullptr};
    EXPECT_EQ(list.ShowConfirmDialog(&noAsking), SConfirmData::cmNotAsked);
    EXPECT_EQ(list.ShowConfirmDialog(nullptr), SConfirmData::cmNotAsked);
    EXPECT_TRUE(prompter.Prompts().empty()) << "nothing shown";

    SConfirmData asking{0, ect::editCopyString(ect::kDeleteGroup), 0, nullptr};
    prompter.Script({zt::platform::IDYES, zt::platform::IDNO});
    EXPECT_EQ(list.ShowConfirmDialog(&asking), SConfirmData::cmYes);
    EXPECT_EQ(list.ShowConfirmDialog(&asking), SConfirmData::cmNo);
    const auto prompts = prompter.Prompts();
    ASSERT_EQ(prompts.size(), 2U);
    EXPECT_EQ(prompts[0].text, QStringLiteral("Are you sure you want to delete the selected group? "
                                              "Any other functionality that depends on the group "
                                              "will also be affected."));
    EXPECT_EQ(prompts[0].buttons, zt::platform::MB_YESNO);
    EXPECT_EQ(prompts[0].icon, zt::platform::MB_ICONWARNING);
}

TEST_F(ItemsHolder, AHolderCopySharesTheCopiesAndTheDeletedOriginals)
{
    CGroupList list;
    FillSaved(list, {"A", "B"});
    list.Delete(0);
    list.SetCurrent(0);
    const CGroupList copy(list);
    EXPECT_EQ(copy.GetSize(), 1);
    EXPECT_EQ(copy.CopyAt(0), list.CopyAt(0));
    EXPECT_EQ(copy.DeletedOriginals(), list.DeletedOriginals());
    EXPECT_EQ(copy.GetCurrent(), 0);
    EXPECT_TRUE(copy.IsModified());
}

} // namespace
} // namespace kvx::test
