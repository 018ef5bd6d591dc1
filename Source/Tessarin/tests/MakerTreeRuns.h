#pragma once
// Helpers of the maker tests over small contour trees: a record by its id, and a tree laid out
// through the engine in both ways (each pass a maker tree of its own, then the first pass's
// tree built again for the final one), each final maker tree handed to a check before it is
// freed.

#include "ContourTree.h"
#include "LayoutChecks.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvx::test {

inline CContourRecord &RecordOf(const CContourTree &tree, int id)
{
    for (const auto &r : tree.Records())
        if (r->m_id == id)
            return *r;
    throw std::out_of_range("no record " + std::to_string(id));
}

/// Both ways must leave the same results and break no invariant.
inline void LayOutBothWays(CContourTree &tree,
                           const std::function<void(nsLayout::CLayoutMaker *)> &check)
{
    tree.ClearResults();
    nsLayout::PrepareOutline(tree, nullptr);
    nsLayout::CLayoutMaker *root = nsLayout::MakeOutline(tree, nullptr);
    check(root);
    nsLayout::FreeOutline(root);
    const std::vector<double> first = CLayoutChecks::Fingerprint(tree);
    const std::vector<std::string> failures = CLayoutChecks::Check(tree);
    EXPECT_TRUE(failures.empty()) << failures.front();

    tree.ClearResults();
    root = nsLayout::MakeOutline(tree, nullptr, nsLayout::PrepareOutlineTree(tree, nullptr));
    check(root);
    nsLayout::FreeOutline(root);
    EXPECT_EQ(CLayoutChecks::Fingerprint(tree), first) << "the tree built again differs";
}

} // namespace kvx::test
