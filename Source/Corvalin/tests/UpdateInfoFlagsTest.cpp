// The flag words of the objects a step reports: found again through the table's growth and
// erasures, listed in address order, and counted once each.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Corvalin/Project/UpdateInfoFlags.h"
#include "ProjectTestSupport.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::UpdateInfoFlagsTest {

namespace {

std::vector<XPtr<TestNode>> makeNodes(CProject &project, int count, int classId)
{
    std::vector<XPtr<TestNode>> nodes;
    for (int id = 1; id <= count; ++id) {
        nodes.push_back(MakeNode(&project, id));
        nodes.back()->reportedClassId = classId;
    }
    return nodes;
}

} // namespace

TEST(UpdateFlagTable, FindsEveryWordThroughGrowthAndErasure)
{
    XPtr<CProject> project = AttachedProject();
    const std::vector<XPtr<TestNode>> nodes = makeNodes(*project, 700, ciPosition);
    CUpdateFlagTable table;
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        auto [word, made] = table.Insert(nodes[at].Get(), static_cast<int>(at) + 1);
        ASSERT_TRUE(made);
        ASSERT_EQ(*word, static_cast<int>(at) + 1);
        // Erasing as it grows leaves erased entries along the runs of later objects.
        if (at % 3 == 0) {
            EXPECT_TRUE(table.Erase(nodes[at].Get()));
        }
    }
    EXPECT_FALSE(table.Erase(nodes[0].Get())) << "already erased";
    EXPECT_EQ(table.Size(), nodes.size() - (nodes.size() + 2) / 3);

    std::vector<CDataUnknown *> listed;
    for (const CUpdateFlagTable::Entry &entry : table.Entries()) {
        if (entry.object)
            listed.push_back(entry.object);
    }
    std::vector<CDataUnknown *> expected;
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        int *word = table.Find(nodes[at].Get());
        if (at % 3 == 0) {
            EXPECT_EQ(word, nullptr) << at;
            continue;
        }
        expected.push_back(nodes[at].Get());
        ASSERT_NE(word, nullptr) << at;
        EXPECT_EQ(*word, static_cast<int>(at) + 1) << at;
    }
    EXPECT_EQ(listed, expected) << "report order, erased entries left out";

    auto [again, madeAgain] = table.Insert(nodes[1].Get(), 0x40);
    EXPECT_FALSE(madeAgain) << "a filed object keeps its word";
    EXPECT_EQ(*again, 2);
    auto [back, madeBack] = table.Insert(nodes[0].Get(), 0x40);
    EXPECT_TRUE(madeBack) << "an erased object is filed anew";
    EXPECT_EQ(*back, 0x40);
    EXPECT_EQ(table.Find(nodes[0].Get()), back);
}

TEST(UpdateFlagTable, StepListsItsObjectsInAddressOrderAndCountsEachOnce)
{
    XPtr<CProject> project = AttachedProject();
    const std::vector<XPtr<TestNode>> nodes = makeNodes(*project, 40, ciPosition);
    std::vector<long> before;
    for (const auto &node : nodes)
        before.push_back(node->GetRefCount());
    CUpdateInfo &update = project->Steps().Update();
    update.Reset();
    // Reported back to front, each twice.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        update.AddObjectFlags(node->Get(), 0x2000);
        update.AddObjectFlags(node->Get(), 0x4);
    }
    EXPECT_EQ(nodes.back()->GetRefCount(), before.back() + 1) << "one reference per object";
    // The first one reported drops out and is reported again: listed once, all in address
    // order, whatever the order of the reports.
    update.SetObjectFlags(nodes.back().Get(), 0);
    EXPECT_EQ(nodes.back()->GetRefCount(), before.back());
    update.AddObjectFlags(nodes.back().Get(), 0x8000);

    std::vector<CDataUnknown *> expected;
    for (auto node = nodes.rbegin() + 1; node != nodes.rend(); ++node)
        expected.push_back(node->Get());
    expected.push_back(nodes.back().Get());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(update.ReportedObjects(ciPosition), expected);
    EXPECT_EQ(update.GetObjectFlags(static_cast<XObject *>(nodes.front().Get())), 0x2004);
    EXPECT_EQ(update.GetObjectFlags(static_cast<XObject *>(nodes.back().Get())), 0x8000);

    update.Reset();
    for (std::size_t at = 0; at < nodes.size(); ++at)
        EXPECT_EQ(nodes[at]->GetRefCount(), before[at]) << at;
    EXPECT_TRUE(update.ReportedObjects(ciPosition).empty());
}

} // namespace kvx::test::UpdateInfoFlagsTest
