// The flat table of object addresses a copy notes what it met in, and the recache map built on
// it: every entry found again after the table has grown many times, answers replaced in place,
// a set's keys answering themselves, and the map holding exactly one reference per entry.

#include "CopyChartProject.h"
#include "Corvalin/Model/PointerTable.h"
#include "Corvalin/Model/RecacheMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace kvx::test::PointerTableTest {

using copy_chart_project::ChartProject;

/// Addresses as objects have them: 16 bytes apart and more, some far from the others.
std::vector<const void *> addresses(std::size_t count, std::size_t stride)
{
    static std::vector<std::unique_ptr<char[]>> blocks;
    blocks.push_back(std::make_unique<char[]>(count * stride + 16));
    std::vector<const void *> keys;
    for (std::size_t at = 0; at < count; ++at)
        keys.push_back(blocks.back().get() + at * stride);
    return keys;
}

struct GrowthCase
{
    std::size_t count;
    std::size_t stride;
};

class TableGrowth : public ::testing::TestWithParam<GrowthCase>
{};

TEST_P(TableGrowth, EveryEntryIsFoundAgainAndNoOtherAddressIs)
{
    const auto [count, stride] = GetParam();
    const std::vector<const void *> keys = addresses(count, stride);
    CPointerTable table;
    for (std::size_t at = 0; at < keys.size(); ++at)
        EXPECT_TRUE(table.Put(keys[at], reinterpret_cast<void *>(at + 1)));
    ASSERT_EQ(table.Size(), count);
    for (std::size_t at = 0; at < keys.size(); ++at) {
        ASSERT_TRUE(table.Contains(keys[at])) << at;
        EXPECT_EQ(table.Find(keys[at]), reinterpret_cast<void *>(at + 1)) << at;
    }
    // Addresses between the keys were never put.
    const auto *first = static_cast<const char *>(keys.front());
    for (std::size_t at = 0; at + 1 < keys.size(); at += 97)
        EXPECT_FALSE(table.Contains(first + at * stride + stride / 2)) << at;
    std::set<const void *> visited;
    table.ForEach(
        [](const void *key, void *, void *context) {
            static_cast<std::set<const void *> *>(context)->insert(key);
        },
        &visited);
    EXPECT_EQ(visited, std::set<const void *>(keys.begin(), keys.end()));
    table.Clear();
    EXPECT_TRUE(table.Empty());
    EXPECT_FALSE(table.Contains(keys.front()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TableGrowth,
                         ::testing::Values(GrowthCase{1, 16}, GrowthCase{63, 16},
                                           GrowthCase{5000, 16}, GrowthCase{5000, 4096},
                                           GrowthCase{200000, 48}));

TEST(PointerTable, APutOnAKnownKeyReplacesItsAnswerAndHandsBackTheOldOne)
{
    const std::vector<const void *> keys = addresses(3, 32);
    CPointerTable table;
    int one = 1;
    int two = 2;
    EXPECT_TRUE(table.Put(keys[0], &one));
    void *previous = nullptr;
    EXPECT_FALSE(table.Put(keys[0], &two, &previous));
    EXPECT_EQ(previous, &one);
    EXPECT_EQ(table.Find(keys[0]), &two);
    EXPECT_EQ(table.Size(), 1u);
    // A null answer is an answer: told apart from a missing key by the caller's marker.
    int missing = 0;
    EXPECT_TRUE(table.Put(keys[1], nullptr));
    EXPECT_EQ(table.Find(keys[1], &missing), nullptr);
    EXPECT_EQ(table.Find(keys[2], &missing), &missing);
    EXPECT_FALSE(table.Put(nullptr, &one)) << "no null key";
    EXPECT_EQ(table.Size(), 2u);
}

TEST(PointerTable, ASetsKeysAnswerThemselvesAndEnterOnce)
{
    const std::vector<const void *> keys = addresses(100, 16);
    CPointerTable set;
    for (const void *key : keys)
        EXPECT_TRUE(set.Insert(key));
    for (const void *key : keys)
        EXPECT_FALSE(set.Insert(key)) << "a second insert finds the first";
    EXPECT_EQ(set.Size(), keys.size());
    EXPECT_EQ(set.Find(keys[7]), keys[7]);
    EXPECT_FALSE(set.Insert(nullptr));
}

TEST(RecacheMapReferences, EachEntryHoldsItsReplacementOnceUntilReplacedOrTheMapGoes)
{
    ChartProject chart;
    CDataUnknown *line = chart.LineFormat(3);
    CDataUnknown *otherLine = chart.LineFormat(4);
    CDataUnknown *thirdLine = chart.LineFormat(5);
    ASSERT_TRUE(line && otherLine && thirdLine);
    const std::int32_t otherBefore = otherLine->GetRefCount();
    const std::int32_t thirdBefore = thirdLine->GetRefCount();
    {
        CRecacheMap map(CRecacheMap::EUnknown::drop);
        map.Add(line, otherLine);
        EXPECT_EQ(otherLine->GetRefCount(), otherBefore + 1);
        map.Add(line, thirdLine);
        EXPECT_EQ(otherLine->GetRefCount(), otherBefore) << "the replaced answer is let go";
        EXPECT_EQ(thirdLine->GetRefCount(), thirdBefore + 1);
        EXPECT_EQ(Recached(map, line), thirdLine);
        map.Add(otherLine, nullptr);
        EXPECT_EQ(Recached(map, otherLine), nullptr) << "mapped to nothing";
        EXPECT_EQ(Recached(map, thirdLine), nullptr) << "unknown, dropped";
        EXPECT_EQ(map.Size(), 2u);
    }
    EXPECT_EQ(thirdLine->GetRefCount(), thirdBefore) << "the map's references go with it";
    CRecacheMap keep(CRecacheMap::EUnknown::keep);
    EXPECT_EQ(Recached(keep, thirdLine), thirdLine) << "unknown, kept";
}

} // namespace kvx::test::PointerTableTest
