#include "Tessarin/LayoutRun/LayoutKeep.h"

#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kvx {

namespace {

/// Mixes one 64-bit word into a running stamp (a multiply-xorshift step).
std::uint64_t layoutKeepMix(std::uint64_t stamp, std::uint64_t word)
{
    stamp ^= word + 0x9E3779B97F4A7C15ull + (stamp << 6) + (stamp >> 2);
    stamp *= 0xFF51AFD7ED558CCDull;
    return stamp ^ (stamp >> 33);
}

std::uint64_t layoutKeepMix(std::uint64_t stamp, double value)
{
    return layoutKeepMix(stamp, std::bit_cast<std::uint64_t>(value));
}

} // namespace

bool CLayoutKeep::SInputs::operator==(const SInputs &other) const
{
    return modelSerial == other.modelSerial && treeChanges == other.treeChanges &&
           documentMode == other.documentMode && treeStamp == other.treeStamp &&
           attributes == other.attributes && branchMode == other.branchMode &&
           branchRoot == other.branchRoot && extTextMode == other.extTextMode &&
           recalcPageFlags == other.recalcPageFlags && editView == other.editView &&
           pageSettings == other.pageSettings && uniformSizeRequest == other.uniformSizeRequest &&
           std::memcmp(uniformSizeAsked, other.uniformSizeAsked, sizeof uniformSizeAsked) == 0 &&
           auxLines == other.auxLines && lineLabels == other.lineLabels &&
           titleTexts == other.titleTexts;
}

std::uint64_t CLayoutKeep::TreeStamp(IElementHost &chart)
{
    // Every node of the child lists below the root, as a walk with wfHidden and wfCollapsed
    // visits them, each node's values mixed apart from its turn in the walk and the mixes
    // added. The walk goes down the lists as they lie, children in their order (the nodes'
    // order in memory), asks for each node's lines as its parent lists it, and asks no
    // position for its kind (the other walks' order of co-boxes, which a step that keeps a
    // layout does not change, nor the lists, which change with the tree's count).
    CZTGroupBox *root = chart.GetRootGroupBox();
    if (!root)
        return 0;
    const auto ask = [](CZTGroupBox *node) {
        constexpr std::uintptr_t line = 64;
        __builtin_prefetch(node);
        const auto first = reinterpret_cast<std::uintptr_t>(node->PlacingStart()) & ~(line - 1);
        const auto last = reinterpret_cast<std::uintptr_t>(node->PlacingLast()) & ~(line - 1);
        for (std::uintptr_t at = first; at <= last; at += line)
            __builtin_prefetch(reinterpret_cast<const void *>(at));
    };
    std::uint64_t stamp = 0, turn = 0;
    std::vector<CZTGroupBox *> pending{root};
    while (!pending.empty()) {
        CZTGroupBox *node = pending.back();
        pending.pop_back();
        const std::size_t listed = pending.size();
        for (CZTGroupBox *child : node->GetChildList()) {
            ask(child);
            pending.push_back(child);
        }
        std::reverse(pending.begin() + std::ptrdiff_t(listed), pending.end());
        const CDPoint point = node->GetPosition();
        const CDRect extents = node->GetExtents();
        std::uint64_t at = layoutKeepMix(0, turn++);
        at = layoutKeepMix(at, point.x);
        at = layoutKeepMix(at, point.y);
        at = layoutKeepMix(at, extents.left);
        at = layoutKeepMix(at, extents.top);
        at = layoutKeepMix(at, extents.right);
        at = layoutKeepMix(at, extents.bottom);
        at = layoutKeepMix(at, std::uint64_t(node->SegmentCount()));
        if (CZTBox *box = node->AsBox()) {
            const CDSize size = box->GetAdjustedSize();
            at = layoutKeepMix(at, size.cx);
            at = layoutKeepMix(at, size.cy);
        }
        stamp += at;
    }
    return stamp;
}

std::uint64_t CLayoutKeep::TreeStampAt(IElementHost &chart, std::uint64_t writes) const
{
    if (!m_valid || !m_treeAsKeptKnown || writes != m_treeAsKeptAt)
        return TreeStamp(chart);
    // Builds with assertions walk beside the count: a writer the count misses fails here.
    assert(TreeStamp(chart) == m_inputs.treeStamp);
    return m_inputs.treeStamp;
}

void CLayoutKeep::Keep(const SInputs &inputs, const SResult &result, std::uint64_t writes)
{
    m_inputs = inputs;
    m_result = result;
    m_valid = true;
    NoteTreeAsKept(writes);
}

} // namespace kvx
