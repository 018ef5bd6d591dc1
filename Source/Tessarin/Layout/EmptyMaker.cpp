#include "Tessarin/Layout/EmptyMaker.h"

#include "Tessarin/Layout/LayoutContext.h"

namespace kvx::nsLayout {

CEmptyMaker::CEmptyMaker(IContour *contour, int assistantChildren, CLayoutArena &arena)
    : CLayoutMaker(contour, 256, arena)
    , m_noChildren(assistantChildren == 0)
{
    // What every Prepare leaves it at: only one for a ratio asks the base first.
    m_candidate = !m_noChildren;
    m_emptyLeaf = m_noChildren;
}

void CEmptyMaker::Prepare()
{
    // Without a ratio to reach the base's step does nothing, and the maker is the candidate
    // it was made (its last bytes are not touched again).
    if (!Context()->m_ratioWanted)
        return;
    CLayoutMaker::Prepare();
    m_candidate = !m_noChildren;
}

bool CEmptyMaker::ApplyStyles()
{
    // The base's step, its questions answered by the final members (no dispatch).
    applyStyling(FieldsOnRight(), FieldsOnLeft(), GetBoxBorder(), GetBoxFilled(), GetGroupBorder());
    return false;
}

} // namespace kvx::nsLayout
