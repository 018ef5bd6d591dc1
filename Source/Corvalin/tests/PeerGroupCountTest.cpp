// The count of positions that may show the peer-group bit, which lets the end of a step skip
// its walk for groups of peers: every way the bit comes or goes on a box keeps it right, and
// a position of a class that keeps no count of its own always counts.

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

// Each case: the flag word's steps and how many words hold the bit afterwards.
struct FlagWordCase
{
    const char *name;
    std::function<void(std::optional<CPositionFlagWord> &, std::optional<CPositionFlagWord> &)>
        steps;
    long holding;
};

TEST(PeerGroupCount, TheFlagWordCountsWhileItHoldsTheBit)
{
    using Word = std::optional<CPositionFlagWord>;
    const std::vector<FlagWordCase> cases = {
        {"new word", [](Word &, Word &) {}, 0},
        {"other bits", [](Word &a, Word &) { *a = otherBits; }, 0},
        {"bit assigned", [](Word &a, Word &) { *a = peerBit | otherBits; }, 1},
        {"bit assigned twice",
         [](Word &a, Word &) {
             *a = peerBit;
             *a = peerBit | 0x1;
         },
         1},
        {"bit or-ed in", [](Word &a, Word &) { *a |= peerBit; }, 1},
        {"bit masked out",
         [](Word &a, Word &) {
             *a = peerBit;
             *a &= ~peerBit;
         },
         0},
        {"other bits masked out",
         [](Word &a, Word &) {
             *a = peerBit | 0x1;
             *a &= peerBit;
         },
         1},
        {"copied",
         [](Word &a, Word &b) {
             *a = peerBit;
             b.emplace(*a);
         },
         2},
        {"copy assigned over a holder",
         [](Word &a, Word &b) {
             *a = peerBit;
             *b = *a;
             *b = 0;
         },
         1},
        {"copy assigned",
         [](Word &a, Word &b) {
             *a = peerBit;
             *b = *a;
         },
         2},
        {"destroyed",
         [](Word &a, Word &) {
             *a = peerBit;
             a.reset();
         },
         0},
    };
    for (const FlagWordCase &test : cases) {
        SCOPED_TRACE(test.name);
        const long before = Candidates();
        {
            Word a(std::in_place);
            Word b(std::in_place);
            test.steps(a, b);
            EXPECT_EQ(Candidates() - before, test.holding);
        }
        EXPECT_EQ(Candidates(), before);
    }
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
