#pragma once

// What the tests of the line assistant, banding and box list makers share: a record's box, and
// the engine's two passes over a contour tree.

#include "ContourTree.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

namespace kvx::test::AssistBandListSupport {

constexpr double eps = 1e-6;
constexpr double hs = 0.25; ///< the contour trees' horizontal spacing

struct SBox
{
    double l, t, r, b;
};

inline SBox boxOf(const CContourRecord &record)
{
    return {record.m_extents[0], record.m_extents[1], record.m_extents[2], record.m_extents[3]};
}

inline double centreY(const SBox &box)
{
    return (box.t + box.b) / 2;
}

inline void layOut(CContourTree &tree)
{
    tree.ClearResults();
    nsLayout::PrepareOutline(tree, nullptr);
    nsLayout::CLayoutMaker *root = nsLayout::MakeOutline(tree, nullptr);
    nsLayout::FreeOutline(root);
}

/// As layOut, with the first pass's maker tree built again for the final pass.
inline void layOutInOneTree(CContourTree &tree)
{
    tree.ClearResults();
    nsLayout::CLayoutMaker *root =
        nsLayout::MakeOutline(tree, nullptr, nsLayout::PrepareOutlineTree(tree, nullptr));
    nsLayout::FreeOutline(root);
}

} // namespace kvx::test::AssistBandListSupport
