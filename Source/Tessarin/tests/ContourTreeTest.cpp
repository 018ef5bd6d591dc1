// The test contour tree itself: a made tree keeps the rows it was made from (order, parents,
// sizes, ids), lays its records out in the order the engine's building walk meets them, and
// answers the engine's batched questions as the single questions would.

#include "ContourTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kvx::test::ContourTreeTest {

// Ids out of order and families whose rows are interleaved: the row, the record's place and
// the id are three different numbers for most records.
constexpr const char *interleaved = "id,parent,width,height\n"
                                    "10,-1,0,0\n"
                                    "20,10,1.5,0.75\n"
                                    "30,10,1.25,1\n"
                                    "40,20,2,0.5\n"
                                    "50,30,1,1\n"
                                    "60,20,1.75,0.625\n"
                                    "70,40,1.125,0.875\n"
                                    "80,30,2.125,0.5\n";

std::unique_ptr<CContourTree> interleavedTree()
{
    std::string error;
    auto tree = CContourTree::FromCsv(interleaved, error);
    EXPECT_NE(tree, nullptr) << error;
    return tree;
}

TEST(ContourTree, AMadeTreeKeepsItsRowsOrderParentsAndSizes)
{
    auto tree = interleavedTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->ToCsv(), interleaved);
    struct SExpected
    {
        int id;
        int parent; ///< -1: the root
        std::vector<int> children;
    };
    const SExpected expected[] = {
        {10, -1, {20, 30}}, {20, 10, {40, 60}}, {30, 10, {50, 80}}, {40, 20, {70}},
        {50, 30, {}},       {60, 20, {}},       {70, 40, {}},       {80, 30, {}},
    };
    ASSERT_EQ(tree->Records().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const CContourRecord &record = *tree->Records()[i];
        EXPECT_EQ(record.m_id, expected[i].id);
        EXPECT_EQ(record.m_parent ? record.m_parent->m_id : -1, expected[i].parent);
        std::vector<int> children;
        for (const CContourRecord *child : record.m_children) {
            children.push_back(child->m_id);
            EXPECT_EQ(child->m_parent, &record);
        }
        EXPECT_EQ(children, expected[i].children) << "record " << record.m_id;
    }
}

TEST(ContourTree, RecordsLieInTheBuildingWalksOrder)
{
    auto tree = interleavedTree();
    ASSERT_NE(tree, nullptr);
    // The root, its subordinates, then each family as the walk goes down into it: the first
    // subordinate's family before the second's, a grandchild's before its uncle's family.
    const int walkOrder[] = {10, 20, 30, 40, 60, 70, 50, 80};
    std::vector<const CContourRecord *> byId(81, nullptr);
    for (const auto &record : tree->Records())
        byId[size_t(record->m_id)] = record.get();
    const auto address = [&](int id) { return reinterpret_cast<std::uintptr_t>(byId[size_t(id)]); };
    const std::uintptr_t step = address(walkOrder[1]) - address(walkOrder[0]);
    EXPECT_GE(step, sizeof(CContourRecord));
    for (size_t i = 1; i < std::size(walkOrder); ++i)
        EXPECT_EQ(address(walkOrder[i]) - address(walkOrder[i - 1]), step)
            << walkOrder[i] << " does not follow " << walkOrder[i - 1];
}

TEST(ContourTree, GroupsMadeLaterAreNumberedByTheRecordsBeforeThem)
{
    auto tree = interleavedTree();
    ASSERT_NE(tree, nullptr);
    CContourRecord *box = tree->Records()[4].get(); // id 50, under 30
    const CContourRecord *group = tree->WrapInGroup(box);
    EXPECT_EQ(group->m_id, 8 + 1000000000);
    EXPECT_EQ(box->m_parent, group);
    EXPECT_EQ(tree->Records().back().get(), group);
    const CContourRecord *assistants = tree->MakeAssistants(tree->Records()[1].get(), 1, 1);
    EXPECT_EQ(assistants->m_id, 9 + 1000000000);
    EXPECT_EQ(tree->Records()[1]->m_children.front(), assistants);
}

TEST(ContourTree, BatchedAnswersAreTheSingleAnswers)
{
    // Four subordinates a box, 121 boxes: the decoration then makes every kind of record
    // (collapsed, hidden, drilled, free-form in each mode, demoted groups).
    std::string rows = "id,parent,width,height\n0,-1,0,0\n";
    for (int i = 1; i <= 120; ++i)
        rows += std::to_string(i) + "," + std::to_string((i - 1) / 4) + "," +
                std::to_string(1 + i % 5 * 0.25) + "," + std::to_string(0.5 + i % 3 * 0.25) + "\n";
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        std::string error;
        auto decorated = CContourTree::FromCsv(rows, error);
        ASSERT_NE(decorated, nullptr) << error;
        decorated->Decorate(seed);
        decorated->Records()[2]->m_upDrill = seed % 2 == 0;
        for (const auto &record : decorated->Records()) {
            nsLayout::SContourChoice batched, single;
            record->ChoiceAnswers(batched);
            record->nsLayout::IContour::ChoiceAnswers(single);
            EXPECT_EQ(batched.style, single.style);
            EXPECT_EQ(batched.count, single.count);
            EXPECT_EQ(batched.assistantChildren, single.assistantChildren);
            EXPECT_EQ(batched.freeFormMode, single.freeFormMode);
            EXPECT_EQ(batched.contours, single.contours);
            EXPECT_EQ(batched.group, single.group);
            EXPECT_EQ(batched.hidden, single.hidden);
            EXPECT_EQ(batched.freeForm, single.freeForm);
            EXPECT_EQ(batched.downDrill, single.downDrill);
            EXPECT_EQ(batched.upDrill, single.upDrill);
            EXPECT_EQ(batched.collapsed, single.collapsed);
            EXPECT_EQ(batched.multiRecord, single.multiRecord);
            EXPECT_TRUE(batched.demoteGroupKnown);
            EXPECT_EQ(batched.demoteGroup, record->IsDemoteGroup());

            nsLayout::SContourPlacing batchedPlacing, singlePlacing;
            record->StartPlacing(batchedPlacing);
            record->nsLayout::IContour::StartPlacing(singlePlacing);
            EXPECT_EQ(batchedPlacing.width, singlePlacing.width);
            EXPECT_EQ(batchedPlacing.height, singlePlacing.height);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(batchedPlacing.extents[i], singlePlacing.extents[i]);
                EXPECT_EQ(batchedPlacing.border[i], singlePlacing.border[i]);
            }

            const nsLayout::SContourStyling styling{int(seed % 7), record->m_id % 5, 2,   3,
                                                    seed % 3 == 0, seed % 3 == 1,    true};
            CContourRecord &twin = *decorated->Records()[0];
            record->ApplyStyling(styling);
            const int style = record->m_layoutStyle, index = record->m_indexInParent,
                      border = record->m_groupBorder;
            twin.nsLayout::IContour::ApplyStyling(styling);
            EXPECT_EQ(style, twin.m_layoutStyle);
            EXPECT_EQ(index, twin.m_indexInParent);
            EXPECT_EQ(border, twin.m_groupBorder);

            std::vector<nsLayout::IContour *> batchedChildren(record->m_children.size());
            std::vector<nsLayout::IContour *> singleChildren(record->m_children.size());
            record->ContoursAt(0, int(batchedChildren.size()), batchedChildren.data());
            record->nsLayout::IContour::ContoursAt(0, int(singleChildren.size()),
                                                   singleChildren.data());
            EXPECT_EQ(batchedChildren, singleChildren);
        }
    }
}

} // namespace kvx::test::ContourTreeTest
