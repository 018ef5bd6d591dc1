#include "Tessarin/Views/LayoutInfo.h"

#include <algorithm>

namespace kvx {

void CLayoutInfo::InitAdjustedInfo(int levels)
{
    m_adjustedLevelCount = levels;
    const int entries = std::max(levels + 1, 0);
    m_widestPerLevel.Reset(entries, -1.0);
    m_tallestPerLevel.assign(static_cast<std::size_t>(entries), -1.0);
    m_uniformBoxSize = CDSize(-1.0, -1.0);
    m_controlStrings.clear();
}

double CLayoutInfo::GetLevelHeight(int level) const
{
    if (level < 1 || level > static_cast<int>(m_tallestPerLevel.size()))
        return -1.0;
    return m_tallestPerLevel[static_cast<std::size_t>(level - 1)];
}

void CLayoutInfo::NoteBoxSize(const SBoxSize &box)
{
    if (box.uniform) {
        m_uniformBoxSize = CDSize(std::max(m_uniformBoxSize.cx, box.size.cx),
                                  std::max(m_uniformBoxSize.cy, box.size.cy));
        return;
    }
    const int level = box.level;
    if (box.autoWidth)
        m_widestPerLevel.Raise(level - 1, box.size.cx);
    if (box.autoHeight && level >= 1 && level <= static_cast<int>(m_tallestPerLevel.size())) {
        double &tallest = m_tallestPerLevel[static_cast<std::size_t>(level - 1)];
        tallest = std::max(tallest, box.size.cy);
    }
}

double CLayoutInfo::GetLevelHeightAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_tallestPerLevel.size()))
        return 0.0;
    return m_tallestPerLevel[static_cast<std::size_t>(index)];
}

void CLayoutInfo::RaiseLevelHeightAt(int index, double height)
{
    if (index < 0)
        return;
    if (index >= static_cast<int>(m_tallestPerLevel.size()))
        m_tallestPerLevel.resize(static_cast<std::size_t>(index) + 1, 0.0);
    double &tallest = m_tallestPerLevel[static_cast<std::size_t>(index)];
    tallest = std::max(tallest, height);
}

void CLayoutInfo::RaiseUniformHeight(double height)
{
    m_uniformBoxSize.cy = std::max(m_uniformBoxSize.cy, height);
}

bool CLayoutInfo::IsLevelControlString(int index) const
{
    return index >= 0 && index < static_cast<int>(m_controlStrings.size()) &&
           m_controlStrings[static_cast<std::size_t>(index)] != 0;
}

void CLayoutInfo::SetLevelControlString(int index)
{
    if (index < 0)
        return;
    if (index >= static_cast<int>(m_controlStrings.size()))
        m_controlStrings.resize(static_cast<std::size_t>(index) + 1, 0);
    m_controlStrings[static_cast<std::size_t>(index)] = 1;
}

} // namespace kvx
