#pragma once

// CEmptyMaker: a collapsed box or a box without subordinates: nothing is laid out below it,
// though the assistants of a collapsed box still get their makers.

#include "Tessarin/Layout/LayoutMaker.h"

namespace kvx::nsLayout {

class CEmptyMaker : public CLayoutMaker
{
public:
    CEmptyMaker(IContour *contour, int assistantChildren, CLayoutArena &arena);

    bool HasNoChildren() const override { return m_noChildren; }
    void Prepare() override;

protected:
    bool m_noChildren;
};

} // namespace kvx::nsLayout
