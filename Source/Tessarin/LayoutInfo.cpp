#include "Tessarin/LayoutInfo.h"

#include "Tessarin/ZTBox.h"

#include <algorithm>

namespace kvx {

void CLayoutInfo::InitAdjustedInfo(int levels)
{
    m_adjustedLevelCount = levels;
    const int entries = std::max(levels + 1, 0);
    m_widestPerLevel.Reset(entries, -1.0);
    m_tallestPerLevel.assign(static_cast<std::size_t>(entries), -1.0);
    m_uniformBoxSize = CDSize(-1.0, -1.0);
}

double CLayoutInfo::GetLevelHeight(int level) const
{
    if (level < 1 || level > static_cast<int>(m_tallestPerLevel.size()))
        return -1.0;
    return m_tallestPerLevel[static_cast<std::size_t>(level - 1)];
}

void CLayoutInfo::SetBoxSize(CZTBox *box)
{
    if (!box)
        return;
    const CDSize size = box->GetAdjustedSize();
    double width = size.cx;
    int level = box->GetLevel();
    // The members of a demoted group stand one level deeper.
    if (CZTGroupBox *parent = box->GetParent();
        parent && parent->IsGroup() && (parent->GetPositionFlags() & zpfDemoteGroup))
        ++level;
    if (box->IsUniformBoxSize()) {
        if (box->IsUniformBoxMaxWidth()) {
            const double most = box->GetUniformBoxMaxWidth();
            if (most + 1e-6 < width) {
                width = most;
                box->SetAdjustedSize(CDSize(most, size.cy));
            }
        }
        m_uniformBoxSize =
            CDSize(std::max(m_uniformBoxSize.cx, width), std::max(m_uniformBoxSize.cy, size.cy));
        return;
    }
    if (box->IsAutoWidth())
        m_widestPerLevel.Raise(level - 1, width);
    if (box->IsAutoHeight() && !box->IsMultiRecord() && level >= 1 &&
        level <= static_cast<int>(m_tallestPerLevel.size())) {
        double &tallest = m_tallestPerLevel[static_cast<std::size_t>(level - 1)];
        tallest = std::max(tallest, size.cy);
    }
}

} // namespace kvx
