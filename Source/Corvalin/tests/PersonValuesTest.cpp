// A person's table of values: ids kept ascending through growth, one reference per value
// held, replaced and taken values handed back, and every reference let go when it empties.

#include "Corvalin/Persons/PersonValues.h"
#include "Corvalin/Project/Project.h"
#include "ProjectTestSupport.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace kvx::test::PersonValuesTest {

TEST(PersonValues, KeepsIdsAscendingAndCountsEachValueOnce)
{
    XPtr<CProject> project = AttachedProject();
    std::vector<XPtr<TestNode>> nodes;
    std::vector<int> ids;
    for (int id = 1; id <= 40; ++id) {
        nodes.push_back(MakeNode(project.Get(), id * 3));
        ids.push_back(id * 3);
    }
    const long unheld = nodes.front()->GetRefCount();
    std::vector<std::size_t> order(nodes.size());
    for (std::size_t at = 0; at < order.size(); ++at)
        order[at] = at;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));

    CPersonValues values;
    EXPECT_EQ(values.ValueOf(3), nullptr) << "an empty table";
    for (std::size_t at : order)
        values.Set(ids[at], nodes[at].Get());
    ASSERT_EQ(values.size(), nodes.size());
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        EXPECT_EQ(values.IdAt(at), ids[at]) << "ascending ids";
        EXPECT_EQ(values.ValueAt(at), nodes[at].Get());
        EXPECT_EQ(values.ValueOf(ids[at]), nodes[at].Get());
        EXPECT_EQ(values.ValueOf(ids[at] + 1), nullptr);
        EXPECT_EQ(nodes[at]->GetRefCount(), unheld + 1) << at;
    }

    // Another value for a held id replaces the first, which is let go.
    XPtr<TestNode> other = MakeNode(project.Get(), 30);
    values.Set(30, other.Get());
    EXPECT_EQ(values.size(), nodes.size());
    EXPECT_EQ(values.ValueOf(30), other.Get());
    EXPECT_EQ(nodes[9]->GetRefCount(), unheld);

    XPtr<CDataUnknown> taken = values.Take(3);
    EXPECT_EQ(taken.Get(), nodes.front().Get());
    EXPECT_EQ(nodes.front()->GetRefCount(), unheld + 1) << "the reference is handed over";
    EXPECT_EQ(values.Take(3).Get(), nullptr) << "taken already";
    EXPECT_EQ(values.IdAt(0), 6);
    EXPECT_EQ(values.size(), nodes.size() - 1);

    values.clear();
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(values.ValueOf(6), nullptr);
    for (std::size_t at = 1; at < nodes.size(); ++at)
        EXPECT_EQ(nodes[at]->GetRefCount(), unheld) << at;
    EXPECT_EQ(other->GetRefCount(), unheld);
}

// Stand-ins: one handed out at a time is kept without a list, a second joins it in the list,
// each is found by its id, replaced or taken with its reference, and all go when taken whole.
TEST(PersonValues, KeepsStandInsOneOrManyAndHandsTheirReferencesOver)
{
    XPtr<CProject> project = AttachedProject();
    XPtr<TestNode> first = MakeNode(project.Get(), 4);
    XPtr<TestNode> second = MakeNode(project.Get(), 2);
    XPtr<TestNode> again = MakeNode(project.Get(), 4);
    const long unheld = first->GetRefCount();

    CPersonValues values;
    values.KeepStandIn(4, first.Get());
    EXPECT_EQ(values.StandInOf(4), first.Get());
    EXPECT_EQ(values.StandInOf(2), nullptr);
    EXPECT_EQ(first->GetRefCount(), unheld + 1);
    values.KeepStandIn(4, again.Get());
    EXPECT_EQ(values.StandInOf(4), again.Get()) << "replaced";
    EXPECT_EQ(first->GetRefCount(), unheld) << "the replaced one is let go";
    values.KeepStandIn(2, second.Get());
    EXPECT_EQ(values.StandInOf(4), again.Get()) << "the first joins the list";
    EXPECT_EQ(values.StandInOf(2), second.Get());

    XPtr<CDataUnknown> taken = values.TakeStandIn(4);
    EXPECT_EQ(taken.Get(), again.Get());
    EXPECT_EQ(values.TakeStandIn(4).Get(), nullptr) << "taken already";
    EXPECT_EQ(values.StandInOf(2), second.Get());
    taken.Release();
    EXPECT_EQ(again->GetRefCount(), unheld);

    values.KeepStandIn(4, first.Get());
    CPersonValues::Entries all = values.TakeStandIns();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(values.StandInOf(2), nullptr);
    EXPECT_EQ(values.StandInOf(4), nullptr);
    EXPECT_EQ(values.TakeStandIns().size(), 0u);
    all.clear();
    EXPECT_EQ(first->GetRefCount(), unheld);
    EXPECT_EQ(second->GetRefCount(), unheld);

    values.KeepStandIn(2, second.Get());
    EXPECT_EQ(values.TakeStandIn(4).Get(), nullptr) << "another field's stand-in stays";
    EXPECT_EQ(values.TakeStandIns().size(), 1u);
    EXPECT_EQ(second->GetRefCount(), unheld);
}

} // namespace kvx::test::PersonValuesTest
