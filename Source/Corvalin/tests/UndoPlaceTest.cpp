// Undo of a deletion brings the object back where it stood in its ordered list: reports,
// summaries and expression groups among the project's lists, rows among a summary's rows.

#include "AnnotationTestSupport.h"
#include "Corvalin/Annotations/ExpGroup.h"
#include "Corvalin/Annotations/Summary.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvx::test::UndoPlaceTest {

/// What a user deletes (the delete command's target) and what stands in the list for it.
struct Listed
{
    CDataUnknown *target = nullptr;
    CDataUnknown *entry = nullptr;
};

Listed MakeListed(CProject &project, int classId, int id)
{
    if (classId == ciRefGroup) {
        // An expression group comes with its criterion, which the user deletes.
        XPtr<XChCriteria> criteria;
        project.NewCriteria(&criteria, -1);
        XPtr<XChExpGroup> group;
        if (!criteria || !project.GetExpGroup(
                             static_cast<XObj *>(criteria.Get())->AsDataUnknown()->GetId(), &group))
            return {};
        return {static_cast<XObj *>(criteria.Get())->AsDataUnknown(),
                static_cast<XObj *>(group.Get())->AsDataUnknown()};
    }
    CDoingScope step(&project);
    XPtr<CDataUnknown> made = project.CreateObject(&project, classId, id, nullptr);
    return {made.Get(), made.Get()};
}

/// The entries of `mine` in the order the project lists its children of the class.
std::vector<CDataUnknown *> ListedInOrder(CProject &project, int classId,
                                          const std::vector<CDataUnknown *> &mine)
{
    std::vector<CDataUnknown *> order;
    XPtr<XIterator> children;
    project.GetChildren(classId, &children);
    XPtr<XObj> next;
    while (children && children->Next(next)) {
        CDataUnknown *child = next ? next->AsDataUnknown() : nullptr;
        if (std::find(mine.begin(), mine.end(), child) != mine.end())
            order.push_back(child);
    }
    return order;
}

struct ListCase
{
    const char *what;
    int classId;
};

class UndoPlaceInProjectList : public ::testing::TestWithParam<ListCase>
{};

TEST_P(UndoPlaceInProjectList, ADeletedObjectComesBackBetweenItsNeighbours)
{
    const int classId = GetParam().classId;
    XPtr<CProject> project = AnnotationProject();
    std::vector<Listed> made;
    std::vector<CDataUnknown *> entries;
    for (int n = 0; n < 3; ++n) {
        made.push_back(MakeListed(*project, classId, 10 + n));
        ASSERT_NE(made.back().entry, nullptr) << GetParam().what;
        entries.push_back(made.back().entry);
    }
    ASSERT_EQ(ListedInOrder(*project, classId, entries), entries);
    XPtr<CDataUnknown> kept(made[1].entry);

    project->ExecuteCommand(XCommand(4, nullptr, static_cast<XObj *>(made[1].target)));
    const std::vector<CDataUnknown *> without{entries[0], entries[2]};
    ASSERT_EQ(ListedInOrder(*project, classId, entries), without);

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(ListedInOrder(*project, classId, entries), entries) << "back in the middle";
    ASSERT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(ListedInOrder(*project, classId, entries), without);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(ListedInOrder(*project, classId, entries), entries) << "again after a redo";
}

INSTANTIATE_TEST_SUITE_P(Lists, UndoPlaceInProjectList,
                         ::testing::Values(ListCase{"reports", ciReport},
                                           ListCase{"summaries", ciSummary},
                                           ListCase{"expression groups", ciRefGroup}),
                         [](const auto &info) {
                             std::string name = info.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(UndoPlaceInSummary, ADeletedRowComesBackBetweenItsNeighbours)
{
    XPtr<CProject> project = AnnotationProject();
    XPtr<CDataUnknown> made;
    {
        CDoingScope step(project.Get());
        made = project->CreateObject(project.Get(), ciSummary, -1, nullptr);
    }
    auto *summary = dynamic_cast<CSummary *>(made.Get());
    ASSERT_NE(summary, nullptr);
    std::vector<CDataUnknown *> rows;
    for (int n = 0; n < 3; ++n) {
        rows.push_back(summary->AddItem(-1, nullptr));
        ASSERT_NE(rows.back(), nullptr);
    }
    const auto order = [&] {
        std::vector<CDataUnknown *> out;
        for (const auto &item : summary->Items())
            out.push_back(item.Get());
        return out;
    };
    ASSERT_EQ(order(), rows);
    XPtr<CDataUnknown> kept(rows[1]);
    project->ExecuteCommand(XCommand(4, nullptr, static_cast<XObj *>(rows[1])));
    ASSERT_EQ(order(), (std::vector<CDataUnknown *>{rows[0], rows[2]}));
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(order(), rows);
}

// The project deletes a criterion's expression group however the criterion goes: by the
// delete command or straight through the factory.
TEST(UndoPlaceCriteria, ACriterionDeletedThroughTheFactoryTakesItsGroupAlong)
{
    XPtr<CProject> project = AnnotationProject();
    Listed made = MakeListed(*project, ciRefGroup, -1);
    ASSERT_NE(made.entry, nullptr);
    const int id = made.target->GetId();
    XPtr<CDataUnknown> kept(made.target);
    {
        CDoingScope step(project.Get());
        project->DeleteObject(made.target);
    }
    XPtr<XChExpGroup> group;
    EXPECT_FALSE(project->GetExpGroup(id, &group)) << "no group without its criterion";

    ASSERT_EQ(project->UndoRedo(-1), 0);
    ASSERT_TRUE(project->GetExpGroup(id, &group));
    auto *restored = dynamic_cast<CExpGroup *>(group.Get());
    ASSERT_NE(restored, nullptr);
    XPtr<XChCriteria> criteria;
    ASSERT_TRUE(restored->GetCriteria(&criteria));
    EXPECT_EQ(static_cast<XObj *>(criteria.Get())->AsDataUnknown(), made.target);
    ASSERT_EQ(project->UndoRedo(1), 0);
    EXPECT_FALSE(project->GetExpGroup(id, &group));
}

} // namespace kvx::test::UndoPlaceTest
