#include "Tessarin/Layout/LayoutContext.h"

#include "Tessarin/Layout/LayoutInterfaces.h"

#include <algorithm>

namespace kvx::nsLayout {

int AlignmentFor(int boxAlignment, int orientation)
{
    int alignment = 0;
    switch (orientation) {
    case 0:
        alignment = boxAlignment & 3;
        break;
    case 3:
        alignment = boxAlignment & 3;
        alignment = alignment == 0 ? 0 : 4 - alignment;
        break;
    case 1:
        alignment = (boxAlignment & 12) >> 2;
        break;
    case 2:
        alignment = (boxAlignment & 12) >> 2;
        alignment = alignment == 0 ? 0 : 4 - alignment;
        break;
    default:
        break;
    }
    return alignment == 0 ? 1 : alignment;
}

void CLayoutContext::SetUp(IOutline &outline, bool firstPass)
{
    m_firstPass = firstPass;
    double width = 0, height = 0;
    outline.DrillSize(width, height);
    m_drillSize = CDSize(width, height);
    int orientation = 0;
    outline.MapOrientation(orientation);
    m_orientation = orientation < 0 || orientation > 3 ? 0 : orientation;
    int boxAlignment = 0;
    outline.BoxAlignment(boxAlignment);
    m_alignment = AlignmentFor(boxAlignment, m_orientation);
    m_ratioWanted = outline.OptimizeRatio(m_ratio);
    if (m_ratioWanted) {
        m_forcedStyle = 256;
        m_depth = m_deepestDepth = 1;
    }
    m_autoStyle = outline.AutoStyles(m_levels);
    m_firstAutoLevel = outline.AutoStyleFirstLevel();
    m_mirrorLastBranch = outline.MirrorLastBranch();
    m_resortPeers = outline.ResortPeers();
    m_contoursPerLevel.clear();
    m_leavesPerLevel.clear();
    if (m_autoStyle != -1) {
        for (int level = 1; level <= m_levels; ++level) {
            m_contoursPerLevel.push_back(outline.GetMaxContoures(level));
            m_leavesPerLevel.push_back(outline.GetContourWithoutChilds(level));
        }
    }
}

int CLayoutContext::ContoursOnLevel(int level) const
{
    if (level < 1 || size_t(level) > m_contoursPerLevel.size())
        return 0;
    return m_contoursPerLevel[size_t(level - 1)];
}

int CLayoutContext::LeavesOnLevel(int level) const
{
    if (level < 1 || size_t(level) > m_leavesPerLevel.size())
        return 0;
    return m_leavesPerLevel[size_t(level - 1)];
}

void CLayoutContext::AddCandidate(CLayoutMaker *maker)
{
    if (maker && std::find(m_candidateMakers.begin(), m_candidateMakers.end(), maker) ==
                     m_candidateMakers.end())
        m_candidateMakers.push_back(maker);
}

} // namespace kvx::nsLayout
