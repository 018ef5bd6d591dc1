#include "Tessarin/Layout/LayoutArena.h"

#include "Tessarin/Layout/LayoutMaker.h"

namespace kvx::nsLayout {

CLayoutArena::CLayoutArena()
    : m_buffer(64 * 1024)
{}

CLayoutArena::~CLayoutArena()
{
    m_pool.SetClosing();
    for (auto maker = m_makers.rbegin(); maker != m_makers.rend(); ++maker)
        (*maker)->~CLayoutMaker();
}

ISegment *CLayoutArena::JoinedChain(ISegment *segment) const
{
    const auto found = m_joined.find(segment);
    return found == m_joined.end() ? nullptr : found->second;
}

void CLayoutArena::adopt(CLayoutMaker *maker)
{
    maker->m_arena = this;
    m_makers.push_back(maker);
}

} // namespace kvx::nsLayout
