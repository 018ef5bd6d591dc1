#pragma once

// CFreeFormMaker: a box the user places freely. It wraps an inner maker that lays out the
// box's own branch by its style, and once the layout is finished routes the connector from
// the superior to one side of the box as an orthogonal polyline around a margin.

#include "Tessarin/Layout/DrillMaker.h"

namespace kvx::nsLayout {

class CFreeFormMaker : public CDrillMaker
{
public:
    /// Sides: 1 top, 2 left, 4 right, 8 bottom.
    enum : int { sTop = 1, sLeft = 2, sRight = 4, sBottom = 8 };

    CFreeFormMaker(IContour *contour, int mode, CLayoutArena &arena);

    /// Makes the inner maker (after the maker has its place in the tree).
    void MakeInner();

    void Prepare() override;
    bool ApplyStyles() override { return false; }
    void ApplyLayoutStyle() override {}
    void Arrange(CLayoutInfo *info) override;
    void SetConnectFromTop(int distance) override;
    /// The inner maker takes the new shape too: it draws the box and its branch.
    void Reshape(const CRect &box) override;
    void MakeSegments() override;
    CLayoutMaker *AsFreeFormMaker() override { return this; }
    ISegment *IncomingThrough(CLayoutMaker *parent, const CDPoint &from,
                              const CDPoint &to) override;

    void AddLeaveSides(int sides) { m_flags |= sides & 0xF; }
    void SetSidePair(int first, int second);
    /// The connector may no longer arrive at these sides (an owner's line runs there).
    void RemoveArrivalSides(int sides) { m_flags &= ~((sides & 0xF) << 8); }
    int LeaveSides() const { return m_flags & 0xF; }
    int ArrivalSides() const { return (m_flags >> 8) & 0xF; }
    int ForcedSide() const { return (m_flags >> 16) & 0xF; }
    bool ForceAgainstLeave() const { return (m_flags & (1 << 20)) != 0; }
    CLayoutMaker *Inner() const { return m_inner; }
    /// The corners of the route, chart coordinates (after Finish).
    const std::pmr::vector<CDPoint> &Route() const { return m_route; }
    bool HasConnector() const { return m_incoming != nullptr; }

    /// The side (1, 2, 4, 8) the route ends at for a start point and the sides allowed, with
    /// the corners it takes; exposed for the route's own tests.
    static std::vector<CDPoint> RouteFor(const CDPoint &start, const CDRect &box,
                                         const CDRect &margin, const CDPoint (&sidePoints)[4],
                                         int flags, double halfH, double halfV, bool &routed);

protected:
    void storeOwn(EStore orientation, int height) override;
    void finishOwn() override;

private:
    void moveInnerOntoBox();
    void buildRoute();

    CLayoutMaker *m_inner = nullptr;
    int m_mode;
    int m_flags = 0;
    ISegment *m_incoming = nullptr;
    ISegment *m_second = nullptr;
    CLayoutMaker *m_superiorMaker = nullptr;
    double m_halfH = 0, m_halfV = 0;
    std::pmr::vector<CDPoint> m_route; ///< from the arena, as all a maker holds
};

} // namespace kvx::nsLayout
