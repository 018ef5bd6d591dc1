// The edit copy of an expression group: loading, the assignment's own criteria, and what each
// save writes into an engine-built project (the group made, its style applied and its name
// set, or the group deleted), all inside the caller's one step.

#include "Corvalin/Styles/FormulaStyles.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Smorvale/Expression/Expression.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/tests/EditCopiesChart.h"

#include <gtest/gtest.h>

namespace kvx::test {
namespace {

using EGroupSave = XGroup::ESaveResult;

class GroupCopy : public EditCopiesChart
{
public:
    XPtr<CExpression> Criteria(const QString &text)
    {
        CExprParser parser(false, nullptr, false, false);
        XPtr<CExpression> read = parser.ReadExpression(text, AsProject());
        EXPECT_TRUE(read) << text.toStdString() << ": " << parser.GetLastError().toStdString();
        return read;
    }
    /// A new copy named `name` over `[Department] = "Sales"`, boxes outside hidden.
    XPtr<XGroup> NewCopy(const QString &name)
    {
        XPtr<XGroup> group(new XGroup);
        group->SetName(name);
        group->m_expression = Criteria(QStringLiteral("[Department] = \"Sales\""));
        group->m_groupValue = egHideOutside;
        group->m_groupFlag = 1;
        return group;
    }
    /// Saves `group` in one step of its own; the step's undo entries are counted.
    EGroupSave SaveInStep(XGroup &group, int *steps = nullptr)
    {
        const int before = UndoCount();
        EGroupSave result = EGroupSave::Failed;
        InStep([&] { result = group.Save(AsProject()); });
        if (steps)
            *steps = UndoCount() - before;
        return result;
    }
    static QString CriteriaText(const XGroup &group)
    {
        return group.m_expression ? group.m_expression->Stringize() : QString();
    }
};

TEST_F(GroupCopy, ANewCopyIsModifiedAndALoadedOneIsNot)
{
    XPtr<XGroup> fresh(new XGroup);
    EXPECT_TRUE(fresh->IsModified());
    EXPECT_EQ(fresh->GetMembers(), CExpGroupStyle::AllMembers);
    EXPECT_EQ(fresh->getOriginal(), nullptr);

    XPtr<XGroup> saved = NewCopy(QStringLiteral("Sales"));
    ASSERT_EQ(SaveInStep(*saved), EGroupSave::Written);
    const XPtr<XGroup> loaded = XGroup::Load(saved->getOriginal());
    EXPECT_FALSE(loaded->IsModified());
    EXPECT_EQ(loaded->getOriginal(), saved->getOriginal());

    XGroup *none = nullptr;
    XGroup::NewGroup(&none, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->IsModified()) << "a null group gives an unnamed, unmodified copy";
    EXPECT_TRUE(none->Name().isEmpty());
    none->Release();
    XGroup::NewGroup(nullptr, saved->getOriginal()); // nothing to fill: nothing happens
}

TEST_F(GroupCopy, SavingANewGroupMakesOneGroupWithItsStyleAndNameInOneStep)
{
    const std::size_t before = Groups().size();
    XPtr<XGroup> group = NewCopy(QStringLiteral("Sales"));
    int steps = 0;
    ASSERT_EQ(SaveInStep(*group, &steps), EGroupSave::Written);
    EXPECT_EQ(steps, 1) << "create, style and name undo together";
    const auto groups = Groups();
    ASSERT_EQ(groups.size(), before + 1);
    XChExpGroup *made = groups.back().Get();
    EXPECT_EQ(group->getOriginal(), made);
    EXPECT_FALSE(group->IsModified());
    EXPECT_EQ(NameOf(made), QStringLiteral("Sales"));

    // Read back through a fresh copy, the saved copy comes back equal.
    const XPtr<XGroup> back = XGroup::Load(made);
    EXPECT_EQ(back->Name(), group->Name());
    EXPECT_EQ(back->m_groupValue & CExpGroupStyle::AllMembers, egHideOutside);
    EXPECT_EQ(back->m_groupFlag, 1);
    EXPECT_EQ(CriteriaText(*back), CriteriaText(*group));

    // A second save without changes writes nothing.
    EXPECT_EQ(SaveInStep(*group, &steps), EGroupSave::Unchanged);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(Groups().size(), before + 1);
}

TEST_F(GroupCopy, AGroupDeletedBeforeItsFirstSaveLeavesNoTrace)
{
    const std::size_t before = Groups().size();
    XPtr<XGroup> group = NewCopy(QStringLiteral("Gone"));
    group->Delete();
    int steps = 0;
    EXPECT_EQ(SaveInStep(*group, &steps), EGroupSave::Dropped);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(Groups().size(), before);
}

TEST_F(GroupCopy, SavingADeletedLoadedGroupDeletesItOnce)
{
    XPtr<XGroup> group = NewCopy(QStringLiteral("Sales"));
    ASSERT_EQ(SaveInStep(*group), EGroupSave::Written);
    const std::size_t before = Groups().size();
    XPtr<XGroup> loaded = XGroup::Load(group->getOriginal());
    loaded->Delete();
    EXPECT_TRUE(loaded->IsModified());
    int steps = 0;
    EXPECT_EQ(SaveInStep(*loaded, &steps), EGroupSave::Deleted);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(Groups().size(), before - 1);
    EXPECT_EQ(loaded->getOriginal(), nullptr);
    EXPECT_FALSE(loaded->IsModified());
    EXPECT_EQ(SaveInStep(*loaded), EGroupSave::Dropped) << "nothing left to delete";
    EXPECT_EQ(Groups().size(), before - 1);
}

TEST_F(GroupCopy, AnAssignedCopyHasCriteriaOfItsOwnAndTheSameGroup)
{
    XPtr<XGroup> source = NewCopy(QStringLiteral("Sales"));
    ASSERT_EQ(SaveInStep(*source), EGroupSave::Written);
    XPtr<XGroup> copy(new XGroup);
    *copy = *source;
    EXPECT_EQ(copy->getOriginal(), source->getOriginal());
    EXPECT_EQ(copy->Name(), source->Name());
    ASSERT_TRUE(copy->m_expression);
    EXPECT_NE(copy->m_expression.Get(), source->m_expression.Get());
    const QString sourceText = CriteriaText(*source);
    copy->m_expression = Criteria(QStringLiteral("[Department] = \"Finance\""));
    EXPECT_EQ(CriteriaText(*source), sourceText);
    EXPECT_NE(CriteriaText(*copy), sourceText);

    const XPtr<XGroup> constructed(new XGroup(*source));
    EXPECT_NE(constructed->m_expression.Get(), source->m_expression.Get());
    EXPECT_EQ(CriteriaText(*constructed), sourceText);
}

TEST_F(GroupCopy, AReleasedGroupIsSavedAsASecondGroupLeavingTheFirstAlone)
{
    XPtr<XGroup> first = NewCopy(QStringLiteral("Sales"));
    ASSERT_EQ(SaveInStep(*first), EGroupSave::Written);
    XChExpGroup *original = first->getOriginal();
    const std::size_t before = Groups().size();

    XPtr<XGroup> second(new XGroup(*XGroup::Load(original)));
    second->ReleaseGroup();
    second->SetName(QStringLiteral("Copy of Sales"));
    second->m_groupValue = egHideContent;
    EXPECT_TRUE(second->IsModified());
    ASSERT_EQ(SaveInStep(*second), EGroupSave::Written);
    ASSERT_EQ(Groups().size(), before + 1);
    EXPECT_NE(second->getOriginal(), original);
    EXPECT_EQ(NameOf(second->getOriginal()), QStringLiteral("Copy of Sales"));
    EXPECT_EQ(XGroup::Load(second->getOriginal())->m_groupValue & 7, egHideContent);
    EXPECT_EQ(CriteriaText(*XGroup::Load(second->getOriginal())), CriteriaText(*first));
    EXPECT_EQ(NameOf(original), QStringLiteral("Sales"));
    EXPECT_EQ(XGroup::Load(original)->m_groupValue & 7, egHideOutside);
}

TEST_F(GroupCopy, WithoutAGroupFromTheProjectNothingIsWrittenAndTheCopyStaysModified)
{
    const std::size_t before = Groups().size();
    XPtr<XGroup> group = NewCopy(QStringLiteral("Nowhere"));
    EXPECT_EQ(group->Save(nullptr), EGroupSave::NotCreated);
    EXPECT_TRUE(group->IsModified());
    EXPECT_EQ(group->getOriginal(), nullptr);
    // A step whose failure is pending makes nothing: the save writes nothing either.
    EGroupSave result = EGroupSave::Written;
    InStep([&] {
        Project()->SetResult(3, true);
        result = group->Save(AsProject());
    });
    EXPECT_NE(result, EGroupSave::Written);
    EXPECT_TRUE(group->IsModified());
    EXPECT_EQ(Groups().size(), before);
    // Once the project can make the group, the same copy is written whole.
    EXPECT_EQ(SaveInStep(*group), EGroupSave::Written);
    EXPECT_EQ(NameOf(group->getOriginal()), QStringLiteral("Nowhere"));
}

} // namespace
} // namespace kvx::test
