// The invariant harness of the outline engine: generated organisations of several sizes and
// seeds, in every orientation and alignment, in the tree styles and the co-manager style,
// plain and with collapsed, hidden, drilled, demoted and free-form branches. A broken run
// names its seed and configuration and leaves its tree as CSV in the test's temporary folder.
// The short sweep runs here; ZT_LAYOUT_SWEEP=long (scripts/layout-sweep.sh) runs the long one.

#include "ContourTree.h"
#include "Corvalin/Project/Project.h"
#include "LayoutChecks.h"
#include "OrgGenerator.h"
#include "SweepOrganisation.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace kvx::test::LayoutHarnessTest {

bool longSweep()
{
    const char *value = std::getenv("ZT_LAYOUT_SWEEP");
    return value && std::string(value) == "long";
}

/// Lays the tree out once in the given configuration; answers the broken invariants, with
/// a second run's differences from the first.
std::vector<std::string> layOutAndCheck(CContourTree &tree)
{
    tree.ClearResults();
    nsLayout::PrepareOutline(tree, nullptr);
    nsLayout::CLayoutMaker *root = nsLayout::MakeOutline(tree, nullptr);
    nsLayout::FreeOutline(root);
    std::vector<std::string> failures = CLayoutChecks::Check(tree);
    const std::vector<double> first = CLayoutChecks::Fingerprint(tree);
    // The second run builds the first pass's maker tree again for the final pass: the same
    // results as two trees of their own.
    tree.ClearResults();
    root = nsLayout::MakeOutline(tree, nullptr, nsLayout::PrepareOutlineTree(tree, nullptr));
    nsLayout::FreeOutline(root);
    if (CLayoutChecks::Fingerprint(tree) != first)
        failures.push_back("a second run (one maker tree for both passes) gave other results");
    return failures;
}

TEST(LayoutHarness, GeneratedOrganisationsHoldTheInvariants)
{
    std::vector<int> sizes{2, 7, 60, 400};
    std::vector<std::uint32_t> seeds{COrgGenerator::defaultSeed};
    if (longSweep()) {
        sizes = {2, 3, 5, 12, 40, 150, 600, 1500, 3000, 5000};
        seeds = {COrgGenerator::defaultSeed, 1, 2, 3, 4};
    }
    const int styles[] = {0, 1, 2, 3, 4, 5, 20};
    int runs = 0;
    for (const int size : sizes) {
        for (const std::uint32_t seed : seeds) {
            SOrganisation organisation(size, seed, COrgGenerator::EShape::Organisation);
            ASSERT_EQ(organisation.generator->Build(), COrgGenerator::EBuild::Built);
            CPosition *rootBox = COrgGenerator::RootOf(organisation.generator->Charts().front());
            for (const bool decorated : {false, true}) {
                for (const int style : styles) {
                    auto tree = CContourTree::FromOrganisation(rootBox, seed);
                    tree->SetStyleEverywhere(style);
                    if (decorated)
                        tree->Decorate(seed + std::uint32_t(style));
                    for (int orientation = 0; orientation < 4; ++orientation) {
                        // The short sweep takes one alignment a run, in turn; the long all.
                        for (int alignment = 1; alignment <= 3; ++alignment) {
                            if (!longSweep() && alignment != (style + orientation) % 3 + 1)
                                continue;
                            tree->m_orientation = orientation;
                            tree->m_boxAlignment = alignment | (alignment << 2);
                            const auto failures = layOutAndCheck(*tree);
                            ++runs;
                            if (failures.empty())
                                continue;
                            const std::string path = testing::TempDir() + "layout-" +
                                                     std::to_string(size) + "-" +
                                                     std::to_string(seed) + ".csv";
                            std::ofstream(path) << tree->ToCsv();
                            ADD_FAILURE() << "seed " << seed << ", " << size << " boxes, style "
                                          << style << (decorated ? " decorated" : "")
                                          << ", orientation " << orientation << ", alignment "
                                          << alignment << ": " << failures.front() << " ("
                                          << failures.size() << " broken; tree in " << path
                                          << ")";
                            return;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(runs, 0);
}

/// Both passes, the final pass's connecting and storing in two walks (Connect, then
/// StoreTopDown) or in one (ConnectAndStoreTopDown, as the engine runs top-down); answers
/// everything the engine wrote.
std::vector<double> storedApartOrInOne(CContourTree &tree, bool inOne)
{
    tree.ClearResults();
    nsLayout::PrepareOutline(tree, nullptr);
    nsLayout::CLayoutContext context;
    context.SetUp(tree, false);
    nsLayout::CLayoutMaker *root = nsLayout::CreateMaker(tree.Root(), nullptr, nullptr, 0);
    if (root->Build(&context)) {
        root->Layout(nullptr);
        if (inOne) {
            root->ConnectAndStoreTopDown();
        } else {
            root->Connect();
            root->StoreTopDown();
        }
    }
    nsLayout::FreeOutline(root);
    return CLayoutChecks::Fingerprint(tree);
}

TEST(LayoutHarness, StoringInTheConnectingWalkWritesWhatAWalkOfItsOwnDoes)
{
    SOrganisation organisation(300, COrgGenerator::defaultSeed,
                               COrgGenerator::EShape::Organisation);
    ASSERT_EQ(organisation.generator->Build(), COrgGenerator::EBuild::Built);
    CPosition *rootBox = COrgGenerator::RootOf(organisation.generator->Charts().front());
    // The tree styles, the co-manager, every column family, banding and box lists, each
    // plain and decorated, without and with assistant blocks.
    const int styles[] = {0,  3,  20, 6,  8,  9,  10, 13,  14, 23, 22 | 32 | (2 << 16),
                          278 | 64 | (3 << 16), 534 | (2 << 16), 790 | (2 << 16), 16, 19};
    int compared = 0;
    for (const int style : styles) {
        for (const bool decorated : {false, true}) {
            for (const int assistantCode : {0, 53, 85}) {
                auto tree = CContourTree::FromOrganisation(rootBox, COrgGenerator::defaultSeed);
                tree->SetStyleEverywhere(style);
                if (decorated)
                    tree->Decorate(COrgGenerator::defaultSeed + std::uint32_t(style));
                if (assistantCode != 0)
                    tree->AddAssistants(COrgGenerator::defaultSeed + 17, assistantCode);
                tree->m_boxAlignment = 2 | (2 << 2);
                const std::vector<double> apart = storedApartOrInOne(*tree, false);
                const std::vector<double> inOne = storedApartOrInOne(*tree, true);
                ASSERT_FALSE(apart.empty());
                EXPECT_EQ(apart, inOne) << "style " << style << (decorated ? " decorated" : "")
                                        << ", assistants " << assistantCode;
                ++compared;
            }
        }
    }
    EXPECT_EQ(compared, int(std::size(styles)) * 6);
}

/// Writes over the stack below the caller's frame, as later calls would.
[[gnu::noinline]] int overwriteStack(int seed)
{
    volatile unsigned char block[16384];
    for (std::size_t at = 0; at < sizeof(block); ++at)
        block[at] = static_cast<unsigned char>(seed + int(at) * 37);
    return block[seed % sizeof(block)];
}

TEST(LayoutHarness, ATreeHandedBackKeepsTheContextOfTheRunThatBuiltIt)
{
    SOrganisation organisation(60, COrgGenerator::defaultSeed,
                               COrgGenerator::EShape::Organisation);
    ASSERT_EQ(organisation.generator->Build(), COrgGenerator::EBuild::Built);
    CPosition *rootBox = COrgGenerator::RootOf(organisation.generator->Charts().front());
    auto tree = CContourTree::FromOrganisation(rootBox, COrgGenerator::defaultSeed);
    tree->m_orientation = 2;
    tree->m_boxAlignment = 2 | (2 << 2);
    for (const bool finalPass : {false, true}) {
        tree->ClearResults();
        nsLayout::CLayoutMaker *root = finalPass ? nsLayout::MakeOutline(*tree, nullptr)
                                                 : nsLayout::PrepareOutlineTree(*tree, nullptr);
        ASSERT_NE(root, nullptr);
        EXPECT_NE(overwriteStack(int(finalPass)), -1);
        nsLayout::CLayoutContext expected;
        expected.SetUp(*tree, !finalPass);
        const nsLayout::CLayoutContext *kept = root->Context();
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->m_orientation, expected.m_orientation) << finalPass;
        EXPECT_EQ(kept->m_alignment, expected.m_alignment) << finalPass;
        EXPECT_EQ(kept->m_firstPass, expected.m_firstPass) << finalPass;
        EXPECT_EQ(kept->m_levels, expected.m_levels) << finalPass;
        // A pass over the handed-back tree reads that context.
        root->Layout(nullptr);
        nsLayout::FreeOutline(root);
    }
}

TEST(LayoutHarness, ChainsAndFlatTreesHoldTheInvariants)
{
    for (const auto shape : {COrgGenerator::EShape::Chain, COrgGenerator::EShape::Flat}) {
        SOrganisation organisation(longSweep() ? 5000 : 600, COrgGenerator::defaultSeed, shape);
        ASSERT_EQ(organisation.generator->Build(), COrgGenerator::EBuild::Built);
        CPosition *rootBox = COrgGenerator::RootOf(organisation.generator->Charts().front());
        for (const int style : {0, 3, 20}) {
            auto tree = CContourTree::FromOrganisation(rootBox, 7);
            tree->SetStyleEverywhere(style);
            for (int orientation = 0; orientation < 4; ++orientation) {
                tree->m_orientation = orientation;
                const auto failures = layOutAndCheck(*tree);
                EXPECT_TRUE(failures.empty())
                    << "style " << style << ", orientation " << orientation << ": "
                    << (failures.empty() ? "" : failures.front());
            }
        }
    }
}

TEST(LayoutHarness, CsvRoundTripAndBadInput)
{
    std::string error;
    auto tree = CContourTree::FromCsv("id,parent,width,height\n1,-1,2,1\n2,1,1.5,0.75\n"
                                      "3,1,1,1\n4,3,1,0.5\n",
                                      error);
    ASSERT_NE(tree, nullptr) << error;
    EXPECT_EQ(tree->Records().size(), 4u);
    std::string again;
    auto copy = CContourTree::FromCsv(tree->ToCsv(), again);
    ASSERT_NE(copy, nullptr) << again;
    EXPECT_EQ(copy->ToCsv(), tree->ToCsv());
    struct Row
    {
        const char *text;
        const char *why;
    };
    const Row bad[] = {
        {"", "no rows"},
        {"1,-1,2\n", "three fields"},
        {"1,-1,2,1\n2,9,1,1\n", "an unknown parent"},
        {"1,-1,2,1\n1,1,1,1\n", "an id twice"},
        {"1,-1,2,1\n2,-1,1,1\n", "two roots"},
        {"1,-1,nan,1\n", "not a number"},
        {"1,-1,-2,1\n", "a negative size"},
        {"1,-1,2,1e300\n", "a size out of range"},
        {"2,1,1,1\n1,-1,1,1\n", "a child before its parent"},
        {"1.5,-1,1,1\n", "a fractional id"},
    };
    for (const Row &row : bad) {
        std::string message;
        EXPECT_EQ(CContourTree::FromCsv(row.text, message), nullptr) << row.why;
        EXPECT_FALSE(message.empty()) << row.why;
    }
}

} // namespace kvx::test::LayoutHarnessTest
