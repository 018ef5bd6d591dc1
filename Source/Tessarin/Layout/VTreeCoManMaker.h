#pragma once

// CVTreeCoManMaker: a tree whose first subordinate is a co-manager. The co-manager's box is
// stretched behind the other subordinates, from the bar down below their branches, and joined
// to each of them from below; its own subordinates hang under it.

#include "Tessarin/Layout/VTreeMaker.h"

namespace kvx::nsLayout {

class CVTreeCoManMaker : public CVTreeMaker
{
public:
    CVTreeCoManMaker(IContour *contour, CLayoutArena &arena);

    void Prepare() override;
    void Measure() override;
    void Arrange(CLayoutInfo *info) override;
    void MakeSegments() override;
    void CollectEdge(int lastDepth, int depth, std::vector<CLayoutMaker *> &list,
                     bool fromRight) override;
    void StretchTo(int height) override;
    void InsertAboveChildren(CLayoutRects &outline, bool release) override;
    CLayoutMaker *FollowingMaker() const override { return coManager; }

    CLayoutMaker *CoManager() const { return coManager; }

private:
    void joinFromBelow(CLayoutMaker &child, bool outermost, double nextX, double upperY,
                       double lowerY);

    CLayoutMaker *coManager = nullptr;
};

} // namespace kvx::nsLayout
