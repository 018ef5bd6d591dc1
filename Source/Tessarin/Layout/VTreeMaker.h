#pragma once

// CVTreeMaker: the classic tree styles. Subordinates stand side by side below a bar, each
// hanging from it on a short drop; in styles 3 to 5 each column holds two boxes. Leading and
// trailing demoted groups may be pushed down to a deeper level of the branch.

#include "Tessarin/Layout/LayoutMaker.h"

#include <cstdint>
#include <utility>

namespace kvx::nsLayout {

class CVTreeMaker : public CLayoutMaker
{
public:
    CVTreeMaker(IContour *contour, int code, CLayoutArena &arena);
    ~CVTreeMaker() override;

    void Prepare() override;
    void Measure() override;
    void Arrange(CLayoutInfo *info) override;
    void MakeSegments() override;
    void CollectEdge(int lastDepth, int depth, std::vector<CLayoutMaker *> &list,
                     bool fromRight) override;
    int BandWidth() const override { return ChildCount(); }

    int Rows() const { return rows; }
    int LeadingCount() const { return m_leading; }
    int NormalEnd() const { return m_normalEnd; }
    CLayoutMaker *AnchorOf(CLayoutMaker *child) const;
    int StemEnd() const { return m_stemEnd; }

protected:
    /// The store, with the displacement Arrange kept for it.
    void storeOwn(EStore orientation, int height) override;
    /// The tree's own preparation (the co-manager maker prepares without it).
    void prepareDemoted();
    /// Finds the makers the leading and trailing demoted children hang beside (most trees
    /// have none: not called).
    void anchorDemoted();
    /// Places a demoted child at its anchor's depth, right of what is placed.
    void placeDemoted(CLayoutMaker *child, int fallbackDepth, bool lastSide);
    /// Makes the drops, the bar and the stem to the children in [first, end).
    void makeTreeSegments();
    /// The digest of what decides the tree's segments but their places (the children, their
    /// split about the stem, the kinds and the box's style); 0 when the segments may depend
    /// on more (a kind other than a box, a chain brought up by a child, a tree with free-form
    /// makers).
    std::uint64_t segmentsShape(int count, int inner) const;
    /// The tree's segments of `shape` taken as the last run's making left them, given the
    /// places that making would give them now (same formulas and operands); false, with
    /// nothing taken, when the contour does not hold them.
    bool placeMadeSegments(std::uint64_t shape, int count, int inner);
    /// The contour's next segments, listed as a making of the tree split at `inner` lists
    /// them, taken as made and given the places that making would give them.
    void takeListedSegments(int count, int inner);

    /// The demoted children with the makers they hang beside; made in the arena for the
    /// first demoted child (most trees have none).
    void clearDemoteAnchors()
    {
        if (demoteAnchors)
            demoteAnchors->clear();
    }

    std::uint8_t rows; ///< 0 to 2 (in the padding at the end of the base)
    /// The displacement Arrange found waits for the store (m_barShift, m_barDrop: units).
    bool displaced = false;
    int m_leading = 0;
    int m_normalEnd = 0;
    int extraBottom = 0;
    int m_stemEnd = 0;
    int m_barShift = 0;
    int m_barDrop = 0;
    std::pmr::vector<std::pair<CLayoutMaker *, CLayoutMaker *>> *demoteAnchors = nullptr;
};

} // namespace kvx::nsLayout
