#pragma once

// The one-column branch styles: a superior's subordinates stacked in one column beside a
// vertical line that comes down from the superior, each joined to the line by a short stub.
// COneColumnMaker does the whole job; its subclasses answer three questions (are the boxes
// centred on the superior, does the column stand left of the line, does the line run along
// the superior's outer edge), and the list variants join their boxes at their fields.
//
// Cost: each child's outlines are handed over into the branch outline below what is already
// there (a splice), so a column of n branches costs time in proportion to n.

#include "Tessarin/Layout/LayoutMaker.h"

#include <cstdint>

namespace kvx::nsLayout {

class COneColumnMaker : public CLayoutMaker
{
public:
    COneColumnMaker(IContour *contour, int style, CLayoutArena &arena);

    void Prepare() override;
    void Arrange(CLayoutInfo *info) override;
    void MakeSegments() override;

    /// Between the line and the near edge of the boxes (centred: the boxes' centre line).
    int Indent() const { return indent; }
    /// Where the line runs (layout units).
    int LineX() const;

protected:
    /// Adds the line piece and the stub band of one child to the branch outline and moves
    /// `cursor` (the bottom of what stands above) to the child's top.
    virtual void AddLinePieces(CLayoutMaker &child, bool first, int &cursor);
    /// Whether the line ends at the last child (an assistant block's line runs on into its
    /// owner's stem).
    virtual bool LineEndsAtLastChild() const { return true; }
    virtual bool IsCentered() const = 0;
    virtual bool IsLeft() const = 0;
    virtual bool IsOutermost() const = 0;

    /// The column below the bottom point.
    void arrangeColumn();
    /// The stubs, line pieces and stem; `fromOwner` continues an owner's chain, starting at
    /// the owner's bottom point. True when they were taken as the last run made them.
    bool makeColumnSegments(bool fromOwner);
    /// The digest of what decides the column's segments but their places (the children, the
    /// chain the column continues, the stem's presence, the side, the kind and the style);
    /// 0 when they may depend on more (a child other than a box, a tree with free-form
    /// makers, a group's column that continues no owner).
    std::uint64_t columnSegmentsShape(int count, bool fromOwner, bool noStem) const;
    /// The column's segments of `shape` taken as the last run's making left them, given the
    /// places that making would give them now; false, with nothing taken, when the contour
    /// does not hold them.
    bool placeMadeColumnSegments(std::uint64_t shape, int count, bool noStem, double lineX,
                                 double stemEnd);

    int indent = 0;
    int m_pieceTop = 0; ///< where the next line piece starts
    CLayoutRects *m_piece = nullptr; ///< the outline a child's part is gathered in
};

class COneColumnRightMaker : public COneColumnMaker
{
public:
    COneColumnRightMaker(IContour *contour, CLayoutArena &arena)
        : COneColumnMaker(contour, 10, arena)
    {}

protected:
    bool IsCentered() const override { return false; }
    bool IsLeft() const override { return false; }
    bool IsOutermost() const override { return false; }
};

class COneColumnLeftMaker : public COneColumnMaker
{
public:
    COneColumnLeftMaker(IContour *contour, CLayoutArena &arena)
        : COneColumnMaker(contour, 11, arena)
    {}

protected:
    bool IsCentered() const override { return false; }
    bool IsLeft() const override { return true; }
    bool IsOutermost() const override { return false; }
};

class COneColumnRightCenterMaker : public COneColumnMaker
{
public:
    COneColumnRightCenterMaker(IContour *contour, CLayoutArena &arena)
        : COneColumnMaker(contour, 12, arena)
    {}

protected:
    bool IsCentered() const override { return true; }
    bool IsLeft() const override { return false; }
    bool IsOutermost() const override { return false; }
};

class COneColumnLeftCenterMaker : public COneColumnMaker
{
public:
    COneColumnLeftCenterMaker(IContour *contour, CLayoutArena &arena)
        : COneColumnMaker(contour, 13, arena)
    {}

protected:
    bool IsCentered() const override { return true; }
    bool IsLeft() const override { return true; }
    bool IsOutermost() const override { return false; }
};

class COneColumnRightestMaker : public COneColumnMaker
{
public:
    COneColumnRightestMaker(IContour *contour, CLayoutArena &arena)
        : COneColumnMaker(contour, 23, arena)
    {}

protected:
    bool IsCentered() const override { return false; }
    bool IsLeft() const override { return false; }
    bool IsOutermost() const override { return true; }
};

class COneColumnLeftestMaker : public COneColumnMaker
{
public:
    COneColumnLeftestMaker(IContour *contour, CLayoutArena &arena)
        : COneColumnMaker(contour, 24, arena)
    {}

protected:
    bool IsCentered() const override { return false; }
    bool IsLeft() const override { return true; }
    bool IsOutermost() const override { return true; }
};

/// A list: borderless, unfilled boxes joined to the line at their fields; no part in the
/// ratio optimisation.
class COneColumnListMaker : public COneColumnMaker
{
public:
    using COneColumnMaker::COneColumnMaker;

    void Prepare() override;
    bool ApplyStyles() override;
    void Measure() override;
    void Arrange(CLayoutInfo *info) override;
    bool ChildBoxBorder() const override { return false; }
    bool ChildBoxFilled() const override { return false; }

protected:
    bool IsCentered() const override { return false; }
    bool IsOutermost() const override { return false; }
};

class COneColumnRightListMaker : public COneColumnListMaker
{
public:
    COneColumnRightListMaker(IContour *contour, CLayoutArena &arena)
        : COneColumnListMaker(contour, 14, arena)
    {}
    bool FieldsOnLeft() const override { return true; }

protected:
    bool IsLeft() const override { return false; }
};

class COneColumnLeftListMaker : public COneColumnListMaker
{
public:
    COneColumnLeftListMaker(IContour *contour, CLayoutArena &arena)
        : COneColumnListMaker(contour, 15, arena)
    {}
    bool FieldsOnRight() const override { return true; }

protected:
    bool IsLeft() const override { return true; }
};

} // namespace kvx::nsLayout
