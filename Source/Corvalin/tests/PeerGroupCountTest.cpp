// The count of positions that may show the peer-group bit, which lets the end of a step skip
// its walk for groups of peers: every way the bit comes or goes on a box keeps it right, and
// a position of a class that keeps no count of its own always counts. The flag word's counts
// of grouping marks and of own sub-charts, which let a chart skip its walks, follow the same
// rules.

#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Position/PositionFlagWord.h"
#include "PositionBoard.h"
#include "RecordingProject.h"
#include "UpkeepDoubles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvx::test::PeerGroupCountTest {

namespace {

using position_board::Board;

constexpr std::uint32_t peerBit = pfPeerGroup;
constexpr std::uint32_t otherBits = 0x1 | 0x200 | 0x800000;

long Candidates()
{
    return XChPosition::PeerGroupCandidates();
}

} // namespace

// Each case: the flag word's steps, given the counted bit and bits the count ignores, and how
// many words hold the bit afterwards.
struct FlagWordCase
{
    const char *name;
    std::function<void(std::optional<CPositionFlagWord> &, std::optional<CPositionFlagWord> &,
                       std::uint32_t bit, std::uint32_t others)>
        steps;
    long holding;
};

// Each count: its bit, bits it ignores, and the count.
struct CountedBit
{
    const char *name;
    std::uint32_t bit;
    std::uint32_t others;
    long (*count)();
};

TEST(PeerGroupCount, TheFlagWordCountsWhileItHoldsTheBit)
{
    using Word = std::optional<CPositionFlagWord>;
    using Bits = std::uint32_t;
    const std::vector<FlagWordCase> cases = {
        {"new word", [](Word &, Word &, Bits, Bits) {}, 0},
        {"other bits", [](Word &a, Word &, Bits, Bits others) { *a = others; }, 0},
        {"bit assigned", [](Word &a, Word &, Bits bit, Bits others) { *a = bit | others; }, 1},
        {"bit assigned twice",
         [](Word &a, Word &, Bits bit, Bits others) {
             *a = bit;
             *a = bit | others;
         },
         1},
        {"bit or-ed in", [](Word &a, Word &, Bits bit, Bits) { *a |= bit; }, 1},
        {"bit masked out",
         [](Word &a, Word &, Bits bit, Bits) {
             *a = bit;
             *a &= ~bit;
         },
         0},
        {"other bits masked out",
         [](Word &a, Word &, Bits bit, Bits others) {
             *a = bit | others;
             *a &= bit;
         },
         1},
        {"copied",
         [](Word &a, Word &b, Bits bit, Bits) {
             *a = bit;
             b.emplace(*a);
         },
         2},
        {"copy assigned over a holder",
         [](Word &a, Word &b, Bits bit, Bits) {
             *a = bit;
             *b = *a;
             *b = 0;
         },
         1},
        {"copy assigned",
         [](Word &a, Word &b, Bits bit, Bits) {
             *a = bit;
             *b = *a;
         },
         2},
        {"destroyed",
         [](Word &a, Word &, Bits bit, Bits) {
             *a = bit;
             a.reset();
         },
         0},
    };
    const CountedBit counts[] = {
        {"peer group", peerBit, otherBits, &Candidates},
        {"excluded mark", 0x10, otherBits, &CPositionFlagWord::GroupMarked},
        {"second mark", 0x40, otherBits, &CPositionFlagWord::GroupMarked},
        {"own sub-chart", 0x1, peerBit | 0x70 | 0x200, &CPositionFlagWord::OwningSubCharts},
    };
    for (const CountedBit &counted : counts) {
        for (const FlagWordCase &test : cases) {
            SCOPED_TRACE(std::string(counted.name) + ": " + test.name);
            const long before = counted.count();
            {
                Word a(std::in_place);
                Word b(std::in_place);
                test.steps(a, b, counted.bit, counted.others);
                EXPECT_EQ(counted.count() - before, test.holding);
            }
            EXPECT_EQ(counted.count(), before);
        }
    }
}

TEST(PeerGroupCount, AWordCountsOnceForAnyOfItsGroupingMarks)
{
    const long before = CPositionFlagWord::GroupMarked();
    CPositionFlagWord word;
    for (const std::uint32_t marks : {0x10u, 0x30u, 0x70u, 0x40u}) {
        word = marks | 0x200;
        EXPECT_EQ(CPositionFlagWord::GroupMarked(), before + 1) << marks;
    }
    word = 0x200;
    EXPECT_EQ(CPositionFlagWord::GroupMarked(), before);
}

TEST(PeerGroupCount, ABoxCountsWhileItsFlagWordHoldsTheBit)
{
    XPtr<RecordingProject> project = RecordingProject::Make();
    const long before = Candidates();
    {
        Board board{*project};
        CPosition *plain = board.Add(board.top);
        EXPECT_EQ(Candidates(), before);

        CPosition *grouped = board.NewBox(board.top, 500, CPosition::pfMultiRecord);
        EXPECT_EQ(Candidates(), before + 1);
        grouped->SetFlagBits(CPosition::pfMultiRecord, false);
        EXPECT_EQ(Candidates(), before);

        // As a stored record sets it.
        std::int32_t stored = static_cast<std::int32_t>(peerBit | 0x200);
        plain->SetFieldValue(CPositionFields::tagFlags, &stored, 0);
        EXPECT_EQ(Candidates(), before + 1);
        stored = 0x200;
        plain->SetFieldValue(CPositionFields::tagFlags, &stored, 0);
        EXPECT_EQ(Candidates(), before);

        // Destroyed while holding it.
        plain->SetFlagBits(CPosition::pfMultiRecord, true);
        EXPECT_EQ(Candidates(), before + 1);
    }
    project.Release();
    EXPECT_EQ(Candidates(), before);
}

TEST(PeerGroupCount, APositionOfAClassWithoutACountAlwaysCounts)
{
    XPtr<RecordingProject> project = RecordingProject::Make();
    const long before = Candidates();
    {
        // A design map is a position no position tree holds: the walk never meets it.
        XPtr<CDataUnknown> map;
        CDataHolder::CreateByClass(project.Get(), ciDesignMap, 1, &map);
        ASSERT_TRUE(map);
        EXPECT_EQ(Candidates(), before);

        // A position of another kind may show the bit whenever it likes.
        XPtr<UpkeepNode> other = UpkeepNode::Add(project.Get(), ciPosition, 7);
        EXPECT_EQ(Candidates(), before + 1);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->GetFlags(false) & peerBit, 0u);
    }
    project.Release();
    EXPECT_EQ(Candidates(), before);
}

} // namespace kvx::test::PeerGroupCountTest
