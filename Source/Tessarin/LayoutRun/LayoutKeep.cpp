#include "Tessarin/LayoutRun/LayoutKeep.h"

#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <bit>
#include <cstring>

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
    std::uint64_t stamp = 0;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &at = *static_cast<std::uint64_t *>(data);
            const CDPoint point = node->GetPosition();
            const CDRect extents = node->GetExtents();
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
        },
        wfHidden | wfCollapsed, &stamp);
    return stamp;
}

void CLayoutKeep::Keep(const SInputs &inputs, const SResult &result)
{
    m_inputs = inputs;
    m_result = result;
    m_valid = true;
}

} // namespace kvx
