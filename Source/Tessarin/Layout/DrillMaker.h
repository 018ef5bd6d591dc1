#pragma once

// CDrillMaker: a drilled-down box. Its subordinates are not shown; room under the box is kept
// for the drill mark and the drill label.

#include "Tessarin/Layout/EmptyMaker.h"

namespace kvx::nsLayout {

class CDrillMaker : public CEmptyMaker
{
public:
    CDrillMaker(IContour *contour, bool drilled, CLayoutArena &arena);

    void Arrange(CLayoutInfo *info) override;
    void StretchTo(int height) override;

protected:
    bool m_drilled;
};

} // namespace kvx::nsLayout
