#include "Tessarin/Layout/EmptyMaker.h"

namespace kvx::nsLayout {

CEmptyMaker::CEmptyMaker(IContour *contour, int assistantChildren, CLayoutArena &arena)
    : CLayoutMaker(contour, 256, arena)
    , m_noChildren(assistantChildren == 0)
{}

void CEmptyMaker::Prepare()
{
    CLayoutMaker::Prepare();
    m_candidate = !m_noChildren;
}

} // namespace kvx::nsLayout
