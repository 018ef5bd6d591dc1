// Sorting the boxes below a manager by up to three fields, as the sort command does for each
// chosen manager inside its step "Sort boxes": the keys decide in their order and direction,
// field names match exactly, and a position without the field (a group) has one place after
// the boxes, so that a sort over a manager with groups gives one order on every run.

#include "ChartOpsTestSupport.h"
#include "Panovex/Sorting/SortInfo.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Tessarin/Services/Comparer.h"
#include "Tessarin/Services/ICompareCacher.h"
#include "ZentrelClient/Model/SortBoxCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::ChartModelSortTest {

/// Whether the box's field `name` holds a value.
bool HasValue(CPosition *box, const QString &name)
{
    XChField *field = nullptr;
    if (!CComparer::GetFieldByName(&field, box, name) || !field)
        return false;
    XPtr<XChField> held;
    held.Attach(field);
    XPtr<XChFieldVal> value;
    if (!held->GetFieldVal(&value) || !value)
        return false;
    CCompareKey key;
    CComparer::MakeCompareKey(value.Get(), key);
    return key.kind != xvEmpty;
}

CSortInfo SortBy(XProject *project, std::initializer_list<std::pair<const char *, bool>> keys)
{
    CSortInfo sort(project);
    int slot = 0;
    for (const auto &[name, ascending] : keys)
        sort.setStrInfo(slot++, QString::fromUtf8(name), ascending);
    return sort;
}

class ChartModelSort : public ::testing::Test
{
protected:
    /// Two empty groups below the top box, as grouping makes them, put first and in the
    /// middle of its subordinates.
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        for (int at : {0, 70}) {
            XPtr<XChPosition> group;
            {
                CZTTransaction step(&org.Model(), QStringLiteral("Group"));
                ASSERT_TRUE(org.Box(0)->AddGroup(&group, false));
            }
            groups.push_back(CPosition::Of(group.Get()));
            ASSERT_TRUE(org.Model().ChangeOrder(ObjOf(groups.back()), true,
                                                ObjOf(Order()[std::size_t(at)])));
        }
        org.project->ClearHistory(true, true);
    }
    /// Sorts the top box's subordinates as the sort command does.
    bool Sort(const CSortInfo &sort)
    {
        CZTTransaction step(&org.Model(), QStringLiteral("Sort boxes"));
        return org.Model().SortChildren(org.Box(0), &sort);
    }
    std::vector<CPosition *> Order() const { return ChildrenOf(org.Box(0)); }

    CModelTestApp app;
    COrgModel org{app, 150, COrgGenerator::EShape::Flat};
    std::vector<CPosition *> groups;
};

TEST_F(ChartModelSort, AThreeKeySortOverBoxesAndGroupsGivesOneOrderOnEveryRun)
{
    const CSortInfo sort =
        SortBy(org.project, {{"Team", true}, {"Building", false}, {"Head count", true}});
    const auto before = Order();

    ASSERT_TRUE(Sort(sort));
    const auto sorted = Order();
    ASSERT_NE(sorted, before);
    XSortBoxCompare compare(&sort);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (std::size_t j = i + 1; j < sorted.size(); ++j)
            ASSERT_LE(compare.Compare(ObjOf(sorted[i]), ObjOf(sorted[j])), 0)
                << "box " << i << " before box " << j;
    }
    EXPECT_EQ(sorted[sorted.size() - 2]->GetKind(), 6) << "the groups have no fields: last";
    EXPECT_EQ(sorted.back()->GetKind(), 6);

    // Sorted again, from the order it made and from the one before: the same order.
    ASSERT_TRUE(Sort(sort));
    EXPECT_EQ(Order(), sorted);
    EXPECT_EQ(org.UndoCount(), 1) << "a sort that changes nothing leaves no entry";
    ASSERT_TRUE(org.Model().Undo());
    ASSERT_EQ(Order(), before);
    ASSERT_TRUE(Sort(sort));
    EXPECT_EQ(Order(), sorted);
}

TEST_F(ChartModelSort, TheKeysDecideInTheirOrderAndDirection)
{
    const auto before = Order();
    // Two boxes of one department with different surnames.
    CPosition *first = nullptr;
    CPosition *second = nullptr;
    for (CPosition *a : before) {
        for (CPosition *b : before) {
            if (first || a == b)
                continue;
            const bool bothHave = HasValue(a, QStringLiteral("Department")) &&
                                  HasValue(b, QStringLiteral("Department"));
            if (bothHave && CComparer::CompareFields(a, b, QStringLiteral("Department")) == 0 &&
                CComparer::CompareFields(a, b, QStringLiteral("Surname")) < 0) {
                first = a;
                second = b;
            }
        }
    }
    ASSERT_TRUE(first && second);
    XObj *floating = NewFloatingBox(org.Model(), org.FirstSubChart().Get(), {1, 1, 2, 2});
    ASSERT_TRUE(floating);

    struct Row
    {
        const char *why;
        CSortInfo sort;
        CPosition *a;
        XObj *b;
        int order; ///< the sign of Compare(a, b)
    };
    const Row rows[] = {
        {"equal on a descending first key, ascending by the second",
         SortBy(org.project, {{"Department", false}, {"Surname", true}}), first, ObjOf(second), -1},
        {"and the other way round when the second descends",
         SortBy(org.project, {{"Department", false}, {"Surname", false}}), first, ObjOf(second), 1},
        {"a name that differs in letter case matches no field",
         SortBy(org.project, {{"surname", true}}), first, ObjOf(second), 0},
        {"a position without the field after every box that has it",
         SortBy(org.project, {{"Surname", true}}), groups[0], ObjOf(first), 1},
        {"whichever the direction", SortBy(org.project, {{"Surname", false}}), groups[0],
         ObjOf(first), 1},
        {"and equal to another without it", SortBy(org.project, {{"Surname", true}}), groups[0],
         ObjOf(groups[1]), 0},
        {"what is no box comes after the boxes", SortBy(org.project, {{"Surname", true}}), first,
         floating, -1},
        {"no key: every box is equal", SortBy(org.project, {}), first, ObjOf(second), 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        XSortBoxCompare compare(&row.sort);
        const int order = compare.Compare(ObjOf(row.a), row.b);
        EXPECT_EQ((order > 0) - (order < 0), row.order);
        const int reverse = compare.Compare(row.b, ObjOf(row.a));
        EXPECT_EQ((reverse > 0) - (reverse < 0), -row.order) << "the reverse comparison";
    }

    // A key no box has leaves the order as it was.
    ASSERT_TRUE(Sort(SortBy(org.project, {{"Nickname", true}})));
    EXPECT_EQ(Order(), before);
}

TEST_F(ChartModelSort, ASortIsPartOfTheCallersStepAndUndoesWithIt)
{
    CZTModel &model = org.Model();
    const CSortInfo bySurname = SortBy(org.project, {{"Surname", true}, {"First name", true}});
    const CSortInfo byGrade = SortBy(org.project, {{"Grade", false}});
    const auto before = Order();
    const CStepRoundTrip trip = RoundTrip(org, [&] {
        CZTTransaction step(&model, QStringLiteral("Sort all"));
        return model.SortChildren(org.Box(0), &bySurname) &&
               model.SortChildren(org.Box(0), &byGrade);
    });
    ASSERT_TRUE(trip.ran);
    EXPECT_FALSE(trip.changed.empty());
    EXPECT_EQ(org.UndoCount(), 1) << "both sorts are the caller's one step";
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Sort all"));
    EXPECT_TRUE(trip.undone && trip.redone);
    EXPECT_TRUE(trip.afterUndo.empty()) << trip.afterUndo.front();
    EXPECT_TRUE(trip.afterRedo.empty()) << trip.afterRedo.front();

    // Without a step of the caller's the sort is a step of its own.
    ASSERT_TRUE(model.Undo());
    ASSERT_EQ(Order(), before);
    EXPECT_TRUE(model.SortChildren(org.Box(0), &bySurname));
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Sort boxes"));
}

} // namespace kvx::test::ChartModelSortTest
