// The box group of an older chart body: the index of the boxes and their links, the length
// checks of the first pass, and the position tree built from the index in its three cases
// (assistants, groups, boxes below), deep chains included.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/GroupHandler.h"
#include "Corvalin/ChartLegacy/BoxGroup.h"
#include "Corvalin/ChartLegacy/BoxPositionMap.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "LegacyBoxStream.h"
#include "PositionTreeText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kvx::test::LegacyBoxTreeTest {

using namespace chart_file;
using namespace legacy_boxes;

/// What the last read's box group placed: the sub-chart's top and the position of every box
/// number up to `watched`, taken by a group read after the box group.
struct CPlaced
{
    static constexpr int watched = 64;
    XPtr<XChPosition> top;
    std::map<int, XPtr<XChPosition>> boxes;
    std::map<int, bool> entered;
};

CPlaced &placed()
{
    static CPlaced state;
    return state;
}

constexpr std::uint16_t captureGroup = probe_group::boxTree;

class CCaptureGroup final : public ZTX::IGroupHandler
{
public:
    void OnRecord(ZTX::CReader &reader, std::uint16_t tag, std::uint16_t, const char *) override
    {
        if (reader.Pass() != 1 || tag != captureGroup)
            return;
        CPlaced &state = placed();
        if (reader.SubChart())
            reader.SubChart()->GetTopPosition(&state.top);
        ZTX::CBoxGroup *boxes = ZTX::CBoxGroup::Of(reader);
        if (!boxes)
            return;
        for (int number = 0; number < CPlaced::watched; ++number) {
            if (!boxes->Positions().Has(std::uint16_t(number)))
                continue;
            state.entered[number] = true;
            state.boxes[number] = boxes->Positions().Find(std::uint16_t(number));
        }
    }
};

const ZTX::CGroupHandlerRegistration captureRegistration(captureGroup, []() {
    return std::unique_ptr<ZTX::IGroupHandler>(new CCaptureGroup);
});

class LegacyBoxTree : public ::testing::Test
{
protected:
    void TearDown() override
    {
        placed() = CPlaced();
        if (project)
            project->ClearHistory(true, true);
    }

    /// Reads a body of `groups` (the box group among them) into a new project; the result.
    int read(const QByteArray &groups)
    {
        placed() = CPlaced();
        project = emptyProject(host);
        return readInto(host, *project,
                        stream(documentRecords(groups + marker(captureGroup) +
                                               marker(captureGroup | 0x2000))));
    }

    /// The box number placed at `position`; -1 for none.
    static int numberOf(XChPosition *position)
    {
        for (const auto &[number, placedAt] : placed().boxes) {
            if (placedAt.Get() == position)
                return number;
        }
        return -1;
    }

    /// The tree below `position` (see treeBelow), each box with its number when it has one.
    static std::string below(XChPosition *position)
    {
        return PositionTreeText::treeBelow(position, [](XChPosition *box) {
            const int number = numberOf(box);
            return number >= 0 ? std::to_string(number) : std::string();
        });
    }

    static XChPosition *at(int number) { return placed().boxes[number].Get(); }

    Host host;
    XPtr<CProject> project;
};

TEST_F(LegacyBoxTree, BoxesBelowBuildTheTreeFromTheRootBox)
{
    const QByteArray boxes = box(0, {{1, 0}, {2, 0}}) + box(1, {{3, 0}}) + box(2, {}) +
                             box(3, {{4, 0}}) + box(4, {});
    ASSERT_EQ(read(boxGroup(boxes)), prOk);
    ASSERT_TRUE(placed().top);
    EXPECT_EQ(at(0), placed().top.Get()) << "the root box stands for the sub-chart's top";
    EXPECT_EQ(below(placed().top.Get()), "1s(3s(4s)) 2s");
}

TEST_F(LegacyBoxTree, LinksOfTheOtherKindAreSkippedUnlessTheyNameABox)
{
    // A link of kind 1 in a branch that is not grouped names no box of the index: skipped.
    ASSERT_EQ(read(boxGroup(box(0, {{1, 0}, {40, 1}, {2, 0}}) + box(1, {}) + box(2, {}))), prOk);
    EXPECT_EQ(below(placed().top.Get()), "1s 2s");
    EXPECT_FALSE(placed().entered[40]);

    EXPECT_EQ(read(boxGroup(box(0, {{1, 0}, {2, 1}}) + box(1, {}) + box(2, {}))),
              prBrokenRecords)
        << "a skipped link must not name a box of the index";
}

TEST_F(LegacyBoxTree, AssistantsStandInTheAssistantGroupAndTheLastLinkForTheGroup)
{
    // Box 1's links: assistant 7, then 8 for the assistant group, whose own links are built
    // below box 1 itself.
    const QByteArray boxes = box(0, {{1, 0}}) + box(1, {{7, 2}, {8, 4}}, 1) + box(7, {}) +
                             box(8, {{9, 0}}) + box(9, {});
    ASSERT_EQ(read(boxGroup(boxes)), prOk);
    EXPECT_EQ(below(placed().top.Get()), "1s(8g(7a) 9s)");
    ASSERT_NE(at(8), nullptr);
    EXPECT_EQ(at(8)->GetKind(), CPosition::pkGroupBox);
}

TEST_F(LegacyBoxTree, AnAssistantGroupWithoutAssistantsIsTakenAway)
{
    ASSERT_EQ(read(boxGroup(box(0, {{1, 0}}) + box(1, {{8, 4}}, 1) + box(8, {{9, 0}}) +
                            box(9, {}))),
              prOk);
    EXPECT_EQ(below(placed().top.Get()), "1s(9s)");
    EXPECT_TRUE(placed().entered[8]);
    EXPECT_EQ(at(8), nullptr) << "the group's box stands for no position";
}

TEST_F(LegacyBoxTree, GroupsOfABoxAreMadeAndTheirBoxesBuiltBelowTheBox)
{
    const QByteArray boxes = box(0, {{1, 0}}) + box(1, {{5, 4}, {6, 4}}, 0, 1) +
                             box(5, {{10, 0}}) + box(6, {}) + box(10, {});
    ASSERT_EQ(read(boxGroup(boxes)), prOk);
    ASSERT_NE(at(5), nullptr);
    ASSERT_NE(at(6), nullptr);
    EXPECT_NE(at(5), at(6)) << "each link makes a group of its own";
    EXPECT_EQ(at(5)->GetKind(), CPosition::pkGroupBox);
    XPtr<XChPosition> parent;
    ASSERT_TRUE(at(10)->GetParentPastGroup(&parent));
    EXPECT_EQ(parent.Get(), at(1));
}

TEST_F(LegacyBoxTree, AGroupedBranchIsPlacedThenBuiltBelowItsFirstLink)
{
    const QByteArray boxes = box(0, {{1, 0}}) + box(1, {{11, 1}, {12, 1}}, 0, 0, 1) +
                             box(11, {{13, 0}}) + box(12, {{14, 0}}) + box(13, {}) +
                             box(14, {});
    ASSERT_EQ(read(boxGroup(boxes)), prOk);
    // The branch's boxes stand as co-managers of one co-manager box, which takes the boxes
    // below the first link; those below the other links are not built.
    EXPECT_EQ(below(placed().top.Get()), "1s(m(13s) 11c 12c)");
    EXPECT_FALSE(placed().entered[14]);
    auto *branch = dynamic_cast<CPosition *>(at(1));
    ASSERT_NE(branch, nullptr);
    XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
    ASSERT_TRUE(branch->GetBranchLayout(layout));
    EXPECT_EQ(layout.m_branchStyle, bsCoManagers);
}

TEST_F(LegacyBoxTree, TheBranchRecordGivesTheLayoutOfTheBranch)
{
    // Case C: distances 144 and 288 file units, one inch and two at the default scale; a
    // branch with a style variant keeps no first distance.
    for (const std::uint16_t variant : {std::uint16_t(0xFFFF), std::uint16_t(1)}) {
        const QByteArray boxes = boxHeader(0) + boxBranch(0, 0, 0, 0) + boxLink(1, 0) +
                                 boxHeader(1) + boxBranch(144, 288, 2, 24, variant) +
                                 boxLink(2, 0) + boxHeader(2);
        ASSERT_EQ(read(boxGroup(boxes)), prOk);
        auto *branch = dynamic_cast<CPosition *>(at(1));
        ASSERT_NE(branch, nullptr);
        XPropAuto<CBranchLayoutProp> layout(CBranchLayout::AllMembers);
        ASSERT_TRUE(branch->GetBranchLayout(layout));
        EXPECT_EQ(layout.m_branchStyle, bsOneColumn) << "legacy style 2";
        EXPECT_DOUBLE_EQ(layout.m_displacement.x, variant == 0xFFFF ? 1.0 : 0.0);
        EXPECT_DOUBLE_EQ(layout.m_displacement.y, 2.0);
    }
    // Case A: the line code gives the assistants' arrangement.
    const QByteArray boxes = box(0, {{1, 0}}) + boxHeader(1, 1) + boxBranch(72, 0, 0, 25) +
                             boxLink(7, 2) + boxLink(8, 4) + box(7, {}) + box(8, {});
    ASSERT_EQ(read(boxGroup(boxes)), prOk);
    auto *branch = dynamic_cast<CPosition *>(at(1));
    ASSERT_NE(branch, nullptr);
    XPropAuto<CBranchLayoutProp> layout(CBranchLayout::AllMembers);
    ASSERT_TRUE(branch->GetBranchLayout(layout));
    EXPECT_EQ(layout.m_assistantStyle, bsAssistTwoColumns) << "line code 25";
    EXPECT_DOUBLE_EQ(layout.m_displacement.x, 0.5);
}

TEST_F(LegacyBoxTree, ARootTheIndexDoesNotHoldGivesTheSubChartOneBox)
{
    ASSERT_EQ(read(boxGroup(box(3, {{4, 0}}) + box(4, {}))), prOk);
    EXPECT_EQ(below(placed().top.Get()), "s") << "one box, and nothing of boxes 3 and 4";
    EXPECT_FALSE(placed().entered[3]);
}

TEST_F(LegacyBoxTree, BrokenIndexesFailTheRead)
{
    struct CCase
    {
        const char *name;
        QByteArray boxes;
    };
    const CCase cases[] = {
        {"two boxes link one box", box(0, {{1, 0}, {2, 0}}) + box(1, {{3, 0}}) +
                                       box(2, {{3, 0}}) + box(3, {})},
        {"a box linking a box placed before", box(0, {{1, 0}}) + box(1, {{0, 0}})},
        {"a duplicate box number", box(0, {}) + box(0, {})},
        {"a link kind without its link", boxHeader(0) + boxBranch(0, 0, 0, 0) +
                                             bytesOf(ZTX::CFixedRecord::SelfSized(0x51, 4))},
        {"a link kind after a changed kind", boxHeader(0) + boxLink(1, 0) +
                                                 bytesOf(ZTX::CFixedRecord::SelfSized(0x51, 4))},
        {"a link outside a box", boxLink(1, 0)},
        {"a branch outside a box", boxBranch(0, 0, 0, 0)},
        {"a short box header", record(0x41, hex("04 00 00 00"))},
        {"a box header longer than it is", record(0x41, hex("40 00 00 00"))},
        {"an assistant link of the wrong kind", box(0, {{1, 0}}) + box(1, {{7, 0}, {8, 4}}, 1) +
                                                    box(7, {}) + box(8, {})},
        {"a last assistant link of the wrong kind", box(0, {{1, 0}}) + box(1, {{7, 2}}, 1)},
        {"an assistant branch with a group byte", box(0, {{1, 0}}) + box(1, {{8, 4}}, 1, 1)},
        {"a group link of the wrong kind", box(0, {{1, 0}}) + box(1, {{5, 0}}, 0, 1)},
        {"a short attribute", box(0, {}) + record(0x61, hex("01 00 00 00"))},
        {"a short field number of a long field group",
         box(0, {}) + marker(0x4017) + record(0x11, hex("01 00")) + marker(0x6017)},
    };
    for (const CCase &entry : cases)
        EXPECT_EQ(read(boxGroup(entry.boxes)), prBrokenRecords) << entry.name;
}

TEST_F(LegacyBoxTree, AChainAsDeepAsTheFormatAllowsIsBuiltWithoutRecursion)
{
    // Deep enough that a build recursing per box would exhaust the stack under the sanitizers.
    constexpr int depth = 20000;
    QByteArray boxes;
    for (int number = 0; number < depth; ++number)
        boxes += number + 1 < depth ? box(std::uint16_t(number), {{std::uint16_t(number + 1), 0}})
                                    : box(std::uint16_t(number), {});
    ASSERT_EQ(read(boxGroup(boxes)), prOk);
    ASSERT_NE(at(CPlaced::watched - 1), nullptr);
    EXPECT_EQ(at(CPlaced::watched - 1)->GetLevel() - at(1)->GetLevel(), CPlaced::watched - 2);
}

TEST_F(LegacyBoxTree, TheBuildAsksTheHostToStopBeforeEachBox)
{
    const QByteArray bytes = boxGroup(box(0, {{1, 0}}) + box(1, {{2, 0}}) + box(2, {}));
    // The reader asks before each of the 16 records and markers of the first two passes, the
    // build once for each of the three boxes, and the looks given to each of the two boxes
    // made (the root is the sub-chart's top) twice; then the box designs set at the end of the
    // read once for each of those two boxes and once for each of the two levels they are on.
    constexpr int polls = 2 * 16 + 3 + 2 * 2 + 2 + 2;
    host.backing.readerAborted = false;
    host.backing.stopFromPoll = 0;
    ASSERT_EQ(read(bytes), prOk);
    EXPECT_EQ(host.backing.abortPolls, polls);
    for (int stopAt = 1; stopAt <= polls; ++stopAt) {
        host.backing.stopFromPoll = stopAt;
        EXPECT_EQ(read(bytes), prStopped) << stopAt;
    }
}

} // namespace kvx::test::LegacyBoxTreeTest
