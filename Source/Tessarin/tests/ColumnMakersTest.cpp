// The column makers under the invariant checker: generated organisations of several sizes in
// every orientation and alignment, plain and decorated (collapsed, hidden, drilled, demoted
// and free-form branches), in the one-column, pair-line and trunk-tree styles with the counts
// and last-row placements of family 22 and codes outside the tables, and with assistant
// blocks in each assistant style under owners of every column family. The short sweep runs
// here; ZT_LAYOUT_SWEEP=long (scripts/layout-sweep.sh) runs every size, seed, alignment and
// code.

#include "ContourTree.h"
#include "Corvalin/Project/Project.h"
#include "LayoutChecks.h"
#include "OrgGenerator.h"
#include "SweepOrganisation.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace kvx::test::ColumnMakersTest {

using nsLayout::CLayoutMaker;

bool longSweep()
{
    const char *value = std::getenv("ZT_LAYOUT_SWEEP");
    return value && std::string(value) == "long";
}

struct SRun
{
    CLayoutMaker *root = nullptr;
    ~SRun() { nsLayout::FreeOutline(root); }
};

/// Both passes once; the broken invariants, with a second run's differences from the first.
std::vector<std::string> layOutAndCheck(CContourTree &tree)
{
    tree.ClearResults();
    nsLayout::PrepareOutline(tree, nullptr);
    CLayoutMaker *root = nsLayout::MakeOutline(tree, nullptr);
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

/// Every branch style code of the column families, counts 1 to 6 and the three last-row
/// placements for family 22, and codes outside the tables.
std::vector<int> columnStyles()
{
    std::vector<int> styles{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 23, 24};
    // The short sweep takes one placement a count, in turn; the long all.
    for (const int kind : {22, 278})
        for (int count = 0; count <= 6; ++count)
            for (const int placement : {0, 32, 64})
                if (longSweep() || placement == 32 * ((count + kind) % 3))
                    styles.push_back(kind | placement | (count << 16));
    styles.push_back(22 | (0x55 << 8)); // a kind outside the table
    styles.push_back(31);               // a family outside the table
    return styles;
}

struct SSweep
{
    std::vector<int> styles;
    int assistantCode = 0; ///< 0: no assistants
};

void sweep(const SSweep &what)
{
    std::vector<int> sizes{2, 7, 60};
    std::vector<std::uint32_t> seeds{COrgGenerator::defaultSeed};
    if (longSweep()) {
        sizes = {2, 3, 5, 12, 40, 150, 600, 1500, 3000, 5000};
        seeds = {COrgGenerator::defaultSeed, 1, 2, 3, 4};
    }
    int runs = 0, turn = 0;
    for (const int size : sizes) {
        for (const std::uint32_t seed : seeds) {
            SOrganisation organisation(size, seed);
            ASSERT_EQ(organisation.generator->Build(), COrgGenerator::EBuild::Built);
            CPosition *rootBox = COrgGenerator::RootOf(organisation.generator->Charts().front());
            for (const bool decorated : {false, true}) {
                for (const int style : what.styles) {
                    auto tree = CContourTree::FromOrganisation(rootBox, seed);
                    tree->SetStyleEverywhere(style);
                    if (decorated)
                        tree->Decorate(seed + std::uint32_t(style));
                    if (what.assistantCode != 0)
                        tree->AddAssistants(seed + 17, what.assistantCode);
                    for (int orientation = 0; orientation < 4; ++orientation) {
                        for (int alignment = 1; alignment <= 3; ++alignment) {
                            if (!longSweep() && alignment != turn % 3 + 1)
                                continue;
                            ++turn;
                            tree->m_orientation = orientation;
                            tree->m_boxAlignment = alignment | (alignment << 2);
                            const auto failures = layOutAndCheck(*tree);
                            ++runs;
                            if (failures.empty())
                                continue;
                            const std::string path = testing::TempDir() + "columns-" +
                                                     std::to_string(size) + "-" +
                                                     std::to_string(seed) + ".csv";
                            std::ofstream(path) << tree->ToCsv();
                            ADD_FAILURE() << "seed " << seed << ", " << size << " boxes, style "
                                          << style << (decorated ? " decorated" : "")
                                          << ", assistants " << what.assistantCode
                                          << ", orientation " << orientation << ", alignment "
                                          << alignment << ": " << failures.front() << " ("
                                          << failures.size() << " broken; tree in " << path
                                          << ")";
                            return;
                        }
                    }
                    ++turn;
                }
            }
        }
    }
    EXPECT_GT(runs, 0);
}

TEST(ColumnMakersHarness, ColumnStylesHoldTheInvariants)
{
    sweep({columnStyles(), 0});
}

/// Owner styles an assistant block stands under: the tree styles, the co-manager and every
/// column family.
std::vector<int> ownerStyles()
{
    if (!longSweep())
        return {0, 6, 9, 11, 12, 14, 20, 23, 22 | 32 | (2 << 16), 278 | 64 | (3 << 16)};
    return {0, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 23, 24, 22 | 32 | (2 << 16),
            278 | 64 | (3 << 16)};
}

TEST(ColumnMakersHarness, AssistantBlocksHoldTheInvariants)
{
    // 277 is an assistant code outside the table: a right one-column block.
    for (const int code : {21, 53, 85, 277})
        sweep({ownerStyles(), code});
}

TEST(ColumnMakersHarness, ChainsAndFlatTreesHoldTheInvariants)
{
    for (const auto shape : {COrgGenerator::EShape::Chain, COrgGenerator::EShape::Flat}) {
        SOrganisation organisation(longSweep() ? 5000 : 300, COrgGenerator::defaultSeed);
        organisation.generator->SetShape(shape);
        ASSERT_EQ(organisation.generator->Build(), COrgGenerator::EBuild::Built);
        CPosition *rootBox = COrgGenerator::RootOf(organisation.generator->Charts().front());
        for (const int style : {10, 13, 14, 24, 8, 22 | 64 | (3 << 16), 9, 278 | 32 | (2 << 16)}) {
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

} // namespace kvx::test::ColumnMakersTest
