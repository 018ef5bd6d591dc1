#include "Corvalin/Model/ChildContainers.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace kvx;
using namespace kvx::test;

namespace {

std::vector<int> idsOf(const CChildList<TestNode> &list)
{
    std::vector<int> ids;
    for (const auto &child : list.Items())
        ids.push_back(child->GetId());
    return ids;
}

struct ChildRecorder final : XAction
{
    std::vector<int> ids;
    void OnReference(XObj *) override {}
    void OnField(int, const void *, int) override {}
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *child) override { ids.push_back(child->AsDataUnknown()->GetId()); }
    const int *GetVersion() override { return nullptr; }
};

} // namespace

TEST(ChildContainers, MapByIdAddsReplacesFindsAndIterates)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    CChildMap<TestNode> map;
    XPtr<TestNode> five = MakeNode(project.Get(), 5);
    XPtr<TestNode> two = MakeNode(project.Get(), 2);
    XPtr<TestNode> replacement = MakeNode(project.Get(), 5);
    EXPECT_TRUE(map.Add(five.Get()));
    EXPECT_TRUE(map.Add(two.Get()));
    EXPECT_EQ(five->GetRefCount(), 2);
    EXPECT_TRUE(map.Add(replacement.Get())) << "the id's entry is replaced";
    EXPECT_EQ(five->GetRefCount(), 1);
    EXPECT_EQ(map.Size(), 2u);

    XPtr<CDataUnknown> found;
    EXPECT_TRUE(map.Find(5, &found));
    EXPECT_EQ(found.Get(), replacement.Get());
    EXPECT_FALSE(map.Find(3, &found));
    EXPECT_TRUE(found.IsNull());

    XPtr<XIterator> iterator;
    map.GetIterator(project.Get(), &iterator);
    ASSERT_TRUE(iterator);
    EXPECT_EQ(iterator->xiGetSize(), 2);
    XIter<TestNode> walk(iterator);
    walk.Restart();
    std::vector<int> ids;
    TestNode *node = nullptr;
    while (walk.Next(&node))
        ids.push_back(node->GetId());
    EXPECT_EQ(ids, (std::vector<int>{2, 5}));

    ChildRecorder visit;
    map.VisitChildren(visit);
    EXPECT_EQ(visit.ids, (std::vector<int>{2, 5}));

    map.Remove(five.Get()); // not the object stored under 5
    EXPECT_EQ(map.Size(), 2u);
    map.Remove(replacement.Get());
    EXPECT_EQ(map.Size(), 1u);
    EXPECT_EQ(replacement->GetRefCount(), 1);
}

TEST(ChildContainers, MapFindsChildrenThatCameInIdOrderAndOutOfIt)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    CChildMap<TestNode> map;
    std::vector<XPtr<TestNode>> nodes;
    // In id order as a reader brings them, then one below, one between and one replacing.
    for (int id : {1, 4, 9, -3, 6, 4})
        nodes.push_back(MakeNode(project.Get(), id));
    for (const XPtr<TestNode> &node : nodes) {
        EXPECT_EQ(map.At(node->GetId() + 100), nullptr) << "nothing above the highest id";
        EXPECT_TRUE(map.Add(node.Get()));
        EXPECT_EQ(map.At(node->GetId()), node.Get());
    }
    std::vector<int> ids;
    for (const auto &[id, child] : map)
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{-3, 1, 4, 6, 9}));
    EXPECT_EQ(map.At(4), nodes[5].Get()) << "the later child of an id replaced the first";
    EXPECT_EQ(map.At(1), nodes[0].Get());
    EXPECT_EQ(map.At(9), nodes[2].Get());
    for (int id : {-4, 0, 5, 8, 10})
        EXPECT_EQ(map.At(id), nullptr) << id;
    XPtr<CDataUnknown> found;
    EXPECT_FALSE(map.Find(10, &found));
    EXPECT_TRUE(map.Find(6, &found));
    EXPECT_EQ(found.Get(), nodes[4].Get());
}

TEST(ChildContainers, MapLookUpsInRunsStayTrueThroughRemovalsCopiesAndMoves)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    CChildMap<TestNode> map;
    std::vector<XPtr<TestNode>> nodes(40); // by id; every id 7k + 3 left out
    for (int id = 0; id < 40; ++id) {
        if (id % 7 == 3)
            continue;
        nodes[id] = MakeNode(project.Get(), id);
        map.Add(nodes[id].Get());
    }
    auto expected = [&nodes](int id) { return id >= 0 && id < 40 ? nodes[id].Get() : nullptr; };
    // Runs nested in runs, as the boxes of a branch bind their records: every answer is the
    // map's, whether it came from a search or one step from the entry found before.
    for (int outer = 0; outer < 40; outer += 5) {
        for (int id = outer; id < std::min(outer + 5, 40); ++id) {
            ASSERT_EQ(map.At(id), expected(id)) << id;
            for (int inner = 39 - id; inner > 35 - id && inner >= 0; --inner)
                ASSERT_EQ(map.At(inner), expected(inner)) << inner;
        }
    }
    // 11 is found; 12 goes, and is then nobody's; a child filed under it later is answered.
    ASSERT_EQ(map.At(11), nodes[11].Get());
    map.Remove(nodes[12].Get());
    EXPECT_EQ(map.At(12), nullptr);
    EXPECT_EQ(map.At(13), nodes[13].Get());
    XPtr<TestNode> again = MakeNode(project.Get(), 12);
    map.Add(again.Get());
    ASSERT_EQ(map.At(11), nodes[11].Get());
    EXPECT_EQ(map.At(12), again.Get());
    XPtr<TestNode> replacing = MakeNode(project.Get(), 19);
    ASSERT_EQ(map.At(18), nodes[18].Get());
    map.Add(replacing.Get());
    EXPECT_EQ(map.At(19), replacing.Get()) << "a replaced child is not answered";
    ASSERT_EQ(map.At(16), nodes[16].Get());
    EXPECT_EQ(map.At(17), nullptr) << "the entry after 16 is 18";

    // A copy answers from its own entries; the moved-from map and a cleared one from none.
    CChildMap<TestNode> copy(map);
    ASSERT_EQ(map.At(20), nodes[20].Get());
    map.Remove(nodes[21].Get());
    EXPECT_EQ(map.At(21), nullptr);
    EXPECT_EQ(copy.At(20), nodes[20].Get());
    EXPECT_EQ(copy.At(21), nodes[21].Get());
    CChildMap<TestNode> moved(std::move(copy));
    EXPECT_EQ(moved.At(22), nodes[22].Get());
    EXPECT_EQ(moved.At(23), nodes[23].Get());
    copy = moved;
    EXPECT_EQ(copy.At(25), nodes[25].Get());
    moved.Clear();
    EXPECT_EQ(moved.At(25), nullptr);
    EXPECT_EQ(moved.At(26), nullptr);
    EXPECT_EQ(copy.At(26), nodes[26].Get());
}

TEST(ChildContainers, MapOfManyBlocksAnswersAndWalksWhateverOrderChildrenComeAndGo)
{
    enum class EOrder { Rising, Falling, Shuffled, EveryOtherFirst };
    struct Case
    {
        const char *what;
        EOrder filed, taken;
        /// When set, the first third taken is filed again in this order (as a redo of their
        /// deletion files them) before everything is taken.
        std::optional<EOrder> refiled;
    };
    const Case cases[] = {
        {"built, undone", EOrder::Rising, EOrder::Falling, std::nullopt},
        {"built, taken from the front", EOrder::Rising, EOrder::Rising, std::nullopt},
        {"built, taken scattered", EOrder::Rising, EOrder::Shuffled, std::nullopt},
        {"filed falling, taken every other first", EOrder::Falling, EOrder::EveryOtherFirst,
         std::nullopt},
        {"filed scattered, taken falling", EOrder::Shuffled, EOrder::Falling, std::nullopt},
        {"filed every other first, taken scattered", EOrder::EveryOtherFirst, EOrder::Shuffled,
         std::nullopt},
        // Taken from the front of their blocks, then filed again where they were.
        {"taken from the front, filed again falling", EOrder::Rising, EOrder::Rising,
         EOrder::Falling},
        {"taken from the front, filed again rising", EOrder::Rising, EOrder::Rising,
         EOrder::Rising},
        {"taken every other first, filed again scattered", EOrder::Rising, EOrder::EveryOtherFirst,
         EOrder::Shuffled},
        {"taken scattered, filed again rising", EOrder::Shuffled, EOrder::Shuffled, EOrder::Rising},
    };
    constexpr int count = 1300; // ids 2, 4, ..., over several blocks
    auto ordered = [](EOrder order) {
        std::vector<int> ids;
        for (int at = 1; at <= count; ++at)
            ids.push_back(2 * at);
        if (order == EOrder::Falling)
            std::reverse(ids.begin(), ids.end());
        if (order == EOrder::Shuffled)
            std::shuffle(ids.begin(), ids.end(), std::mt19937(count));
        if (order == EOrder::EveryOtherFirst)
            std::stable_partition(ids.begin(), ids.end(), [](int id) { return id % 4 == 0; });
        return ids;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HeapBalance balance;
        auto project = TestProject::Make();
        CChildMap<TestNode> map;
        std::vector<XPtr<TestNode>> nodes(2 * count + 2); // by id
        std::vector<int> held;                            // the ids in the map, rising
        auto check = [&]() {
            std::vector<int> walked;
            for (const auto &[id, child] : map) {
                walked.push_back(id);
                ASSERT_EQ(child.Get(), nodes[id].Get());
            }
            ASSERT_EQ(walked, held);
            ASSERT_EQ(map.Size(), held.size());
            XPtr<XIterator> iterator;
            map.GetIterator(project.Get(), &iterator);
            std::vector<int> iterated;
            XPtr<XObj> element;
            while (iterator->Next(element))
                iterated.push_back(element->AsDataUnknown()->GetId());
            ASSERT_EQ(iterated, held);
            for (int id = -1; id <= 2 * count + 1; ++id) {
                const bool in = std::binary_search(held.begin(), held.end(), id);
                ASSERT_EQ(map.At(id), in ? nodes[id].Get() : nullptr) << id;
            }
            ASSERT_EQ(map.First(), held.empty() ? nullptr : nodes[held.front()].Get());
        };
        const std::vector<int> filing = ordered(c.filed);
        for (int id : filing) {
            nodes[id] = MakeNode(project.Get(), id);
            ASSERT_TRUE(map.Add(nodes[id].Get()));
            held.insert(std::lower_bound(held.begin(), held.end(), id), id);
            if (held.size() == count / 2)
                check();
        }
        check();
        std::vector<int> taking = ordered(c.taken);
        if (c.refiled) {
            const std::size_t third = taking.size() / 3;
            std::vector<int> again;
            for (int id : ordered(*c.refiled)) {
                if (std::find(taking.begin(), taking.begin() + third, id) != taking.begin() + third)
                    again.push_back(id);
            }
            for (std::size_t at = 0; at < third; ++at) {
                map.Remove(nodes[taking[at]].Get());
                held.erase(std::lower_bound(held.begin(), held.end(), taking[at]));
                // Taken halfway: filing and taking in the same blocks as they empty.
                if (at == third / 2)
                    check();
            }
            check();
            for (std::size_t at = 0; at < again.size(); ++at) {
                const int id = again[at];
                ASSERT_TRUE(map.Add(nodes[id].Get()));
                held.insert(std::lower_bound(held.begin(), held.end(), id), id);
                if (at == again.size() / 2)
                    check();
            }
            check();
        }
        for (std::size_t at = 0; at < taking.size(); ++at) {
            map.Remove(nodes[taking[at]].Get());
            held.erase(std::lower_bound(held.begin(), held.end(), taking[at]));
            if (at == taking.size() / 3 || at == taking.size() - 40)
                check();
        }
        check();
        EXPECT_TRUE(map.IsEmpty());
    }
}

TEST(ChildContainers, ListKeepsDocumentOrderAndRefusesTakenIds)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    CChildList<TestNode> list;
    XPtr<TestNode> a = MakeNode(project.Get(), 7);
    XPtr<TestNode> b = MakeNode(project.Get(), 3);
    XPtr<TestNode> sameId = MakeNode(project.Get(), 7);
    EXPECT_TRUE(list.Add(a.Get()));
    EXPECT_TRUE(list.Add(b.Get()));
    EXPECT_FALSE(list.Add(sameId.Get()));
    EXPECT_EQ(idsOf(list), (std::vector<int>{7, 3}));

    XPtr<TestNode> found;
    EXPECT_TRUE(list.Find(3, &found));
    EXPECT_EQ(found.Get(), b.Get());

    ChildRecorder some;
    list.VisitChildren(some, [](TestNode *child) { return child->GetId() > 5; });
    EXPECT_EQ(some.ids, std::vector<int>{7});

    list.Remove(a.Get());
    EXPECT_EQ(idsOf(list), std::vector<int>{3});
}

TEST(ChildContainers, RemovingALiveChildDeletesItFromTheModel)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    XPtr<TestNode> holder = CreateNode(*project, project.Get(), 1);
    holder->deleteAgainOnRemove = false;
    NodeLog log;
    XPtr<TestNode> child = CreateNode(*project, holder.Get(), 2, &log);
    CChildList<TestNode> list;
    ASSERT_TRUE(list.Add(child.Get()));

    CDataUnknown::Delete(child.Get()); // first call: detached, deleted, still flagged attached
    list.Remove(child.Get());          // the container's second call completes it
    EXPECT_EQ(log.detaches, 1);
    EXPECT_EQ(child->GetState() & (dsDeleted | dsAttached), dsDeleted);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(ChildContainers, MovingWithinTheList)
{
    struct Case
    {
        const char *what;
        bool before;
        int child, other; // ids; 0 null, 9 an object outside the list
        bool moved;
        int previous; // id of the former predecessor, 0 for null
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {"B before D", true, 2, 4, true, 1, {1, 3, 2, 4}},
        {"C before D: already there", true, 3, 4, false, 0, {1, 2, 3, 4}},
        {"D to the end: already last", true, 4, 0, false, 0, {1, 2, 3, 4}},
        {"A to the end", true, 1, 0, true, 0, {2, 3, 4, 1}},
        {"B before itself", true, 2, 2, false, 0, {1, 2, 3, 4}},
        {"outside object", true, 9, 1, false, 0, {1, 2, 3, 4}},
        {"B before an outside object goes to the end", true, 2, 9, true, 1, {1, 3, 4, 2}},
        {"A to the front: already first", false, 1, 0, false, 0, {1, 2, 3, 4}},
        {"C after A", false, 3, 1, true, 2, {1, 3, 2, 4}},
        {"B after A: already there", false, 2, 1, false, 0, {1, 2, 3, 4}},
        {"D to the front", false, 4, 0, true, 3, {4, 1, 2, 3}},
        {"C after an outside object goes to the front", false, 3, 9, true, 2, {3, 1, 2, 4}},
        {"A after D", false, 1, 4, true, 0, {2, 3, 4, 1}},
    };
    for (const Case &c : cases) {
        HeapBalance balance;
        auto project = TestProject::Make();
        CChildList<TestNode> list;
        std::vector<XPtr<TestNode>> nodes;
        for (int id = 1; id <= 4; ++id) {
            nodes.push_back(MakeNode(project.Get(), id));
            list.Add(nodes.back().Get());
        }
        XPtr<TestNode> outside = MakeNode(project.Get(), 9);
        auto byId = [&](int id) -> TestNode * {
            if (id == 0)
                return nullptr;
            return id == 9 ? outside.Get() : nodes[id - 1].Get();
        };
        XPtr<TestNode> previous(outside.Get()); // must be overwritten
        const bool moved = c.before ? list.MoveBefore(byId(c.child), byId(c.other), &previous)
                                    : list.MoveAfter(byId(c.child), byId(c.other), &previous);
        EXPECT_EQ(moved, c.moved) << c.what;
        EXPECT_EQ(previous.Get(), byId(c.previous)) << c.what;
        EXPECT_EQ(idsOf(list), c.order) << c.what;
    }
}
