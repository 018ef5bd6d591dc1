// The flag words of the objects a step reports: found again through the table's growth and
// erasures (also those filed without a search), listed in address order, and counted once each.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Corvalin/Project/UpdateInfoFlags.h"
#include "ProjectTestSupport.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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

// A few hundred objects, and enough that the table's arrays outgrow the ordinary heap and
// become blocks of pages of their own (every growth copies them into the next).
class UpdateFlagTableSizes : public testing::TestWithParam<int>
{};

INSTANTIATE_TEST_SUITE_P(Sizes, UpdateFlagTableSizes, testing::Values(700, 40000));

TEST_P(UpdateFlagTableSizes, FindsEveryWordThroughGrowthAndErasure)
{
    XPtr<CProject> project = AttachedProject();
    const std::vector<XPtr<TestNode>> nodes = makeNodes(*project, GetParam(), ciPosition);
    CUpdateFlagTable table;
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        // The first half, and then every other object, is filed as one the table cannot hold
        // yet, without a search: such filings alone grow the table too.
        if (at < nodes.size() / 2 || at % 2 == 1) {
            int *word = table.InsertUnfiled(nodes[at].Get(), static_cast<int>(at) + 1);
            ASSERT_EQ(*word, static_cast<int>(at) + 1);
        } else {
            auto [word, made] = table.Insert(nodes[at].Get(), static_cast<int>(at) + 1);
            ASSERT_TRUE(made);
            ASSERT_EQ(*word, static_cast<int>(at) + 1);
        }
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

TEST(UpdateFlagTable, ClassWordsFollowEveryReportAcrossMoreClassesThanRecentTables)
{
    XPtr<CProject> project = AttachedProject();
    // Nine classes, more than the tables the update keeps at hand, reported in turn so each
    // class's table and class word is found again after others took its place.
    const int classes[] = {ciPosition, ciChart,   ciSubChart, ciPerson,   ciRecord,
                           ciFieldDef, ciDrawing, ciAuxLine,  ciConnector};
    std::vector<XPtr<TestNode>> nodes;
    for (int at = 0; at < 27; ++at) {
        nodes.push_back(MakeNode(project.Get(), at + 1));
        nodes.back()->reportedClassId = classes[at % 9];
    }
    CUpdateInfo &update = project->Steps().Update();
    update.Reset();

    struct Step
    {
        enum Kind { Report, SetClass, ClearClass, SetObject, Reset } kind;
        int node; ///< node index, or class index for the class steps
        int flags;
    };
    const Step steps[] = {
        {Step::Report, 0, 0x2},         {Step::Report, 9, 0x4},      {Step::Report, 1, 0x20000},
        {Step::Report, 18, 0x2},        {Step::Report, 8, 0x80000},  {Step::Report, 0, 0x2},
        {Step::Report, 26, 0x1},        {Step::SetClass, 0, 0x100},  {Step::Report, 9, 0x8},
        {Step::ClearClass, 1, 0x20000}, {Step::Report, 10, 0x20000}, {Step::SetObject, 0, 0},
        {Step::Report, 0, 0x40},        {Step::Report, 17, 0x10},    {Step::Reset, 0, 0},
        {Step::Report, 1, 0x20000},     {Step::Report, 8, 0x2},      {Step::Report, 0, 0x4},
    };
    std::map<CDataUnknown *, int> words;
    std::map<int, int> classWords;
    std::size_t reports = 0;
    for (const Step &step : steps) {
        CDataUnknown *node = nodes[static_cast<std::size_t>(step.node)].Get();
        switch (step.kind) {
        case Step::Report:
            update.AddObjectFlags(node, step.flags);
            words[node] |= step.flags;
            classWords[node->GetClassId()] |= step.flags;
            ++reports;
            break;
        case Step::SetClass:
            update.SetClassFlags(classes[step.node], step.flags);
            classWords[classes[step.node]] = step.flags;
            break;
        case Step::ClearClass:
            update.ClearClassFlags(classes[step.node], step.flags);
            classWords[classes[step.node]] &= ~step.flags;
            break;
        case Step::SetObject:
            update.SetObjectFlags(node, step.flags);
            words[node] = step.flags;
            classWords[node->GetClassId()] |= step.flags;
            break;
        case Step::Reset:
            update.Reset();
            words.clear();
            classWords.clear();
            reports = 0;
            break;
        }
        // Every class and object agrees with the plain sums after every step, also after a
        // later report of a class whose word was set or cleared in between.
        for (int classId : classes)
            EXPECT_EQ(update.GetClassFlags(classId), classWords[classId]) << classId;
        for (const auto &node : nodes)
            EXPECT_EQ(update.GetObjectFlags(static_cast<XObject *>(node.Get())), words[node.Get()]);
        EXPECT_EQ(update.ReportCount(), reports);
    }
    update.Reset();
}

} // namespace kvx::test::UpdateInfoFlagsTest
