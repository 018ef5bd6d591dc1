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
    // The building walk takes these steps of a maker without assistants directly
    // (CLayoutMaker::m_emptyLeaf): a subclass that has others clears that flag.
    void Prepare() override;
    bool ApplyStyles() override;

    // A box without a branch below it answers the styling questions as every maker does; final
    // here, its ApplyStyles (one call for most boxes of a tree) asks them without dispatch.
    bool FieldsOnRight() const final { return false; }
    bool FieldsOnLeft() const final { return false; }
    int GetGroupBorder() const final { return 0; }
    int GetBoxBorder() const final { return CLayoutMaker::GetBoxBorder(); }
    bool GetBoxFilled() const final { return CLayoutMaker::GetBoxFilled(); }

protected:
    bool m_noChildren;
};

} // namespace kvx::nsLayout
