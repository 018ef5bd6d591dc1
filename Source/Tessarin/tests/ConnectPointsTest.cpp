// The connection points the connecting walk keeps on a stack beside the makers: branches
// deeper than one block of the stack, and branches entered where a deep one was dropped,
// connect every box as the checker expects, in every orientation.

#include "ContourTree.h"
#include "LayoutChecks.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kvx::test::ConnectPointsTest {

/// A top box over `chains` chains of `depth` boxes each.
std::unique_ptr<CContourTree> chainsTree(int chains, int depth, int style)
{
    auto tree = std::make_unique<CContourTree>();
    CContourRecord *top = tree->Add(0, nullptr, 1.5, 0.75);
    top->m_style = style;
    int id = 1;
    for (int chain = 0; chain < chains; ++chain) {
        CContourRecord *above = top;
        for (int level = 0; level < depth; ++level) {
            above = tree->Add(id, above, 1 + 0.25 * (id % 5), 0.5 + 0.125 * (id % 3));
            above->m_style = style;
            ++id;
        }
    }
    return tree;
}

TEST(ConnectPoints, BranchesDeeperThanABlockOfPointsConnectTheirBoxes)
{
    // The first chain fills the stack past its first block (1,024 entries) and is dropped
    // back to its top; the later chains are entered where it stood, into the blocks it made.
    for (const int style : {0, 20}) {
        auto tree = chainsTree(3, 1300, style);
        for (int orientation = 0; orientation < 4; ++orientation) {
            tree->m_orientation = orientation;
            tree->ClearResults();
            nsLayout::PrepareOutline(*tree, nullptr);
            nsLayout::CLayoutMaker *root = nsLayout::MakeOutline(*tree, nullptr);
            ASSERT_NE(root, nullptr);
            nsLayout::FreeOutline(root);
            const std::vector<std::string> failures = CLayoutChecks::Check(*tree);
            EXPECT_TRUE(failures.empty()) << "style " << style << ", orientation " << orientation
                                          << ": " << (failures.empty() ? "" : failures.front());
        }
    }
}

/// A top box over `fan` boxes over `fan` boxes each, of widths and heights that are not whole
/// layout units; decorated (collapsed, hidden, drilled, free-form boxes, demoted groups) and
/// given assistants in the style `assistants` when it is not 0.
std::unique_ptr<CContourTree> fanTree(int fan, int style, int assistants, std::uint32_t seed)
{
    auto tree = std::make_unique<CContourTree>();
    CContourRecord *top = tree->Add(0, nullptr, 1.5003, 0.7507);
    int id = 1;
    auto size = [](int n) { return 0.9 + 0.1237 * (n % 7) + 0.0001 * (n % 3); };
    for (int i = 0; i < fan; ++i) {
        CContourRecord *middle = tree->Add(id, top, size(id), size(id + 3) / 2);
        ++id;
        for (int j = 0; j < fan; ++j, ++id)
            tree->Add(id, middle, size(id), size(id + 1) / 2);
    }
    tree->SetStyleEverywhere(style);
    if (assistants != 0) {
        tree->AddAssistants(seed, assistants);
        tree->Decorate(seed);
    }
    return tree;
}

/// Every connector's ends, record by record.
std::vector<double> connectorEnds(const CContourTree &tree)
{
    std::vector<double> ends;
    for (const CContourTree::RecordPtr &record : tree.Records())
        for (int i = 0, count = record->SegmentCount(); i < count; ++i) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            nsLayout::ISegment *segment = record->SegmentAt(i);
            segment->Start(x1, y1);
            segment->End(x2, y2);
            ends.insert(ends.end(), {x1, y1, x2, y2});
        }
    return ends;
}

TEST(ConnectPoints, APlainRectangleConnectsWhereItsAnswersWouldPlaceThePoints)
{
    // The connecting walk takes a plain rectangle's side points from what its placing
    // answered; a tree whose records leave the engine to ask them connects at the same
    // places, to the bit, in every orientation (co-managers among them, whose contours
    // hear a new size after their placing). So does a tree whose records' crossings leave
    // their outputs as they came, and say so, against the same asked.
    struct SCase
    {
        int style, assistants;
    };
    for (const SCase c : {SCase{0, 0}, SCase{20, 0}, SCase{6, 0}, SCase{534, 0}, SCase{0, 1},
                          SCase{20, 2}, SCase{6, 1}, SCase{534, 3}}) {
        for (const bool asGiven : {false, true}) {
            for (int orientation = 0; orientation < 4; ++orientation) {
                std::vector<double> ends[2];
                for (const bool ask : {false, true}) {
                    auto tree = fanTree(5, c.style, c.assistants, 7);
                    tree->m_orientation = orientation;
                    tree->m_askCrossings = ask;
                    tree->m_crossingsAsGiven = asGiven;
                    nsLayout::PrepareOutline(*tree, nullptr);
                    nsLayout::CLayoutMaker *root = nsLayout::MakeOutline(*tree, nullptr);
                    ASSERT_NE(root, nullptr);
                    nsLayout::FreeOutline(root);
                    ends[ask] = connectorEnds(*tree);
                }
                ASSERT_FALSE(ends[0].empty());
                EXPECT_EQ(ends[0], ends[1])
                    << "style " << c.style << ", assistants " << c.assistants << ", orientation "
                    << orientation << ", as given " << asGiven;
            }
        }
    }
}

} // namespace kvx::test::ConnectPointsTest
