#pragma once

// The box list makers: a box's subordinates shown as one framed list, stacked in a single
// column inside a group frame with no connector to each box; one connector runs from the
// superior to the frame. The superior variants draw the superior box and its list in one
// frame, the superior widened to the list; the assistant variants hang the list below their
// owner, above the owner's ordinary branch. One algorithm; the subclasses answer whether the
// boxes are centred under the line and whether the column stands left of it.

#include "Tessarin/Layout/LayoutMaker.h"

namespace kvx::nsLayout {

class CBoxListMaker : public CLayoutMaker
{
public:
    CBoxListMaker(IContour *contour, int code, CLayoutArena &arena);

    void Prepare() override;
    bool ApplyStyles() override;
    void Measure() override;
    void Arrange(CLayoutInfo *info) override;
    void MakeSegments() override;
    bool ChildBoxBorder() const override { return false; }
    bool ChildBoxFilled() const override { return true; }
    int GetGroupBorder() const override { return m_children.empty() ? 0 : 2; }
    CDRect GetGroupRect() const override;

    virtual bool IsCentered() const = 0;
    virtual bool IsLeft() const = 0;

    int ListWidth() const { return m_listWidth; }
    int ListHeight() const { return m_listHeight; }
    int FrameOffset() const { return m_frameOffset; }

protected:
    /// Stacks the children below the bottom point, spaced as a list (no frame yet).
    bool arrangeColumn();
    /// Moves the column into its frame and makes the frame the branch outline.
    void frameColumn();
    /// The connector from the bottom point to the frame (not finished).
    void makeListSegments();
    /// Connects the children that work inside a free-form maker: they are not in the frame.
    void connectFreeFormChildren();
    /// Widens `box` of `maker` to `rect`'s width, as a superior spanning its list; answers how
    /// much lower the box became.
    static int widenBox(CLayoutMaker &maker, const CRect &rect, CLayoutInfo *info);
    int frameBorder(bool frame) const;

    int m_listWidth = 0;  ///< the frame's width; a superior list keeps its border width here
    int m_listHeight = 0; ///< the frame's height
    int m_frameOffset = 0; ///< frame left - bottom point x
    int m_savedBottomSpacing = 0;
    bool m_stemFromOwner = false; ///< the stem starts at m_stemTop (an assistant list's owner)
    double m_stemTop = 0;
};

class CBoxListLeftMaker : public CBoxListMaker
{
public:
    using CBoxListMaker::CBoxListMaker;
    bool IsCentered() const override { return false; }
    bool IsLeft() const override { return true; }
};

class CBoxListRightMaker : public CBoxListMaker
{
public:
    using CBoxListMaker::CBoxListMaker;
    bool IsCentered() const override { return false; }
    bool IsLeft() const override { return false; }
};

class CBoxListCenterMaker : public CBoxListMaker
{
public:
    using CBoxListMaker::CBoxListMaker;
    bool IsCentered() const override { return true; }
    bool IsLeft() const override { return false; }
};

/// The superior and its list in one frame; the superior box widened to the list.
class CBoxListSuperiorMaker : public CBoxListMaker
{
public:
    CBoxListSuperiorMaker(IContour *contour, int code, CLayoutArena &arena);

    bool IsCentered() const override { return true; }
    bool IsLeft() const override { return false; }
    void Measure() override;
    void Arrange(CLayoutInfo *info) override;
    void LaidOut(CLayoutInfo *info) override;
    int GetGroupBorder() const override;
    CDRect GetGroupRect() const override;
    void MakeSegments() override;
};

/// A list of assistants hung below the owner, above its ordinary branch.
class CBoxListAssistMaker : public CBoxListMaker
{
public:
    using CBoxListMaker::CBoxListMaker;

    bool IsCentered() const override { return true; }
    bool IsLeft() const override { return false; }
    bool IsAssistant() const override { return true; }
    void Measure() override;
    /// Nothing: the list is arranged when placed at its owner; without one (a chart's top
    /// group) it is an ordinary centred list.
    void Arrange(CLayoutInfo *info) override;
    bool PlaceAtOwner(CLayoutInfo *info) override;
    void MakeSegments() override;
    void ConnectToOwner() override;

protected:
    /// Moves the arranged list below the owner's box and the owner's branch below the list.
    void hangBelowOwner();
    void lendOwner();
    void takeOwnerBack();

    CPoint m_ownerBottom;
    CDPoint m_ownerBottomPt;
    int m_ownerKind = kBox;
    bool m_lent = false;
};

/// A superior list of assistants: the owner and its assistants framed together, the owner
/// widened to the list when it is not a superior list itself.
class CBoxListSuperiorAssistMaker : public CBoxListAssistMaker
{
public:
    using CBoxListAssistMaker::CBoxListAssistMaker;

    void Prepare() override;
    int GetGroupBorder() const override;
    CDRect GetGroupRect() const override;
    void Measure() override;
    bool PlaceAtOwner(CLayoutInfo *info) override;
    void ConnectToOwner() override;

private:
    bool m_countedAtOwner = false; ///< the owner counts this list among its superiors
};

} // namespace kvx::nsLayout
