// A box's list of children through the hierarchy's edits: every child listed once and in its
// place, in both charts, whatever adds, deletes, moves, undoes and redoes it; a second box of a
// record already listed under the same box is not listed beside it.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace kvx::test::PositionChildListTest {

class PositionChildList : public ChartContentFixture
{
protected:
    /// The ids of the children of the box of `id`, in list order, in the chart of that index.
    std::vector<int> ChildIds(int id, std::size_t chart = 0) const
    {
        std::vector<int> ids;
        if (CPosition *box = Box(id, chart)) {
            for (const XPtr<CPosition> &child : box->Children())
                ids.push_back(child->GetId());
        }
        return ids;
    }
    /// Both charts list `ids` under the box of `id`, in that order.
    void ExpectChildren(int id, const std::vector<int> &ids, const char *when) const
    {
        for (std::size_t chart : {0u, 1u})
            EXPECT_EQ(ChildIds(id, chart), ids) << when << ", chart " << chart;
    }
    /// A flat branch of `count` new boxes under the box of `id`, made in one step; their ids.
    std::vector<int> AddFlat(int id, int count)
    {
        std::vector<int> made;
        Step([&] {
            CHierarchyEdit edit(Hierarchy());
            for (int i = 0; i < count; ++i) {
                XPtr<CPosition> box;
                edit.AddSubordinate(&box, Box(id), -1);
                if (box)
                    made.push_back(box->GetId());
            }
        });
        return made;
    }
};

TEST_F(PositionChildList, AFlatBranchIsListedOnceInOrderThroughUndoAndRedo)
{
    const int parent = Add(Top());
    const std::vector<int> before = ChildIds(parent);
    std::vector<int> flat = AddFlat(parent, 300);
    ASSERT_EQ(flat.size(), 300u);
    std::vector<int> all = before;
    all.insert(all.end(), flat.begin(), flat.end());
    ExpectChildren(parent, all, "built");

    ASSERT_EQ(UndoRedo(-1), 0);
    ExpectChildren(parent, before, "undone");
    ASSERT_EQ(UndoRedo(1), 0);
    ExpectChildren(parent, all, "redone");
    ASSERT_EQ(UndoRedo(-1), 0);
    ASSERT_EQ(UndoRedo(1), 0);
    ExpectChildren(parent, all, "redone again");
}

TEST_F(PositionChildList, DeletedAndMovedBoxesComeBackOnceInTheirPlace)
{
    const int parent = Add(Top());
    const int other = Add(Top());
    const std::vector<int> flat = AddFlat(parent, 40);
    ASSERT_EQ(flat.size(), 40u);
    const std::vector<int> all = ChildIds(parent);

    std::vector<int> withoutMiddle = all;
    std::erase(withoutMiddle, flat[17]);
    struct Row
    {
        const char *what;
        std::function<void(CHierarchyEdit &)> edit;
        std::vector<int> under;      ///< left under the parent by the edit
        std::vector<int> underOther; ///< under the other box after the edit
    };
    const std::vector<Row> rows = {
        {"deleted",
         [&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(Box(flat[17])); },
         withoutMiddle,
         {}},
        {"moved away",
         [&](CHierarchyEdit &edit) { edit.MoveBoxUnder(Box(flat[17]), Box(other), false); },
         withoutMiddle,
         {flat[17]}},
        {"moved to the end",
         [&](CHierarchyEdit &edit) {
             edit.MoveBoxInCharts(Box(flat[3]), Box(flat.back()), CHierarchyEdit::mdAfter);
         },
         [&] {
             std::vector<int> moved = all;
             std::erase(moved, flat[3]);
             moved.push_back(flat[3]);
             return moved;
         }(),
         {}},
    };
    // Moved under the parent it has, a box stays where it is (a step that changes nothing).
    Step([&] { CHierarchyEdit(Hierarchy()).MoveBoxUnder(Box(flat[17]), Box(parent), false); });
    ExpectChildren(parent, all, "moved under its own parent");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Step([&] {
            CHierarchyEdit edit(Hierarchy());
            row.edit(edit);
        });
        ExpectChildren(parent, row.under, "edited");
        ExpectChildren(other, row.underOther, "edited");
        ASSERT_EQ(UndoRedo(-1), 0);
        ExpectChildren(parent, all, "undone");
        ExpectChildren(other, {}, "undone");
        ASSERT_EQ(UndoRedo(1), 0);
        ExpectChildren(parent, row.under, "redone");
        ExpectChildren(other, row.underOther, "redone");
        ASSERT_EQ(UndoRedo(-1), 0);
        ExpectChildren(parent, all, "undone again");
    }
}

TEST_F(PositionChildList, ASecondBoxOfAListedRecordIsNotListedBesideIt)
{
    const int parent = Add(Top());
    const std::vector<int> flat = AddFlat(parent, 5);
    ASSERT_EQ(flat.size(), 5u);
    const std::vector<int> all = ChildIds(parent);
    // The user adds the record of the third box once more below the same box.
    for (int shown : {flat[2], flat.back()}) {
        SCOPED_TRACE(shown);
        Step([&] { CHierarchyEdit(Hierarchy()).AddSubordinate(nullptr, Box(parent), shown); });
        ExpectChildren(parent, all, "added again");
        ASSERT_EQ(UndoRedo(-1), 0);
        ExpectChildren(parent, all, "undone");
        ASSERT_EQ(UndoRedo(1), 0);
        ExpectChildren(parent, all, "redone");
    }
    // The boxes listed still leave and come back as ever.
    Step([&] { CHierarchyEdit(Hierarchy()).DeleteBoxInCharts(Box(flat[2])); });
    std::vector<int> withoutThird = all;
    std::erase(withoutThird, flat[2]);
    for (std::size_t chart : {0u, 1u}) {
        const std::vector<int> left = ChildIds(parent, chart);
        EXPECT_EQ(std::count(left.begin(), left.end(), flat[2]), 0) << "chart " << chart;
    }
    ASSERT_EQ(UndoRedo(-1), 0);
    ExpectChildren(parent, all, "the deletion undone");
}

} // namespace kvx::test::PositionChildListTest
