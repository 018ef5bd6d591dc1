#include "Tessarin/Layout/LayoutArena.h"

#include "Tessarin/Layout/LayoutMaker.h"

namespace kvx::nsLayout {

CLayoutArena::CLayoutArena()
    : m_buffer(64 * 1024)
{}

CLayoutArena::~CLayoutArena()
{
    m_pool.SetClosing();
}

void CLayoutArena::JoinedChains(ISegment *segment, std::vector<ISegment *> &out) const
{
    if (m_joined.empty())
        return;
    const auto [first, last] = m_joined.equal_range(segment);
    for (auto at = first; at != last; ++at)
        out.push_back(at->second);
}

void CLayoutArena::adopt(CLayoutMaker *maker)
{
    maker->m_arena = this;
    ++m_makerCount;
}

} // namespace kvx::nsLayout
